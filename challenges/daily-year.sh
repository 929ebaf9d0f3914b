#!/usr/bin/env bash
# Builds the challenge of the day for every date of a year and proves each with its own
# solution: the year's check, too long for a test. Time it with /usr/bin/time -v.
# usage: challenges/daily-year.sh QUORVIN_RUN [YEAR] [JOBS]   (JOBS dates at once, default 4)
set -u
run=$1
year=${2:-2027}
jobs=${3:-4}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
start=$(date +%s)
one() {
  local d=$1
  if ! line=$("$run" --daily "$d" --out "$tmp/$d.qvc" --threads 1); then
    echo "FAIL: $d: no challenge"; return
  fi
  proof=$("$run" --challenge "$tmp/$d.qvc")
  case $proof in
    *"stars=3 "*) echo "$line" ;;
    *) echo "FAIL: $d: $proof" ;;
  esac
}
export -f one
export run tmp
for n in $(seq 0 365); do
  d=$(date -u -d "$year-01-01 + $n days" +%F)
  [ "${d:0:4}" = "$year" ] && echo "$d"
done | xargs -P "$jobs" -I{} bash -c 'one {}' | tee "$tmp/log"
days=$(grep -c '^DAILY\|^FAIL' "$tmp/log")
failed=$(grep -c '^FAIL' "$tmp/log")
echo "$days dates of $year, $failed failed, $(( $(date +%s) - start )) s"
[ "$failed" = 0 ]
