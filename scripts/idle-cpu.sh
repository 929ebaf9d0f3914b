#!/usr/bin/env bash
# The processor time an idle game takes: starts the game under its own Xvfb on a new arena,
# lets it settle, then sums the CPU time of all its threads and of the X server over
# IDLE_SECONDS (default 10) in which nobody touches it (the arena's timer keeps ticking).
# Goal: the game's time over 10 idle seconds at most 20 ms.
#
#   scripts/idle-cpu.sh [BUILD_DIR] [ARENA.qva]
#
# BUILD_DIR (default build/) holds a built quorvin; ARENA (default: the new arena of a
# start) is opened instead when given. Prints the game's and the X server's milliseconds.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
arena=${2:-}
seconds=${IDLE_SECONDS:-10}
[ -x "$build/quorvin" ] || { echo "no $build/quorvin (build it first)" >&2; exit 2; }
work=$(mktemp -d)
trap 'kill "$game" 2>/dev/null || true; rm -rf "$work"' EXIT
cat >"$work/measure.sh" <<'SH'
#!/usr/bin/env bash
set -euo pipefail
game_exe=$1; arena=$2; seconds=$3; work=$4
# Nanoseconds on the processor of every thread of process $1 so far.
cpu_ns() {
  local total=0 t
  for t in /proc/"$1"/task/*/schedstat; do
    read -r run _ <"$t" 2>/dev/null || continue
    total=$((total + run))
  done
  echo "$total"
}
HOME=$work/home XDG_CONFIG_HOME=$work/home/config "$game_exe" ${arena:+"$arena"} >/dev/null 2>&1 &
game=$!
echo "$game" >"$work/pid"
sleep 4
server=$(pgrep -P "$PPID" Xvfb || true)
g0=$(cpu_ns "$game"); s0=${server:+$(cpu_ns "$server")}
sleep "$seconds"
g1=$(cpu_ns "$game"); s1=${server:+$(cpu_ns "$server")}
kill "$game"
echo "idle for ${seconds} s: the game $(( (g1 - g0) / 1000000 )) ms of CPU (goal at most 20 ms)"
[ -n "$server" ] && echo "                the X server $(( (s1 - s0) / 1000000 )) ms"
SH
mkdir -p "$work/home/config"
game=
xvfb-run -a -s "-screen 0 1920x1080x24" bash "$work/measure.sh" "$build/quorvin" "$arena" "$seconds" "$work"
