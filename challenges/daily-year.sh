#!/usr/bin/env bash
# Builds the challenge of the day for every date of a year and proves each with its own
# solution, timing the whole with /usr/bin/time -v: the year's check, too long for a test.
# usage: challenges/daily-year.sh QUORVIN_RUN [YEAR] [THREADS]
set -u
run=$1
year=${2:-2027}
threads=${3:-4}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failed=0
days=0
start=$(date +%s)
for n in $(seq 0 365); do
  d=$(date -u -d "$year-01-01 + $n days" +%F)
  [ "${d:0:4}" = "$year" ] || continue
  days=$((days + 1))
  if ! line=$("$run" --daily "$d" --out "$tmp/$d.qvc" --threads "$threads"); then
    echo "FAIL: $d: no challenge"; failed=$((failed + 1)); continue
  fi
  proof=$("$run" --challenge "$tmp/$d.qvc")
  case $proof in
    *"stars=3 "*) echo "$line" ;;
    *) echo "FAIL: $d: $proof"; failed=$((failed + 1)) ;;
  esac
done
echo "$days dates of $year, $failed failed, $(( $(date +%s) - start )) s"
[ $failed = 0 ]
