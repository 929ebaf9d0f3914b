// Rolls random arenas in fast forward, one after another in one process, for a bounded
// time, as a long session of the game would: every tile animates and draws, the ball
// sprite moves, sounds play through the mixer. Checks the ball after every update and
// that the process does not grow.
//
//   quorvin-soak [--seconds N] [--seed S] [--max-growth-kb K] [--ticks-per-run T] [--skip R]
//
// --skip R builds and drops the first R arenas of the seed unrolled, to go straight to a
// run that failed (the arenas of a seed are always the same).
//
// Prints its figures and exits 0; exits 1 when the ball breaks its invariants or memory
// grows by more than K kB (default 8192) between the end of the warm-up and the end.

#include "RandomArena.h"

#include "arena/Arena.h"
#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "ball/QVFuncs.h"
#include "media/QV_Sound.h"
#include "platform/MessageBox.h"
#include "platform/TBitmap.h"
#include "platform/TDC.h"
#include "platform/qt/image/QtPictureCodec.h"
#include "platform/sdl/SdlWaveMix.h"
#include "scoring/Stats.h"
#include "tiles/Tile.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <malloc.h>
#include <string>
#include <unistd.h>

namespace
{
/// Counts message boxes and keeps the first one, answering every box with OK.
class CountingMessageBox : public MessageBoxBackend
{
public:
    int Show(TWindow*, const std::string& text, const std::string& caption, unsigned) override
    {
        if (count++ == 0)
            first = caption + ": " + text;
        return IDOK;
    }
    void Beep(unsigned) override {}

    long count = 0;
    std::string first;
};

/// Resident set size of this process in kB, after giving freed memory back.
long ResidentKb()
{
    malloc_trim(0);
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

/// The farthest the ball's offsets strayed outside its tile, and where.
struct Excursion
{
    double units = 0;
    std::string where;
};

/// Empty when the ball is sound: finite and within the speed limit. `excursion` grows to
/// the farthest its offsets have strayed outside 0–10000 while it was on the grid (wall
/// bounces may leave it a little outside until its next move puts it in the right tile);
/// a full tile or more means the ball is in the wrong place.
std::string CheckBall(const Ball& ball, const Arena& arena, Excursion& excursion)
{
    const double values[] = {ball.SpeedX(), ball.SpeedY(), ball.OffsetX(), ball.OffsetY()};
    for (double v : values)
        if (!std::isfinite(v))
            return "a speed or offset is not finite";
    if (std::fabs(ball.SpeedX()) > 1296 || std::fabs(ball.SpeedY()) > 1296)
        return "a speed is beyond the limit of 1296";
    const TCoordLong at = ball.Tile();
    if (at.x < 0 || at.y < 0 || at.x >= arena.Width() || at.y >= arena.Height())
        return {};
    // Past the left or top edge the tile stays 0 for a while and the offset goes negative:
    // the ball is leaving the grid, not straying inside it.
    if ((at.x == 0 && ball.OffsetX() < 0) || (at.y == 0 && ball.OffsetY() < 0))
        return {};
    for (double offset : {ball.OffsetX(), ball.OffsetY()})
    {
        const double outside = offset < 0 ? -offset : offset > 10000 ? offset - 10000 : 0;
        if (outside > excursion.units)
        {
            const TCoordLong old = ball.OldTile();
            Tile* tile = arena.GetTile(at.x, at.y);
            char text[256];
            std::snprintf(text, sizeof text,
                          "tile (%d, %d) type %d orientation %d, offsets %.1f %.1f, speeds %.1f %.1f; "
                          "before the update tile (%d, %d), offsets %.1f %.1f, speeds %.1f %.1f",
                          at.x, at.y, tile ? tile->Type() : 0, tile ? tile->CurrentOrientation() : 0, ball.OffsetX(),
                          ball.OffsetY(), ball.SpeedX(), ball.SpeedY(), old.x, old.y,
                          ball.OldOffset().x, ball.OldOffset().y, ball.OldSpeed().x,
                          ball.OldSpeed().y);
            excursion.units = outside;
            excursion.where = text;
        }
        if (outside >= 10000)
            return "an offset lies a whole tile outside the ball's tile: " +
                   std::to_string(ball.OffsetX()) + " " + std::to_string(ball.OffsetY());
    }
    return {};
}

struct Options
{
    double seconds = 30;
    std::uint64_t seed = 1;
    long maxGrowthKb = 8192;
    int ticksPerRun = 400; // 18000 updates in fast forward: over 5 minutes of play
    long skip = 0;
};

bool ParseOptions(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; i += 2)
    {
        const char* arg = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!value)
            return false;
        if (!std::strcmp(arg, "--seconds"))
            o.seconds = std::atof(value);
        else if (!std::strcmp(arg, "--seed"))
            o.seed = std::strtoull(value, nullptr, 10);
        else if (!std::strcmp(arg, "--max-growth-kb"))
            o.maxGrowthKb = std::atol(value);
        else if (!std::strcmp(arg, "--ticks-per-run"))
            o.ticksPerRun = std::atoi(value);
        else if (!std::strcmp(arg, "--skip"))
            o.skip = std::atol(value);
        else
            return false;
    }
    return o.seconds > 0 && o.ticksPerRun > 0;
}
} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
    {
        std::fprintf(stderr,
                     "usage: %s [--seconds N] [--seed S] [--max-growth-kb K] [--ticks-per-run T] "
                     "[--skip R]\n",
                     argv[0]);
        return 2;
    }
    char exe[PATH_MAX] = {};
    if (readlink("/proc/self/exe", exe, sizeof exe - 1) > 0)
        QVFuncs::StoreExePath(exe);

    CountingMessageBox boxes;
    SetMessageBoxBackend(&boxes);
    SdlWaveMix mix;
    mix.SetWaveDirectory(QVFuncs::ExeDirectory());
    SetWaveMix(&mix);
    QtPictureCodec pictures;
    SetPictureCodec(&pictures);

    Excursion excursion;
    long runs = 0, finishes = 0, updates = 0, leftGrid = 0, warmKb = -1, endKb = -1;
    const long startKb = ResidentKb();
    int status = 0;
    {
        QV_Sound sound;
        sound.Enable(1);
        TBitmap screen(800, 600);
        TDC dc(screen);
        RandomArena random(options.seed);
        for (; runs < options.skip; ++runs)
            delete random.Make(&sound);
        using Clock = std::chrono::steady_clock;
        const auto begin = Clock::now();
        const auto warmUpEnds = begin + std::chrono::duration<double>(options.seconds / 5);
        const auto end = begin + std::chrono::duration<double>(options.seconds);
        while (Clock::now() < end && status == 0)
        {
            ArenaManager* manager = random.Make(&sound);
            // The view's size changes now and then, as when the window is resized.
            manager->SetArenaPixelSize(TSize(200 + int(runs % 7) * 100, 150 + int(runs % 5) * 90));
            TRect all(0, 0, screen.Width(), screen.Height());
            manager->Paint(dc, 1, all);
            manager->FastForward();
            manager->onUpdate = [&] {
                ++updates;
                std::string why = CheckBall(*manager->GetBall(), *manager->GetArena(), excursion);
                if (!why.empty() && status == 0)
                {
                    std::fprintf(stderr, "soak: run %ld (seed %llu): %s\n", runs,
                                 static_cast<unsigned long long>(options.seed), why.c_str());
                    status = 1;
                }
            };
            // A ball that has left the grid no longer moves: the run is over.
            auto onGrid = [&] {
                const TCoordLong at = manager->GetBall()->Tile();
                const Arena& arena = *manager->GetArena();
                return at.x >= 0 && at.y >= 0 && at.x < arena.Width() && at.y < arena.Height();
            };
            for (int tick = 0; tick < options.ticksPerRun && manager->IsRunning() && onGrid(); ++tick)
                manager->Timer(dc);
            finishes += manager->IsRunning() ? 0 : 1;
            leftGrid += onGrid() ? 0 : 1;
            delete manager;
            ++runs;
            if (warmKb < 0 && Clock::now() >= warmUpEnds)
                warmKb = ResidentKb();
        }
        // Measured while the sound still holds its waves, as after the warm-up.
        endKb = ResidentKb();
    }
    SetPictureCodec(nullptr);
    SetWaveMix(nullptr);
    SetMessageBoxBackend(nullptr);
    if (warmKb < 0)
        warmKb = endKb;
    std::printf("soak: %.0f s, seed %llu: %ld runs, %ld updates, %ld stopped at the finish, "
                "%ld left the grid\n",
                options.seconds, static_cast<unsigned long long>(options.seed), runs, updates,
                finishes, leftGrid);
    std::printf("soak: VmRSS %ld kB at start, %ld kB after warm-up, %ld kB at the end "
                "(growth %+ld kB, limit %ld kB)\n",
                startKb, warmKb, endKb, endKb - warmKb, options.maxGrowthKb);
    std::printf("soak: farthest offset outside the ball's tile: %.0f units%s%s\n", excursion.units,
                excursion.units > 0 ? ", at " : "", excursion.where.c_str());
    std::printf("soak: %ld message boxes%s%s\n", boxes.count, boxes.count ? "; first: " : "",
                boxes.first.c_str());
    std::fflush(stdout);
    if (endKb - warmKb > options.maxGrowthKb)
    {
        std::fprintf(stderr, "soak: memory grew by %ld kB\n", endKb - warmKb);
        status = 1;
    }
    return status;
}
