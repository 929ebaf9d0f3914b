#!/usr/bin/env bash
# Builds the benchmarks (optimised) and runs them on one core, then prints a short summary:
# each goal with the figure measured.
# usage: scripts/bench.sh [BUILD_DIR] [extra benchmark options]
# The core is QUORVIN_BENCH_CPU (default 2); the benchmarks are pinned to it with taskset.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
shift || true
"$root/scripts/install-deps.sh"
# Without -Werror: g++ 12 at -O3 reports overlapping copies in string concatenations that
# cannot overlap (-Wrestrict), which would stop an optimised build that the checked builds
# pass.
out=$(mktemp); log=$(mktemp); trap 'rm -f "$out" "$log"' EXIT
{ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORVIN_WERROR=OFF -DQUORVIN_TESTS=OFF &&
  cmake --build "$build" -j8 --target quorvin_bench quorvin_art; } >"$log" 2>&1 || { cat "$log" >&2; exit 2; }
pin=()
command -v taskset >/dev/null && pin=(taskset -c "${QUORVIN_BENCH_CPU:-2}")
"${pin[@]}" "$build/quorvin_bench" --benchmark_format=json --benchmark_out="$out" --benchmark_out_format=json "$@" >/dev/null
python3 - "$out" <<'PY'
import json, statistics, sys
d = json.load(open(sys.argv[1]))
ctx = d['context']
cpu = next((l.split(':', 1)[1].strip() for l in open('/proc/cpuinfo') if l.startswith('model name')), '?')
print('machine: %s, %d cores at %s MHz' % (cpu, ctx.get('num_cpus', 0), ctx.get('mhz_per_cpu', '?')))
scale = {'ns': 1e-9, 'us': 1e-6, 'ms': 1e-3, 's': 1.0}
for b in d['benchmarks']:
    t = b['real_time'] * scale[b['time_unit']]
    line = '%-46s %12.3f us' % (b['name'], t * 1e6)
    if 'items_per_second' in b:
        line += '   %10.2f M updates/s' % (b['items_per_second'] / 1e6)
    print(line)
runs = {b['name'].split('/min_time')[0]: b for b in d['benchmarks'] if 'error_occurred' not in b}


def rate(name):
    b = runs.get(name)
    return b['items_per_second'] / 1e6 if b else None


def median(values):
    values = [v for v in values if v is not None]
    return statistics.median(values) if values else None


def ms(name):
    b = runs.get(name)
    return b['real_time'] * scale[b['time_unit']] * 1e3 if b else None


def random(size):
    return median(rate(n) for n in runs if n.startswith('BM_RandomArenaRun/random-%s-' % size))


print()
box, small = rate('BM_FastForwardRun/13/9'), random('13x9')
if box:
    print('13 x 9 bumper box: %.1f M updates/s (target at least 20)' % box)
if small:
    print('random 13 x 9 arenas, median: %.1f M updates/s (target at least 20)' % small)
for size in ('200x200', '512x512'):
    big = random(size)
    if small and big:
        print('random %s arenas: %.1f M updates/s, %.2f x the random 13 x 9 rate (target at '
              'least 0.8)' % (size.replace('x', ' x '), big, big / small))
for name, label, goal in (('BM_FastForwardTickDrawn/1', 'fast-forward tick drawn at 3840 x 2160, '
                           'bumpers lit', 'under 0.2'),
                          ('BM_FullRepaint', 'full repaint at 3840 x 2160', 'under 5')):
    if ms(name) is not None:
        print('%s: %.3f ms (target %s)' % (label, ms(name), goal))
if ms('BM_ReadWormHoleArena/512') is not None:
    print('512 x 512 arena of wormholes read: %.0f ms (target under 1000)'
          % ms('BM_ReadWormHoleArena/512'))
PY
