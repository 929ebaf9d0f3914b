#include "play/PlaySession.h"
#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "challenge/ArenaCells.h"
#include "challenge/Challenge.h"
#include "challenge/ChallengeProgress.h"
#include "platform/FileService.h"
#include "platform/TDC.h"
#include "platform/null/RecordingWaveMix.h"
#include "play/ChallengeSession.h"
#include "shell/ChallengeBrowser.h"
#include "shell/TGameDocument.h"
#include "tiles/Tile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
Challenge ReadShipped(const std::string& name)
{
    std::string bytes;
    std::string why;
    Challenge c;
    const std::string path = std::string(QUORVIN_SOURCE_DIR) + "/challenges/" + name;
    EXPECT_TRUE(FileService::ReadRegularFile(path, Challenge::kMaxFileSize, bytes, why)) << why;
    EXPECT_TRUE(Challenge::Read(bytes, c, why)) << why;
    return c;
}

/// Rolls `session` from its reset, normal or fast forward, until its run ends or 20000
/// ticks pass.
RunResult RollSession(PlaySession& session, bool fast)
{
    session.Reset();
    fast ? session.FastForward() : session.Start();
    for (int i = 0; i < 20000 && !session.Tick() && session.IsRunning(); ++i)
    {
    }
    return session.Result();
}

/// Puts the pieces of `solution` into the document's challenge one click at a time, as the
/// player would: the kind chosen, a click on the cell, more clicks to turn it.
void PlaceAsThePlayer(TGameDocument& doc, const Challenge& challenge, const std::string& solution)
{
    ArenaCells given;
    ArenaCells solved;
    std::string why;
    ASSERT_TRUE(given.Load(challenge.arena, why)) << why;
    ASSERT_TRUE(solved.Load(solution, why)) << why;
    PlaySession probe;
    ASSERT_TRUE(probe.Load(solution, why)) << why;
    for (int x = 0; x < given.Width(); ++x)
        for (int y = 0; y < given.Height(); ++y)
        {
            if (!doc.Session()->IsFree(x, y) || solved.IsEmpty(x, y))
                continue;
            doc.ChooseKind(solved.Type(x, y));
            const std::string want = probe.CellRecord(x, y);
            for (int click = 0; click < 4 && doc.CellRecord(x, y) != want; ++click)
                ASSERT_TRUE(doc.ChallengePlace(TCoordLong(x, y)));
            ASSERT_EQ(doc.CellRecord(x, y), want) << x << "," << y;
        }
}

/// What `quorvin-run --challenge` says of `challenge` proved with `solution`.
std::string RunnerSays(const Challenge& challenge, const std::string& solution)
{
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("quorvin-limit-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "c.qvc", std::ios::binary) << challenge.Format();
    std::ofstream(dir / "s.qva", std::ios::binary) << solution;
    const std::string command = std::string("'") + QUORVIN_RUNNER + "' --challenge '" +
                                (dir / "c.qvc").string() + "' --solution '" +
                                (dir / "s.qva").string() + "'";
    std::string out;
    if (std::FILE* pipe = ::popen(command.c_str(), "r"))
    {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            out += buffer;
        ::pclose(pipe);
    }
    std::filesystem::remove_all(dir);
    return out;
}
} // namespace

// The ball of this challenge's solution drops into the finish in tick T. With a limit of
// T − 1 it is late; with T or T + 1 in time. The session at both speeds, the game's document
// at both speeds and the runner's proof all give that one answer.
TEST(PlaySessionTest, TheTickLimitGivesOneAnswerAtEverySpeedAndInEveryTool)
{
    Challenge challenge = ReadShipped("c1-01-mind-the-gap.qvc");
    ASSERT_FALSE(challenge.solution.empty());
    PlaySession probe;
    std::string why;
    ASSERT_TRUE(probe.Load(challenge.solution, why)) << why;
    const RunResult normal = RollSession(probe, false);
    ASSERT_TRUE(normal.finished);
    const long finish = normal.ticks;
    // A fast-forward tick rolls fifteen of the normal speed's: the tick before the finish
    // falls inside the fast tick of the finish, so a limit counted in whole fast ticks
    // would let the late ball through.
    ASSERT_NE((finish - 1) % 15, 0);
    const RunResult fast = RollSession(probe, true);
    ASSERT_TRUE(fast.finished);
    ASSERT_EQ(fast.ticks, finish);

    for (long limit : {finish - 1, finish, finish + 1})
    {
        const bool inTime = limit >= finish;
        challenge.tickLimit = limit;
        SCOPED_TRACE("tick limit " + std::to_string(limit) + ", finish in tick " +
                     std::to_string(finish));
        for (bool fastForward : {false, true})
        {
            SCOPED_TRACE(fastForward ? "fast forward" : "normal speed");
            PlaySession session;
            ASSERT_TRUE(session.Load(challenge.solution, why)) << why;
            session.SetTickLimit(limit);
            const RunResult r = RollSession(session, fastForward);
            EXPECT_EQ(r.finished, inTime);
            EXPECT_EQ(r.outOfTime, !inTime);
            EXPECT_EQ(r.ticks, inTime ? finish : limit);

            TGameDocument doc;
            ASSERT_TRUE(doc.StartChallenge(challenge, "limit", why)) << why;
            PlaceAsThePlayer(doc, challenge, challenge.solution);
            fastForward ? doc.Play().FastForward() : doc.Play().Start();
            TDC none;
            for (int i = 0; i < 20000 && doc.Play().IsRunning(); ++i)
                doc.Timer(none);
            EXPECT_EQ(doc.LastFinish().finished, inTime);
            EXPECT_EQ(doc.LastFinish().stars, inTime ? 3 : 0);
        }
        const std::string says = RunnerSays(challenge, challenge.solution);
        EXPECT_NE(says.find(inTime ? "finished=1" : "finished=0"), std::string::npos) << says;
        EXPECT_NE(says.find("ticks=" + std::to_string(inTime ? finish : limit) + " "),
                  std::string::npos)
            << says;
    }
}

// A document needs no application: it opens, edits, undoes, rolls and saves on its own.
TEST(PlaySessionTest, ADocumentIsMadeAndPlayedWithoutAnApplication)
{
    TGameDocument doc;
    const std::string path = std::string(QUORVIN_SOURCE_DIR) + "/examples/02-elbows.qva";
    ASSERT_TRUE(doc.Open(0, path.c_str())) << doc.OpenError();
    EXPECT_FALSE(doc.IsDirty());
    const std::string before = doc.CellRecord(5, 5);
    ASSERT_TRUE(doc.PlaceTile(TCoordLong(5, 5), kBumperTile, true, "Place Bumper"));
    EXPECT_TRUE(doc.IsDirty());
    EXPECT_EQ(doc.UndoName(), "Place Bumper");
    EXPECT_TRUE(doc.Undo());
    EXPECT_EQ(doc.CellRecord(5, 5), before);
    EXPECT_FALSE(doc.IsDirty());

    doc.Play().Start();
    TDC none;
    for (int i = 0; i < 5000 && doc.Play().IsRunning(); ++i)
        doc.Timer(none);
    // As the runner rolls it (examples/expected/02-elbows.txt).
    EXPECT_TRUE(doc.LastFinish().finished);
    EXPECT_EQ(doc.Play().Result().ticks, 99);

    const std::filesystem::path copy =
        std::filesystem::temp_directory_path() / ("quorvin-nodoc-" + std::to_string(::getpid()));
    doc.SetDocPath(copy.c_str());
    EXPECT_TRUE(doc.Commit(true));
    EXPECT_FALSE(doc.IsDirty());
    TGameDocument again;
    ASSERT_TRUE(again.Open(0, copy.c_str())) << again.OpenError();
    EXPECT_EQ(again.Play().Text(), doc.Play().Text());
    std::filesystem::remove(copy);
}

// Every change of a challenge's cells is an edit of the session: a placed piece is taken
// back by Undo, and the pieces left follow.
TEST(PlaySessionTest, UndoTakesBackAPlacedChallengePiece)
{
    const Challenge challenge = ReadShipped("c1-01-mind-the-gap.qvc");
    PlaySession session;
    std::string why;
    ASSERT_TRUE(session.StartChallenge(challenge, "c1-01", why)) << why;
    ChallengeSession& c = *session.CurrentChallenge();
    const int type = session.ChosenKind();
    ASSERT_EQ(c.PiecesLeft(type), 1);
    int x = -1;
    int y = -1;
    for (int cx = 0; cx < 13 && x < 0; ++cx)
        for (int cy = 0; cy < 10 && x < 0; ++cy)
            if (c.IsFree(cx, cy))
            {
                x = cx;
                y = cy;
            }
    ASSERT_GE(x, 0);
    const std::string empty = session.CellRecord(x, y);
    ASSERT_TRUE(session.PlacePiece(x, y, why)) << why;
    EXPECT_EQ(c.PiecesLeft(type), 0);
    EXPECT_NE(session.CellRecord(x, y), empty);
    // None is left for another free cell.
    for (int cx = 0; cx < 13; ++cx)
        for (int cy = 0; cy < 10; ++cy)
            if (c.IsFree(cx, cy) && !(cx == x && cy == y))
            {
                EXPECT_FALSE(session.PlacePiece(cx, cy, why));
                EXPECT_NE(why.find("None of these pieces is left"), std::string::npos) << why;
                cx = 13;
                break;
            }
    EXPECT_TRUE(session.CanUndo());
    ASSERT_TRUE(session.Undo(why)) << why;
    EXPECT_EQ(session.CellRecord(x, y), empty);
    EXPECT_EQ(c.PiecesLeft(type), 1);
    ASSERT_TRUE(session.Redo(why)) << why;
    EXPECT_EQ(c.PiecesLeft(type), 0);
    // A fixed cell refuses with the reason, and nothing goes into the history.
    ASSERT_TRUE(session.Undo(why));
    EXPECT_FALSE(session.PlacePiece(0, 0, why));
    EXPECT_NE(why.find("part of the challenge"), std::string::npos) << why;
    EXPECT_FALSE(session.CanUndo());
}

// The marks of the fixed cells go on every cell the author fixed (the tiles, and the empty
// cells locked), never on a free cell or the wall.
TEST(PlaySessionTest, TheFixedMarksAreTheChallengesOwnTiles)
{
    const Challenge challenge = ReadShipped("c2-02-catch.qvc");
    PlaySession session;
    std::string why;
    ASSERT_TRUE(session.StartChallenge(challenge, "c2-02", why)) << why;
    const ChallengeSession& c = *session.CurrentChallenge();
    ASSERT_FALSE(challenge.locked.empty());
    std::size_t fixed = 0;
    for (int x = 0; x < 13; ++x)
        for (int y = 0; y < 13; ++y)
            if (Tile* t = session.Manager().TileAt(x, y))
                fixed += !c.IsFree(x, y) && t->Type() != kBlockTile;
    EXPECT_EQ(session.FixedMarks().size(), fixed);
    for (const TCoordLong& at : session.FixedMarks())
    {
        EXPECT_FALSE(c.IsFree(at.x, at.y)) << at.x << "," << at.y;
        EXPECT_NE(session.Manager().TileAt(at.x, at.y)->Type(), kBlockTile);
    }
    for (auto [x, y] : challenge.locked)
        EXPECT_FALSE(c.IsFree(x, y));
}

// Reading, browsing and proving challenges asks nothing of the sound device: no mixer
// session is opened (the browser used to open and close one for every piece it read).
TEST(PlaySessionTest, ReadingAndProvingChallengesOpensNoSoundSession)
{
    RecordingWaveMix mix;
    ChallengeProgress progress;
    const auto entries =
        ChallengeBrowser::Scan(std::string(QUORVIN_SOURCE_DIR) + "/challenges", progress);
    ASSERT_GE(entries.size(), 20u);
    const Challenge challenge = ReadShipped("c1-01-mind-the-gap.qvc");
    ChallengeResult result;
    std::string why;
    ASSERT_TRUE(PlaySession::Prove(challenge, challenge.solution, result, why)) << why;
    EXPECT_EQ(result.stars, 3);
    EXPECT_TRUE(mix.CallsNamed("Init").empty());
    EXPECT_TRUE(mix.CallsNamed("ConfigureInit").empty());
    EXPECT_TRUE(mix.CallsNamed("CloseSession").empty());
}

// Reset puts the ball on the start tile wherever the run left it, also off the grid: a reset
// run is the first run again.
TEST(PlaySessionTest, ResetPutsTheBallOnTheStartWhereverTheRunLeftIt)
{
    PlaySession session; // a new arena: the start tile at (12, 1), turned to orientation 3
    Ball& ball = *session.Manager().GetBall();
    const TCoordLong start = ball.Tile();
    const double x = ball.OffsetX();
    const double y = ball.OffsetY();
    for (auto [ox, oy] : {std::pair{-2500.0, 5000.0}, {12500.0, -300.0}, {5000.0, 14000.0}})
    {
        ball.SetTile(TCoordLong(3, 4));
        ball.SetOffset(ox, oy);
        session.Reset();
        EXPECT_EQ(ball.Tile().x, start.x) << ox << "," << oy;
        EXPECT_EQ(ball.Tile().y, start.y) << ox << "," << oy;
        EXPECT_EQ(ball.OffsetX(), x);
        EXPECT_EQ(ball.OffsetY(), y);
    }
}

// The session counts the arena's updates whether or not it has a hook, and hands its hook
// to the arena only while it has one: a hook set, changed or taken away between ticks is
// followed from the next tick on. (Four ticks of three updates come before the last part.)
TEST(PlaySessionTest, TheUpdateHookIsFollowedFromTickToTick)
{
    const Challenge challenge = ReadShipped("c1-01-mind-the-gap.qvc");
    PlaySession session;
    std::string why;
    ASSERT_TRUE(session.Load(challenge.solution, why)) << why;
    session.Reset();
    session.Start();
    long calls = 0;
    const long perTick = PlaySession::kNormalUpdatesPerTick;
    session.Tick();
    EXPECT_EQ(session.Result().updates, perTick);
    EXPECT_FALSE(session.Manager().onUpdate) << "no hook, none handed on";
    session.onUpdate = [&calls] { ++calls; };
    session.Tick();
    EXPECT_EQ(calls, perTick);
    session.onUpdate = [&calls] { calls += 100; };
    session.Tick();
    EXPECT_EQ(calls, perTick + 100 * perTick);
    session.onUpdate = nullptr;
    session.Tick();
    EXPECT_EQ(calls, perTick + 100 * perTick);
    EXPECT_FALSE(session.Manager().onUpdate);
    ASSERT_TRUE(session.IsRunning());
    EXPECT_EQ(session.Result().updates, 4 * perTick);
    // A hook sees its own update counted, in the middle of a tick too.
    std::vector<long> seen;
    session.onUpdate = [&seen, &session] { seen.push_back(session.Result().updates); };
    session.Tick();
    EXPECT_EQ(seen, (std::vector<long>{13, 14, 15}));
}
