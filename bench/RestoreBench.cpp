// Going back on a run's timeline: the time to restore a tick, rolling from the reset, in the
// 13 × 9 box and in a 512 × 512 arena (the ball's updates go on until it is stopped). No
// snapshots are kept, so the restore's memory is the session's own: the heap the restores
// keep is measured ("kept bytes", the bound is 32 MB for the 13 × 9 box's whole run), and so
// is what the game keeps to draw a whole run beside another (a RunPath: the ghost, the run
// before an edit and after it, each the size of one).

#include "play/PlaySession.h"
#include "play/RunPath.h"
#include "play/RunTimeline.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <malloc.h>
#include <string>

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
    const std::size_t before = mallinfo2().uordblks;
    std::size_t most = 0;
    for (auto _ : state)
    {
        reached = RunTimeline::Restore(session, tick);
        benchmark::DoNotOptimize(reached);
        most = std::max(most, mallinfo2().uordblks);
    }
    const std::size_t after = mallinfo2().uordblks;
    // What the restores keep in use after them (snapshots would show here), and at most.
    state.counters["kept bytes"] = double(after > before ? after - before : 0);
    state.counters["most bytes"] = double(most > before ? most - before : 0);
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

namespace
{
/// A whole run of the longest a path holds (20 minutes of play) on a new arena of range(0)
/// cells across, as the game keeps it for its ghost or the run before an edit: the bytes
/// of one such path, and the time to roll it on the roller's thread.
void BM_WholeRunPath(benchmark::State& state)
{
    const int size = int(state.range(0));
    PlaySession session;
    session.NewArena(size, size == 13 ? 9 : size);
    const std::string arena = session.Text();
    std::size_t bytes = 0;
    long updates = 0;
    for (auto _ : state)
    {
        RunPath path;
        std::string why;
        if (!RunPath::Roll(arena, RunPath::kMostTicks, path, why))
            state.SkipWithError(why.c_str());
        bytes = path.Bytes();
        updates = path.Updates();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["path bytes"] = double(bytes);
    state.counters["updates"] = double(updates);
    // The ghost, the run before an edit and the run after it.
    state.counters["three paths MB"] = 3.0 * double(bytes) / (1024.0 * 1024.0);
}
} // namespace

BENCHMARK(BM_WholeRunPath)->Arg(13)->Arg(512)->Unit(benchmark::kMillisecond);
