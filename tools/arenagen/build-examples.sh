#!/usr/bin/env bash
# Writes examples/NAME.qva from every sketch in tools/arenagen/sketches, checks that the game
# writes each file back byte for byte the same, and records its expected figures.
# usage: tools/arenagen/build-examples.sh [BUILD_DIR]
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:-$root/build}
run=$build/quorvin-run
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
mkdir -p "$root/examples/expected"
for sketch in "$root"/tools/arenagen/sketches/*.txt; do
  name=$(basename "$sketch" .txt)
  out=$root/examples/$name.qva
  python3 "$root/tools/arenagen/arenagen.py" build "$sketch" "$out"
  "$run" --ticks 0 --save "$tmp/$name.qva" "$out" >/dev/null || true
  cmp "$out" "$tmp/$name.qva"
  RECORD=1 bash "$root/tests/runner/example_test.sh" "$run" "$out" "$root/examples/expected/$name.txt"
done
