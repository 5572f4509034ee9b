#!/usr/bin/env bash
# Runs a Windows program that makes windows under wine (scripts/wine-run), on
# the display DISPLAY names. Wine's desktop belongs to the prefix's server: a
# server started by a test without a display has a desktop where no window can
# be made. So the prefix's server is ended before the program (a new one
# starts on this display) and after it (the next test starts afresh). Tests
# that use this run alone (RUN_SERIAL), so no other wine program is cut off.
set -euo pipefail
[ "$#" -ge 1 ] || { echo "usage: wine-window-run.sh PROGRAM [ARGS...]" >&2; exit 2; }
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export WINEPREFIX="${WINEPREFIX:-$here/../../build/wineprefix}"
/usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
/usr/lib/wine/wineserver -w >/dev/null 2>&1 || true
status=0
"$here/../../scripts/wine-run" "$@" || status=$?
/usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
exit "$status"
