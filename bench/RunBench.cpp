// Whole runs: updates per second of a long fast-forward run in a small and a big arena,
// one fast-forward tick with the ball drawn on a 3840 × 2160 surface, a full repaint of
// that surface with the real pictures, and saving and loading a 200 × 200 arena.

#include "arena/Arena.h"
#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "ball/QVFuncs.h"
#include "media/QV_Sound.h"
#include "platform/TBitmap.h"
#include "platform/TDC.h"
#include "platform/TRect.h"
#include "platform/null/RecordingWaveMix.h"
#include "tiles/Tile.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace
{
constexpr int kScreenWidth = 3840, kScreenHeight = 2160;

/// The pictures lie beside the benchmark executable, as beside the game.
void FindArt()
{
    static bool done = []
    {
        char exe[PATH_MAX] = {};
        if (readlink("/proc/self/exe", exe, sizeof exe - 1) > 0)
            QVFuncs::StoreExePath(exe);
        return true;
    }();
    (void)done;
}

/// A box whose walls are bumpers, gravity off, a few bumpers inside, and the ball flying
/// fast: every wall contact gives the speed back, so the ball never comes to rest and the
/// run measures the steady cost of an update. The sound is switched off, as a player with
/// sound off would have it.
struct BouncingArena
{
    RecordingWaveMix mix;
    QV_Sound sound;
    std::unique_ptr<ArenaManager> manager;

    /// With `bumpers` false the walls are the default blocks, nothing lies inside and
    /// gravity is on: no tile animates, and the ball bounces on the floor.
    /// With `boxWidth` and `boxHeight` the bumper box fills only that corner of the grid
    /// (the rest stays empty), so that a large grid holds the same box as a small one.
    BouncingArena(int width, int height, bool bumpers = true, int boxWidth = 0, int boxHeight = 0)
    {
        FindArt();
        manager = std::make_unique<ArenaManager>(width, height, &sound, nullptr);
        int bw = boxWidth > 0 ? boxWidth : width;
        int bh = boxHeight > 0 ? boxHeight : height;
        for (int x = 0; x < bw && bumpers; ++x)
            for (int y = 0; y < bh; ++y)
                if (x == 0 || y == 0 || x == bw - 1 || y == bh - 1 ||
                    (x % 4 == 2 && y % 3 == 2 && x < bw - 2 && y < bh - 2))
                    manager->AddTile(x, y, manager->NewTile(kBumperTile));
        manager->AddTile(bw - 2, 1, manager->NewTile(kStartTile));
        manager->GravityOn(bumpers ? 0 : 1);
        manager->Reset();
        Ball& ball = *manager->GetBall();
        ball.SetTile({1, bh / 2});
        ball.SetOffset(5000, 5000);
        ball.SetSpeed(1000, 613);
        manager->FastForward();
    }
};

// Arguments: arena width and height. Each iteration is one fast-forward timer tick of 45
// updates without drawing; items per second are updates per second.
/// Times fast-forward ticks of `arena` without drawing, after 100 ticks to settle.
void TimeTicks(benchmark::State& state, BouncingArena& arena)
{
    for (int i = 0; i < 100; ++i)
        arena.manager->Step();
    for (auto _ : state)
        arena.manager->Step();
    if (!arena.manager->IsRunning())
        state.SkipWithError("the run stopped");
    state.SetItemsProcessed(state.iterations() * arena.manager->UpdatesPerTick());
}

void BM_FastForwardRun(benchmark::State& state)
{
    BouncingArena arena(int(state.range(0)), int(state.range(1)));
    TimeTicks(state, arena);
}
BENCHMARK(BM_FastForwardRun)->Args({13, 9})->Args({200, 200})->MinTime(1.0);

// The same 13 × 9 bumper box lying in a corner of a 200 × 200 grid: what the size of the
// grid alone costs an update.
void BM_FastForwardRunBoxInBigGrid(benchmark::State& state)
{
    BouncingArena arena(200, 200, true, 13, 9);
    TimeTicks(state, arena);
}
BENCHMARK(BM_FastForwardRunBoxInBigGrid)->MinTime(1.0);

/// A 13 × 9 bouncing arena laid out over a 3840 × 2160 surface and painted once.
struct ScreenArena : BouncingArena
{
    TBitmap surface{kScreenWidth, kScreenHeight};
    TDC dc{surface};

    explicit ScreenArena(bool bumpers) : BouncingArena(13, 9, bumpers)
    {
        manager->SetArenaPixelSize(TSize(kScreenWidth, kScreenHeight));
        TRect all(0, 0, kScreenWidth, kScreenHeight);
        manager->Paint(dc, 1, all);
    }
};

// One fast-forward tick as the view runs it: the tiles' timers, 45 updates and the ball
// drawn once at its new place. Argument 0: the block box, where only the ball is drawn;
// 1: the bumper box, where each bumper that was hit also redraws itself lit and unlit.
void BM_FastForwardTickDrawn(benchmark::State& state)
{
    ScreenArena arena(state.range(0) != 0);
    for (auto _ : state)
        arena.manager->Timer(arena.dc);
    if (!arena.manager->IsRunning())
        state.SkipWithError("the run stopped");
    state.SetItemsProcessed(state.iterations() * arena.manager->UpdatesPerTick());
}
BENCHMARK(BM_FastForwardTickDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The whole surface painted again: background, every tile, the ball.
void BM_FullRepaint(benchmark::State& state)
{
    ScreenArena arena(true);
    TRect all(0, 0, kScreenWidth, kScreenHeight);
    for (auto _ : state)
    {
        arena.manager->Paint(arena.dc, 1, all);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FullRepaint)->Unit(benchmark::kMillisecond);

/// A 200 × 200 arena holding every kind of tile with its settings, and a file for it.
/// Without wormholes their place goes to empty tiles: the wormhole sequence is a linked
/// list that is sorted after every wormhole read, so thousands of them dominate a load.
struct BigArenaFile
{
    RecordingWaveMix mix;
    QV_Sound sound;
    ArenaManager manager{200, 200, &sound, nullptr};
    std::string path;

    explicit BigArenaFile(bool wormholes)
    {
        const int kinds[] = {kEmptyTile,    kBlockTile,       kElbowTile,  kStraightTile,
                             kGravityTile,  kTeeTile,         kCrossTile,  kBumperTile,
                             kWormHoleTile, kDoubleElbowTile, kRampUpTile, kRampDownTile};
        int n = 0;
        for (int x = 1; x < 199; ++x)
            for (int y = 1; y < 199; ++y, ++n)
            {
                int kind = kinds[n % 12];
                Tile* tile =
                    manager.NewTile(kind == kWormHoleTile && !wormholes ? kEmptyTile : kind);
                tile->StartOrientation(n % 4);
                tile->CurrentOrientation(n % 4);
                tile->RotationMode((n / 4) % 4);
                manager.AddTile(x, y, tile);
            }
        manager.Reset();
        char name[] = "/tmp/quorvin-bench-XXXXXX";
        int fd = mkstemp(name);
        if (fd >= 0)
            close(fd);
        path = std::string(name) + ".qva";
        std::remove(name);
    }
    ~BigArenaFile() { std::remove(path.c_str()); }
};

// Argument: 1 with wormholes (one tile in twelve), 0 without.
// Saving goes through the game's atomic save: a new file, flushed to disk, renamed.
void BM_SaveBigArena(benchmark::State& state)
{
    BigArenaFile file(state.range(0) != 0);
    std::string why;
    for (auto _ : state)
        if (!ArenaFile::Save(file.path, file.manager, "notes", why))
            state.SkipWithError(why.c_str());
}
BENCHMARK(BM_SaveBigArena)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_LoadBigArena(benchmark::State& state)
{
    BigArenaFile file(state.range(0) != 0);
    std::string why;
    if (!ArenaFile::Save(file.path, file.manager, "notes", why))
        state.SkipWithError(why.c_str());
    RecordingWaveMix mix;
    QV_Sound sound;
    ArenaManager target(13, 9, &sound, nullptr);
    std::string notes;
    for (auto _ : state)
        if (!ArenaFile::Load(file.path, target, notes, why))
            state.SkipWithError(why.c_str());
    if (target.GetArena()->Width() != 200)
        state.SkipWithError("the arena read is not the one saved");
}
BENCHMARK(BM_LoadBigArena)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
} // namespace
