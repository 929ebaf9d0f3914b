// Writing and reading whole arena files, from a new 13 × 9 arena to the largest, 512 × 512.

#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "media/QV_Sound.h"
#include "platform/null/RecordingWaveMix.h"

#include <benchmark/benchmark.h>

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

} // namespace

BENCHMARK(BM_FormatArena)->Arg(13)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadArena)->Arg(13)->Arg(128)->Arg(512)->Unit(benchmark::kMillisecond);
