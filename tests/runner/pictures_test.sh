#!/usr/bin/env bash
# Picture sizes and memory: --size is held to 7680 a side and 7680 x 4320 in all, a render or
# a recording that runs out of memory (under ulimit -v) says so and leaves no file, a
# recording into a link that leads nowhere is refused before the run, and a GIF frame longer
# than the format's 655.35 s keeps its length. usage: pictures_test.sh QUORVIN_RUN DATA_DIR
set -u
run=$1; data=$2
. "$(dirname "$0")/checks.sh"
here=$(dirname "$0")

# Sizes: refused naming the size and the limits, before anything is made.
for size in 7681x100 100x7681 7680x4321 5000x7000 20000x20000; do
  for what in "--render $tmp/a.png" "--record $tmp/a.gif"; do
    # shellcheck disable=SC2086
    check "$what --size $size: 2"   test "$(status_of "$run" $what --size $size "$data/finish.qva")" = 2
    check "names $size and 7680"    grep -q "$size: a picture of .* is 1 to 7680 pixels a side and at most 7680 x 4320" "$tmp/err"
  done
done
check "nothing made"                test ! -e "$tmp/a.png" -a ! -e "$tmp/a.gif"
check "the largest is taken"        test "$(status_of "$run" --render "$tmp/big.png" --size 4320x7680 "$data/finish.qva")" = 0
check "and drawn"                   test -s "$tmp/big.png"
rm -f "$tmp/big.png"

# Out of memory: a clear message and status 2, not a crash, and no file. Not under the
# address sanitizer, whose shadow memory alone is far more address space than the limit.
if ldd "$run" 2>/dev/null | grep -q libasan; then
  out_of_memory=""
else
  out_of_memory="a.png a.gif a.webp"
fi
for out in $out_of_memory; do
  case $out in *.png) what=--render ;; *) what=--record ;; esac
  status=$( (ulimit -v 300000; "$run" $what "$tmp/$out" --size 7680x4320 --ticks 3 "$data/finish.qva" \
             >"$tmp/out" 2>"$tmp/err"); echo $?)
  check "$out out of memory: 2"     test "$status" = 2
  [ "$status" = 2 ] || { echo "status $status; it said:"; head -c 2000 "$tmp/err"; }
  check "$out says so"              grep -q "out of memory.*7680 x 4320" "$tmp/err"
  check "$out not written"          test ! -e "$tmp/$out"
done

# A link to a folder that is not there: refused before the first frame.
ln -s "$tmp/no/such/folder/a.gif" "$tmp/link.gif"
check "dangling link: 2"            test "$(status_of "$run" --record "$tmp/link.gif" --progress "$data/finish.qva")" = 2
check "says why"                    grep -q 'No such file or directory' "$tmp/err"
check "before the recording"        test ! -s "$tmp/out"
ln -s "$tmp/real.gif" "$tmp/good-link.gif"
check "a link to a new file: 0"     test "$(status_of "$run" --record "$tmp/good-link.gif" --size 32x24 "$data/finish.qva")" = 0
check "written at the link's end"   test -s "$tmp/real.gif" -a -L "$tmp/good-link.gif"

# 12000 ticks of 55 ms in one frame are 660 s: split, not cut to 655.35 s (a run whose ball
# never rests, since a recording ends when the ball comes to rest).
check "long frame: 1"               test "$(status_of "$run" --record "$tmp/long.gif" --size 32x24 --every 12000 --ticks 12000 "$data/norest.qva")" = 1
read -r total images longest < <(python3 "$here/gif_delays.py" "$tmp/long.gif")
check "660 s and the 3 s held"      test "$total" = 66300
check "no image over 655.35 s"      test "$longest" -le 65535
summary
