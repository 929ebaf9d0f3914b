#!/usr/bin/env bash
# Slow motion measured in the game itself: an arena rolled from its reset at normal speed,
# half speed and a quarter (the Roll, Half Speed and Quarter Speed commands) in the game's own
# window under Xvfb, with its sounds mixed by SDL2_mixer on the dummy audio driver (or the
# disk driver with --disk, which writes the mix to a file as a sound card would play it).
#
#   scripts/slow-motion-pace.sh [--build DIR] [--disk] [--cpus LIST] [ARENA.qva] [SPEED...]
#
# Builds the measuring program (tools/pace: the game with its mixer watched) in DIR (default
# build/), then runs it in a fresh settings folder. The default arena is the grand tour
# example (93 steps of 3 updates to the finish, 32 sounds). It prints, per speed, the run's
# updates a second over the run (first update to last), the ratio to the normal speed's, the
# mean and largest interval between steps, the sounds started, their rate and its ratio to the
# normal speed's, how many sounds were out of step (started at another update, or in another
# step of the run, than at the normal speed) and the largest lag from a sound's start to the
# end of its step. With --cpus the display server and the game run on those processors only
# (taskset). It takes about as long as the three runs: 5, 10 and 20 s for the grand tour.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build
driver=dummy
pin=()
args=()
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --disk) driver=disk; shift ;;
    --cpus) pin=(taskset -c "$2"); shift 2 ;;
    -*) echo "usage: $0 [--build DIR] [--disk] [--cpus LIST] [ARENA.qva] [SPEED...]" >&2; exit 2 ;;
    *) args+=("$1"); shift ;;
  esac
done
if [ ${#args[@]} -eq 0 ] || [[ "${args[0]}" != *.qva ]]; then
  args=("$root/examples/13-grand-tour.qva" "${args[@]}")
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --build "$build" -j4 --target quorvin-pace quorvin_art >"$work/build.log" 2>&1 ||
  { cat "$work/build.log" >&2; exit 2; }
# A fresh home that has seen the tip of the day and the welcome to the challenges, so that
# no box comes up over the arena.
mkdir -p "$work/config/quorvin"
printf '[Hints]\nSkipHints=1\n[Challenges]\nWelcomed=1\n' >"$work/config/quorvin/quorvin.ini"
HOME=$work XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data \
  SDL_AUDIODRIVER=$driver SDL_DISKAUDIOFILE=$work/mix.raw \
  "${pin[@]}" xvfb-run -a -s "-screen 0 1280x900x24" "$build/quorvin-pace" "${args[@]}"
