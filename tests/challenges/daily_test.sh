#!/usr/bin/env bash
# Builds the challenge of each date given twice (two threads, then four), checks that both
# files are the same bytes, and proves each with its own solution (three stars).
# usage: daily_test.sh QUORVIN_RUN DATE...
set -u
run=$1
shift
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
status=0
for date in "$@"; do
  if ! "$run" --daily "$date" --out "$tmp/a.qvc" --threads 2 >/dev/null ||
     ! "$run" --daily "$date" --out "$tmp/b.qvc" --threads 4 >/dev/null; then
    echo "FAIL: $date: no challenge of the day"; status=1; continue
  fi
  if ! cmp -s "$tmp/a.qvc" "$tmp/b.qvc"; then
    echo "FAIL: $date: two builds differ"; status=1
  fi
  proof=$("$run" --challenge "$tmp/a.qvc")
  case $proof in
    *"stars=3 "*) echo "ok: $date $proof" ;;
    *) echo "FAIL: $date: $proof"; status=1 ;;
  esac
done
# A date that is no date is refused with a usage message.
for bad in 2027-02-29 2027-13-01 27-01-01 2027-01-01x ""; do
  if "$run" --daily "$bad" --out "$tmp/c.qvc" 2>/dev/null; then
    echo "FAIL: --daily \"$bad\" was taken"; status=1
  fi
done
[ -e "$tmp/c.qvc" ] && { echo "FAIL: a refused date wrote a file"; status=1; }
exit $status
