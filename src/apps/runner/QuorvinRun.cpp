// quorvin-run: reads an arena file, rolls the ball through it headless with the game's own
// simulation, and prints the run's figures (and, if asked, a trace of every update).

#include "arena/Arena.h"
#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "ball/QVFuncs.h"
#include "challenge/Challenge.h"
#include "challenge/ChallengeCheck.h"
#include "export/RunRecorder.h"
#include "media/QV_Sound.h"
#include "platform/AnimationWriter.h"
#include "platform/FileService.h"
#include "platform/PngWriter.h"
#include "platform/TBitmap.h"
#include "platform/TDC.h"
#include "platform/qt/image/QtPictureCodec.h"
#include "play/PlaySession.h"
#include "play/RunTrace.h"
#include "scoring/Stats.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
const char* const kUsage =
    "usage: quorvin-run [--ticks N] [--fast] [--trace] [--save OUT] FILE.qva\n"
    "       quorvin-run --render OUT.png [--size WxH] FILE.qva\n"
    "       quorvin-run --record OUT.gif|OUT.webp [--size WxH] [--every N] [--ticks N] [--fast]\n"
    "                   [--trails] [--square-tiles] [--progress] FILE.qva\n"
    "       quorvin-run --challenge FILE.qvc [--solution SOLUTION.qva]\n";

const char* const kHelp =
    "Rolls the ball through a Quorvin arena without a window and reports the run.\n"
    "\n"
    "  --ticks N    run at most N timer ticks (default 5000); a tick is 55 ms of game time\n"
    "  --fast       fast forward: 45 updates a tick instead of 3\n"
    "  --trace      print every update, sound and message as it happens\n"
    "  --save OUT   write the arena, as the game saves it, to OUT before the run\n"
    "  --render OUT.png  paint the arena (background, tiles, the ball at its start) as the\n"
    "               game does and write it as a PNG picture instead of rolling it\n"
    "  --record OUT.gif|OUT.webp  roll the ball and write the run as an animation, as the\n"
    "               game paints it: the arena at its reset, then a frame every N ticks, and\n"
    "               the end of the run with the score, held for 3 seconds. Animated GIF or\n"
    "               lossless animated WebP, by the extension; the file is written whole or\n"
    "               not at all. The run, its figures and exit status are those of a run\n"
    "               with the same --ticks and --fast\n"
    "  --every N    with --record: a frame every N ticks (default 1); each frame lasts\n"
    "               N x 55 ms, so the animation plays at the game's speed\n"
    "  --trails     with --record: the ball leaves its trail, as with the trails switch on\n"
    "  --square-tiles  with --record: square tiles centred in the picture, as the game's\n"
    "               Square Tiles setting lays them out (default: the arena fills the picture)\n"
    "  --progress   with --record: print \"PROGRESS <frames done> <frames>\" after each frame\n"
    "  --size WxH   the picture's size in pixels (default 1300x900 for --render,\n"
    "               650x450 for --record)\n"
    "  --challenge FILE.qvc  prove a challenge: check that the solution (the one stored in\n"
    "               the challenge, or --solution's) only places the challenge's pieces in\n"
    "               its free cells, roll it, and print the stars and the score:\n"
    "               CHALLENGE stars=<0-3> score=<s> finished=<0|1> ticks=<t> targets=<a>,<b>\n"
    "               exit status 0 only for three stars, 1 for fewer\n"
    "  --solution SOLUTION.qva  the arena to prove the challenge with\n"
    "  --help       show this text\n"
    "\n"
    "Output (the trace lines only with --trace, in the order they happen):\n"
    "  U <n> <tileX> <tileY> <offX> <offY> <vX> <vY>   after update n (numbers as %.17g)\n"
    "  S <file> <channel>                              a sound is played\n"
    "  M <text>                                        a line for the statistics window\n"
    "  END ticks=<t> updates=<u> running=<0|1>\n"
    "  STATS distance=<d> speed=<s> time=<t> score=<s> bonus=<b> multiplier=<m> maxrot=<r>\n"
    "        catches=<c> maxfreefall=<f>   (offset units, updates and points)\n"
    "\n"
    "Exit status: 0 the ball reached the finish tile, 1 the ticks ran out first,\n"
    "2 the file could not be read or was refused, a file or the animation could not be\n"
    "written (or its recording was interrupted), or the arguments were wrong,\n"
    "and 3 a picture of the game beside quorvin-run is missing or cannot be read (the\n"
    "message says which; only --render and --record draw, so only they need them).\n";

struct Options
{
    long ticks = 5000;
    bool fast = false;
    bool trace = false;
    std::string save;
    std::string render;
    int width = 1300;
    int height = 900;
    bool sized = false;
    std::string record;
    int every = 0; ///< 0: not given
    bool trails = false;
    bool squareTiles = false;
    bool progress = false;
    std::string file;
    std::string challenge;
    std::string solution;
};

int Usage(const char* problem)
{
    if (problem)
        std::fprintf(stderr, "quorvin-run: %s\n", problem);
    std::fputs(kUsage, stderr);
    return 2;
}

/// Parses the command line; returns -1 to go on, else the exit status.
int Parse(int argc, char** argv, Options& o)
{
    for (int i = 1; i < argc; ++i)
    {
        std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        if (a == "--help" || a == "-h")
        {
            std::fputs(kUsage, stdout);
            std::fputs(kHelp, stdout);
            return 0;
        }
        if (a == "--fast")
            o.fast = true;
        else if (a == "--trails")
            o.trails = true;
        else if (a == "--square-tiles")
            o.squareTiles = true;
        else if (a == "--progress")
            o.progress = true;
        else if (a == "--record")
        {
            const char* v = value();
            if (!v || !*v)
                return Usage("--record needs a file name");
            o.record = v;
        }
        else if (a == "--every")
        {
            const char* v = value();
            char* end = nullptr;
            long n = v ? std::strtol(v, &end, 10) : 0;
            if (!v || end == v || *end || n < 1 || n > 100000)
                return Usage("--every needs a whole number of ticks from 1 to 100000");
            o.every = int(n);
        }
        else if (a == "--trace")
            o.trace = true;
        else if (a == "--ticks")
        {
            const char* v = value();
            if (!v)
                return Usage("--ticks needs a number");
            char* end = nullptr;
            errno = 0;
            long n = std::strtol(v, &end, 10);
            if (end == v || *end || n < 0 || errno == ERANGE)
                return Usage(("--ticks needs a whole number from 0 to " +
                              std::to_string(std::numeric_limits<long>::max()))
                                 .c_str());
            o.ticks = n;
        }
        else if (a == "--save")
        {
            const char* v = value();
            if (!v || !*v)
                return Usage("--save needs a file name");
            o.save = v;
        }
        else if (a == "--render")
        {
            const char* v = value();
            if (!v || !*v)
                return Usage("--render needs a file name");
            o.render = v;
        }
        else if (a == "--challenge" || a == "--solution")
        {
            const char* v = value();
            if (!v || !*v)
                return Usage((a + " needs a file name").c_str());
            (a == "--challenge" ? o.challenge : o.solution) = v;
        }
        else if (a == "--size")
        {
            const char* v = value();
            int w = 0;
            int h = 0;
            char rest = 0;
            if (!v || std::sscanf(v, "%dx%d%c", &w, &h, &rest) != 2 || w < 1 || h < 1 ||
                w > 16384 || h > 16384)
                return Usage("--size needs WIDTHxHEIGHT, each 1 to 16384 pixels");
            o.width = w;
            o.height = h;
            o.sized = true;
        }
        else if (!a.empty() && a[0] == '-' && a != "-")
            return Usage(("unknown option " + a).c_str());
        else if (o.file.empty())
            o.file = a;
        else
            return Usage("only one arena file can be rolled");
    }
    if (!o.challenge.empty())
    {
        if (!o.file.empty())
            return Usage("--challenge takes its arena from the challenge file");
        if (!o.record.empty())
            return Usage("--record and --challenge cannot be combined");
        return -1;
    }
    if (!o.solution.empty())
        return Usage("--solution goes with --challenge");
    if (o.file.empty())
        return Usage("no arena file given");
    if (!o.record.empty() && !o.render.empty())
        return Usage("--record and --render cannot be combined");
    if (!o.record.empty() && o.trace)
        return Usage("--record and --trace cannot be combined");
    if (o.record.empty() && (o.every || o.trails || o.squareTiles || o.progress))
        return Usage("--every, --trails, --square-tiles and --progress go with --record");
    if (!o.record.empty() && !o.sized)
    {
        o.width = 650;
        o.height = 450;
    }
    return -1;
}

/// Paints the arena as the view does and writes the picture.
int Render(ArenaManager& manager, const Options& o)
{
    manager.SetArenaPixelSize(TSize(o.width, o.height));
    TBitmap surface(o.width, o.height);
    TDC dc(surface);
    TRect all(0, 0, o.width, o.height);
    manager.Paint(dc, 1, all);
    std::string why;
    if (!SaveBitmapAsPng(surface, o.render, why))
    {
        std::fprintf(stderr, "quorvin-run: %s: %s\n", o.render.c_str(), why.c_str());
        return 2;
    }
    return 0;
}

/// Whether everything printed has gone out: output cut off (a full disk, the file size
/// limit) must not pass for a whole run. Says why when not.
bool OutputWritten()
{
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
    {
        std::fprintf(stderr, "quorvin-run: the output could not be written: %s\n",
                     std::strerror(errno));
        return false;
    }
    return true;
}

/// Prints the run's END and STATS lines; 2 when the output could not be written, else -1.
int PrintFigures(ArenaManager& manager, long ticks, long updates)
{
    Stats& s = *manager.GetStats();
    std::printf("END ticks=%ld updates=%ld running=%d\n", ticks, updates,
                manager.IsRunning() ? 1 : 0);
    std::printf("STATS distance=%lld speed=%ld time=%ld score=%lld bonus=%ld multiplier=%ld "
                "maxrot=%ld catches=%ld maxfreefall=%ld\n",
                (long long)s.DistanceValue(), s.CurrentSpeedValue(), s.TimeValue(),
                (long long)s.ScoreValue(), s.BonusValue(), s.MultiplierValue(),
                s.MaxRotationsValue(), s.CatchesValue(), s.MaxFreeFallValue());
    return OutputWritten() ? -1 : 2;
}

int ProveChallenge(const Options& o)
{
    std::string bytes;
    std::string why;
    Challenge challenge;
    if (!FileService::ReadRegularFile(o.challenge, Challenge::kMaxFileSize, bytes, why) ||
        !Challenge::Read(bytes, challenge, why))
    {
        std::fprintf(stderr, "quorvin-run: %s: %s\n", o.challenge.c_str(), why.c_str());
        return 2;
    }
    std::string solution = challenge.solution;
    if (!o.solution.empty() &&
        !FileService::ReadRegularFile(o.solution, ArenaFile::kMaxFileSize, solution, why))
    {
        std::fprintf(stderr, "quorvin-run: %s: %s\n", o.solution.c_str(), why.c_str());
        return 2;
    }
    if (!o.solution.empty() && solution.empty())
    {
        std::fprintf(stderr, "quorvin-run: %s: the solution file is empty\n", o.solution.c_str());
        return 2;
    }
    if (solution.empty())
    {
        std::fprintf(stderr,
                     "quorvin-run: %s: the challenge holds no solution; give one with --solution\n",
                     o.challenge.c_str());
        return 2;
    }
    ChallengeResult result;
    if (!PlaySession::Prove(challenge, solution, result, why))
    {
        const std::string& source = o.solution.empty() ? o.challenge : o.solution;
        std::fprintf(stderr, "quorvin-run: %s: %s\n", source.c_str(), why.c_str());
        return 2;
    }
    std::printf("CHALLENGE stars=%d score=%lld finished=%d ticks=%ld targets=%ld,%ld\n",
                result.stars, result.score, result.finished ? 1 : 0, result.ticks,
                challenge.twoStarScore, challenge.threeStarScore);
    return result.stars == 3 ? 0 : 1;
}

/// Whether a file could be made at `path` now (its folder exists and takes new files, and
/// nothing but a file is in the way), so that a long recording is not refused only at its
/// end; false with the reason.
bool CanWriteBeside(const std::string& path, std::string& why)
{
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "."
                               : slash == 0               ? "/"
                                                          : path.substr(0, slash);
    struct stat info;
    if (::stat(folder.c_str(), &info) != 0)
    {
        why = std::strerror(errno);
        return false;
    }
    if (!S_ISDIR(info.st_mode))
    {
        why = std::strerror(ENOTDIR);
        return false;
    }
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
    {
        why = std::strerror(errno);
        return false;
    }
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    {
        why = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "Not a regular file";
        return false;
    }
    return true;
}

std::atomic<bool> sgInterrupted{false};

extern "C" void Interrupt(int)
{
    sgInterrupted = true;
}

/// Rolls the arena while recording it and writes the animation; the exit status of the run.
int Record(ArenaManager& loaded, const std::string& notes, const Options& o)
{
    auto fail = [&](const std::string& why)
    {
        std::fprintf(stderr, "quorvin-run: %s: %s\n", o.record.c_str(), why.c_str());
        return 2;
    };
    std::string why;
    std::unique_ptr<AnimationWriter> writer = NewAnimationWriter(o.record, why);
    if (!writer)
        return fail(why);
    if (!CanWriteBeside(o.record, why))
        return fail("cannot be written: " + why);

    RecordSettings settings;
    settings.size = TSize(o.width, o.height);
    settings.every = o.every > 0 ? o.every : 1;
    settings.ticks = o.ticks;
    settings.fast = o.fast;
    settings.trails = o.trails;
    settings.squareTiles = o.squareTiles;
    RunRecorder recorder(settings);
    if (!recorder.Load(ArenaFile::Format(loaded, notes), why))
        return fail(why);

    // An interrupted recording stops between frames and writes nothing.
    std::signal(SIGINT, Interrupt);
    std::signal(SIGTERM, Interrupt);
    std::function<void(int, int)> progress;
    if (o.progress)
        progress = [](int done, int frames)
        {
            std::printf("PROGRESS %d %d\n", done, frames);
            std::fflush(stdout);
        };
    if (!recorder.Record(*writer, progress, &sgInterrupted, why))
    {
        if (recorder.Cancelled())
        {
            std::fprintf(stderr, "quorvin-run: interrupted: %s was not written\n",
                         o.record.c_str());
            return 2;
        }
        return fail(why);
    }
    if (!writer->Write(o.record, why))
        return fail(std::string("cannot be written: ") + why);
    if (int status = PrintFigures(recorder.Manager(), recorder.Ticks(), recorder.Updates());
        status >= 0)
        return status;
    return ChallengeCheck::Finished(recorder.Manager()) ? 0 : 1;
}
} // namespace

int main(int argc, char** argv)
{
    Options o;
    if (int status = Parse(argc, argv, o); status >= 0)
        return status;

    // Writing past the file size limit then fails with a reason instead of killing us.
    FileService::IgnoreFileSizeSignal();
    QVFuncs::StoreExePath(FileService::ExecutablePath().c_str());
    // The same reading of the pictures as the game's.
    QtPictureCodec pictures;
    SetPictureCodec(&pictures);

    if (!o.challenge.empty())
        return ProveChallenge(o);

    // The arena as read, for saving, rendering and recording; a plain run rolls a play
    // session of its own from the same bytes.
    QV_Sound sound;
    ArenaManager manager(13, 9, &sound, nullptr);

    std::string notes;
    std::string why;
    if (!ArenaFile::Load(o.file, manager, notes, why))
    {
        std::fprintf(stderr, "quorvin-run: %s: %s\n", o.file.c_str(), why.c_str());
        return 2;
    }
    if (!o.save.empty() && !ArenaFile::Save(o.save, manager, notes, why))
    {
        std::fprintf(stderr, "quorvin-run: %s: %s\n", o.save.c_str(), why.c_str());
        return 2;
    }

    if (!o.render.empty())
        return Render(manager, o);
    if (!o.record.empty())
        return Record(manager, notes, o);

    RunTraceSettings settings;
    settings.ticks = o.ticks;
    settings.fast = o.fast;
    settings.trace = o.trace;
    const int status = RunTrace::Roll(
        ArenaFile::Format(manager, notes), settings,
        [](std::string_view line) { std::fwrite(line.data(), 1, line.size(), stdout); }, why);
    if (status == RunTrace::kRefused)
    {
        std::fprintf(stderr, "quorvin-run: %s: %s\n", o.file.c_str(), why.c_str());
        return 2;
    }
    if (!OutputWritten())
        return 2;
    return status;
}
