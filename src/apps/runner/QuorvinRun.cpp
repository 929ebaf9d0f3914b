// quorvin-run: reads an arena file, rolls the ball through it headless with the game's own
// simulation, and prints the run's figures (and, if asked, a trace of every update).

#include "arena/Arena.h"
#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "ball/QVFuncs.h"
#include "challenge/Challenge.h"
#include "challenge/ChallengeCheck.h"
#include "challenge/ChallengePack.h"
#include "export/RestRule.h"
#include "export/RunRecorder.h"
#include "media/QV_Sound.h"
#include "platform/AnimationWriter.h"
#include "platform/FileService.h"
#include "platform/PictureCodec.h"
#include "platform/PngWriter.h"
#include "platform/TBitmap.h"
#include "platform/TDC.h"
#include "platform/qt/image/QtPictureCodec.h"
#include "play/BallRestWatch.h"
#include "play/DailyChallenge.h"
#include "play/PlaySession.h"
#include "play/RunProof.h"
#include "play/RunTrace.h"
#include "play/ShareCode.h"
#include "play/Solver.h"
#include "play/SolverFigures.h"
#include "scoring/Stats.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <map>
#include <new>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace
{
// Printed on standard error by Usage() for a wrong command line and on standard output, ahead of
// kHelp, for --help. The options are read in four places (Parse, SolveChallenge, CheckPack and
// DailyChallengeFile), so an option added to one of them has to be added here as well.
const char* const kUsage =
    "usage: quorvin-run [--ticks N] [--fast] [--trace] [--from-tick N] [--save OUT] FILE.qva\n"
    "       quorvin-run --render OUT.png [--size WxH] FILE.qva\n"
    "       quorvin-run --record OUT.gif|OUT.webp [--size WxH] [--every N] [--ticks N] [--fast]\n"
    "                   [--trails] [--square-tiles] [--progress] FILE.qva\n"
    "       quorvin-run --challenge FILE.qvc [--solution SOLUTION.qva]\n"
    "       quorvin-run --record OUT.gif|OUT.webp [--size WxH] [--every N] [--trails]\n"
    "                   [--square-tiles] [--progress] --challenge FILE.qvc [--solution "
    "SOLUTION.qva]\n"
    "       quorvin-run --code FILE.qva|FILE.qvc\n"
    "       quorvin-run --code --challenge FILE.qvc [--solution SOLUTION.qva]\n"
    "       quorvin-run --verify CODE|FILE|PICTURE [--challenge FILE.qvc] [--out OUT]\n"
    "       quorvin-run --solve FILE.qvc [--threads N] [--json] [--best OUT.qva] [--progress]\n"
    "                   [--max-runs N] [--figures OUT.solved]\n"
    "       quorvin-run --check-pack FOLDER|FILE.qvp [--jobs N]\n"
    "       quorvin-run --daily YYYY-MM-DD --out FILE.qvc [--threads N]\n";

// The defaults, line formats and exit statuses told here are repeated by hand from the code: 5000
// ticks and 1300x900 from Options, 650x450 from Parse, the CHALLENGE line from ChallengeLine, END
// and STATS from PrintFigures. Nothing ties the two together, so a change on one side needs the
// same change on the other.
const char* const kHelp =
    "Rolls the ball through a Quorvin arena without a window and reports the run.\n"
    "\n"
    "  --ticks N    run at most N timer ticks (default 5000); a tick is 55 ms of game time\n"
    "  --fast       fast forward: 45 updates a tick instead of 3\n"
    "  --trace      print every update, sound and message as it happens\n"
    "  --from-tick N  roll to tick N, keep where the run is there, restore a fresh session\n"
    "               to it and roll on: prints exactly what the whole run prints after tick N,\n"
    "               its END and STATS lines included\n"
    "  --save OUT   write the arena, as the game saves it, to OUT before the run\n"
    "  --render OUT.png  paint the arena (background, tiles, the ball at its start) as the\n"
    "               game does and write it as a PNG picture instead of rolling it\n"
    "  --record OUT.gif|OUT.webp  roll the ball and write the run as an animation, as the\n"
    "               game paints it: the arena at its reset, then a frame every N ticks, and\n"
    "               the end of the run with the score, held for 3 seconds. Animated GIF or\n"
    "               lossless animated WebP, by the extension; the file is written whole or\n"
    "               not at all. The run, its figures and exit status are those of a run\n"
    "               with the same --ticks and --fast. The picture carries the arena's code\n"
    "               and the run's figures (see --verify); with --challenge it records the\n"
    "               proof's run (the normal speed, the challenge's tick limit), carries the\n"
    "               solution's code and prints the CHALLENGE line\n"
    "  --every N    with --record: a frame every N ticks (default 1); each frame lasts\n"
    "               N x 55 ms, so the animation plays at the game's speed\n"
    "  --trails     with --record: the ball leaves its trail, as with the trails switch on\n"
    "  --square-tiles  with --record: square tiles centred in the picture, as the game's\n"
    "               Square Tiles setting lays them out (default: the arena fills the picture)\n"
    "  --progress   with --record: print \"PROGRESS <frames done> <frames>\" after each frame\n"
    "  --size WxH   the picture's size in pixels (default 1300x900 for --render,\n"
    "               650x450 for --record): 1 to 7680 a side, 7680 x 4320 in all\n"
    "  --challenge FILE.qvc  prove a challenge: check that the solution (the one stored in\n"
    "               the challenge, or --solution's) only places the challenge's pieces in\n"
    "               its free cells, roll it, and print the stars and the score:\n"
    "               CHALLENGE stars=<0-3> score=<s> finished=<0|1> ticks=<t> targets=<a>,<b>\n"
    "               exit status 0 only for three stars, 1 for fewer\n"
    "  --solution SOLUTION.qva  the arena to prove the challenge with\n"
    "  --code FILE.qva|FILE.qvc  print the arena's or the challenge's code (QVA1-... or\n"
    "               QVC1-...): one line of text that holds the whole file\n"
    "  --code --challenge FILE.qvc  print the solution code (QV1-...) of the challenge's\n"
    "               stored solution, or of --solution's: the pieces it places\n"
    "  --verify CODE|FILE|PICTURE  read a code (an argument that begins as a code does),\n"
    "               a text file holding one, or a GIF or WebP picture --record wrote. A\n"
    "               solution code is placed in its challenge (found by\n"
    "               its identity among the challenges beside quorvin-run, or --challenge's),\n"
    "               rolled and proved, and prints the CHALLENGE line of --challenge. An\n"
    "               arena or challenge code prints\n"
    "               CODE kind=<arena|challenge> bytes=<n> [title=<the challenge's title>]\n"
    "               and writes nothing, or with --out OUT writes the file it holds to OUT.\n"
    "               A picture's run is rolled again and must earn what the picture states:\n"
    "               a plain recording's arena prints\n"
    "               RUN finished=<0|1> score=<s> ticks=<t>\n"
    "               after its CODE line\n"
    "  --out OUT    with --verify: where an arena or challenge code's file is written\n"
    "  --solve FILE.qvc  roll every placement of the challenge's pieces (each up to its\n"
    "               count, in every free cell, turned every way) and count exactly how many\n"
    "               there are, how many earn each number of stars, the scores, the best\n"
    "               placement and the fewest pieces that earn three stars\n"
    "  --threads N  with --solve: roll on N threads (default: one a core)\n"
    "  --json       with --solve: print the answer as one JSON object\n"
    "  --best OUT.qva  with --solve: write the best placement as a solution arena\n"
    "  --max-runs N with --solve: stop after N runs with a partial answer\n"
    "  --figures OUT.solved  with --solve: write the whole solve's figures, the file that\n"
    "               ships beside a challenge (none for a partial answer)\n"
    "  --progress   with --solve: a progress line on standard error (the default when\n"
    "               standard error is a terminal)\n"
    "  --check-pack FOLDER|FILE.qvp  read a challenge pack (a folder with its pack.txt, or\n"
    "               a .qvp file) and prove every challenge's stored solution, several at\n"
    "               once, printing one line each in the pack's order:\n"
    "               PACK <name> stars=<0-3> score=<s> finished=<0|1> ticks=<t> targets=<a>,<b>\n"
    "               or PACK <name> refused: <why>, then\n"
    "               PACKED <title>: <n> of <m> challenges proved with three stars\n"
    "  --jobs N     with --check-pack: prove N challenges at once (default: one a core)\n"
    "  --daily YYYY-MM-DD  build the challenge of that day from the date alone (the same\n"
    "               bytes everywhere) and write it to --out FILE.qvc; --threads N for its\n"
    "               solves. Prints DAILY <date>: <title>, <bits> bits (band <low> to\n"
    "               <high>), <n> of <m> placements earn three stars, candidate <k>\n"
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
    "message says which; only --render and --record draw, so only they need them).\n"
    "With --verify: 0 only for a solution proved with three stars, 1 for a solution proved\n"
    "with fewer, 2 as above, 4 the code is refused (no code, damaged, of a later version,\n"
    "or its pieces are not the challenge's to place), 5 the solution's challenge is not\n"
    "beside quorvin-run or is not --challenge's, 6 the code holds an arena or a challenge,\n"
    "not a solution (nothing was proved; with --out its file was written; a picture's run\n"
    "was rolled again and earned what it states), 7 the code a picture carries does not\n"
    "earn the figures the picture states.\n"
    "With --from-tick: 8 the session restored to the tick is not where the run was there\n"
    "(a fault of the program; the message shows both).\n"
    "With --solve: 0 every placement was counted, 2 as above, 4 the answer is partial\n"
    "(--max-runs was reached), 130 interrupted (the partial answer is printed first).\n"
    "With --check-pack: 0 every challenge's solution earns three stars, 1 some earn fewer\n"
    "or cannot be proved, 2 the pack is refused (the message says which file and line) or\n"
    "the arguments were wrong.\n"
    "With --daily: 0 the challenge is written, 1 no candidate fitted the day's band, 2 the\n"
    "file could not be written or the arguments were wrong.\n";

// What Parse makes of the command line for the modes that main runs itself; --daily, --solve and
// --check-pack have parsers of their own and never fill it. An empty string means the option was
// not given, which works because Parse refuses an empty value for each option that names a file or
// a code.
struct Options
{
    long ticks = 5000;
    bool fast = false;
    bool trace = false;
    // 0 stands for a plain run from the start, so --from-tick 0 is the same as leaving the option
    // out, and the checks on combinations test for more than 0.
    long fromTick = 0;
    std::string save;
    std::string render;
    int width = 1300;
    int height = 900;
    // Set once --size is given. Parse needs it to tell a size the user asked for from the default,
    // because a recording swaps 1300x900 for 650x450 only when no size was named.
    bool sized = false;
    std::string record;
    int every = 0; ///< 0: not given
    bool trails = false;
    bool squareTiles = false;
    bool progress = false;
    std::string file;
    std::string challenge;
    std::string solution;
    bool code = false;
    std::string verify;
    std::string out;
};

// Returns the exit status for wrong arguments, so that a caller can report and leave in one
// statement, as in `return Usage("...")`. A null problem prints the usage alone.
int Usage(const char* problem)
{
    if (problem)
        std::fprintf(stderr, "quorvin-run: %s\n", problem);
    std::fputs(kUsage, stderr);
    return 2;
}

/// The checks of --code, --verify and --out; returns -1 to go on, else the exit status.
int CheckCodeOptions(const Options& o)
{
    // Checked first because Parse also comes here when --out stands without --code or --verify;
    // this is the line that refuses that case, so the checks below can take one of the two modes
    // as given.
    if (!o.out.empty() && o.verify.empty())
        return Usage("--out goes with --verify");
    if (o.code && !o.verify.empty())
        return Usage("--code and --verify cannot be combined");
    if (!o.record.empty() || !o.render.empty() || !o.save.empty() || o.trace || o.fast)
        return Usage("--code and --verify take no --record, --render, --save, --trace or --fast");
    // --verify is settled in this block and returns, so the checks after it concern --code alone.
    // --challenge is let through here: Verify uses it in place of its search for the solution's
    // challenge.
    if (!o.verify.empty())
    {
        if (!o.file.empty())
            return Usage("--verify takes one code or file");
        if (!o.solution.empty())
            return Usage("--verify's code is the solution: --solution goes with --code");
        return -1;
    }
    // --code takes one source: a file whose code is printed, or a challenge whose solution's code
    // is printed. Both at once, neither, or a solution without its challenge are refused by these
    // three checks.
    if (!o.challenge.empty() && !o.file.empty())
        return Usage("--code --challenge takes its arena from the challenge file");
    if (o.challenge.empty() && o.file.empty())
        return Usage("--code needs FILE.qva, FILE.qvc or --challenge FILE.qvc");
    if (o.challenge.empty() && !o.solution.empty())
        return Usage("--solution goes with --challenge");
    return -1;
}

/// Parses the command line; returns -1 to go on, else the exit status.
int Parse(int argc, char** argv, Options& o)
{
    // Reads the arguments from left to right. An option given twice keeps its last value, while a
    // second plain argument is refused. A lone "-" counts as a file name and not as an option.
    // Checks that involve more than one option wait until the loop is done, so the order of the
    // arguments makes no difference.
    for (int i = 1; i < argc; ++i)
    {
        std::string a = argv[i];
        // Steps i onto the option's value, so the loop does not read it again as an option. The
        // value is taken whatever it looks like: `--save --fast` saves to a file named "--fast".
        // Null means the command line ended first.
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
            // errno needs no look here: strtol clamps a number too large for a long to the largest
            // long, which is over 100000 and so refused by the range check. `end == v` catches
            // text without digits, and `*end` catches a tail as in "5x".
            long n = v ? std::strtol(v, &end, 10) : 0;
            if (!v || end == v || *end || n < 1 || n > 100000)
                return Usage("--every needs a whole number of ticks from 1 to 100000");
            o.every = int(n);
        }
        else if (a == "--trace")
            o.trace = true;
        else if (a == "--from-tick")
        {
            const char* v = value();
            char* end = nullptr;
            errno = 0;
            // A missing value becomes -1 and is refused with the negatives. errno is cleared
            // beforehand because strtol sets it only on overflow, and the clamped result, the
            // largest long, would otherwise pass for a number the user typed.
            const long n = v ? std::strtol(v, &end, 10) : -1;
            if (!v || end == v || *end || n < 0 || errno == ERANGE)
                return Usage(("--from-tick needs a whole number of ticks from 0 to " +
                              std::to_string(std::numeric_limits<long>::max()))
                                 .c_str());
            o.fromTick = n;
        }
        else if (a == "--ticks")
        {
            const char* v = value();
            if (!v)
                return Usage("--ticks needs a number");
            char* end = nullptr;
            // The upper limit is the largest long itself, so the result alone cannot tell that
            // number from an overflow; only ERANGE can, and a value left in errno by an earlier
            // call must not be taken for it.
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
        else if (a == "--code")
            o.code = true;
        else if (a == "--verify" || a == "--out")
        {
            const char* v = value();
            if (!v || !*v)
                return Usage(
                    (a + (a == "--verify" ? " needs a code or a file name" : " needs a file name"))
                        .c_str());
            (a == "--verify" ? o.verify : o.out) = v;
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
            // The trailing %c is there to catch leftovers: "1300x900" fills two fields and passes,
            // "1300x900px" fills three and "1300x" only one, and both of those are refused.
            if (!v || std::sscanf(v, "%dx%d%c", &w, &h, &rest) != 2)
                return Usage("--size needs WIDTHxHEIGHT in pixels");
            // The limits on a side and on the whole area are left to PictureSizeAllowed, which
            // also words the reason. Width and height are stored only after it agrees, so the
            // options never hold a refused size.
            if (std::string why; !PictureSizeAllowed(w, h, why))
                return Usage(("--size " + std::string(v) + ": " + why).c_str());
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
    // This stands ahead of the branches below because the --code, --verify and --challenge
    // branches return on their own and would otherwise leave --from-tick unmentioned.
    if (o.fromTick > 0 && (o.code || !o.verify.empty() || !o.challenge.empty()))
        return Usage("--from-tick goes with a plain run of an arena file");
    // --out alone leads here too, although it selects no mode, so that CheckCodeOptions can say
    // what it belongs to.
    if (o.code || !o.verify.empty() || !o.out.empty())
        return CheckCodeOptions(o);
    // From here to its return the challenge supplies the arena, so a plain file argument is an
    // error. Proving alone takes none of the recording options; with --record they are allowed,
    // but whatever would make the run differ from the proof's is refused.
    if (!o.challenge.empty())
    {
        if (!o.file.empty())
            return Usage("--challenge takes its arena from the challenge file");
        if (!o.record.empty())
        {
            // The proof's run: the challenge's tick limit, at the normal speed.
            if (o.fast || o.trace || !o.render.empty() || !o.save.empty())
                return Usage("--record --challenge records the proof's run: no --fast, "
                             "--trace, --render or --save");
            // A recording is smaller than a still picture unless --size says otherwise. The same
            // default is set again further down for a recording of a plain arena, as this branch
            // returns before it gets there.
            if (!o.sized)
            {
                o.width = 650;
                o.height = 450;
            }
        }
        else if (o.every || o.trails || o.squareTiles || o.progress)
            return Usage("--every, --trails, --square-tiles and --progress go with --record");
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
    // `every` is 0 when it was not given and at least 1 when it was, so it can be tested like the
    // switches beside it.
    if (o.record.empty() && (o.every || o.trails || o.squareTiles || o.progress))
        return Usage("--every, --trails, --square-tiles and --progress go with --record");
    if (!o.record.empty() && !o.sized)
    {
        o.width = 650;
        o.height = 450;
    }
    // -1 cannot be mistaken for an exit status. --help returns 0 from inside the loop, which main
    // passes on as success without running anything.
    return -1;
}

/// Paints the arena as the view does and writes the picture.
int Render(ArenaManager& manager, const Options& o)
try
{
    // The surface and the encoder's copy of it.
    if (!RoomForPictures(o.width, o.height, 2))
        throw std::bad_alloc();
    // The layout has to know the picture's size before Paint, and the surface, the painted
    // rectangle and this size must agree for the arena to fill the picture.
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
catch (const std::bad_alloc&)
{
    // The try covers the whole function body, so this handler answers both the refusal thrown at
    // the top and an allocation that fails while painting or encoding. The parameters can still be
    // used here, the locals are gone already.
    std::fprintf(stderr, "quorvin-run: %s: %s\n", o.render.c_str(),
                 OutOfMemoryFor(o.width, o.height).c_str());
    return 2;
}

/// Whether everything printed has gone out: output cut off (a full disk, the file size
/// limit) must not pass for a whole run. Says why when not.
bool OutputWritten()
{
    // Standard output is buffered, so a failed write may show only when the buffer is flushed.
    // ferror adds the failures of earlier writes, which a last flush with nothing left to send
    // would not repeat.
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
    // Reads the figures from the manager as it stands, so this must come after the last update of
    // the run and before anything resets the arena.
    Stats& s = *manager.GetStats();
    std::printf("END ticks=%ld updates=%ld running=%d\n", ticks, updates,
                manager.IsRunning() ? 1 : 0);
    std::printf("STATS distance=%lld speed=%ld time=%ld score=%lld bonus=%ld multiplier=%ld "
                "maxrot=%ld catches=%ld maxfreefall=%ld\n",
                (long long)s.DistanceValue(), s.CurrentSpeedValue(), s.TimeValue(),
                (long long)s.ScoreValue(), s.BonusValue(), s.MultiplierValue(),
                s.MaxRotationsValue(), s.CatchesValue(), s.MaxFreeFallValue());
    // -1 leaves the exit status to the caller, who knows whether the ball finished; only lost
    // output decides it here.
    return OutputWritten() ? -1 : 2;
}

/// The line of a challenge's proof: its stars, score, finish and ticks, and its targets.
std::string ChallengeLine(const Challenge& challenge, const ChallengeResult& result)
{
    // 200 characters leave room to spare: the fixed text takes 50, and with 64-bit numbers the
    // widest fields add 92 (11 for the stars, 1 for the finish, 20 each for the score, the ticks
    // and the two targets), 142 in all. snprintf would cut a longer line and not run past the end.
    char line[200];
    std::snprintf(line, sizeof line,
                  "CHALLENGE stars=%d score=%lld finished=%d ticks=%ld targets=%ld,%ld",
                  result.stars, result.score, result.finished ? 1 : 0, result.ticks,
                  challenge.twoStarScore, challenge.threeStarScore);
    return line;
}

// --challenge without --record: picks the solution, has PlaySession::Prove check and roll it, and
// prints the result. Three stars give status 0 and fewer give 1; whatever keeps the proof from
// being made gives 2 with a reason on standard error.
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
    // The stored solution is the default, and a file given with --solution overwrites it. Later
    // steps see only this one string and need not know where it came from.
    std::string solution = challenge.solution;
    if (!o.solution.empty() &&
        !FileService::ReadRegularFile(o.solution, ArenaFile::kMaxFileSize, solution, why))
    {
        std::fprintf(stderr, "quorvin-run: %s: %s\n", o.solution.c_str(), why.c_str());
        return 2;
    }
    // An empty --solution file is told apart from a challenge without a solution. Without this
    // check the next one would blame the challenge and advise --solution, which the user has just
    // given.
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
        // A refusal names the file the solution came from: the challenge when its stored solution
        // was rolled, else the one given with --solution.
        const std::string& source = o.solution.empty() ? o.challenge : o.solution;
        std::fprintf(stderr, "quorvin-run: %s: %s\n", source.c_str(), why.c_str());
        return 2;
    }
    std::printf("%s\n", ChallengeLine(challenge, result).c_str());
    return result.stars == 3 ? 0 : 1;
}

/// Reads the challenge file `path`; false (the reason printed) when it cannot be read or is
/// refused.
bool ReadChallenge(const std::string& path, Challenge& challenge)
{
    std::string bytes;
    std::string why;
    if (!FileService::ReadRegularFile(path, Challenge::kMaxFileSize, bytes, why) ||
        !Challenge::Read(bytes, challenge, why))
    {
        std::fprintf(stderr, "quorvin-run: %s: %s\n", path.c_str(), why.c_str());
        return false;
    }
    return true;
}

/// Prints `line` and a line end; 2 when the output could not be written, else `status`.
int PrintLine(const std::string& line, int status)
{
    std::printf("%s\n", line.c_str());
    // The output is flushed before the status is settled, so a line that did not get out turns
    // into 2 even where the result itself was a success.
    return OutputWritten() ? status : 2;
}

/// --code: prints the code of an arena, a challenge, or a challenge's solution.
int PrintCode(const Options& o)
{
    std::string bytes;
    std::string code;
    std::string why;
    // With a challenge the code is that of a solution, and OfSolution is handed the challenge too,
    // since such a code belongs to its challenge. The file argument is empty in this case, as
    // CheckCodeOptions refuses both together.
    if (!o.challenge.empty())
    {
        Challenge challenge;
        if (!ReadChallenge(o.challenge, challenge))
            return 2;
        std::string solution = challenge.solution;
        const std::string& source = o.solution.empty() ? o.challenge : o.solution;
        if (!o.solution.empty() &&
            !FileService::ReadRegularFile(o.solution, ArenaFile::kMaxFileSize, solution, why))
        {
            std::fprintf(stderr, "quorvin-run: %s: %s\n", o.solution.c_str(), why.c_str());
            return 2;
        }
        if (solution.empty())
        {
            std::fprintf(stderr,
                         "quorvin-run: %s: the challenge holds no solution; give one with "
                         "--solution\n",
                         o.challenge.c_str());
            return 2;
        }
        if (!ShareCode::OfSolution(challenge, solution, code, why))
        {
            std::fprintf(stderr, "quorvin-run: %s: %s\n", source.c_str(), why.c_str());
            return 2;
        }
        return PrintLine(code, 0);
    }
    // The kind of file is not known until it has been read, so the challenge's size limit serves
    // for arenas here as well.
    if (!FileService::ReadRegularFile(o.file, Challenge::kMaxFileSize, bytes, why))
    {
        std::fprintf(stderr, "quorvin-run: %s: %s\n", o.file.c_str(), why.c_str());
        return 2;
    }
    // A challenge file says so on its first line; anything else is read as an arena.
    const bool isChallenge = bytes.rfind(Challenge::kHeader, 0) == 0;
    // Both makers fill `code` or `why` in the same way, so one error path serves them both. A
    // challenge is recognised by its header at position 0; a header further inside the text does
    // not count.
    if (!(isChallenge ? ShareCode::OfChallenge(bytes, code, why)
                      : ShareCode::OfArena(bytes, code, why)))
    {
        std::fprintf(stderr, "quorvin-run: %s: %s\n", o.file.c_str(), why.c_str());
        return 2;
    }
    return PrintLine(code, 0);
}

/// --verify: reads a code (from a picture too), and proves a solution code in its challenge.
/// The challenge of `identity` among those beside quorvin-run, else in the installed packs.
bool FindShippedOrInstalled(const ChallengeIdentity& identity, Challenge& challenge,
                            std::string& path)
{
    // "challenges" is joined on without a separator, so ExeDirectory has to end in one. It rests
    // on StoreExePath, which main calls before Verify. The folder beside the program comes first;
    // the installed packs are searched only when nothing there matches, and the first match ends
    // the search.
    if (ShareCode::FindChallenge(QVFuncs::ExeDirectory() + "challenges", identity, challenge, path))
        return true;
    for (const std::string& pack : ChallengePack::Installed(ChallengePack::DefaultFolder()))
        if (ShareCode::FindChallenge(pack, identity, challenge, path))
            return true;
    return false;
}

// Turns the argument into a code in up to three steps (a file's text, the text a picture carries,
// the code inside that) and then goes by its kind. An arena or challenge code is described and,
// with --out, written, ending in 6; a solution code is placed in its challenge and proved. A
// picture adds one more test: the run is rolled again and must match the figures the picture
// states, else the status is 7.
int Verify(const Options& o)
{
    std::string text = o.verify;
    std::string why;
    // An argument that begins as a code does is the code; anything else names a file.
    if (!ShareCode::LooksLikeCode(o.verify) &&
        !FileService::ReadRegularFile(o.verify, ShareCode::kMaxCodeLength, text, why))
    {
        std::fprintf(stderr, "quorvin-run: %s: %s\n", o.verify.c_str(), why.c_str());
        return 2;
    }
    // A recorded run's picture carries the code of what it shows and what that earned.
    RunProof stated;
    const bool picture = !ShareCode::LooksLikeCode(o.verify) && IsAnimationFile(text);
    if (picture)
    {
        std::string carried;
        // Two things can fail here, finding text in the picture and reading it as a proof. Both
        // give 4, the status of a refused code, because the file itself was read without trouble.
        if (!ReadAnimationText(text, carried, why) || !RunProof::Read(carried, stated, why))
        {
            std::fprintf(stderr, "quorvin-run: %s: %s\n", o.verify.c_str(), why.c_str());
            return 4;
        }
        // From here on a picture's code takes the same path as one that was typed; `picture` and
        // `stated` are kept for comparing the figures at the end.
        text = stated.code;
    }
    // Messages name the file, or the code's beginning.
    const std::string source = !ShareCode::LooksLikeCode(o.verify) ? o.verify
                               : o.verify.size() > 24              ? o.verify.substr(0, 20) + "..."
                                                                   : o.verify;
    DecodedCode decoded;
    if (!ShareCode::Decode(text, decoded, why))
    {
        std::fprintf(stderr, "quorvin-run: %s: %s\n", source.c_str(), why.c_str());
        return 4;
    }
    // An arena or a challenge has nothing to prove, so the best outcome in this block is 6 and
    // never 0. A script can then not take "the code was readable" for "the solution earned three
    // stars".
    if (decoded.kind != ShareCodeKind::Solution)
    {
        const bool isArena = decoded.kind == ShareCodeKind::Arena;
        std::string line = std::string("CODE kind=") + (isArena ? "arena" : "challenge") +
                           " bytes=" + std::to_string(decoded.file.size());
        if (!isArena)
        {
            Challenge challenge;
            Challenge::Read(decoded.file, challenge, why); // read when the code was
            line += " title=" + challenge.title;
        }
        // The file is written before the CODE line is printed, so the line does not appear when
        // --out fails.
        if (!o.out.empty() && !FileService::WriteAtomically(o.out, decoded.file, why))
        {
            std::fprintf(stderr, "quorvin-run: %s: %s\n", o.out.c_str(), why.c_str());
            return 2;
        }
        // Only the recording of a plain arena goes on to be rolled again. A challenge code states
        // no run, and an arena code that came without a picture has no figures to compare with.
        if (!picture || !isArena)
            return PrintLine(line, 6);
        // The picture's run is rolled again as it was recorded.
        const RunProof run = RunProof::RollArena(decoded.file, stated.limit, stated.fast);
        // PrintLine hands back the 6 it was given unless the output failed, so another value means
        // the line was lost, and the RUN line is not attempted.
        if (int status = PrintLine(line, 6); status != 6)
            return status;
        const bool same = run.SameFigures(stated);
        char figures[160];
        std::snprintf(figures, sizeof figures, "RUN finished=%d score=%lld ticks=%ld",
                      run.finished ? 1 : 0, run.score, run.ticks);
        if (!same)
            std::fprintf(stderr,
                         "quorvin-run: %s: the picture states %s, but its arena rolls to %s\n",
                         o.verify.c_str(), stated.FiguresText().c_str(), run.FiguresText().c_str());
        // The RUN line shows what the arena rolled to just now, not what the picture states. When
        // the two differ, both are on standard error and the status is 7 in place of 6.
        return PrintLine(figures, same ? 6 : 7);
    }
    // Parse cannot refuse this combination, because the kind of the code is known only once it has
    // been decoded.
    if (!o.out.empty())
        return Usage("--out writes the file of an arena or challenge code, and this is a "
                     "solution code");

    Challenge challenge;
    std::string path = o.challenge;
    if (!o.challenge.empty())
    {
        if (!ReadChallenge(o.challenge, challenge))
            return 2;
        // A solution code carries the identity of its challenge. Comparing it before the pieces
        // are placed gives status 5 and a message naming both identities, in place of a less
        // telling refusal by Apply.
        if (ShareCode::Identity(challenge) != decoded.identity)
        {
            std::fprintf(stderr,
                         "quorvin-run: %s: the code is the solution of another challenge (%s) "
                         "than %s (%s)\n",
                         source.c_str(), ShareCode::IdentityText(decoded.identity).c_str(),
                         o.challenge.c_str(),
                         ShareCode::IdentityText(ShareCode::Identity(challenge)).c_str());
            return 5;
        }
    }
    else if (!FindShippedOrInstalled(decoded.identity, challenge, path))
    {
        std::fprintf(stderr,
                     "quorvin-run: %s: the code is the solution of a challenge (%s) that is not "
                     "among the challenges in %schallenges or the packs installed in %s; give it "
                     "with --challenge FILE.qvc\n",
                     source.c_str(), ShareCode::IdentityText(decoded.identity).c_str(),
                     QVFuncs::ExeDirectory().c_str(), ChallengePack::DefaultFolder().c_str());
        return 5;
    }
    std::string arena;
    // The code holds the placed pieces and not a whole arena, so the arena to roll is built from
    // the challenge and the code together. Pieces the challenge does not allow give 4, as a
    // damaged code does.
    if (!ShareCode::Apply(challenge, decoded, arena, why))
    {
        std::fprintf(stderr, "quorvin-run: %s: %s\n", source.c_str(), why.c_str());
        return 4;
    }
    ChallengeResult result;
    if (!PlaySession::Prove(challenge, arena, result, why))
    {
        std::fprintf(stderr, "quorvin-run: %s: %s\n", path.c_str(), why.c_str());
        return 4;
    }
    // The result is copied into a RunProof so that SameFigures and FiguresText can compare it with
    // the picture's statement and word it in the same form.
    RunProof rolled;
    rolled.finished = result.finished;
    rolled.score = result.score;
    rolled.ticks = result.ticks;
    rolled.stars = result.stars;
    // This test comes before the stars are judged: a solution that earns three stars still ends in
    // 7 when its picture states other figures. The CHALLENGE line is printed all the same, with
    // what the run really earned.
    if (picture && !rolled.SameFigures(stated))
    {
        std::fprintf(stderr,
                     "quorvin-run: %s: the picture states %s, but its solution rolls to %s\n",
                     o.verify.c_str(), stated.FiguresText().c_str(), rolled.FiguresText().c_str());
        return PrintLine(ChallengeLine(challenge, result), 7);
    }
    return PrintLine(ChallengeLine(challenge, result), result.stars == 3 ? 0 : 1);
}

/// Whether a file could be made at `path` now (its folder exists and takes new files, and
/// nothing but a file is in the way), so that a long recording is not refused only at its
/// end; false with the reason.
bool CanWriteBeside(const std::string& given, std::string& why)
{
    // The file written is the end of the chain of symbolic links (which need not exist
    // yet): its folder is the one that must take it, checked before the recording.
    std::string path = given;
    // Follows the links one at a time. The loop ends at the first path that is no link, and also
    // at one that does not exist, which is the ordinary case for a new file.
    for (int links = 0;; ++links)
    {
        struct stat link;
        if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode))
            break;
        // The size lstat gives for a link can be 0 on some file systems, so at least 255 bytes are
        // allowed for. The extra byte lets a target that fits be told from one that was cut:
        // readlink reports no truncation, it just fills the buffer.
        std::vector<char> target(std::size_t(std::max<off_t>(link.st_size, 255)) + 1);
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        // Forty links are followed and the forty-first is refused, which also ends a circle of
        // links. A target that fills the whole buffer may be incomplete and is refused with the
        // same ELOOP; only a failed readlink has an errno of its own.
        if (links == 40 || n < 0 || std::size_t(n) == target.size())
        {
            why = std::strerror(n < 0 ? errno : ELOOP);
            return false;
        }
        const std::string to(target.data(), std::size_t(n));
        const std::size_t at = path.rfind('/');
        // A relative target counts from the folder of its link, not from the current directory:
        // the link "out/run.gif" to "new/a.gif" leads to "out/new/a.gif". An absolute target
        // replaces the path, as does any target of a link named without a folder.
        path = to[0] == '/' || at == std::string::npos ? to : path.substr(0, at + 1) + to;
    }
    const std::size_t slash = path.rfind('/');
    // "run.gif" lies in ".", "/run.gif" in "/" and "out/run.gif" in "out". The root needs its own
    // case, since cutting before the slash at position 0 would leave an empty path.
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
    // Making an entry in a folder takes write permission and search permission together; having
    // one without the other would let the recording run and then fail at its end.
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
    {
        why = std::strerror(errno);
        return false;
    }
    // A stat that fails here is no error, as the file may not exist yet. Only something that does
    // exist and is not a regular file, such as a folder or a device, stands in the way.
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
    {
        why = S_ISDIR(info.st_mode) ? std::strerror(EISDIR) : "Not a regular file";
        return false;
    }
    return true;
}

// Raised by the signal handler and polled by the recorder and the solver, which are handed its
// address. Nothing lowers it again, so SolveChallenge can still read it after the solver has
// returned.
std::atomic<bool> sgInterrupted{false};

// Does nothing but raise the flag: a handler may interrupt the program in the middle of printf or
// an allocation, so printing and cleaning up are left to the code that sees the flag. The C
// linkage is for std::signal.
extern "C" void Interrupt(int)
{
    sgInterrupted = true;
}

/// A challenge's solution proved before it is recorded: what its picture states.
struct ProvedRun
{
    // Borrowed, not owned: RecordProof points it at its own local challenge, which outlives the
    // call to Record.
    const Challenge* challenge = nullptr;
    ChallengeResult result;
    std::string code;
};

/// What the picture of a plain run carries: the arena's code, how it was rolled and what it
/// earned. Empty (with a word on stderr) when the arena is too large for a code.
std::string ArenaProof(const std::string& arenaFile, RunRecorder& recorder, const Options& o)
{
    // Call this after the recorder has run, because the score, the ticks and the finish are read
    // from the state the run ended in. The limit and the speed go in with them, since Verify needs
    // both to roll the same run again through RunProof::RollArena.
    RunProof proof;
    std::string why;
    if (!ShareCode::OfArena(arenaFile, proof.code, why))
    {
        std::fprintf(stderr, "quorvin-run: %s: the picture carries no code: %s\n", o.record.c_str(),
                     why.c_str());
        // No code is not a failed recording: the caller still writes the animation and keeps the
        // run's own exit status.
        return {};
    }
    // A run that came to rest was recorded to that tick: the picture proves the run to it.
    proof.limit = recorder.EndedAtRest() ? recorder.Ticks() : o.ticks;
    proof.fast = o.fast;
    proof.finished = ChallengeCheck::Finished(recorder.Manager());
    proof.score = recorder.Manager().GetStats()->ScoreValue();
    proof.ticks = recorder.Ticks();
    return proof.Text();
}

/// What the picture of a challenge's proof carries: the solution's code and its result.
std::string SolutionProof(const ProvedRun& proved, long limit)
{
    // The figures come from the proof made before the recording, not from the recorder. The speed
    // is left at its default, as Parse refuses --fast when a challenge is recorded.
    RunProof proof;
    proof.code = proved.code;
    proof.limit = limit;
    proof.finished = proved.result.finished;
    proof.score = proved.result.score;
    proof.ticks = proved.result.ticks;
    proof.stars = proved.result.stars;
    return proof.Text();
}

/// The tick limit of a challenge's proof.
long ProofTickLimit(const Challenge& challenge)
{
    // A limit of 0 or less means the challenge sets none of its own, and the default of
    // ChallengeCheck applies. Record uses the result both to stop the run and as the limit stated
    // in the picture, so the two agree.
    return challenge.tickLimit > 0 ? challenge.tickLimit : ChallengeCheck::kDefaultTickLimit;
}

/// The game's rest notice as the recorder's rule: a recording of a run that never
/// finishes ends once the ball has come to rest.
class RestNotice : public RestRule
{
public:
    void Forget() override { itsWatch.Forget(); }
    bool Tick(const ArenaManager& arena) override { return itsWatch.Tick(arena); }

private:
    // Keeps what was seen from tick to tick, so one watch follows one run; Forget clears it for
    // the next.
    BallRestWatch itsWatch;
};

/// Rolls the arena while recording it and writes the animation, carrying the code of what
/// it shows; the exit status of the run. `proved` (a challenge's proof) is recorded at the
/// normal speed within the challenge's tick limit and answers with its CHALLENGE line.
int Record(ArenaManager& loaded, const std::string& notes, const Options& o,
           const ProvedRun* proved = nullptr)
try
{
    // Reports a reason under the output file's name and gives the status 2, so each early exit
    // below fits in one statement.
    auto fail = [&](const std::string& why)
    {
        std::fprintf(stderr, "quorvin-run: %s: %s\n", o.record.c_str(), why.c_str());
        return 2;
    };
    std::string why;
    // The format follows from the file name, so a name it cannot use is refused here, before any
    // picture memory is claimed or a single tick rolled.
    std::unique_ptr<AnimationWriter> writer = NewAnimationWriter(o.record, why);
    if (!writer)
        return fail(why);
    // The frame drawn, the one before it and the encoder's copies.
    if (!RoomForPictures(o.width, o.height, 4))
        throw std::bad_alloc();
    if (!CanWriteBeside(o.record, why))
        return fail("cannot be written: " + why);

    RecordSettings settings;
    settings.size = TSize(o.width, o.height);
    settings.every = o.every > 0 ? o.every : 1;
    // --ticks does not count for a proof: the recording has to end where the proof's run would, or
    // the picture would show a run other than the one its code and figures describe.
    settings.ticks = proved ? ProofTickLimit(*proved->challenge) : o.ticks;
    settings.fast = o.fast;
    settings.trails = o.trails;
    settings.squareTiles = o.squareTiles;
    // The settings hold only its address, so it is declared ahead of the recorder; locals are
    // destroyed in reverse order, and the recorder is gone before the rule it was given.
    RestNotice rest;
    settings.rest = &rest;
    RunRecorder recorder(settings);
    // The recorder loads this text and does not roll `loaded` itself. ArenaProof makes the
    // picture's code from the same string, so the code and the recorded run describe one and the
    // same arena.
    const std::string arenaFile = ArenaFile::Format(loaded, notes);
    if (!recorder.Load(arenaFile, why))
        return fail(why);

    // An interrupted recording stops between frames and writes nothing.
    std::signal(SIGINT, Interrupt);
    // The handlers are set only now, after the checks and the load. Until then an interrupt ends
    // the program in the usual way, with no recording begun that would have to be dropped.
    std::signal(SIGTERM, Interrupt);
    std::function<void(int, int)> progress;
    if (o.progress)
        progress = [](int done, int frames)
        {
            std::printf("PROGRESS %d %d\n", done, frames);
            // Flushed after each frame, because standard output to a pipe is buffered in blocks
            // and a program reading the progress would otherwise get it in bursts.
            std::fflush(stdout);
        };
    if (!recorder.Record(*writer, progress, &sgInterrupted, why))
    {
        // Record returns false for an interruption as well as for a failure. Only the latter
        // leaves a reason to print, so the two are told apart here; both give 2.
        if (recorder.Cancelled())
        {
            std::fprintf(stderr, "quorvin-run: interrupted: %s was not written\n",
                         o.record.c_str());
            return 2;
        }
        return fail(why);
    }
    // The text goes in between the two steps: the figures of a plain run exist only once it is
    // recorded, and Write then puts out the file with the text in it.
    writer->SetText(proved ? SolutionProof(*proved, settings.ticks)
                           : ArenaProof(arenaFile, recorder, o));
    if (!writer->Write(o.record, why))
        return fail(std::string("cannot be written: ") + why);
    // A proof answers with the line and the status that --challenge gives without --record, so a
    // script can treat the two alike. A plain run goes on to its END and STATS lines instead.
    if (proved)
        return PrintLine(ChallengeLine(*proved->challenge, proved->result),
                         proved->result.stars == 3 ? 0 : 1);
    if (int status = PrintFigures(recorder.Manager(), recorder.Ticks(), recorder.Updates());
        status >= 0)
        return status;
    return ChallengeCheck::Finished(recorder.Manager()) ? 0 : 1;
}
catch (const std::bad_alloc&)
{
    std::fprintf(stderr, "quorvin-run: %s: %s\n", o.record.c_str(),
                 OutOfMemoryFor(o.width, o.height).c_str());
    return 2;
}

/// --record --challenge: proves the challenge's solution (its own or --solution's) and
/// records the proof's run, the picture carrying the solution's code.
int RecordProof(const Options& o)
{
    Challenge challenge;
    if (!ReadChallenge(o.challenge, challenge))
        return 2;
    std::string solution = challenge.solution;
    std::string why;
    if (!o.solution.empty() &&
        !FileService::ReadRegularFile(o.solution, ArenaFile::kMaxFileSize, solution, why))
    {
        std::fprintf(stderr, "quorvin-run: %s: %s\n", o.solution.c_str(), why.c_str());
        return 2;
    }
    const std::string& source = o.solution.empty() ? o.challenge : o.solution;
    if (solution.empty())
    {
        std::fprintf(stderr,
                     "quorvin-run: %s: the challenge holds no solution; give one with --solution\n",
                     o.challenge.c_str());
        return 2;
    }
    ProvedRun proved;
    // `proved` refers to the local challenge, and Record is called before this function returns,
    // so the pointer stays valid for as long as it is used.
    proved.challenge = &challenge;
    QV_Sound sound(QV_Sound::Silent{});
    ArenaManager manager(13, 9, &sound, nullptr);
    std::istringstream in(solution);
    std::string notes;
    // The order matters: the solution is proved first, so an arena that breaks the challenge's
    // rules is refused with that reason before a code is made of it. Reading it into the manager
    // comes last and supplies what Record needs, the arena and its notes. `||` stops at the first
    // failure, which leaves its own reason in `why`.
    if (!PlaySession::Prove(challenge, solution, proved.result, why) ||
        !ShareCode::OfSolution(challenge, solution, proved.code, why) ||
        !ArenaFile::Read(in, manager, notes, why))
    {
        std::fprintf(stderr, "quorvin-run: %s: %s\n", source.c_str(), why.c_str());
        return 2;
    }
    return Record(manager, notes, o, &proved);
}

/// The scores in at most 20 bins of equal width: [from, to, placements].
std::vector<std::array<long long, 3>> Histogram(const std::map<long long, std::uint64_t>& scores)
{
    std::vector<std::array<long long, 3>> bins;
    if (scores.empty())
        return bins;
    // With 20 different scores or fewer each gets a bin of its own, from and to being the same
    // score, so nothing is lost by grouping.
    if (scores.size() <= 20)
    {
        for (const auto& [score, n] : scores)
            bins.push_back({score, score, (long long)n});
        return bins;
    }
    const long long low = scores.begin()->first;
    const long long high = scores.rbegin()->first;
    // The 1 added keeps the bins at 20 or fewer and the width above 0. Scores from 0 to 100 give
    // 100 / 20 + 1 = 6 and 17 bins: 0 to 5, 6 to 11 and so on up to 96 to 100.
    const long long width = (high - low) / 20 + 1;
    // The last bin is cut at the highest score, so its printed range does not promise scores that
    // never came up: 96 to 100 in that example, not 96 to 101. Bins that stay empty are kept, with
    // a count of 0.
    for (long long from = low; from <= high; from += width)
        bins.push_back({from, std::min(high, from + width - 1), 0});
    // The distance from the lowest score divided by the width is the bin's index: with a width of
    // 6 from 0, a score of 37 goes to index 6, the bin from 36 to 41. Subtracting `low` keeps the
    // index at 0 or more when scores are negative.
    for (const auto& [score, n] : scores)
        bins[std::size_t((score - low) / width)][2] += (long long)n;
    return bins;
}

/// Counts every placement of a challenge's pieces: quorvin-run --solve.
int SolveChallenge(int argc, char** argv)
{
    std::string file;
    std::string best;
    std::string figures;
    int threads = 0;
    bool json = false;
    // Progress is on by itself when a person is watching standard error and off when it goes to a
    // file or a pipe, where the rewritten line would only pile up. --progress turns it on in that
    // case too.
    bool progress = isatty(STDERR_FILENO) != 0;
    unsigned long long maxRuns = 0;
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        // Reads a whole number within low and high. A leading minus is refused by hand because
        // strtoull accepts it and wraps around, so "-1" would become the largest number there is.
        // An overflow shows in errno, and a tail such as "8x" in *end.
        auto number = [&](const char* v, unsigned long long low, unsigned long long high,
                          unsigned long long& out)
        {
            char* end = nullptr;
            errno = 0;
            if (!v || !*v || *v == '-')
                return false;
            out = std::strtoull(v, &end, 10);
            return errno == 0 && *end == '\0' && out >= low && out <= high;
        };
        unsigned long long n = 0;
        if (a == "--solve")
        {
            const char* v = value();
            if (!v)
                return Usage("--solve needs a challenge file");
            file = v;
        }
        else if (a == "--threads")
        {
            if (!number(value(), 1, 1024, n))
                return Usage("--threads needs a whole number from 1 to 1024");
            threads = int(n);
        }
        else if (a == "--max-runs")
        {
            // The upper bound is the largest 64-bit number, so it excludes nothing by itself; a
            // number beyond it is caught by errno. 0 is refused here because a `maxRuns` of 0 is
            // what the solver gets when no limit was asked for.
            if (!number(value(), 1, ~0ull, n))
                return Usage("--max-runs needs a whole number of 1 or more");
            maxRuns = n;
        }
        else if (a == "--best")
        {
            const char* v = value();
            if (!v)
                return Usage("--best needs a file name");
            best = v;
        }
        else if (a == "--figures")
        {
            const char* v = value();
            if (!v || !*v)
                return Usage("--figures needs a file name");
            figures = v;
        }
        else if (a == "--json")
            json = true;
        else if (a == "--progress")
            progress = true;
        else
            return Usage(("--solve does not take " + a).c_str());
    }

    std::string bytes;
    std::string why;
    Challenge challenge;
    if (!FileService::ReadRegularFile(file, Challenge::kMaxFileSize, bytes, why) ||
        !Challenge::Read(bytes, challenge, why))
    {
        std::fprintf(stderr, "quorvin-run: %s: %s\n", file.c_str(), why.c_str());
        return 2;
    }
    Solver solver;
    // Prepare has to succeed before the size of the space, the free cells and the kinds of piece
    // are asked for below.
    if (!solver.Prepare(challenge, why))
    {
        std::fprintf(stderr, "quorvin-run: %s: %s\n", file.c_str(), why.c_str());
        return 2;
    }
    // Goes to standard error, as the warning and the progress do, so that standard output holds
    // the answer alone and --json can be piped straight into a parser.
    std::fprintf(stderr, "quorvin-run: %s: %s placements (%d free cells, %d kinds of piece)\n",
                 file.c_str(), solver.SpaceSizeText().c_str(), solver.FreeCells(),
                 solver.PieceKinds());
    // More than a trillion placements take hours unless the ball meets few of the free
    // cells: said at once, with the ways to a partial answer.
    if (solver.SpaceSize() > 1000000000000ull)
        std::fprintf(stderr,
                     "quorvin-run: %s: %s placements may take hours to finish; --max-runs N "
                     "stops with a partial answer, Ctrl+C with what is known so far\n",
                     file.c_str(), solver.SpaceSizeText().c_str());

    // From here on Ctrl+C raises the flag given to the solver in `options.stop` and does not kill
    // the program, so Solve returns and what was counted so far is still printed.
    std::signal(SIGINT, Interrupt);
    std::signal(SIGTERM, Interrupt);
    Solver::Options options;
    options.threads = threads;
    options.maxRuns = maxRuns;
    options.stop = &sgInterrupted;
    if (progress)
        options.progress = [](const SolverProgress& p)
        {
            // The time left assumes the placements go on at the same pace: a quarter done in 30 s
            // gives 30 x 0.75 / 0.25 = 90 s. A total of 0 counts as finished, and a share of 0
            // shows 0 s, which avoids dividing by zero in both cases.
            const double part = p.total ? double(p.placementsDone) / double(p.total) : 1.0;
            const double left = part > 0 ? p.seconds * (1 - part) / part : 0;
            // The carriage return writes each report over the one before, and the spaces at the
            // end cover what a slightly longer line left behind. The line end follows once Solve
            // has returned.
            std::fprintf(stderr,
                         "\rsolving: %llu of %llu placements (%.1f %%), %llu runs, %.1f s, "
                         "about %.0f s left  ",
                         (unsigned long long)p.placementsDone, (unsigned long long)p.total,
                         100 * part, (unsigned long long)p.runs, p.seconds, left);
            std::fflush(stderr);
        };
    const SolverAnswer answer = solver.Solve(options);
    if (progress)
        std::fputc('\n', stderr);

    const auto bins = Histogram(answer.scores);
    if (json)
    {
        std::printf("{\"placements\": %llu, \"stars\": [%llu, %llu, %llu, %llu], ",
                    (unsigned long long)answer.placements, (unsigned long long)answer.stars[0],
                    (unsigned long long)answer.stars[1], (unsigned long long)answer.stars[2],
                    (unsigned long long)answer.stars[3]);
        // Both forms of the answer ask hasBest before they read the best score, stars and pieces.
        // JSON writes null for what does not exist, so the keys are the same in every answer.
        if (answer.hasBest)
            std::printf("\"best\": {\"score\": %lld, \"stars\": %d, \"pieces\": %d}, ",
                        answer.bestScore, answer.bestStars, answer.bestPieces);
        else
            std::printf("\"best\": null, ");
        // A negative number means that no placement earned three stars; it is turned into null
        // here and into words in the text form, and is not printed as a count.
        if (answer.fewestPiecesThreeStars >= 0)
            std::printf("\"fewest_pieces_three_stars\": %d, ", answer.fewestPiecesThreeStars);
        else
            std::printf("\"fewest_pieces_three_stars\": null, ");
        std::printf("\"three_star_placements\": %llu, \"histogram\": [",
                    (unsigned long long)answer.threeStarPlacements);
        for (std::size_t i = 0; i < bins.size(); ++i)
            std::printf("%s[%lld, %lld, %lld]", i ? ", " : "", bins[i][0], bins[i][1], bins[i][2]);
        std::printf("], \"runs\": %llu, \"seconds\": %.3f, \"threads\": %d, \"partial\": %s}\n",
                    (unsigned long long)answer.runs, answer.seconds, answer.threads,
                    answer.partial ? "true" : "false");
    }
    else
    {
        std::printf("SOLVE %s%s placements: %llu of %s\n", answer.partial ? "PARTIAL " : "",
                    file.c_str(), (unsigned long long)answer.placements,
                    solver.SpaceSizeText().c_str());
        std::printf("stars: 0: %llu  1: %llu  2: %llu  3: %llu\n",
                    (unsigned long long)answer.stars[0], (unsigned long long)answer.stars[1],
                    (unsigned long long)answer.stars[2], (unsigned long long)answer.stars[3]);
        if (answer.hasBest)
            std::printf("best: score %lld, %d stars, %d pieces\n", answer.bestScore,
                        answer.bestStars, answer.bestPieces);
        if (answer.fewestPiecesThreeStars >= 0)
            std::printf("three stars: %llu placements, the fewest with %d pieces\n",
                        (unsigned long long)answer.threeStarPlacements,
                        answer.fewestPiecesThreeStars);
        else
            std::printf("three stars: no placement\n");
        // The two figures are separate: the quickest finish may earn fewer than three stars, so
        // the second can be missing when the first is there. The string made by to_string lives
        // until printf returns, so its c_str() may be passed on.
        if (answer.fewestTicks >= 0)
            std::printf("fewest ticks to the finish: %ld, with three stars: %s\n",
                        answer.fewestTicks,
                        answer.fewestTicksThreeStars >= 0
                            ? std::to_string(answer.fewestTicksThreeStars).c_str()
                            : "none");
        for (const auto& b : bins)
            std::printf("scores %lld to %lld: %lld\n", b[0], b[1], b[2]);
        std::printf("runs: %llu in %.2f s on %d threads, %llu updates; stopped where they "
                    "repeat: %llu at rest, %llu in a loop\n",
                    (unsigned long long)answer.runs, answer.seconds, answer.threads,
                    (unsigned long long)answer.updates, (unsigned long long)answer.restingRuns,
                    (unsigned long long)answer.loopingRuns);
    }
    // The answer is printed and flushed before the two files are written, so a long solve's result
    // is already out if writing one of them fails.
    if (!OutputWritten())
        return 2;
    // A partial answer writes its best placement too, which is then the best among those counted.
    // When no placement counts as best, no file is made.
    if (!best.empty() && answer.hasBest &&
        !FileService::WriteAtomically(best, answer.bestArena, why))
    {
        std::fprintf(stderr, "quorvin-run: %s: %s\n", best.c_str(), why.c_str());
        return 2;
    }
    // The figures file holds only a whole solve's figures: a partial one writes none.
    if (!figures.empty() && !answer.partial &&
        !FileService::WriteAtomically(figures, SolverFigures::Of(answer).Text(), why))
    {
        std::fprintf(stderr, "quorvin-run: %s: %s\n", figures.c_str(), why.c_str());
        return 2;
    }
    // The interruption is tested ahead of `partial`, so Ctrl+C gives 130 and not the 4 of a run
    // limit. The flag alone decides, even when the signal came after the last placement had been
    // counted.
    if (sgInterrupted)
        return 130;
    return answer.partial ? 4 : 0;
}

/// Proves every challenge of a pack: quorvin-run --check-pack.
int CheckPack(int argc, char** argv)
{
    std::string path;
    unsigned jobs = 0;
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        // Looks at the next argument without taking it; the options that use a value step over it
        // with ++i themselves.
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        if (a == "--check-pack")
        {
            if (!v || !*v)
                return Usage("--check-pack needs a pack folder or a .qvp file");
            path = v;
            ++i;
        }
        else if (a == "--jobs")
        {
            char* end = nullptr;
            errno = 0;
            // A missing, empty or negative value becomes 0 and falls to the range check. `end`
            // stays null when strtoul was not called, hence the test of it before *end.
            const unsigned long n = v && *v && *v != '-' ? std::strtoul(v, &end, 10) : 0;
            if (!v || errno != 0 || !end || *end != '\0' || n < 1 || n > 1024)
                return Usage("--jobs needs a whole number from 1 to 1024");
            jobs = unsigned(n);
            ++i;
        }
        else
            return Usage(("--check-pack does not take " + a).c_str());
    }
    ChallengePack pack;
    std::string why;
    if (!ChallengePack::Load(path, pack, why))
    {
        std::fprintf(stderr, "quorvin-run: %s: %s\n", path.c_str(), why.c_str());
        return 2;
    }
    // hardware_concurrency may answer 0 when the number is not known, and one job is the least
    // that gets the work done.
    if (jobs == 0)
        jobs = std::max(1u, std::thread::hardware_concurrency());
    // More threads than challenges would find nothing to take, so two challenges get at most two
    // jobs even when --jobs says 16.
    jobs = std::min<unsigned>(jobs, unsigned(pack.challenges.size()));
    // Each challenge's line, proved on whichever thread takes it, printed in the pack's order.
    std::vector<std::string> lines(pack.challenges.size());
    // Chars and not bools, because vector<bool> packs several elements into one byte, and threads
    // setting neighbouring ones would then write to the same memory at once.
    std::vector<char> threeStars(pack.challenges.size(), 0);
    std::atomic<std::size_t> next{0};
    auto work = [&]
    {
        // Taking the next index is one atomic step, so no two threads get the same challenge, and
        // a quick thread simply takes more of them. Each writes only to the elements of its own
        // index, which is why `lines` and `threeStars` need no lock as long as neither vector
        // changes its size.
        for (std::size_t i = next++; i < pack.challenges.size(); i = next++)
        {
            const PackChallenge& c = pack.challenges[i];
            std::string problem;
            ChallengeResult result;
            if (c.challenge.solution.empty())
                lines[i] = "PACK " + c.name + " refused: the challenge holds no solution";
            else if (!PlaySession::Prove(c.challenge, c.challenge.solution, result, problem))
                lines[i] = "PACK " + c.name + " refused: " + problem;
            else
            {
                // "CHALLENGE stars=..." with the challenge's name in its place.
                lines[i] = "PACK " + c.name +
                           ChallengeLine(c.challenge, result).substr(std::strlen("CHALLENGE"));
                threeStars[i] = result.stars == 3;
            }
        }
    };
    std::vector<std::thread> threads;
    // Counts from 1 because the calling thread works too: four jobs are three new threads and the
    // call of work() below. With one job no thread is started.
    for (unsigned t = 1; t < jobs; ++t)
        threads.emplace_back(work);
    work();
    // Must come before the results are read. It also keeps the locals that `work` holds by
    // reference alive until the last thread is done with them.
    for (std::thread& t : threads)
        t.join();
    std::size_t proved = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
    {
        std::printf("%s\n", lines[i].c_str());
        proved += threeStars[i] ? 1 : 0;
    }
    std::printf("PACKED %s: %zu of %zu challenges proved with three stars\n", pack.title.c_str(),
                proved, lines.size());
    if (!OutputWritten())
        return 2;
    // A refused challenge leaves its mark at 0 and so counts as not proved: one refusal among ten
    // gives 9 of 10 and status 1.
    return proved == lines.size() ? 0 : 1;
}

/// Builds the challenge of a day: quorvin-run --daily YYYY-MM-DD --out FILE.qvc.
int DailyChallengeFile(int argc, char** argv)
{
    std::string dateText;
    std::string out;
    int threads = 0;
    for (int i = 1; i < argc; ++i)
    {
        const std::string a = argv[i];
        const char* v = i + 1 < argc ? argv[i + 1] : nullptr;
        // The three options all take a value, so the missing one is reported in a single place
        // before they part.
        if (a == "--daily" || a == "--out" || a == "--threads")
        {
            if (!v)
                return Usage((a + " needs a value").c_str());
            ++i;
            if (a == "--daily")
                dateText = v;
            else if (a == "--out")
                out = v;
            else
            {
                char* end = nullptr;
                const long n = std::strtol(v, &end, 10);
                // Empty text gives 0 and an overflow gives the largest long, so both fall outside
                // 1 to 1024 and errno need not be asked. Text that is no number leaves *end on its
                // first character.
                if (*end || n < 1 || n > 1024)
                    return Usage("--threads needs a whole number from 1 to 1024");
                threads = int(n);
            }
        }
        else
            return Usage(("--daily does not take " + a).c_str());
    }
    if (out.empty())
        return Usage("--daily needs --out FILE.qvc");
    DailyChallenge::Date date;
    std::string why;
    if (!DailyChallenge::ParseDate(dateText, date, why))
        return Usage(("--daily: " + why).c_str());
    // 0 means --threads was not given, as the option itself refuses 0. Build is passed a number of
    // at least 1 either way.
    if (threads == 0)
        threads = int(std::max(1u, std::thread::hardware_concurrency()));
    Challenge challenge;
    DailyChallenge::Report report;
    // No fitting candidate is an outcome of its own with status 1, apart from the 2 of wrong
    // arguments or a failed write. Nothing has been written at this point, so an earlier file at
    // `out` is left as it was.
    if (!DailyChallenge::Build(date, threads, challenge, why, &report))
    {
        std::fprintf(stderr, "quorvin-run: %s\n", why.c_str());
        return 1;
    }
    if (!FileService::WriteAtomically(out, challenge.Format(), why))
    {
        std::fprintf(stderr, "quorvin-run: %s: %s\n", out.c_str(), why.c_str());
        return 2;
    }
    // `report` was filled in by Build and is read only after it succeeded. The DAILY line comes
    // after the write, so seeing it means that the file is in place.
    std::printf("DAILY %s: %s, %.1f bits (band %.0f to %.0f), %llu of %llu placements earn "
                "three stars, candidate %d\n",
                DailyChallenge::DateText(date).c_str(), challenge.title.c_str(), report.bits,
                report.lowBits, report.highBits, (unsigned long long)report.threeStarPlacements,
                (unsigned long long)report.placements, report.candidates);
    return OutputWritten() ? 0 : 2;
}
} // namespace

int main(int argc, char** argv)
{
    // These three modes are looked for anywhere on the command line before the common parser runs,
    // since Parse does not know their options and would refuse them. If several are given, --daily
    // comes before --solve and --solve before --check-pack; the parser of the chosen mode then
    // refuses the others.
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--daily") == 0)
            return DailyChallengeFile(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--solve") == 0)
            return SolveChallenge(argc, argv);
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--check-pack") == 0)
            return CheckPack(argc, argv);
    Options o;
    if (int status = Parse(argc, argv, o); status >= 0)
        return status;

    // Writing past the file size limit then fails with a reason instead of killing us.
    FileService::IgnoreFileSizeSignal();
    // Needed before Verify, which looks for the shipped challenges in a folder beside the program
    // through QVFuncs::ExeDirectory.
    QVFuncs::StoreExePath(FileService::ExecutablePath().c_str());
    // The same reading of the pictures as the game's.
    QtPictureCodec pictures;
    // Registered by address, so `pictures` is a local of main and stays alive through each mode
    // below that may read a picture.
    SetPictureCodec(&pictures);

    // --code and --verify come before --challenge because both can be given together with it;
    // there it names the challenge to use and does not ask for a plain proof.
    if (o.code)
        return PrintCode(o);
    if (!o.verify.empty())
        return Verify(o);
    if (!o.challenge.empty())
        return o.record.empty() ? ProveChallenge(o) : RecordProof(o);

    // The arena as read, for saving, rendering and recording; a plain run rolls a play
    // session of its own from the same bytes.
    QV_Sound sound(QV_Sound::Silent{});
    // Keeps a pointer to `sound`, which is declared first and therefore outlives it. The Silent
    // kind lets the arena call for its sounds without a window or an audio device.
    ArenaManager manager(13, 9, &sound, nullptr);

    std::string notes;
    std::string why;
    if (!ArenaFile::Load(o.file, manager, notes, why))
    {
        std::fprintf(stderr, "quorvin-run: %s: %s\n", o.file.c_str(), why.c_str());
        return 2;
    }
    // Stands ahead of the picture modes and the run, so --save can be combined with them and
    // writes the arena as it was loaded, before anything has moved.
    if (!o.save.empty() && !ArenaFile::Save(o.save, manager, notes, why))
    {
        std::fprintf(stderr, "quorvin-run: %s: %s\n", o.save.c_str(), why.c_str());
        return 2;
    }

    if (o.fromTick > 0 && (!o.render.empty() || !o.record.empty()))
        return Usage("--from-tick goes with a plain run: no --render or --record");
    if (!o.render.empty())
        return Render(manager, o);
    if (!o.record.empty())
        return Record(manager, notes, o);

    RunTraceSettings settings;
    settings.ticks = o.ticks;
    settings.fast = o.fast;
    settings.trace = o.trace;
    settings.fromTick = o.fromTick;
    // The session gets the arena as text and builds its own from it, so `manager` is not rolled.
    // The lines come as string views, which need not end in a zero byte, hence fwrite with a
    // length and not printf.
    const int status = RunTrace::Roll(
        ArenaFile::Format(manager, notes), settings,
        [](std::string_view line) { std::fwrite(line.data(), 1, line.size(), stdout); }, why);
    // Two statuses of Roll are failures with a reason: a refused arena becomes 2, and a restored
    // session that differs from the run at that tick becomes 8. The rest are passed on as the exit
    // status.
    if (status == RunTrace::kRefused || status == RunTrace::kRestoreDiffers)
    {
        std::fprintf(stderr, "quorvin-run: %s: %s\n", o.file.c_str(), why.c_str());
        return status == RunTrace::kRefused ? 2 : 8;
    }
    // Output that was cut short outranks the run's own result, so a script does not take a trace
    // with its end missing for a finished run.
    if (!OutputWritten())
        return 2;
    return status;
}
