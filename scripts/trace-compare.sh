#!/usr/bin/env bash
# Proves that a change leaves the simulation and the arena file writer exactly as they were.
#
#   trace-compare.sh record DIR [--runner PATH] [--count N] [--seed S] [--ticks T] [--jobs J]
#                    [--source COMMIT]
#   trace-compare.sh compare DIR [--runner PATH] [--count N] [--reference PATH] [--jobs J]
#
# record writes N random arenas (tools/arenagen/randomqva.py), rolls each with quorvin-run in
# normal and in fast mode with --trace and --save, and writes DIR/manifest.txt: one line per
# arena and mode with the ticks run, the exit status, the trace's line count and sha256, the
# saved file's sha256, the arena's own sha256 (to tell a changed generator from a changed
# game) and the run's final figures. Traces and saved files live only until hashed.
#
# compare makes the same arenas again, rolls them with the runner given and reports every
# one whose output differs; exit status 1 if any does, 2 if the check itself cannot run.
# --count N checks only the first N arenas. For the first few differences it shows the first
# line that differs, when it has a reference runner to make the recorded output again:
# --reference PATH, or else the runner named in the manifest if it is still there
# (--reference none turns this off).
#
# record notes in the manifest the commit the runner was built from: --source, or else the
# commit its build folder's source tree is at now.
#
# Defaults: the runner build/quorvin-run, 300 arenas, seed 1, 1500 ticks (a quarter of that
# for arenas of more than 10000 cells), min(cores, 8) runs at a time.
set -euo pipefail

self=$(readlink -f "${BASH_SOURCE[0]}")
root=$(dirname "$(dirname "$self")")
generator=$root/tools/arenagen/randomqva.py
shown_details=5

die() {
  echo "trace-compare: $*" >&2
  exit 2
}

usage() {
  sed -n '4,6p' "$self" | sed 's/^# //' >&2
  exit 2
}

# Runs of the arenas in $TC_WORK/arenas, given as NAME MODE TICKS ...: each writes
# "NAME MODE TICKS EXIT LINES TRACE-SHA256 SAVE-SHA256 FIGURES" to $TC_WORK/out/NAME.MODE.
run_some() {
  while [ $# -ge 3 ]; do
    run_one "$1" "$2" "$3"
    shift 3
  done
}

run_one() {
  local name=$1 mode=$2 ticks=$3
  local qva=$TC_WORK/arenas/$name.qva
  local trace=$TC_WORK/tmp/$name.$mode.trace save=$TC_WORK/tmp/$name.$mode.qva
  local fast=()
  [ "$mode" = fast ] && fast=(--fast)
  local status=0
  "$TC_RUNNER" "${fast[@]}" --trace --ticks "$ticks" --save "$save" "$qva" \
    >"$trace" 2>/dev/null || status=$?
  local lines sums figures='' line
  lines=$(wc -l <"$trace")
  if [ -f "$save" ]; then
    mapfile -t sums < <(sha256sum "$trace" "$save")
  else
    mapfile -t sums < <(sha256sum "$trace")
    sums+=(-)
  fi
  # The two closing lines, END and STATS, without their keywords.
  while read -r line; do
    case $line in
      "END "* | "STATS "*) figures+="${figures:+ }${line#* }" ;;
    esac
  done < <(tail -n 2 "$trace")
  rm -f "$trace" "$save"
  echo "$name $mode $ticks $status $lines ${sums[0]%% *} ${sums[1]%% *} ${figures:--}" \
    >"$TC_WORK/out/$name.$mode"
}

# The first 16 hex digits of the sha256 of each arena file, as "NAME SUM" lines.
arena_sums() {
  (cd "$TC_WORK/arenas" && sha256sum -- *.qva) | sed -E 's/^(.{16}).* (.*)\.qva$/\2 \1/'
}

# The ticks an arena is rolled for: large arenas fewer, to keep the whole check short.
ticks_for() {
  local qva=$1 ticks=$2 width height
  read -r width height < <(sed -n '2p' "$qva" | tr -d '\r')
  if [ $((width * height)) -gt 10000 ]; then
    echo $((ticks / 4))
  else
    echo "$ticks"
  fi
}

# Generates arenas 0..COUNT-1 of SEED into $TC_WORK/arenas.
make_arenas() {
  python3 "$generator" many "$1" "$2" "$TC_WORK/arenas" || die "the generator failed"
}

# Runs the jobs on stdin ("NAME MODE TICKS" lines), JOBS at a time.
run_jobs() {
  mkdir -p "$TC_WORK/out" "$TC_WORK/tmp"
  xargs -P "$1" -n 6 bash "$self" _runs || die "a run could not be made"
}

default_jobs() {
  local n
  n=$(nproc 2>/dev/null || echo 2)
  [ "$n" -gt 8 ] && n=8
  echo "$n"
}

setup() {
  [ -x "$TC_RUNNER" ] || die "no runner at $TC_RUNNER (build first, or give --runner)"
  TC_RUNNER=$(readlink -f "$TC_RUNNER")
  TC_WORK=$(mktemp -d "${TMPDIR:-/tmp}/trace-compare.XXXXXX")
  trap 'rm -rf "$TC_WORK"' EXIT
  export TC_RUNNER TC_WORK
}

record() {
  local dir=$1 count=300 seed=1 ticks=1500 jobs source=''
  jobs=$(default_jobs)
  shift
  TC_RUNNER=$root/build/quorvin-run
  while [ $# -gt 0 ]; do
    case $1 in
      --runner) TC_RUNNER=${2:?}; shift 2 ;;
      --count) count=${2:?}; shift 2 ;;
      --seed) seed=${2:?}; shift 2 ;;
      --ticks) ticks=${2:?}; shift 2 ;;
      --jobs) jobs=${2:?}; shift 2 ;;
      --source) source=${2:?}; shift 2 ;;
      *) usage ;;
    esac
  done
  setup
  mkdir -p "$dir"
  make_arenas "$seed" "$count"
  local name qva
  for qva in "$TC_WORK"/arenas/*.qva; do
    name=$(basename "$qva" .qva)
    local t
    t=$(ticks_for "$qva" "$ticks")
    echo "$name normal $t"
    echo "$name fast $t"
  done | run_jobs "$jobs"

  local cache
  cache=$(dirname "$TC_RUNNER")/CMakeCache.txt
  if [ -z "$source" ] && [ -f "$cache" ]; then
    local home
    home=$(sed -n 's/^CMAKE_HOME_DIRECTORY:INTERNAL=//p' "$cache")
    source=$(git -C "$home" rev-parse HEAD 2>/dev/null || true)
  fi
  [ -n "$source" ] || source=unknown
  {
    echo "# Hashes of quorvin-run --trace and --save output for random arenas; checked by"
    echo "# scripts/trace-compare.sh compare. Made by scripts/trace-compare.sh record."
    echo "generator randomqva.py $(python3 "$generator" version)"
    echo "seed $seed"
    echo "count $count"
    echo "ticks $ticks (a quarter for arenas of more than 10000 cells)"
    echo "runner $TC_RUNNER"
    echo "runner-sha256 $(sha256sum <"$TC_RUNNER" | cut -c1-64)"
    echo "source $source"
    echo "recorded $(date -u +%Y-%m-%d)"
    echo "# name mode ticks exit lines trace-sha256 save-sha256 arena-sha256/16 figures"
    local arena_sum mode n m t st l ts ss fig
    while read -r name arena_sum; do
      for mode in normal fast; do
        read -r n m t st l ts ss fig <"$TC_WORK/out/$name.$mode"
        echo "$n $m $t $st $l $ts $ss $arena_sum $fig"
      done
    done < <(arena_sums)
  } >"$dir/manifest.txt"
  local runs exits
  runs=$(grep -c -E '^r[0-9]+ ' "$dir/manifest.txt")
  exits=$(awk '/^r[0-9]+ / { n[$4]++ } END { for (s in n) printf " exit %s: %d", s, n[s] }' \
    "$dir/manifest.txt")
  echo "recorded $runs runs of $count arenas in $dir/manifest.txt;$exits"
}

header() {
  sed -n "s/^$1 //p" "$2" | head -n 1
}

# The first line where files A and B differ, as "LINE<TAB>text of A<TAB>text of B".
first_difference() {
  python3 - "$1" "$2" <<'EOF'
import sys
with open(sys.argv[1], 'rb') as a, open(sys.argv[2], 'rb') as b:
    n = 0
    while True:
        n += 1
        x, y = a.readline(), b.readline()
        if x != y:
            show = lambda s: repr(s.rstrip(b'\n'))[2:-1] if s else '(end of file)'
            print('%d\t%s\t%s' % (n, show(x), show(y)))
            break
        if not x:
            break
EOF
}

# Shows where the output of NAME in MODE first differs, remaking the recorded output with
# the reference runner.
detail() {
  local reference=$1 name=$2 mode=$3 ticks=$4 recorded_sum=$5
  local qva=$TC_WORK/arenas/$name.qva d=$TC_WORK/detail
  mkdir -p "$d"
  local fast=()
  [ "$mode" = fast ] && fast=(--fast)
  "$reference" "${fast[@]}" --trace --ticks "$ticks" --save "$d/ref.qva" "$qva" \
    >"$d/ref.trace" 2>/dev/null || true
  "$TC_RUNNER" "${fast[@]}" --trace --ticks "$ticks" --save "$d/new.qva" "$qva" \
    >"$d/new.trace" 2>/dev/null || true
  if [ "$(sha256sum <"$d/ref.trace" | cut -c1-64)" != "$recorded_sum" ]; then
    echo "    (the reference runner no longer gives the recorded trace: no detail)"
    rm -f "$d"/*
    return
  fi
  local what line ref new
  for what in trace qva; do
    [ -f "$d/ref.$what" ] || touch "$d/ref.$what"
    [ -f "$d/new.$what" ] || touch "$d/new.$what"
    IFS=$'\t' read -r line ref new < <(first_difference "$d/ref.$what" "$d/new.$what") || true
    [ -n "${line:-}" ] || continue
    [ "$what" = trace ] && echo "    trace line $line" || echo "    saved file line $line"
    echo "      was: $ref"
    echo "      now: $new"
    line=
  done
  rm -f "$d"/*
}

compare() {
  local dir=$1 count='' reference='' jobs
  jobs=$(default_jobs)
  shift
  TC_RUNNER=$root/build/quorvin-run
  while [ $# -gt 0 ]; do
    case $1 in
      --runner) TC_RUNNER=${2:?}; shift 2 ;;
      --count) count=${2:?}; shift 2 ;;
      --reference) reference=${2:?}; shift 2 ;;
      --jobs) jobs=${2:?}; shift 2 ;;
      *) usage ;;
    esac
  done
  local manifest=$dir/manifest.txt
  [ -f "$manifest" ] || die "no manifest at $manifest"
  setup

  local version seed recorded_count
  version=$(header generator "$manifest" | awk '{ print $2 }')
  seed=$(header seed "$manifest")
  recorded_count=$(header count "$manifest")
  [ "$version" = "$(python3 "$generator" version)" ] ||
    die "the manifest was made with generator version $version, this is version" \
      "$(python3 "$generator" version): record it again with the build it is to be compared to"
  [ -n "$count" ] || count=$recorded_count
  [ "$count" -le "$recorded_count" ] || count=$recorded_count
  if [ -z "$reference" ]; then
    reference=$(header runner "$manifest")
  fi
  [ "$reference" = none ] || [ -x "$reference" ] || reference=none

  make_arenas "$seed" "$count"
  local expected=$TC_WORK/expected
  awk -v n="$count" '/^r[0-9]+ / && substr($1, 2) + 0 < n' "$manifest" >"$expected"
  # Same arenas, or the comparison means nothing.
  local changed
  changed=$(awk 'NR == FNR { sum[$1] = $2; next } sum[$1] != $8 { print $1; exit }' \
    <(arena_sums) "$expected")
  [ -z "$changed" ] ||
    die "the generator makes a different $changed.qva from the one recorded; a change to" \
      "its output needs a new version and a new record"
  awk '{ print $1, $2, $3 }' "$expected" | run_jobs "$jobs"

  local differ=0 detailed=0 runs=0
  local name mode ticks status lines trace_sum save_sum arena_sum figures
  local n_status n_lines n_trace n_save n_figures
  while read -r name mode ticks status lines trace_sum save_sum arena_sum figures; do
    runs=$((runs + 1))
    read -r _ _ _ n_status n_lines n_trace n_save n_figures <"$TC_WORK/out/$name.$mode"
    local what=()
    [ "$n_status" = "$status" ] || what+=("exit status $status -> $n_status")
    [ "$n_trace" = "$trace_sum" ] || what+=("trace ($lines -> $n_lines lines)")
    [ "$n_save" = "$save_sum" ] || what+=("saved file")
    [ ${#what[@]} -eq 0 ] && continue
    differ=$((differ + 1))
    local joined=${what[0]} w
    for w in "${what[@]:1}"; do joined+=", $w"; done
    echo "DIFFERS $name $mode (ticks $ticks): $joined"
    if [ "$figures" != "$n_figures" ]; then
      echo "    figures were: $figures"
      echo "    figures now:  $n_figures"
    fi
    if [ "$detailed" -lt "$shown_details" ] && [ "$reference" != none ]; then
      detail "$reference" "$name" "$mode" "$ticks" "$trace_sum"
      detailed=$((detailed + 1))
    fi
  done <"$expected"

  if [ "$differ" -gt 0 ]; then
    echo "trace-compare: $differ of $runs runs differ from $manifest"
    [ "$reference" = none ] &&
      echo "trace-compare: give --reference with a build of the recorded source" \
        "($(header source "$manifest")) to see the first differing lines"
    exit 1
  fi
  echo "trace-compare: all $runs runs ($count arenas) are identical to $manifest"
}

case ${1:-} in
  record) [ $# -ge 2 ] || usage; shift; record "$@" ;;
  compare) [ $# -ge 2 ] || usage; shift; compare "$@" ;;
  _runs) shift; run_some "$@" ;;
  *) usage ;;
esac
