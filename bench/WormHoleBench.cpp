// Arenas full of wormholes against arenas with none: reading them (numbers out of order, so
// the sequence must be sorted), writing them (the sequence is numbered), and the largest
// arena's wormholes placed one by one and the arena closed.

#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "media/QV_Sound.h"
#include "platform/null/RecordingWaveMix.h"
#include "tiles/Tile.h"
#include "tiles/WormHoleTile.h"

#include <benchmark/benchmark.h>

#include <random>
#include <sstream>
#include <string>

namespace
{

/// A square file of `side` × `side` cells, all wormholes with shuffled sequence numbers
/// (some repeated), or all empty.
std::string SquareFile(int side, bool wormholes)
{
    std::mt19937 random(20);
    std::uniform_int_distribution<int> number(1, 30000);
    std::string text = "19970705\r\n" + std::to_string(side) + ' ' + std::to_string(side) + "\r\n";
    for (long cell = 0; cell < long(side) * side; ++cell)
        text += wormholes ? "\r\n 12 0 0 " + std::to_string(number(random)) : "\r\n 2 0 0";
    return text + "\r\n1";
}

struct FileArena
{
    RecordingWaveMix mix;
    QV_Sound sound;
    ArenaManager manager{13, 9, &sound, nullptr};
};

void Read(benchmark::State& state, bool wormholes)
{
    FileArena arena;
    const std::string file = SquareFile(int(state.range(0)), wormholes);
    std::string notes;
    std::string whyNot;
    for (auto _ : state)
    {
        std::istringstream is(file);
        if (!ArenaFile::Read(is, arena.manager, notes, whyNot))
            state.SkipWithError(whyNot.c_str());
    }
    state.counters["cells"] = double(state.range(0) * state.range(0));
}

void BM_ReadWormHoleArena(benchmark::State& state)
{
    Read(state, true);
}
void BM_ReadEmptyArena(benchmark::State& state)
{
    Read(state, false);
}

void Write(benchmark::State& state, bool wormholes)
{
    FileArena arena;
    std::istringstream is(SquareFile(int(state.range(0)), wormholes));
    std::string notes;
    std::string whyNot;
    if (!ArenaFile::Read(is, arena.manager, notes, whyNot))
        state.SkipWithError(whyNot.c_str());
    for (auto _ : state)
        benchmark::DoNotOptimize(ArenaFile::Format(arena.manager, notes));
}

void BM_WriteWormHoleArena(benchmark::State& state)
{
    Write(state, true);
}
void BM_WriteEmptyArena(benchmark::State& state)
{
    Write(state, false);
}

/// Every cell of a 512 × 512 arena made a wormhole by the editor, in column order (each
/// joins the end of the sequence), then the arena closed (its tiles are deleted row by row,
/// so each leaves from the middle of the sequence).
void BM_PlaceWormHolesAndClose(benchmark::State& state)
{
    RecordingWaveMix mix;
    QV_Sound sound;
    for (auto _ : state)
    {
        ArenaManager manager(512, 512, &sound, nullptr);
        for (long x = 0; x < 512; ++x)
            for (long y = 0; y < 512; ++y)
                manager.AddTile(x, y, manager.NewTile(kWormHoleTile));
    }
    state.counters["wormholes"] = double(512 * 512);
}

} // namespace

// 100 × 100 is 10 000 wormholes; 512 × 512, the largest arena, 262 144.
BENCHMARK(BM_ReadWormHoleArena)->Arg(100)->Arg(200)->Arg(512)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadEmptyArena)->Arg(100)->Arg(512)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteWormHoleArena)->Arg(100)->Arg(512)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteEmptyArena)->Arg(100)->Arg(512)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlaceWormHolesAndClose)->Unit(benchmark::kMillisecond);
