// The solver's speed: placements and runs a second on one thread, on a shipped challenge and
// on the benchmark challenge (bench/challenges/five-pieces.qvc: five pieces of three kinds in
// 20 free cells of a 13 x 9 arena, 514,830,321 placements), and the same budget of runs on
// 1, 2, 4 and 8 threads for the speed-up. scripts/bench.sh pins every benchmark to one core,
// where threads cannot gain: the speed-up is measured unpinned,
//     build-bench/quorvin_bench --benchmark_filter=BM_SolveThreads
// and the whole benchmark challenge (about a minute) only when asked,
//     QUORVIN_BENCH_WHOLE=1 build-bench/quorvin_bench --benchmark_filter=BM_SolveWhole

#include "challenge/Challenge.h"
#include "play/Solver.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace
{
Challenge Load(const std::string& path)
{
    std::ifstream in(QUORVIN_SOURCE_DIR "/" + path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    Challenge c;
    std::string why;
    if (!Challenge::Read(s.str(), c, why))
        std::abort();
    return c;
}

const Challenge& FivePieces()
{
    static const Challenge c = Load("bench/challenges/five-pieces.qvc");
    return c;
}

const Challenge& TeeTime()
{
    static const Challenge c = Load("challenges/c1-04-tee-time.qvc");
    return c;
}

/// Solves `challenge` on `threads` threads within `maxRuns` runs (0: whole) each iteration,
/// with the placements, runs and updates a second as counters (of the wall time: the work
/// is done on the solver's threads).
void Solve(benchmark::State& state, const Challenge& challenge, int threads, std::uint64_t maxRuns)
{
    std::uint64_t placements = 0;
    std::uint64_t runs = 0;
    std::uint64_t updates = 0;
    bool partial = false;
    for (auto _ : state)
    {
        Solver solver;
        std::string why;
        if (!solver.Prepare(challenge, why))
        {
            state.SkipWithError(why.c_str());
            return;
        }
        Solver::Options options;
        options.threads = threads;
        options.maxRuns = maxRuns;
        const SolverAnswer a = solver.Solve(options);
        placements += a.placements;
        runs += a.runs;
        updates += a.updates;
        partial = a.partial;
    }
    state.counters["placements/s"] =
        benchmark::Counter(double(placements), benchmark::Counter::kIsRate);
    state.counters["runs/s"] = benchmark::Counter(double(runs), benchmark::Counter::kIsRate);
    state.counters["updates/s"] = benchmark::Counter(double(updates), benchmark::Counter::kIsRate);
    state.counters["whole"] = partial ? 0 : 1;
}

/// A shipped challenge solved whole on one thread: 34,969 placements, some 30,000 runs.
void BM_SolveOneThreadTeeTime(benchmark::State& state)
{
    Solve(state, TeeTime(), 1, 0);
}

/// The first 100,000 runs of the benchmark challenge on one thread.
void BM_SolveOneThreadFivePieces(benchmark::State& state)
{
    Solve(state, FivePieces(), 1, 100000);
}

/// The first 400,000 runs of the benchmark challenge on range(0) threads: the speed-up is
/// the ratio of the times (unpinned).
void BM_SolveThreads(benchmark::State& state)
{
    Solve(state, FivePieces(), int(state.range(0)), 400000);
}

/// The whole benchmark challenge on 8 threads, exactly (about 2.75 million runs).
void BM_SolveWhole(benchmark::State& state)
{
    if (!std::getenv("QUORVIN_BENCH_WHOLE"))
    {
        state.SkipWithError("set QUORVIN_BENCH_WHOLE=1 to solve the whole benchmark challenge");
        return;
    }
    Solve(state, FivePieces(), 8, 0);
}
} // namespace

BENCHMARK(BM_SolveOneThreadTeeTime)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SolveOneThreadFivePieces)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_SolveThreads)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();
BENCHMARK(BM_SolveWhole)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
