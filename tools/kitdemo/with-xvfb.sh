#!/usr/bin/env bash
# Runs a command against a private Xvfb server: the server picks a free display
# number itself (-displayfd), so parallel runs never collide and no DISPLAY
# from outside is used. The server ends with the command.
set -euo pipefail
[ "$#" -ge 1 ] || { echo "usage: with-xvfb.sh COMMAND [ARGS...]" >&2; exit 2; }
command -v Xvfb >/dev/null || { echo "with-xvfb.sh: Xvfb is not installed (scripts/setup installs it)" >&2; exit 1; }

number_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset 3>"$number_file" 2>/dev/null &
server=$!
trap 'kill "$server" 2>/dev/null || true; wait "$server" 2>/dev/null || true; rm -f "$number_file"' EXIT

for _ in $(seq 1 200); do
  [ -s "$number_file" ] && grep -q . "$number_file" && break
  kill -0 "$server" 2>/dev/null || { echo "with-xvfb.sh: Xvfb did not start" >&2; exit 1; }
  sleep 0.1
done
number=$(head -n 1 "$number_file" | tr -d '[:space:]')
[ -n "$number" ] || { echo "with-xvfb.sh: Xvfb reported no display" >&2; exit 1; }
DISPLAY=":$number" "$@"
