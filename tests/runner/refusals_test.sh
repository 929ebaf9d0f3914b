#!/usr/bin/env bash
# Arguments and inputs quorvin-run refuses before it rolls anything, each with a message
# that says what is wrong. usage: refusals_test.sh QUORVIN_RUN DATA_DIR CHALLENGE.qvc
set -u
run=$1; data=$2; challenge=$3
. "$(dirname "$0")/checks.sh"

# An empty file name is no file name, for every option that takes one.
for opt in --record --save --render; do
  check "$opt \"\" exits 2"         test "$(status_of "$run" "$opt" "" "$data/finish.qva")" = 2
  check "$opt \"\" says why"        grep -q "^quorvin-run: $opt needs a file name" "$tmp/err"
  check "$opt \"\" rolls nothing"   test ! -s "$tmp/out"
done
check "--challenge \"\" exits 2"    test "$(status_of "$run" --challenge "")" = 2
check "--challenge \"\" says why"   grep -q '^quorvin-run: --challenge needs a file name' "$tmp/err"
check "--solution \"\" exits 2"     test "$(status_of "$run" --challenge "$challenge" --solution "")" = 2

# A number too large for the runner is refused with the range, not taken as the largest.
for ticks in 99999999999999999999 9223372036854775808 -1; do
  check "--ticks $ticks exits 2"    test "$(status_of "$run" --ticks "$ticks" "$data/finish.qva")" = 2
  check "--ticks $ticks: range"     grep -q '^quorvin-run: --ticks needs a whole number from 0 to 9223372036854775807$' "$tmp/err"
done
check "the largest long is taken"   test "$(status_of "$run" --ticks 9223372036854775807 "$data/finish.qva")" = 0

# Empty inputs say they are empty.
: >"$tmp/empty.qva"
: >"$tmp/empty.qvc"
check "empty solution exits 2"      test "$(status_of "$run" --challenge "$challenge" --solution "$tmp/empty.qva")" = 2
check "empty solution says so"      grep -q 'empty.qva: the solution file is empty$' "$tmp/err"
check "not: no solution held"       bash -c "! grep -q 'holds no solution' '$tmp/err'"
check "empty challenge exits 2"     test "$(status_of "$run" --challenge "$tmp/empty.qvc")" = 2
check "empty challenge says so"     grep -q 'The challenge file is empty: it holds no challenge.' "$tmp/err"
check "no line 0"                   bash -c "! grep -q 'line 0' '$tmp/err'"

summary
