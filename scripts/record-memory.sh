#!/usr/bin/env bash
# Peak memory of a recording at two run lengths: quorvin-run --record of a random arena whose
# ball keeps rolling (bench/arenas/random-13x9-90.qva) for SHORT and LONG ticks (default 2000
# and 20000) at the default 650 x 450, as GIF and as WebP, each under /usr/bin/time -v.
# Goal: the peak does not grow with the run's length (the long run's peak at most 1.1 x the
# short one's).
#
#   scripts/record-memory.sh [BUILD_DIR] [SHORT LONG]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
short=${2:-2000}
long=${3:-20000}
run=$build/quorvin-run
[ -x "$run" ] || { echo "no $run (build it first)" >&2; exit 2; }
arena=$root/bench/arenas/random-13x9-90.qva
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
peak() { # peak FORMAT TICKS: the peak resident set in kB
  /usr/bin/time -v "$run" --record "$work/run.$1" --ticks "$2" "$arena" >/dev/null 2>"$work/time" || true
  sed -n 's/^[[:space:]]*Maximum resident set size (kbytes): //p' "$work/time"
}
for format in gif webp; do
  a=$(peak "$format" "$short")
  b=$(peak "$format" "$long")
  awk -v f="$format" -v s="$short" -v l="$long" -v a="$a" -v b="$b" 'BEGIN {
    printf "%-4s %6d ticks: %7.1f MB   %6d ticks: %7.1f MB   ratio %.2f (goal at most 1.10)\n",
           f, s, a / 1024, l, b / 1024, b / a }'
done
