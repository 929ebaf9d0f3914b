// quorvin-run: reads an arena file, rolls the ball through it headless with the game's own
// simulation, and prints the run's figures (and, if asked, a trace of every update).

#include "apps/runner/RunnerHost.h"
#include "arena/Arena.h"
#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "ball/QVFuncs.h"
#include "challenge/Challenge.h"
#include "challenge/ChallengeCheck.h"
#include "media/QV_Sound.h"
#include "platform/FileService.h"
#include "platform/PngWriter.h"
#include "platform/TBitmap.h"
#include "platform/TDC.h"
#include "platform/qt/image/QtPictureCodec.h"
#include "scoring/Stats.h"
#include "tiles/FinishTile.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
const char* const kUsage =
    "usage: quorvin-run [--ticks N] [--fast] [--trace] [--save OUT] FILE.qva\n"
    "       quorvin-run --render OUT.png [--size WxH] FILE.qva\n"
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
    "  --size WxH   the picture's size in pixels for --render (default 1300x900)\n"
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
    "2 the file could not be read or was refused, a file could not be written, or the\n"
    "arguments were wrong, 3 a picture of the game beside quorvin-run is missing or cannot\n"
    "be read (the message says which; only --render draws, so only it needs them).\n";

struct Options
{
    long ticks = 5000;
    bool fast = false;
    bool trace = false;
    std::string save;
    std::string render;
    int width = 1300;
    int height = 900;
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
        else if (a == "--trace")
            o.trace = true;
        else if (a == "--ticks")
        {
            const char* v = value();
            if (!v)
                return Usage("--ticks needs a number");
            char* end = nullptr;
            long n = std::strtol(v, &end, 10);
            if (end == v || *end || n < 0)
                return Usage("--ticks needs a whole number of 0 or more");
            o.ticks = n;
        }
        else if (a == "--save")
        {
            const char* v = value();
            if (!v)
                return Usage("--save needs a file name");
            o.save = v;
        }
        else if (a == "--render")
        {
            const char* v = value();
            if (!v)
                return Usage("--render needs a file name");
            o.render = v;
        }
        else if (a == "--challenge" || a == "--solution")
        {
            const char* v = value();
            if (!v)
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
        return -1;
    }
    if (!o.solution.empty())
        return Usage("--solution goes with --challenge");
    if (o.file.empty())
        return Usage("no arena file given");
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
    if (solution.empty())
    {
        std::fprintf(stderr,
                     "quorvin-run: %s: the challenge holds no solution; give one with --solution\n",
                     o.challenge.c_str());
        return 2;
    }
    ChallengeResult result;
    if (!ChallengeCheck::Prove(challenge, solution, result, why))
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

bool Finished(ArenaManager& m)
{
    Arena& a = *m.GetArena();
    for (int x = 0; x < a.Width(); ++x)
        for (int y = 0; y < a.Height(); ++y)
            if (Tile* t = a.GetTile(x, y);
                t && t->Type() == kFinishTile && static_cast<FinishTile*>(t)->Finished())
                return true;
    return false;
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

    std::FILE* trace = o.trace ? stdout : nullptr;
    QV_Sound sound;
    sound.Enable(1);
    if (trace)
        sound.onPlay = [trace](const char* file, int channel)
        { std::fprintf(trace, "S %s %d\n", file, channel); };
    RunnerHost host(trace);
    ArenaManager manager(13, 9, &sound, &host);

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

    long updates = 0;
    Ball& ball = *manager.GetBall();
    if (trace)
        manager.onUpdate = [&]
        {
            ++updates;
            std::fprintf(trace, "U %ld %d %d %.17g %.17g %.17g %.17g\n", updates, ball.Tile().x,
                         ball.Tile().y, ball.OffsetX(), ball.OffsetY(), ball.SpeedX(),
                         ball.SpeedY());
        };

    TDC dc; // nothing is shown: drawing goes nowhere
    if (o.fast)
        manager.FastForward();
    else
        manager.Start();
    long ticks = 0;
    while (ticks < o.ticks)
    {
        manager.Timer(dc);
        ++ticks;
        if (!manager.IsRunning())
            break;
    }

    // Every tick ran while the ball was running, and a running tick runs all its updates,
    // so without a trace the updates need no hook to be counted.
    if (!trace)
        updates = ticks * manager.UpdatesPerTick();
    Stats& s = *manager.GetStats();
    std::printf("END ticks=%ld updates=%ld running=%d\n", ticks, updates,
                manager.IsRunning() ? 1 : 0);
    std::printf("STATS distance=%lld speed=%ld time=%ld score=%lld bonus=%ld multiplier=%ld "
                "maxrot=%ld catches=%ld maxfreefall=%ld\n",
                (long long)s.DistanceValue(), s.CurrentSpeedValue(), s.TimeValue(),
                (long long)s.ScoreValue(), s.BonusValue(), s.MultiplierValue(),
                s.MaxRotationsValue(), s.CatchesValue(), s.MaxFreeFallValue());
    // Output cut off (a full disk, the file size limit) must not pass for a whole run.
    if (std::fflush(stdout) != 0 || std::ferror(stdout))
    {
        std::fprintf(stderr, "quorvin-run: the output could not be written: %s\n",
                     std::strerror(errno));
        return 2;
    }
    return Finished(manager) ? 0 : 1;
}
