#!/usr/bin/env bash
# Builds the benchmarks (optimised) and runs them, then prints a short summary.
# usage: scripts/bench.sh [BUILD_DIR] [extra benchmark options]
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-bench}
shift || true
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORVIN_WERROR=ON -DQUORVIN_TESTS=OFF >/dev/null
cmake --build "$build" -j8 --target quorvin_bench quorvin_art >/dev/null
out=$(mktemp); trap 'rm -f "$out"' EXIT
"$build/quorvin_bench" --benchmark_format=json --benchmark_out="$out" --benchmark_out_format=json "$@" >/dev/null
python3 - "$out" <<'PY'
import json, sys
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
runs = {b['name'].split('/min_time')[0]: b for b in d['benchmarks']}
small, big = runs.get('BM_FastForwardRun/13/9'), runs.get('BM_FastForwardRun/200/200')
tick = runs.get('BM_FastForwardTickDrawn/0')
holes = runs.get('BM_ReadWormHoleArena/512')
print()
if small:
    print('13 x 9 run: %.1f M updates/s (target 20)' % (small['items_per_second'] / 1e6))
if small and big:
    print('200 x 200 run: %.0f %% of the 13 x 9 rate (target at least 80 %%)'
          % (100 * big['items_per_second'] / small['items_per_second']))
if tick:
    print('fast-forward tick drawn at 3840 x 2160: %.3f ms (target under 0.2)'
          % (tick['real_time'] * scale[tick['time_unit']] * 1e3))
if holes:
    print('512 x 512 arena of wormholes read: %.0f ms (target under 1000)'
          % (holes['real_time'] * scale[holes['time_unit']] * 1e3))
PY
