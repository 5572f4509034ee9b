#!/usr/bin/env bash
# Runs a Windows program that makes windows under wine (scripts/wine-run), on
# the display DISPLAY names. Wine's desktop belongs to the prefix's server, and
# a server lives on the display of the program that started it. So each run
# gets a private copy of the prefix (WINEPREFIX, made ready by scripts/test),
# with a server of its own on this display: window tests then run beside each
# other and beside the other wine tests without cutting any of them off.
# The copy shares the prefix's system libraries (hard links: wine only reads
# them) and copies everything a program may write (registry, user folders).
set -euo pipefail
[ "$#" -ge 1 ] || { echo "usage: wine-window-run.sh PROGRAM [ARGS...]" >&2; exit 2; }
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
base="${WINEPREFIX:-$here/../../build/wineprefix}"
[ -f "$base/system.reg" ] || { echo "wine-window-run.sh: no wine prefix at $base (scripts/test makes one)" >&2; exit 1; }

private=$(mktemp -d "${TMPDIR:-/tmp}/zefra-wine-XXXXXX")
end_private() {
  WINEPREFIX="$private" /usr/lib/wine/wineserver -k >/dev/null 2>&1 || true
  WINEPREFIX="$private" /usr/lib/wine/wineserver -w >/dev/null 2>&1 || true
  rm -rf "$private"
}
trap end_private EXIT

cp -al "$base/." "$private/"
# Every linked file outside the system library folders becomes a copy of its
# own, so nothing this run writes reaches the shared prefix.
find "$private" -type f \
     ! -path "$private/drive_c/windows/system32/*" \
     ! -path "$private/drive_c/windows/syswow64/*" \
     ! -path "$private/drive_c/windows/winsxs/*" \
     -exec sh -c 'for f; do cp -p "$f" "$f.copy" && mv -f "$f.copy" "$f"; done' sh {} +

export WINEPREFIX="$private"
"$here/../../scripts/wine-run" "$@"
