#!/usr/bin/env bash
# Start-up to the first painted window: the game against a bare Qt 6 main window built in the
# same tree (tools/barewindow), side by side in one run, with the peak memory of each.
#
#   scripts/startup-bench.sh [--build DIR] [--runs N] [--display] [--cpus LIST] [FILE.qva]
#
# With FILE the game opens that arena at its start (its first paint draws it), as a player
# who opens a file from the desktop sees it; the bare window is the same.
# Builds both optimised in DIR (default build-bench/), then starts each N times (default 20),
# taking turns, after two unmeasured starts each to warm the file cache. The bare window is
# given the game's first size (four fifths of the screen each way), so that both fill and hand
# over as many pixels. With --cpus the display server and both programs run on those
# processors only (taskset), e.g. --cpus 12,13 for two quiet ones. A start is timed from
# just before the program is started to its line "first paint" (both write it once their
# first paint has been handed to the window system: the game under QUORVIN_EXIT_ON_FIRST_PAINT,
# when its arena is drawn), and the peak memory is the program's maximum resident set. Every
# start of the game gets a copy of the settings folder that one unmeasured start left, as a
# player's later starts find it. Runs under its own Xvfb unless --display is given (then on
# $DISPLAY). Prints the median and the fastest start of each, their ratio and the memory.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-bench
runs=20
own_display=1
pin=()
file=
while [ $# -gt 0 ]; do
  case "$1" in
    --build) build=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --display) own_display=0; shift ;;
    --cpus) pin=(taskset -c "$2"); shift 2 ;;
    -*) echo "usage: $0 [--build DIR] [--runs N] [--display] [--cpus LIST] [FILE.qva]" >&2; exit 2 ;;
    *) file=$(cd "$(dirname "$1")" && pwd)/$(basename "$1"); shift ;;
  esac
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
{ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DQUORVIN_TESTS=OFF &&
  cmake --build "$build" -j4 --target quorvin quorvin-barewindow quorvin_art; } >"$work/build.log" 2>&1 ||
  { cat "$work/build.log" >&2; exit 2; }
cat >"$work/measure.py" <<'PY'
import os, shutil, statistics, subprocess, sys, time

game, bare, runs, work = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4]
opened = sys.argv[5:]
# The game's first size: four fifths of the screen's width and height.
screen = subprocess.run(['xdpyinfo'], capture_output=True, text=True, check=True).stdout
width, height = (int(v) for v in screen.split('dimensions:')[1].split()[0].split('x'))
arguments = {game: opened, bare: [str(int(0.8 * width)), str(int(0.8 * height))]}


def start(program, home):
    env = dict(os.environ, HOME=home, XDG_CONFIG_HOME=os.path.join(home, 'config'),
               QUORVIN_EXIT_ON_FIRST_PAINT='1')
    t0 = time.perf_counter()
    p = subprocess.Popen([program] + arguments[program], stdout=subprocess.PIPE,
                         stderr=subprocess.DEVNULL, env=env)
    line = p.stdout.readline()
    t1 = time.perf_counter()
    if line.strip() != b'first paint':
        p.kill()
        sys.exit('%s did not report its first paint' % program)
    _, status, usage = os.wait4(p.pid, 0)
    return t1 - t0, usage.ru_maxrss / 1024.0


def fresh_home(name, template=None):
    home = os.path.join(work, name)
    shutil.rmtree(home, ignore_errors=True)
    if template:
        shutil.copytree(template, home)
    else:
        os.makedirs(home)
    return home


# The settings a player's later starts find: those one start left.
settled = fresh_home('settled')
start(game, settled)
times = {game: [], bare: []}
memory = {game: [], bare: []}
for i in range(runs + 2):
    for program in ((game, bare) if i % 2 == 0 else (bare, game)):
        seconds, mb = start(program, fresh_home('run', settled))
        if i >= 2:
            times[program].append(seconds)
            memory[program].append(mb)

def line(label, program):
    t = times[program]
    return '%-14s median %6.1f ms   fastest %6.1f ms   peak memory %6.1f MB' % (
        label, 1e3 * statistics.median(t), 1e3 * min(t), max(memory[program]))

print('start-up to the first painted window, %d starts each, both windows %s x %s'
      % (runs, arguments[bare][0], arguments[bare][1]))
print(line('bare window', bare))
print(line('quorvin', game))
print('ratio (median): %.2f x the bare window (target at most 1.2)'
      % (statistics.median(times[game]) / statistics.median(times[bare])))
print('ratio (fastest): %.2f x' % (min(times[game]) / min(times[bare])))
print('peak memory: %+.1f MB beside the bare window (target at most +40)'
      % (max(memory[game]) - max(memory[bare])))
PY
cmd=(python3 "$work/measure.py" "$build/quorvin" "$build/quorvin-barewindow" "$runs" "$work" ${file:+"$file"})
if [ $own_display -eq 1 ]; then
  "${pin[@]}" xvfb-run -a -s "-screen 0 1920x1080x24" "${cmd[@]}"
else
  "${pin[@]}" "${cmd[@]}"
fi
