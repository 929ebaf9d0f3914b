#!/usr/bin/env bash
# quorvin-run and the files around it: a named pipe or a device given as the arena is refused
# at once; a save or an output past the file size limit is reported (exit 2) instead of
# killing the runner; a save removes what killed saves of the same file left behind; a
# missing picture ends the run with exit 3, as --help says.
# usage: files_test.sh QUORVIN_RUN DATA_DIR
set -u
run=$1; data=$2
. "$(dirname "$0")/checks.sh"
# The status of a command that must never wait: 124 when it was still running after 10 s.
status_of() { timeout 10 "$@" >"$tmp/out" 2>"$tmp/err"; echo $?; }

mkfifo "$tmp/pipe.qva"
check "pipe exits 2"            test "$(status_of "$run" "$tmp/pipe.qva")" = 2
check "pipe says why"           grep -q 'could not be read: Not a regular file (a named pipe)' "$tmp/err"
check "device exits 2"          test "$(status_of "$run" /dev/zero)" = 2
check "device says why"         grep -q 'Not a regular file (a device)' "$tmp/err"

# Over the limit part way: no SIGXFSZ death (exit 153), the old file whole.
cp "$data/finish.qva" "$tmp/old.qva"
printf 'x%.0s' $(seq 2000) > "$tmp/big.qva.notes"
cat "$data/finish.qva" "$tmp/big.qva.notes" > "$tmp/big.qva"
check "big arena reads"         test "$(status_of "$run" --ticks 1 "$tmp/big.qva")" = 1
limited=(bash -c 'ulimit -f 1; exec "$@"' limited) # files of 1 block of 512 bytes at most
check "save past limit exits 2" test "$(status_of "${limited[@]}" "$run" --ticks 1 --save "$tmp/old.qva" "$tmp/big.qva")" = 2
check "save past limit says why" grep -q 'could not be saved to .*old.qva: File too large' "$tmp/err"
check "old file kept"           cmp -s "$tmp/old.qva" "$data/finish.qva"
check "no temporary left"       test -z "$(find "$tmp" -name '.old.qva.*')"
check "trace past limit exits 2" test "$(status_of "${limited[@]}" "$run" --trace "$data/finish.qva")" = 2
check "trace past limit says why" grep -q 'output could not be written: File too large' "$tmp/err"

# What saves killed part way left behind: removed when old, kept while it may be at work.
touch -d '2 minutes ago' "$tmp/.saved.qva.AbC123"
touch "$tmp/.saved.qva.XyZ789"
check "save exits 0"            test "$(status_of "$run" --ticks 1 --save "$tmp/saved.qva" "$data/finish.qva")" = 1
check "stale temporary removed" test ! -e "$tmp/.saved.qva.AbC123"
check "young temporary kept"    test -e "$tmp/.saved.qva.XyZ789"
check "saved"                   cmp -s "$tmp/saved.qva" "$data/finish.qva"

# Without its pictures beside it the runner ends with 3, which --help lists, when it has to
# draw; a run draws nothing and needs none.
cp "$run" "$tmp/alone"
check "missing picture exits 3" test "$(status_of "$tmp/alone" --render "$tmp/a.png" "$data/finish.qva")" = 3
check "missing picture named"   grep -q 'Missing Picture.*backgrou.bmp' "$tmp/err"
check "a run needs no picture"  test "$(status_of "$tmp/alone" "$data/finish.qva")" = 0
check "help lists exit 3"       test "$(status_of "$run" --help)" = 0
check "help says 3"             grep -q ' 3 a picture of the game' "$tmp/out"

summary
