#!/usr/bin/env bash
# quorvin-run --trace --from-tick N on random arenas: what it prints is what the whole run
# prints after tick N (END and STATS included), with the same exit status, at both speeds;
# and its refusals. usage: from_tick_test.sh QUORVIN_RUN ARENAS_DIR
set -u
run=$1; arenas=$2
. "$(dirname "$0")/../runner/checks.sh"

# after WHOLE TICK PER: the whole run's lines after update TICK*PER, or its closing lines.
after() {
  awk -v mark="U $(( $2 * $3 )) " 'index($0, mark) == 1 { found = NR } { line[NR] = $0 }
    END { for (i = 1; i <= NR; i++)
            if ((found && i > found) || (!found && (line[i] ~ /^(END|STATS) /))) print line[i] }' "$1"
}
RANDOM=11
for i in $(seq 0 2 39); do
  f=$(printf '%s/r%04d.qva' "$arenas" "$i")
  for speed in normal fast; do
    opts=(--trace --ticks 600); per=3
    [ $speed = fast ] && { opts=(--trace --fast --ticks 50); per=45; }
    whole_status=$(status_of "$run" "${opts[@]}" "$f"); cp "$tmp/out" "$tmp/whole"
    ran=$(sed -n 's/^END ticks=\([0-9]*\).*/\1/p' "$tmp/whole")
    tick=$(( RANDOM % (ran + 3) + 1 ))
    status=$(status_of "$run" "${opts[@]}" --from-tick "$tick" "$f")
    after "$tmp/whole" "$tick" "$per" >"$tmp/expected"
    check "r$i $speed from tick $tick of $ran" cmp -s "$tmp/expected" "$tmp/out"
    check "r$i $speed from tick $tick: status $whole_status" test "$status" = "$whole_status"
  done
done

f=$arenas/r0000.qva
check "--from-tick 0 is the whole run" \
  sh -c "'$run' --trace --ticks 50 '$f' >'$tmp/a'; '$run' --trace --ticks 50 --from-tick 0 '$f' >'$tmp/b'; cmp -s '$tmp/a' '$tmp/b'"
for bad in x -1 3.5 "" 99999999999999999999; do
  check "--from-tick '$bad' exits 2" test "$(status_of "$run" --from-tick "$bad" "$f")" = 2
  check "--from-tick '$bad' names the range" grep -q 'from-tick needs a whole number' "$tmp/err"
done
check "--from-tick without a number exits 2" test "$(status_of "$run" "$f" --from-tick)" = 2
check "--from-tick with --render exits 2" \
  test "$(status_of "$run" --from-tick 5 --render "$tmp/x.png" "$f")" = 2
check "--from-tick with --code exits 2" test "$(status_of "$run" --from-tick 5 --code "$f")" = 2
check "--from-tick is in the help" sh -c "'$run' --help | grep -q -- '--from-tick N'"
summary
