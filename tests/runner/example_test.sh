#!/usr/bin/env bash
# Rolls one example arena fast and compares its END and STATS lines with the recorded ones.
# usage: example_test.sh QUORVIN_RUN ARENA.qva EXPECTED.txt
# With RECORD=1 the expected file is written instead.
set -u
run=$1; arena=$2; expected=$3
out=$("$run" --fast --ticks 20000 "$arena")
status=$?
if [ "${RECORD:-0}" = 1 ]; then
  printf '%s\n' "$out" > "$expected"
  echo "recorded $expected (exit $status)"
fi
if [ $status -ne 0 ]; then
  echo "FAIL: $arena did not finish (exit $status)"; printf '%s\n' "$out"; exit 1
fi
if ! diff -u "$expected" <(printf '%s\n' "$out"); then
  echo "FAIL: $arena: figures differ from $expected"; exit 1
fi
echo "ok: $arena"
