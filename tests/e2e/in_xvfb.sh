#!/usr/bin/env bash
# Runs COMMAND in an X server of its own: Xvfb chooses a free display itself and tells its
# number (-displayfd), so two servers started at once never take the same one (xvfb-run -a
# picks a number first and starts the server after, and another can take it between).
# usage: in_xvfb.sh SCREEN COMMAND...   (SCREEN as "1280x900x24"); the command's status.
set -u
screen=$1; shift
numberfile=$(mktemp)
trap 'rm -f "$numberfile"; [ -n "${server:-}" ] && kill "$server" 2>/dev/null; wait 2>/dev/null' EXIT
Xvfb -displayfd 3 -screen 0 "$screen" -nolisten tcp 3>"$numberfile" >/dev/null 2>&1 &
server=$!
for _ in $(seq 300); do
  [ -s "$numberfile" ] && break
  kill -0 "$server" 2>/dev/null || { echo "FAIL: Xvfb did not start"; exit 1; }
  sleep 0.1
done
number=$(tr -dc '0-9' <"$numberfile")
[ -n "$number" ] || { echo "FAIL: Xvfb told no display number"; exit 1; }
DISPLAY=":$number" "$@"
