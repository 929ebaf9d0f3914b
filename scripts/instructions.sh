#!/usr/bin/env bash
# Instructions per ball update, counted with callgrind (the count does not depend on the
# machine's speed or load): for each arena, a fast-forward run of 2001 ticks minus a run of
# 1 tick, divided by the difference in updates. Prints one line per arena and the median.
#
#   scripts/instructions.sh [--runner PATH] [--ticks N] FILE.qva...
#   (default: the random 13 x 9 arenas in bench/arenas/)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
runner="$root/build/quorvin-run"
ticks=2001
files=()
while [ $# -gt 0 ]; do
  case "$1" in
    --runner) runner="$2"; shift 2 ;;
    --ticks) ticks="$2"; shift 2 ;;
    *) files+=("$1"); shift ;;
  esac
done
if [ ${#files[@]} -eq 0 ]; then
  files=("$root"/bench/arenas/random-13x9-*.qva)
fi
command -v valgrind >/dev/null || { echo "valgrind is needed (apt-get install valgrind)" >&2; exit 2; }
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

# Total instructions and updates of one run.
count() {
  local file="$1" n="$2" out="$tmp/cg.out"
  local updates
  updates=$( (valgrind --tool=callgrind --callgrind-out-file="$out" \
      "$runner" --fast --ticks "$n" "$file" 2>/dev/null || true) | sed -n 's/^END .*updates=\([0-9]*\).*/\1/p')
  local ir
  ir=$(sed -n 's/^summary: *\([0-9]*\).*/\1/p' "$out")
  echo "$ir $updates"
}

results=()
for f in "${files[@]}"; do
  read -r ir1 up1 < <(count "$f" 1)
  read -r ir2 up2 < <(count "$f" "$ticks")
  if [ "$up2" -le "$up1" ]; then
    echo "$(basename "$f"): no updates between the runs" >&2
    continue
  fi
  per=$(( (ir2 - ir1) / (up2 - up1) ))
  printf '%-28s %8d instructions per update (%d updates)\n' "$(basename "$f")" "$per" $((up2 - up1))
  results+=("$per")
done
if [ ${#results[@]} -gt 0 ]; then
  median=$(printf '%s\n' "${results[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
  echo "median: $median instructions per update over ${#results[@]} arenas"
fi
