// Going back on a run's timeline: the time to restore a tick, rolling from the reset, in the
// 13 × 9 box and in a 512 × 512 arena (the ball's updates go on until it is stopped). No
// snapshots are kept, so the restore's memory is the session's own.

#include "play/PlaySession.h"
#include "play/RunTimeline.h"

#include <benchmark/benchmark.h>

namespace
{
/// Restores tick range(1) of a session on a new arena of range(0) cells across (13 × 9, or
/// square); the ball has rolled past that tick before.
void BM_RestoreTick(benchmark::State& state)
{
    const int size = int(state.range(0));
    const long tick = long(state.range(1));
    PlaySession session;
    session.NewArena(size, size == 13 ? 9 : size);
    RunTimeline::Restore(session, tick + 100);
    long reached = 0;
    for (auto _ : state)
    {
        reached = RunTimeline::Restore(session, tick);
        benchmark::DoNotOptimize(reached);
    }
    state.counters["updates/s"] = benchmark::Counter(
        double(reached) * PlaySession::kNormalUpdatesPerTick * double(state.iterations()),
        benchmark::Counter::kIsRate);
    if (reached != tick)
        state.SkipWithError("the run ended before the tick");
}
} // namespace

BENCHMARK(BM_RestoreTick)
    ->Args({13, 1000})
    ->Args({13, 10000})
    ->Args({512, 1000})
    ->Args({512, 10000})
    ->Unit(benchmark::kMillisecond);
