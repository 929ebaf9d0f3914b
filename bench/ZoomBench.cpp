// Looking round a large arena: the random 512 x 512 arena in a 1600 x 1000 view, zoomed in to
// tiles of 40 pixels (the grid shown). One scroll step is a new layout of the tiles near the
// view (those it showed before and shows now, of the 262,144) and a paint of the whole view,
// as the game does when the scroll bar, a middle drag, the cell cursor or the ball it follows
// moves the grid; a zoom step is the same at a new size. The target: a scroll step well inside
// a frame of the screen (16 ms), so that a drag follows the hand. Laying out every tile at each
// step took about 12 ms of it here; the tiles near the view, about 2.5 ms in all.

#include "arena/ArenaManager.h"
#include "ball/QVFuncs.h"
#include "platform/TBitmap.h"
#include "platform/TDC.h"
#include "play/PlaySession.h"
#include "shell/ArenaZoom.h"

#include <benchmark/benchmark.h>

#include <climits>
#include <fstream>
#include <iterator>
#include <string>
#include <unistd.h>

namespace
{
const TSize kView(1600, 1000);

std::string Arena512()
{
    std::ifstream in(QUORVIN_BENCH_ARENAS "/random-512x512-65.qva", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

struct ZoomedArena
{
    PlaySession play;
    ArenaZoom zoom;
    TBitmap surface{kView};
    TDC dc{surface};
    bool ok = false;

    ZoomedArena()
    {
        char exe[PATH_MAX] = {};
        if (readlink("/proc/self/exe", exe, sizeof exe - 1) > 0)
            QVFuncs::StoreExePath(exe);
        std::string why;
        ok = play.Load(Arena512(), why);
        ArenaManager& m = play.Manager();
        m.SetLayout(ArenaManager::Layout::Square);
        m.SetArenaPixelSize(kView);
        m.ShowGrid(true);
        zoom.SetWanted(40);
        zoom.Apply(m, kView);
        PaintAll();
    }
    void PaintAll()
    {
        TRect all(0, 0, kView.cx, kView.cy);
        play.Manager().Paint(dc, 1, all);
    }
};

void BM_ScrollStep512(benchmark::State& state)
{
    ZoomedArena a;
    if (!a.ok)
    {
        state.SkipWithError("the 512 x 512 arena could not be read");
        return;
    }
    int step = 1;
    for (auto _ : state)
    {
        // Back and forth by a notch of the bar, so that every step moves the grid.
        a.zoom.ScrollBy(a.play.Manager(), kView, TPoint(37 * step, 23 * step));
        step = -step;
        a.PaintAll();
        benchmark::DoNotOptimize(a.surface.Bits());
    }
    state.counters["tiles"] = 512.0 * 512.0;
}

void BM_ZoomStep512(benchmark::State& state)
{
    ZoomedArena a;
    if (!a.ok)
    {
        state.SkipWithError("the 512 x 512 arena could not be read");
        return;
    }
    const TPoint middle(kView.cx / 2, kView.cy / 2);
    bool in = true;
    for (auto _ : state)
    {
        if (in)
            a.zoom.ZoomIn(a.play.Manager(), kView, middle);
        else
            a.zoom.ZoomOut(a.play.Manager(), kView, middle);
        in = !in;
        a.PaintAll();
        benchmark::DoNotOptimize(a.surface.Bits());
    }
}
} // namespace

BENCHMARK(BM_ScrollStep512)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZoomStep512)->Unit(benchmark::kMillisecond)->UseRealTime();
