// Writing and reading whole arena files, from a new 13 × 9 arena to the largest, 512 × 512;
// and opening the random arenas of bench/arenas/ as the game opens a file: read from disk
// into the new 13 × 9 arena a start gives (goal: the 512 × 512 one in at most 30 ms).

#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "media/QV_Sound.h"
#include "platform/null/RecordingWaveMix.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <memory>
#include <sstream>
#include <string>

namespace
{

struct FileArena
{
    RecordingWaveMix mix;
    QV_Sound sound;
    // The manager is given the address of sound, so sound has to stay declared above it: members
    // are built in this order and destroyed in reverse.
    ArenaManager manager;

    // A side of 13 gives 13 × 9; other sides give a square, so 128 makes 128 × 128.
    explicit FileArena(int side) : manager(side, side == 13 ? 9 : side, &sound, nullptr) {}
};

void BM_FormatArena(benchmark::State& state)
{
    FileArena arena(int(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state)
    {
        std::string file = ArenaFile::Format(arena.manager, "notes");
        // The arena doesn't change between iterations, so the last size stands for each of them in
        // the byte total below.
        bytes = file.size();
        benchmark::DoNotOptimize(file);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
}

void BM_ReadArena(benchmark::State& state)
{
    FileArena arena(int(state.range(0)));
    const std::string file = ArenaFile::Format(arena.manager, "notes");
    std::string notes;
    std::string whyNot;
    for (auto _ : state)
    {
        // Reading uses up the stream, so each pass needs a new one; copying the text into it is
        // part of the measured time.
        std::istringstream is(file);
        if (!ArenaFile::Read(is, arena.manager, notes, whyNot))
            state.SkipWithError(whyNot.c_str());
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * file.size()));
}

/// Opens the random arena of `side` × `side` tiles (13 × 9 for 13) into a new arena, as a
/// player opens it after the start; making the new arena and letting the opened one go are
/// not timed.
void BM_OpenArenaFile(benchmark::State& state)
{
    const int side = int(state.range(0));
    const std::string path =
        std::string(QUORVIN_BENCH_ARENAS) + (side == 13    ? "/random-13x9-40.qva"
                                             : side == 200 ? "/random-200x200-7.qva"
                                                           : "/random-512x512-65.qva");
    std::string notes;
    std::string whyNot;
    for (auto _ : state)
    {
        state.PauseTiming();
        auto arena = std::make_unique<FileArena>(13);
        state.ResumeTiming();
        if (!ArenaFile::Load(path, arena->manager, notes, whyNot))
            state.SkipWithError(whyNot.c_str());
        state.PauseTiming();
        arena.reset();
        // The freed tiles are handed back now, not at the next iteration's first large
        // allocation: a player opens a file into a process that has not just freed one.
        malloc_trim(0);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_FormatArena)->Arg(13)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadArena)->Arg(13)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenArenaFile)->Arg(13)->Arg(200)->Arg(512)->Unit(benchmark::kMillisecond);
