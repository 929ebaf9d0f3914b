#!/usr/bin/env bash
# quorvin-run --code and --verify: codes of every shipped challenge's solution verified as
# --challenge proves them, arena and challenge codes written back byte for byte, and each
# refusal with its exit status and reason.
# usage: runner_test.sh QUORVIN_RUN CHALLENGES_DIR RUNNER_DATA_DIR
set -u
run=$1; challenges=$2; data=$3
. "$(dirname "$0")/../runner/checks.sh"

# Every shipped solution: its code verifies, finding its challenge beside the runner, with
# the very line --challenge prints.
for qvc in "$challenges"/*.qvc; do
  name=$(basename "$qvc" .qvc)
  check "$name: code"           test "$(status_of "$run" --code --challenge "$qvc")" = 0
  code=$(cat "$tmp/out")
  check "$name: one line"       grep -Eq '^QV1-[A-Za-z0-9_-]+$' "$tmp/out"
  "$run" --challenge "$qvc" >"$tmp/proved"
  check "$name: verified"       test "$(status_of "$run" --verify "$code")" = 0
  check "$name: same line"      cmp -s "$tmp/out" "$tmp/proved"
done

gap=$challenges/c1-01-mind-the-gap.qvc
bend=$challenges/c1-02-round-the-bend.qvc
code=$("$run" --code --challenge "$gap")
"$run" --challenge "$gap" >"$tmp/proved"

# A text file holding the code, as a mail or a chat saves it.
printf 'QV1-%s\r\n\r\n' "${code#QV1-}" >"$tmp/code.txt"
check "file: verified"          test "$(status_of "$run" --verify "$tmp/code.txt")" = 0
check "file: same line"         cmp -s "$tmp/out" "$tmp/proved"
check "given challenge"         test "$(status_of "$run" --verify "$code" --challenge "$gap")" = 0

# A placement that earns fewer stars: the challenge's arena without its piece.
python3 - "$gap" "$tmp/bare.qva" <<'PY'
import re, sys
b = open(sys.argv[1], 'rb').read()
m = re.search(rb'\narena (\d+)\n', b)
open(sys.argv[2], 'wb').write(b[m.end():m.end() + int(m.group(1))])
PY
check "bare: code"              test "$(status_of "$run" --code --challenge "$gap" --solution "$tmp/bare.qva")" = 0
check "bare: fewer stars"       test "$(status_of "$run" --verify "$(cat "$tmp/out")")" = 1
check "bare: its line"          grep -Eq '^CHALLENGE stars=[0-2] score=[0-9]+ finished=1 ' "$tmp/out"

# Arena and challenge codes: described, or written back byte for byte with --out.
check "challenge code"          test "$(status_of "$run" --code "$gap")" = 0
check "challenge prefix"        grep -q '^QVC1-' "$tmp/out"
ccode=$(cat "$tmp/out")
check "challenge: no proof"     test "$(status_of "$run" --verify "$ccode")" = 6
check "challenge: says so"      grep -q '^CODE kind=challenge bytes=[0-9]* title=Mind the gap$' "$tmp/out"
check "challenge: --out"        test "$(status_of "$run" --verify "$ccode" --out "$tmp/back.qvc")" = 6
check "challenge: same bytes"   cmp -s "$tmp/back.qvc" "$gap"
check "arena code"              test "$(status_of "$run" --code "$data/finish.qva")" = 0
check "arena prefix"            grep -q '^QVA1-' "$tmp/out"
acode=$(cat "$tmp/out")
check "arena: --out"            test "$(status_of "$run" --verify "$acode" --out "$tmp/back.qva")" = 6
check "arena: says so"          grep -q '^CODE kind=arena bytes=[0-9]*$' "$tmp/out"
check "arena: same bytes"       cmp -s "$tmp/back.qva" "$data/finish.qva"
check "arena: bad --out"        test "$(status_of "$run" --verify "$acode" --out "$tmp/no/such/x.qva")" = 2

# Refusals: each with its status and its reason.
middle=$(( ${#code} / 2 ))
c=${code:$middle:1}; if [ "$c" = A ]; then r=B; else r=A; fi
damaged=${code:0:$middle}$r${code:$((middle + 1))}
check "damaged: refused"        test "$(status_of "$run" --verify "$damaged")" = 4
check "damaged: says why"       grep -q 'damaged' "$tmp/err"
check "damaged: no line"        test ! -s "$tmp/out"
check "later: refused"          test "$(status_of "$run" --verify "QV2-${code#QV1-}")" = 4
check "later: says so"          grep -q 'version 2, made by a later Quorvin' "$tmp/err"
check "not a code"              test "$(status_of "$run" --verify "$data/finish.qva")" = 4
check "not a code: says so"     grep -q 'not a Quorvin code' "$tmp/err"
check "other challenge"         test "$(status_of "$run" --verify "$code" --challenge "$bend")" = 5
check "other: says so"          grep -q 'another challenge' "$tmp/err"
# A challenge that is not shipped: the gap with one piece more.
sed 's/^piece 1 5 0 0 0$/piece 2 5 0 0 0/' "$gap" >"$tmp/more.qvc"
check "unshipped: code"         test "$(status_of "$run" --code --challenge "$tmp/more.qvc")" = 0
mcode=$(cat "$tmp/out")
check "unshipped: not found"    test "$(status_of "$run" --verify "$mcode")" = 5
check "unshipped: says so"      grep -q 'not among the challenges' "$tmp/err"
check "unshipped: given"        test "$(status_of "$run" --verify "$mcode" --challenge "$tmp/more.qvc")" = 0
check "no such file"            test "$(status_of "$run" --verify "$tmp/none.txt")" = 2
check "damaged arena: no code"  test "$(status_of "$run" --code "$data/damaged.qva")" = 2
check "no placement: no code"   test "$(status_of "$run" --code --challenge "$bend" --solution "$data/finish.qva")" = 2

# Arguments that do not go together.
check "--code and --verify"     test "$(status_of "$run" --code --verify "$code")" = 2
check "--out alone"             test "$(status_of "$run" --out x "$data/finish.qva")" = 2
check "--verify and a file"     test "$(status_of "$run" --verify "$code" "$data/finish.qva")" = 2
check "--code without a file"   test "$(status_of "$run" --code)" = 2
check "--out of a solution"     test "$(status_of "$run" --verify "$code" --out "$tmp/x")" = 2
check "help names --verify"     test "$(status_of "$run" --help)" = 0
check "help: statuses"          grep -q '4 the code is refused' "$tmp/out"

summary
