#!/usr/bin/env bash
# quorvin-run --record: its refusals, its exit statuses, and that an interrupted or refused
# recording leaves no file behind. usage: record_test.sh QUORVIN_RUN DATA_DIR
set -u
run=$1; data=$2
. "$(dirname "$0")/checks.sh"
nothing_in() { [ -z "$(ls -A "$1")" ]; }

mkdir "$tmp/out.d"
check "finish exits 0"          test "$(status_of "$run" --record "$tmp/out.d/a.gif" "$data/finish.qva")" = 0
check "gif written"             test -s "$tmp/out.d/a.gif"
check "gif signature"           test "$(head -c 6 "$tmp/out.d/a.gif")" = GIF89a
check "figures printed"         grep -q '^END ticks=204 updates=612 running=0$' "$tmp/out"
check "upper-case extension"    test "$(status_of "$run" --record "$tmp/out.d/b.WEBP" --size 64x48 "$data/finish.qva")" = 0
check "webp signature"          test "$(head -c 4 "$tmp/out.d/b.WEBP")$(head -c 12 "$tmp/out.d/b.WEBP" | tail -c 4)" = RIFFWEBP
check "ticks run out exits 1"   test "$(status_of "$run" --record "$tmp/out.d/c.gif" --ticks 10 "$data/nofinish.qva")" = 1
check "still written"           test -s "$tmp/out.d/c.gif"
check "still running"           grep -q '^END ticks=10 updates=30 running=1$' "$tmp/out"

rm -f "$tmp/out.d"/*
check "unknown extension: 2"    test "$(status_of "$run" --record "$tmp/out.d/a.png" "$data/finish.qva")" = 2
check "names the formats"       grep -q '\.gif or \.webp' "$tmp/err"
check "no extension: 2"         test "$(status_of "$run" --record "$tmp/out.d/anim" "$data/finish.qva")" = 2
check "missing folder: 2"       test "$(status_of "$run" --record "$tmp/no/such/a.gif" "$data/finish.qva")" = 2
check "says why"                grep -q 'No such file or directory' "$tmp/err"
mkdir "$tmp/out.d/x.gif"
check "folder in the way: 2"    test "$(status_of "$run" --record "$tmp/out.d/x.gif" "$data/finish.qva")" = 2
rmdir "$tmp/out.d/x.gif"
check "damaged arena: 2"        test "$(status_of "$run" --record "$tmp/out.d/a.gif" "$data/damaged.qva")" = 2
check "nothing left behind"     nothing_in "$tmp/out.d"

for args in "--every 0" "--every x" "--every" "--size 0x10" "--render $tmp/r.png" "--trace"; do
  # shellcheck disable=SC2086
  check "refused: $args"        test "$(status_of "$run" --record "$tmp/out.d/a.gif" $args "$data/finish.qva")" = 2
done
for args in "--every 2" "--trails" "--progress"; do
  # shellcheck disable=SC2086
  check "$args needs --record"  test "$(status_of "$run" $args "$data/finish.qva")" = 2
done
check "nothing left behind"     nothing_in "$tmp/out.d"

check "progress exits 0"        test "$(status_of "$run" --record "$tmp/out.d/p.webp" --every 50 --progress "$data/finish.qva")" = 0
check "a line a frame"          test "$(grep -c '^PROGRESS ' "$tmp/out")" = 6
check "counts up to the total"  test "$(grep '^PROGRESS ' "$tmp/out" | tr '\n' ' ')" = "PROGRESS 1 6 PROGRESS 2 6 PROGRESS 3 6 PROGRESS 4 6 PROGRESS 5 6 PROGRESS 6 6 "

# An interrupted recording stops between frames and writes nothing.
rm -f "$tmp/out.d"/*
# The last run's lines must be gone before the loop below looks for this run's.
: >"$tmp/out"
"$run" --record "$tmp/out.d/long.webp" --size 1600x1200 --ticks 5000 --progress "$data/nofinish.qva" \
  >"$tmp/out" 2>"$tmp/err" &
pid=$!
# Under load the first frames may take a while: the signal must come once it is handled.
for _ in $(seq 600); do grep -q '^PROGRESS 3 ' "$tmp/out" && break; sleep 0.1; done
kill -TERM $pid
wait $pid; status=$?
check "interrupted: 2"          test $status = 2
check "says so"                 grep -q 'interrupted' "$tmp/err"
check "nothing written"         nothing_in "$tmp/out.d"

summary
