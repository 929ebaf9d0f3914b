#!/usr/bin/env bash
# quorvin-run's options and exit statuses. usage: options_test.sh QUORVIN_RUN DATA_DIR
set -u
run=$1; data=$2
. "$(dirname "$0")/checks.sh"

check "help exits 0"            test "$(status_of "$run" --help)" = 0
check "help explains the trace" grep -q '^  U <n>' "$tmp/out"
check "no file exits 2"         test "$(status_of "$run")" = 2
check "no file prints usage"    grep -q '^usage: quorvin-run' "$tmp/err"
check "bad option exits 2"      test "$(status_of "$run" --bogus "$data/finish.qva")" = 2
check "bad ticks exit 2"        test "$(status_of "$run" --ticks x "$data/finish.qva")" = 2
check "missing file exits 2"    test "$(status_of "$run" "$tmp/none.qva")" = 2
check "missing file says so"    test -s "$tmp/err"
check "damaged file exits 2"    test "$(status_of "$run" "$data/damaged.qva")" = 2
check "damaged file says why"   grep -qi 'type' "$tmp/err"

check "finish exits 0"          test "$(status_of "$run" "$data/finish.qva")" = 0
check "finish stops the run"    grep -q '^END ticks=[0-9]* updates=[0-9]* running=0$' "$tmp/out"
check "stats line"              grep -Eq '^STATS distance=[0-9]+ speed=-?[0-9]+ time=[0-9]+ score=[0-9]+ bonus=[0-9]+ multiplier=[0-9]+ maxrot=[0-9]+ catches=[0-9]+ maxfreefall=[0-9]+$' "$tmp/out"
cp "$tmp/out" "$tmp/plain"

check "ticks run out exits 1"   test "$(status_of "$run" --ticks 10 "$data/finish.qva")" = 1
check "3 updates a tick"        grep -q '^END ticks=10 updates=30 running=1$' "$tmp/out"
check "fast: 45 a tick"         test "$(status_of "$run" --fast --ticks 10 "$data/finish.qva")" = 1
check "fast counts"             grep -q '^END ticks=10 updates=450 running=1$' "$tmp/out"
check "no finish exits 1"       test "$(status_of "$run" --fast --ticks 200 "$data/nofinish.qva")" = 1

check "trace exits 0"           test "$(status_of "$run" --trace "$data/finish.qva")" = 0
updates=$(sed -n 's/^END ticks=[0-9]* updates=\([0-9]*\).*/\1/p' "$tmp/out")
check "one U line an update"    test "$(grep -c '^U ' "$tmp/out")" = "$updates"
check "first update"            grep -q '^U 1 1 1 9000 5006 0 6$' "$tmp/out"
check "launch sound"            grep -q '^S start.wav 3$' "$tmp/out"
check "finish sound"            grep -q '^S Finish.wav 0$' "$tmp/out"
check "bonus lines"             grep -q '^M Max Rotations Bonus: 0 x 10$' "$tmp/out"
check "sound before its update" awk '!s && /^S start.wav/{s=NR} /^U 4 /{u=NR} END{exit !(s && u && s < u)}' "$tmp/out"
check "same figures traced"     diff <(grep -E '^(END|STATS)' "$tmp/out") "$tmp/plain"

check "save exits 0"            test "$(status_of "$run" --save "$tmp/saved.qva" "$data/finish.qva")" = 0
check "saved file is the same"  cmp -s "$tmp/saved.qva" "$data/finish.qva"
check "save to a bad place"     test "$(status_of "$run" --save "$tmp/no/such/dir/x.qva" "$data/finish.qva")" = 2

summary
