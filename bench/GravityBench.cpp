// The cost of one update's gravity, and of one whole update, against the size of the
// arena: three gravity tiles in a 13 × 9 arena and in a 200 × 200 one.

#include "arena/Arena.h"
#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "media/QV_Sound.h"
#include "platform/null/RecordingWaveMix.h"
#include "tiles/GravityTile.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
struct GravityArena
{
    RecordingWaveMix mix;
    QV_Sound sound;
    std::unique_ptr<ArenaManager> manager;

    explicit GravityArena(int size)
    {
        int width = size == 0 ? 13 : size;
        int height = size == 0 ? 9 : size;
        manager = std::make_unique<ArenaManager>(width, height, &sound, nullptr);
        // The same three tiles in both sizes, all within reach of the ball, so that only
        // the size of the grid differs.
        const TCoordLong places[] = {{2, 2}, {6, 7}, {10, 3}};
        for (TCoordLong p : places)
            manager->AddTile(p.x, p.y, new GravityTile(manager.get(), &sound));
    }
    void PlaceBall()
    {
        Ball& ball = *manager->GetBall();
        ball.SetTile({4, 4});
        ball.SetOffset(5000, 5000);
        ball.SetSpeed(10, -10);
    }
};

// Argument: 0 for 13 × 9, otherwise the side of a square arena.
void BM_ApplyGravity(benchmark::State& state)
{
    GravityArena arena(int(state.range(0)));
    for (auto _ : state)
    {
        arena.PlaceBall();
        arena.manager->ApplyGravity();
        benchmark::DoNotOptimize(arena.manager->GetBall()->SpeedX());
    }
}
BENCHMARK(BM_ApplyGravity)->Arg(0)->Arg(200);

// For comparison: finding the gravity tiles by walking the whole grid on every update.
void BM_GridWalkGravity(benchmark::State& state)
{
    GravityArena arena(int(state.range(0)));
    Arena& grid = *arena.manager->GetArena();
    for (auto _ : state)
    {
        arena.PlaceBall();
        for (int x = 0; x < grid.Width(); ++x)
            for (int y = 0; y < grid.Height(); ++y)
                if (Tile* t = grid.GetTile(x, y); t && t->Type() == kGravityTile)
                    static_cast<GravityTile*>(t)->ApplyGravity();
        benchmark::DoNotOptimize(arena.manager->GetBall()->SpeedX());
    }
}
BENCHMARK(BM_GridWalkGravity)->Arg(0)->Arg(200);

void BM_ProcessBall(benchmark::State& state)
{
    GravityArena arena(int(state.range(0)));
    for (auto _ : state)
    {
        arena.PlaceBall();
        arena.manager->ProcessBall();
        benchmark::DoNotOptimize(arena.manager->GetBall()->OffsetX());
    }
}
BENCHMARK(BM_ProcessBall)->Arg(0)->Arg(200);
} // namespace
