// Rolls random arenas in fast forward, one after another in one process, for a bounded
// time, as a long session of the game would: every tile animates and draws, the ball
// sprite moves, sounds play through the mixer. Checks after every update what the game
// guarantees (SoakCheck), after every run that no message box came up, and at the end that
// the process has not grown.
//
//   quorvin-soak [--seconds N] [--seed S] [--max-growth-kb K] [--ticks-per-run T] [--skip R]
//                [--progress P] [--write FILE] [--runs N]
//
// --skip R builds and drops the first R arenas of the seed unrolled, to go straight to a
// run that failed (the arenas of a seed are always the same). --progress P prints the
// figures so far every P seconds. --write FILE saves the first arena rolled (the one after
// the skipped ones) as the game saves an arena, so that quorvin-run and the tests can roll
// it again. --runs N stops after N runs, however much time is left.
//
// Prints its figures and exits 0; exits 1 when a guarantee breaks, a message box comes up
// or memory grows by more than K kB (default 8192) between the end of the warm-up (the
// first fifth of the time) and the end. A crash names its run before the process dies.
// How far the ball's offsets strayed outside its tile is a figure, not a fault.

#include "RandomArena.h"
#include "SoakCheck.h"

#include "arena/Arena.h"
#include "arena/ArenaFile.h"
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
#include <csignal>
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

/// The run in progress, for the crash report; written before each run starts.
volatile std::sig_atomic_t gRun = -1;
std::uint64_t gSeed = 0;

/// Appends the decimal digits of `n` to `out` without allocating (safe in a signal handler).
char* AppendNumber(char* out, unsigned long long n)
{
    char digits[24];
    int count = 0;
    do
        digits[count++] = char('0' + n % 10);
    while ((n /= 10) != 0);
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

/// Names the arena that crashed, so that `--seed S --skip R` rolls it again, then lets the
/// signal end the process as it would have.
void ReportCrash(int signal)
{
    char text[160];
    char* p = text;
    for (const char* s = "soak: crashed (signal "; *s;)
        *p++ = *s++;
    p = AppendNumber(p, static_cast<unsigned long long>(signal));
    for (const char* s = ") in run "; *s;)
        *p++ = *s++;
    p = AppendNumber(p, static_cast<unsigned long long>(gRun < 0 ? 0 : gRun));
    for (const char* s = ", seed "; *s;)
        *p++ = *s++;
    p = AppendNumber(p, gSeed);
    *p++ = '\n';
    [[maybe_unused]] ssize_t written = write(STDERR_FILENO, text, size_t(p - text));
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

struct Options
{
    double seconds = 30;
    std::uint64_t seed = 1;
    long maxGrowthKb = 8192;
    int ticksPerRun = 400; // 18000 updates in fast forward: over 5 minutes of play
    long skip = 0;
    double progress = 0; // seconds between progress lines; 0: none
    std::string write;   // where the first arena rolled is saved; empty: nowhere
    long runs = 0;       // runs to roll at most; 0: as many as the time allows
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
        else if (!std::strcmp(arg, "--progress"))
            o.progress = std::atof(value);
        else if (!std::strcmp(arg, "--write"))
            o.write = value;
        else if (!std::strcmp(arg, "--runs"))
            o.runs = std::atol(value);
        else
            return false;
    }
    return o.seconds > 0 && o.ticksPerRun > 0 && o.progress >= 0 && o.runs >= 0;
}
} // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options))
    {
        std::fprintf(stderr,
                     "usage: %s [--seconds N] [--seed S] [--max-growth-kb K] [--ticks-per-run T] "
                     "[--skip R] [--progress P] [--write FILE] [--runs N]\n",
                     argv[0]);
        return 2;
    }
    char exe[PATH_MAX] = {};
    if (readlink("/proc/self/exe", exe, sizeof exe - 1) > 0)
        QVFuncs::StoreExePath(exe);

    gSeed = options.seed;
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT})
        std::signal(signal, ReportCrash);

    CountingMessageBox boxes;
    SetMessageBoxBackend(&boxes);
    SdlWaveMix mix;
    mix.SetWaveDirectory(QVFuncs::ExeDirectory());
    SetWaveMix(&mix);
    QtPictureCodec pictures;
    SetPictureCodec(&pictures);

    SoakCheck check;
    long runs = 0, walledRuns = 0, finishes = 0, updates = 0, leftGrid = 0, warmKb = -1, endKb = -1;
    double seconds = 0; // how long the runs took, which --runs may make shorter than asked
    const long startKb = ResidentKb();
    int status = 0;
    auto fail = [&](const std::string& why)
    {
        if (status != 0)
            return;
        std::fprintf(stderr, "soak: run %ld (--seed %llu --skip %ld rolls it first): %s\n", runs,
                     static_cast<unsigned long long>(options.seed), runs, why.c_str());
        status = 1;
    };
    {
        QV_Sound sound;
        sound.Enable(1);
        TBitmap screen(800, 600);
        TDC dc(screen);
        RandomArena random(options.seed);
        for (; runs < options.skip; ++runs)
        {
            gRun = std::sig_atomic_t(runs);
            delete random.Make(&sound);
        }
        using Clock = std::chrono::steady_clock;
        const auto begin = Clock::now();
        const auto warmUpEnds = begin + std::chrono::duration<double>(options.seconds / 5);
        const auto end = begin + std::chrono::duration<double>(options.seconds);
        auto nextProgress = begin + std::chrono::duration<double>(options.progress);
        while (Clock::now() < end && status == 0 &&
               (options.runs == 0 || runs - options.skip < options.runs))
        {
            gRun = std::sig_atomic_t(runs);
            ArenaManager* manager = random.Make(&sound);
            const bool walled = random.Walled();
            if (!options.write.empty() && runs == options.skip)
            {
                std::string whyNot;
                if (!ArenaFile::Save(options.write, *manager, "", whyNot))
                    fail("the arena cannot be written: " + whyNot);
            }
            walledRuns += walled ? 1 : 0;
            // The view's size changes now and then, as when the window is resized.
            manager->SetArenaPixelSize(TSize(200 + int(runs % 7) * 100, 150 + int(runs % 5) * 90));
            TRect all(0, 0, screen.Width(), screen.Height());
            manager->Paint(dc, 1, all);
            manager->FastForward();
            manager->onUpdate = [&]
            {
                ++updates;
                const std::string why = check.AfterUpdate(*manager, walled, runs);
                if (!why.empty())
                    fail(why);
            };
            // A ball that has left the grid no longer moves: the run is over.
            auto onGrid = [&]
            {
                const TCoordLong at = manager->GetBall()->Tile();
                const Arena& arena = *manager->GetArena();
                return at.x >= 0 && at.y >= 0 && at.x < arena.Width() && at.y < arena.Height();
            };
            for (int tick = 0;
                 tick < options.ticksPerRun && manager->IsRunning() && onGrid() && status == 0;
                 ++tick)
                manager->Timer(dc);
            finishes += manager->IsRunning() ? 0 : 1;
            leftGrid += onGrid() ? 0 : 1;
            delete manager;
            // Nothing a run does may ask the player anything.
            if (boxes.count > 0)
                fail("a message box: " + boxes.first);
            if (status != 0)
                break;
            ++runs;
            if (warmKb < 0 && Clock::now() >= warmUpEnds)
                warmKb = ResidentKb();
            if (options.progress > 0 && Clock::now() >= nextProgress)
            {
                std::printf("soak: %.0f s: %ld runs, %ld updates, VmRSS %ld kB\n",
                            std::chrono::duration<double>(Clock::now() - begin).count(), runs,
                            updates, ResidentKb());
                std::fflush(stdout);
                nextProgress += std::chrono::duration<double>(options.progress);
            }
        }
        // Measured while the sound still holds its waves, as after the warm-up.
        seconds = std::chrono::duration<double>(Clock::now() - begin).count();
        endKb = ResidentKb();
    }
    SetPictureCodec(nullptr);
    SetWaveMix(nullptr);
    SetMessageBoxBackend(nullptr);
    if (warmKb < 0)
        warmKb = endKb;
    std::printf("soak: %.0f s, seed %llu: %ld runs (%ld walled), %ld updates, %ld stopped at the "
                "finish, %ld left an open grid\n",
                seconds, static_cast<unsigned long long>(options.seed), runs - options.skip,
                walledRuns, updates, finishes, leftGrid);
    std::printf("soak: VmRSS %ld kB at start, %ld kB after warm-up, %ld kB at the end "
                "(growth %+ld kB, limit %ld kB)\n",
                startKb, warmKb, endKb, endKb - warmKb, options.maxGrowthKb);
    std::printf("soak: farthest offset outside the ball's tile: %.0f units%s%s\n",
                check.ExcursionUnits(), check.ExcursionUnits() > 0 ? ", at " : "",
                check.ExcursionWhere().c_str());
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
