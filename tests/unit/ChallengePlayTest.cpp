// Playing challenges in the game: the session's rules for cells and pieces, the document's
// clicks, the end of a run against the targets, the progress kept, and the browser's list.

#include "ShellFixture.h"
#include "challenge/Challenge.h"
#include "challenge/ChallengeProgress.h"
#include "challenge/ReworkedChallenges.h"
#include "play/ChallengeSession.h"
#include "play/PlaySession.h"
#include "play/RunProof.h"
#include "play/ShareCode.h"
#include "shell/ChallengeBrowser.h"
#include "shell/FinishPanel.h"
#include "shell/MakeChallengeDialog.h"
#include "tiles/Tile.h"

#include "arena/Arena.h"
#include "arena/ArenaFile.h"
#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "platform/FileService.h"
#include "platform/PictureTextReader.h"
#include "platform/Resources.h"
#include "platform/TListBox.h"
#include "platform/anim/AnimationTextReader.h"

#include <map>

#include <sys/stat.h>

namespace
{
/// The lines of an arena file, split at CR LF.
std::vector<std::string> Lines(const std::string& file)
{
    std::vector<std::string> lines;
    std::size_t at = 0;
    for (;;)
    {
        std::size_t end = file.find("\r\n", at);
        lines.push_back(file.substr(at, end == std::string::npos ? std::string::npos : end - at));
        if (end == std::string::npos)
            return lines;
        at = end + 2;
    }
}

/// The cross example (13 x 9) as a challenge: its two crosses and its straight at (4, 4) are
/// the pieces; the empty cell (2, 4) is locked.
Challenge CrossChallenge(long ticks = 0)
{
    const std::string solution = ReadFile(QUORVIN_SOURCE_DIR "/examples/05-cross.qva");
    std::vector<std::string> lines = Lines(solution);
    auto cell = [&](int x, int y) -> std::string& { return lines.at(3 + std::size_t(x) * 9 + y); };
    Challenge c;
    c.title = "Crossing";
    c.chapter = 1;
    c.chapterTitle = "First steps";
    c.lesson = "A cross lets the ball through both ways.";
    c.twoStarScore = 40;
    c.threeStarScore = 50;
    c.tickLimit = ticks;
    c.pieces = {{"10 0 0", 2}, {"5 1 0 0", 1}};
    for (auto [x, y] : {std::pair{6, 4}, {9, 4}, {4, 4}})
        cell(x, y) = " 2 0 0";
    c.locked = {{2, 4}};
    std::string arena;
    for (std::size_t i = 0; i < lines.size(); ++i)
        arena += lines[i] + (i + 1 < lines.size() ? "\r\n" : "");
    c.arena = arena;
    c.solution = solution;
    return c;
}
} // namespace

TEST(ChallengeSessionTest, FixedCellsAndPieceCounts)
{
    ChallengeSession s(CrossChallenge(), "cross");
    std::string why;
    // Fixed: a wall, the start, a locked empty cell, outside the arena.
    for (auto [x, y] : {std::pair{0, 0}, {3, 1}, {2, 4}, {13, 0}, {-1, 2}})
    {
        EXPECT_FALSE(s.IsFree(x, y)) << x << "," << y;
        EXPECT_FALSE(s.MayEdit(x, y, "2 0 0", "10 0 0", why));
        EXPECT_NE(why.find("cannot be changed"), std::string::npos);
    }
    EXPECT_TRUE(s.IsFree(6, 4));
    EXPECT_EQ(s.PiecesLeft(10), 2);
    EXPECT_EQ(s.PiecesLeft(5), 1);
    EXPECT_EQ(s.PiecesLeft(4), 0);
    EXPECT_FALSE(s.MayEdit(6, 4, "2 0 0", "4 0 0", why)) << "not one of the pieces";
    EXPECT_FALSE(s.MayEdit(6, 4, "2 0 0", "5 1 0 100", why)) << "a straight with other power";

    // The counts follow what stands in the free cells: placing uses a piece up; turning it
    // in place uses none; the last one goes. A piece in a fixed cell is the challenge's own.
    std::map<std::pair<int, int>, std::string> placed;
    auto count = [&]
    {
        s.Recount(
            [&](int x, int y)
            {
                auto it = placed.find({x, y});
                return it == placed.end() ? std::string("2 0 0") : it->second;
            });
    };
    placed[{0, 0}] = "10 0 0";
    count();
    EXPECT_EQ(s.PiecesLeft(10), 2) << "a fixed cell is no piece of the player's";
    ASSERT_TRUE(s.MayEdit(6, 4, "2 0 0", "10 0 0", why)) << why;
    placed[{6, 4}] = "10 0 0";
    count();
    EXPECT_EQ(s.PiecesLeft(10), 1);
    EXPECT_TRUE(s.MayEdit(6, 4, "10 0 0", "10 1 0", why)) << why;
    placed[{6, 4}] = "10 1 0";
    count();
    EXPECT_EQ(s.PiecesLeft(10), 1);
    placed[{9, 4}] = "10 0 0";
    count();
    EXPECT_EQ(s.PiecesLeft(10), 0);
    EXPECT_FALSE(s.MayEdit(2, 5, "2 0 0", "10 0 0", why));
    EXPECT_NE(why.find("None of these pieces"), std::string::npos);
    EXPECT_EQ(s.PieceToPlace(10), "");
    // Replacing a cross by the straight gives the cross back; taking away gives it back too.
    ASSERT_TRUE(s.MayEdit(9, 4, "10 0 0", "5 1 0 0", why)) << why;
    placed[{9, 4}] = "5 1 0 0";
    count();
    EXPECT_EQ(s.PiecesLeft(10), 1);
    EXPECT_EQ(s.PiecesLeft(5), 0);
    EXPECT_TRUE(s.MayEdit(9, 4, "5 1 0 0", "2 0 0", why));
    placed.erase({9, 4});
    count();
    EXPECT_EQ(s.PiecesLeft(5), 1);
    EXPECT_EQ(s.PieceToPlace(5), "5 1 0 0");
}

TEST(ChallengeSessionTest, APieceMatchesItsTileHoweverItsNumbersAreSpelt)
{
    // The challenge file writes a booster of 1.5 million as "1.5e+06"; the tile placed from
    // it is "1500000" in the arena's cells. It is the same piece, and stays one when turned.
    Challenge c = CrossChallenge();
    c.pieces = {{"5 1 0 1.5e+06", 1}};
    ChallengeSession s(c, "big");
    s.Recount([](int x, int y) { return x == 6 && y == 4 ? "5 1 0 1500000" : "2 0 0"; });
    EXPECT_EQ(s.PiecesLeft(5), 0);
    std::string why;
    EXPECT_TRUE(s.MayEdit(6, 4, "5 1 0 1500000", "5 2 0 1.5e+06", why)) << why;
    EXPECT_TRUE(s.IsPiece("5 3 0 1500000"));
    EXPECT_FALSE(s.IsPiece("5 1 0 1500001"));
}

class ChallengePlayTest : public ShellTest
{
protected:
    void SetUp() override
    {
        setenv("XDG_DATA_HOME", (home.Path() + "/data").c_str(), 1);
        ASSERT_TRUE(ArtPresent());
    }
    std::string WriteChallenge(const Challenge& c, const std::string& name = "cross.qvc")
    {
        std::string path = home.Path() + "/" + name;
        std::string why;
        EXPECT_TRUE(FileService::WriteAtomically(path, c.Format(), why)) << why;
        return path;
    }
    TPoint CellCentre(int x, int y)
    {
        Doc()->TheArenaManager()->SetArenaPixelSize(View()->GetClientRect().Size());
        const TRect r = Doc()->TheArenaManager()->GetArena()->GetTile(x, y)->PixelRect();
        return TPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    void LeftClick(int x, int y)
    {
        TPoint p = CellCentre(x, y);
        View()->EvLButtonDown(0, p);
    }
    void RightClick(int x, int y)
    {
        TPoint p = CellCentre(x, y);
        View()->EvRButtonDown(0, p);
    }
    void Choose(unsigned tileCommand) { View()->EvCommand(tileCommand); }
    /// Rolls from the reset until the run ends (at most `ticks` timer ticks).
    void Roll(int ticks = 3000)
    {
        View()->EvCommand(CM_RESET);
        View()->EvCommand(CM_FAST_FORWARD);
        for (int i = 0; i < ticks && Doc()->TheArenaManager()->IsRunning(); ++i)
            View()->EvTimer(TGameView::kTimerId);
    }
    /// Places the solution's pieces: crosses at (6, 4) and (9, 4), the straight at (4, 4),
    /// which goes down facing the brush: turned by R to a quarter turn, as the solution has it.
    void Solve()
    {
        Choose(CM_TILE_CROSS);
        LeftClick(6, 4);
        LeftClick(9, 4);
        Choose(CM_TILE_STRAIGHT);
        for (int i = 0; i < 4 && View()->Tools().GetBrush().Orientation() != 1; ++i)
            View()->EvKeyDown('R', 0);
        LeftClick(4, 4);
    }
    std::string ProgressText() { return ReadFile(home.Path() + "/data/quorvin/progress.txt"); }
};

// A challenge file named on the command line or dropped on the window is played, whatever
// the letter case of its extension.
TEST_F(ChallengePlayTest, AChallengeFileOpenedLikeAnArenaIsPlayed)
{
    Start();
    app->OpenArenaFile(WriteChallenge(CrossChallenge(), "dropped.QVC"));
    ASSERT_NE(Doc()->Session(), nullptr);
    EXPECT_EQ(Doc()->GetTitle(), "Challenge: Crossing");
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ChallengePlayTest, ClicksFollowTheRulesAndASolvedChallengeEarnsItsStars)
{
    Start();
    ASSERT_TRUE(app->PlayChallenge(WriteChallenge(CrossChallenge())));
    ASSERT_NE(Doc()->Session(), nullptr);
    EXPECT_EQ(Doc()->GetTitle(), "Challenge: Crossing");
    EXPECT_FALSE(Doc()->IsDirty());
    EXPECT_NE(app->MessageBar()->GetText().find("Pieces left: 2 Cross Trough Tile, 1 Straight"),
              std::string::npos)
        << app->MessageBar()->GetText();

    // A fixed cell and a locked one refuse the click with a beep, and nothing changes.
    const std::string wall = Doc()->CellRecord(0, 0);
    for (auto [x, y] : {std::pair{0, 0}, {2, 4}})
    {
        boxes.beeps.clear();
        LeftClick(x, y);
        RightClick(x, y);
        EXPECT_EQ(boxes.beeps.size(), 2u);
        EXPECT_NE(app->MessageBar()->GetText().find("cannot be changed"), std::string::npos);
    }
    EXPECT_EQ(Doc()->CellRecord(0, 0), wall);
    EXPECT_EQ(Doc()->CellRecord(2, 4), "2 0 0");

    // The tile bar offers only the pieces left.
    Frame().UpdateCommandStates();
    EXPECT_TRUE(Button(CM_TILE_CROSS)->IsEnabled());
    EXPECT_FALSE(Button(CM_TILE_ELBOW)->IsEnabled());
    EXPECT_EQ(Resources::String(CM_TILE_CROSS), "Cross Trough Tile (2 left)");

    // Three crosses where two are given: the third is refused; a right click takes one back.
    Choose(CM_TILE_CROSS);
    LeftClick(6, 4);
    LeftClick(9, 4);
    boxes.beeps.clear();
    LeftClick(2, 5);
    EXPECT_EQ(boxes.beeps.size(), 1u);
    EXPECT_EQ(Doc()->CellRecord(2, 5), "2 0 0");
    RightClick(9, 4);
    EXPECT_EQ(Doc()->CellRecord(9, 4), "2 0 0");
    EXPECT_EQ(Doc()->Session()->PiecesLeft(10), 1);
    // A click on a placed piece turns it and uses none.
    LeftClick(6, 4);
    EXPECT_EQ(Doc()->CellRecord(6, 4), "10 1 0");
    EXPECT_EQ(Doc()->Session()->PiecesLeft(10), 1);
    LeftClick(9, 4);
    Choose(CM_TILE_STRAIGHT);
    LeftClick(4, 4);
    EXPECT_EQ(Doc()->CellRecord(4, 4), "5 1 0 0");
    Frame().UpdateCommandStates();
    EXPECT_FALSE(Button(CM_TILE_CROSS)->IsEnabled()) << "none left";

    Roll();
    const FinishReport& r = Doc()->LastFinish();
    ASSERT_TRUE(r.finished);
    EXPECT_TRUE(r.inChallenge);
    EXPECT_EQ(FinishPanel::BestLabel(r), "Best for this challenge:");
    EXPECT_EQ(r.stars, 3);
    EXPECT_GE(r.score, 50);
    EXPECT_TRUE(r.newBest);
    EXPECT_TRUE(app->Finish()->IsWindowVisible());
    // Kept by the challenge's identity, not its file's name.
    const std::string key = ShareCode::IdentityText(ShareCode::Identity(CrossChallenge()));
    EXPECT_NE(ProgressText().find("challenge " + key + " 3 " + std::to_string(r.score)),
              std::string::npos)
        << ProgressText();
    // Again: the same score is no new best.
    Roll();
    EXPECT_TRUE(Doc()->LastFinish().finished);
    EXPECT_FALSE(Doc()->LastFinish().newBest);
    EXPECT_EQ(Doc()->LastFinish().best, r.score);
}

TEST_F(ChallengePlayTest, TargetsDecideTheStarsAndTheTickLimitEndsTheRun)
{
    Start();
    // Targets above the solution's score: one star, then two.
    Challenge hard = CrossChallenge();
    hard.twoStarScore = 1000000;
    hard.threeStarScore = 2000000;
    ASSERT_TRUE(app->PlayChallenge(WriteChallenge(hard, "hard.qvc")));
    Solve();
    Roll();
    EXPECT_TRUE(Doc()->LastFinish().finished);
    EXPECT_EQ(Doc()->LastFinish().stars, 1);
    EXPECT_NE(FinishPanel::StarsText(Doc()->LastFinish()).find("two stars at 1000000"),
              std::string::npos);

    // A tick limit too short: the run is stopped at it, unsolved, no stars. (The pieces
    // placed are not saved.)
    boxes.QueueReply(IDNO);
    ASSERT_TRUE(app->PlayChallenge(WriteChallenge(CrossChallenge(20), "quick.qvc")));
    Solve();
    Roll();
    EXPECT_FALSE(Doc()->TheArenaManager()->IsRunning());
    EXPECT_FALSE(Doc()->LastFinish().finished);
    EXPECT_EQ(Doc()->LastFinish().stars, 0);
    EXPECT_NE(FinishPanel::Headline(Doc()->LastFinish()).find("within 20 ticks"),
              std::string::npos);
    EXPECT_EQ(ChallengeProgress().ForChallenge("quick").stars, 0);
}

TEST_F(ChallengePlayTest, TheSandboxFinishKeepsTheBestPerArenaAndShowsTheBonuses)
{
    const std::string path = ArenaPath("a.qva");
    ASSERT_TRUE(std::filesystem::copy_file(QUORVIN_SOURCE_DIR "/examples/05-cross.qva", path));
    Start();
    app->OpenArenaFile(path);
    ASSERT_EQ(Doc()->Session(), nullptr);
    Roll();
    const FinishReport first = Doc()->LastFinish();
    ASSERT_TRUE(first.finished);
    EXPECT_FALSE(first.inChallenge);
    EXPECT_TRUE(first.newBest);
    EXPECT_EQ(first.best, first.score);
    EXPECT_FALSE(first.bonuses.empty()) << "the run's messages, without the statistics window";
    EXPECT_EQ(app->Finish()->Bonuses()->GetCount(), int(first.bonuses.size()));
    EXPECT_NE(FinishPanel::BestText(first).find("new best"), std::string::npos);
    Roll();
    EXPECT_FALSE(Doc()->LastFinish().newBest);
    // The same arena under another name keeps its best.
    const std::string other = ArenaPath("b.qva");
    std::filesystem::copy_file(path, other);
    app->OpenArenaFile(other);
    Roll();
    EXPECT_FALSE(Doc()->LastFinish().newBest);
    EXPECT_EQ(Doc()->LastFinish().best, first.score);
}

// F5 after a finish rolls the arena again from its start instead of leaving the ball lying
// in the finish ("come to rest"), and a run that scored nothing is no new best.
TEST_F(ChallengePlayTest, PlayAfterTheFinishRollsAgainAndNothingScoredIsNoBest)
{
    const std::string path = ArenaPath("elbows.qva");
    ASSERT_TRUE(std::filesystem::copy_file(QUORVIN_SOURCE_DIR "/examples/02-elbows.qva", path));
    Start();
    app->OpenArenaFile(path);
    Roll();
    ASSERT_TRUE(Doc()->LastFinish().finished);
    ASSERT_EQ(Doc()->LastFinish().score, 0);
    EXPECT_FALSE(Doc()->LastFinish().newBest);
    EXPECT_EQ(FinishPanel::BestText(Doc()->LastFinish()).find("new best"), std::string::npos);
    EXPECT_EQ(FinishPanel::BestLabel(Doc()->LastFinish()), "Best for this arena:");
    const TCoordLong start(1, 1);
    ASSERT_NE(Doc()->TheArenaManager()->GetBall()->Tile().x, start.x);
    View()->EvCommand(CM_PLAY);
    EXPECT_TRUE(Doc()->Play().IsRunning());
    EXPECT_EQ(Doc()->TheArenaManager()->GetBall()->Tile().x, start.x);
    EXPECT_EQ(Doc()->TheArenaManager()->GetBall()->Tile().y, start.y);
    for (int i = 0; i < 3000 && Doc()->Play().IsRunning(); ++i)
        View()->EvTimer(TGameView::kTimerId);
    EXPECT_TRUE(Doc()->LastFinish().finished);
    EXPECT_EQ(app->MessageBar()->Shown().find("come to rest"), std::string::npos);
}

// The ball waits on the start tile wherever it is put, and no edit or undo leaves it shut
// inside a block.
TEST_F(ChallengePlayTest, TheBallFollowsTheStartTileAndNeverStaysInABlock)
{
    Start();
    ArenaManager& m = *Doc()->TheArenaManager();
    auto ballAt = [&](int x, int y)
    { return m.GetBall()->Tile().x == x && m.GetBall()->Tile().y == y; };
    ASSERT_TRUE(ballAt(12, 1));
    Choose(CM_TILE_START);
    LeftClick(5, 5);
    EXPECT_EQ(m.TileAt(12, 1)->Type(), kBlockTile);
    EXPECT_TRUE(ballAt(5, 5)) << "the ball moves to the new start";
    ASSERT_TRUE(Doc()->Undo());
    EXPECT_TRUE(ballAt(12, 1)) << "and back with Undo";

    // A ball that rolled and was stopped: a block put over it sends it back to the start.
    View()->EvCommand(CM_PLAY);
    for (int i = 0; i < 40; ++i)
        View()->EvTimer(TGameView::kTimerId);
    View()->EvCommand(CM_STOP);
    const TCoordLong at = m.GetBall()->Tile();
    ASSERT_FALSE(ballAt(12, 1));
    Choose(CM_TILE_BLOCK);
    LeftClick(at.x, at.y);
    EXPECT_EQ(m.TileAt(at.x, at.y)->Type(), kBlockTile);
    EXPECT_TRUE(ballAt(12, 1));
}

TEST_F(ChallengePlayTest, ProgressFilesDamagedMissingOrUnwritable)
{
    // Damaged: one warning, then a fresh file that holds the new result.
    const std::string folder = home.Path() + "/data/quorvin";
    std::filesystem::create_directories(folder);
    {
        std::ofstream(folder + "/progress.txt") << "not a progress file\n";
    }
    Start();
    ASSERT_TRUE(app->PlayChallenge(WriteChallenge(CrossChallenge())));
    Solve();
    Roll();
    Roll();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find("progress"), std::string::npos) << boxes.boxes[0].text;
    EXPECT_NE(ProgressText().find("challenge " +
                                  ShareCode::IdentityText(ShareCode::Identity(CrossChallenge())) +
                                  " 3"),
              std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(folder + "/progress.txt.damaged"));
    app.reset();

    // Missing folder: made on the first save. A data "folder" that is a file: the run still
    // ends with its panel, and the message bar says the best could not be kept.
    std::filesystem::remove_all(home.Path() + "/data");
    {
        std::ofstream(home.Path() + "/data") << "a file";
    }
    boxes.boxes.clear();
    Start();
    ASSERT_TRUE(app->PlayChallenge(WriteChallenge(CrossChallenge())));
    Solve();
    Roll();
    EXPECT_EQ(Doc()->LastFinish().stars, 3);
    EXPECT_NE(app->MessageBar()->GetText().find("could not be kept"), std::string::npos)
        << app->MessageBar()->GetText();
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ChallengePlayTest, ADamagedChallengeFileIsRefusedWithTheReason)
{
    Start();
    const std::string path = home.Path() + "/bad.qvc";
    std::ofstream(path) << Challenge::kHeader << "\ntitle T\ntargets x 2\n";
    EXPECT_FALSE(app->PlayChallenge(path));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_NE(boxes.boxes[0].text.find("cannot be played"), std::string::npos);
    EXPECT_NE(boxes.boxes[0].text.find("line 3"), std::string::npos) << boxes.boxes[0].text;
    EXPECT_EQ(Doc()->Session(), nullptr);
}

TEST_F(ChallengePlayTest, TheBrowserOpensChallengesInTurn)
{
    const std::string folder = home.Path() + "/set";
    std::filesystem::create_directories(folder);
    Challenge c = CrossChallenge();
    std::string why;
    for (const char* name : {"a1", "a2", "a3", "b1", "b2"})
    {
        c.chapter = name[0] == 'a' ? 1 : 2;
        c.title = name;
        ASSERT_TRUE(FileService::WriteAtomically(folder + "/" + name + ".qvc", c.Format(), why));
    }
    std::ofstream(folder + "/broken.qvc") << "nonsense";
    std::ofstream(folder + "/notes.txt") << "not a challenge";

    ChallengeProgress progress;
    progress.Load(home.Path() + "/p.txt", why);
    auto open = [&]
    {
        std::string flags;
        for (const auto& e : ChallengeBrowser::Scan(folder, progress))
            flags += e.id + (e.open ? "+ " : "- ");
        return flags;
    };
    EXPECT_EQ(open(), "a1+ a2- a3- b1- b2- broken- ");
    progress.RecordChallenge("a1", 1, 10);
    EXPECT_EQ(open(), "a1+ a2+ a3- b1- b2- broken- ");
    progress.RecordChallenge("a3", 3, 10); // solved out of turn: a2 still has no star
    EXPECT_EQ(open(), "a1+ a2+ a3- b1- b2- broken- ");
    progress.RecordChallenge("a2", 2, 10);
    EXPECT_EQ(open(), "a1+ a2+ a3+ b1+ b2- broken- ");

    Start();
    ChallengeBrowser browser(&Frame(), folder, progress);
    browser.Create();
    // Chapter 1's heading, its three, chapter 2's heading, its two, the refused file's
    // heading and line.
    ASSERT_EQ(browser.List()->GetCount(), 9);
    EXPECT_EQ(browser.List()->GetString(0), "Chapter 1: First steps");
    EXPECT_EQ(browser.List()->GetString(1), "   \u2605\u2606\u2606   a1   best 10");
    EXPECT_EQ(browser.List()->GetString(8).find("      broken.qvc cannot be played"), 0u);
    // The first open challenge without three stars is chosen: a1.
    EXPECT_EQ(browser.EntryOfLine(browser.List()->GetSelIndex()), 0);
    // A locked one cannot be played.
    browser.HandleListSelection(IDC_CHALLENGE_LIST, 6, false);
    EXPECT_NE(browser.GetDlgItemText(IDC_CHALLENGE_LESSON).find("Locked"), std::string::npos);
    boxes.beeps.clear();
    EXPECT_FALSE(browser.CanClose());
    EXPECT_EQ(boxes.beeps.size(), 1u);
    browser.HandleListSelection(IDC_CHALLENGE_LIST, 5, false);
    EXPECT_TRUE(browser.CanClose());
    ASSERT_NE(browser.Chosen(), nullptr);
    EXPECT_EQ(browser.Chosen()->id, "b1");
}

TEST_F(ChallengePlayTest, AChallengeMadeInTheEditorPlaysBackToThreeStars)
{
    const std::string arena = ArenaPath("cross.qva");
    ASSERT_TRUE(std::filesystem::copy_file(QUORVIN_SOURCE_DIR "/examples/05-cross.qva", arena));
    const std::string out = home.Path() + "/made.qvc";
    Start();
    app->OpenArenaFile(arena);
    long long suggested = -1;
    std::vector<std::string> refusals;
    windows.onModal = [&](TDialog& d)
    {
        auto& make = dynamic_cast<MakeChallengeDialog&>(d);
        suggested = make.SolutionScore();
        EXPECT_EQ(d.GetDlgItemText(IDC_MAKE_THREE_STARS), std::to_string(suggested));
        EXPECT_EQ(d.GetDlgItemText(IDC_MAKE_TWO_STARS), std::to_string(suggested * 70 / 100));
        // Nothing marked, no title: refused, the dialog stays.
        d.HandleClicked(IDOK);
        d.SetDlgItemText(IDC_MAKE_TITLE, "Made here");
        d.HandleClicked(IDOK);
        // The pieces are picked on the board: a wall is no piece, a tile clicked twice is
        // fixed again.
        for (auto [x, y] : {std::pair{0, 0}, {6, 4}, {9, 4}, {4, 4}, {5, 4}, {5, 4}})
        {
            const TPoint at = make.CellMiddle(x, y);
            d.HandlePictureClick(IDC_MAKE_BOARD, at.x, at.y, false);
        }
        EXPECT_EQ(make.PiecesText(), "Pieces: 2 Cross, 1 Straight.");
        // Targets the solution cannot reach are refused too.
        d.SetDlgItemText(IDC_MAKE_THREE_STARS, std::to_string(suggested + 1));
        d.HandleClicked(IDOK);
        d.SetDlgItemText(IDC_MAKE_THREE_STARS, std::to_string(suggested));
        windows.QueueFile(out);
        d.HandleClicked(IDOK);
    };
    boxes.onShow = [&](const RecordingMessageBox::Box& b) { refusals.push_back(b.text); };
    View()->EvCommand(CM_MAKE_CHALLENGE);
    windows.onModal = nullptr;
    ASSERT_EQ(refusals.size(), 3u);
    EXPECT_NE(refusals[0].find("title"), std::string::npos);
    EXPECT_NE(refusals[1].find("at least one tile"), std::string::npos);
    EXPECT_NE(refusals[2].find("less than the target"), std::string::npos);
    ASSERT_GT(suggested, 0);

    Challenge made;
    std::string why;
    ASSERT_TRUE(Challenge::Read(ReadFile(out), made, why)) << why;
    EXPECT_EQ(made.title, "Made here");
    ASSERT_EQ(made.pieces.size(), 2u);
    EXPECT_EQ(made.pieces[0].record, "5 0 0 0") << "stored turned to its first orientation";
    EXPECT_EQ(made.pieces[1].count, 2) << "the two crosses are one kind";
    EXPECT_EQ(made.solution, ReadFile(arena));

    ASSERT_TRUE(app->PlayChallenge(out));
    Solve();
    EXPECT_EQ(Doc()->CellRecord(4, 4), "5 1 0 0")
        << "stored upright, it goes down as the brush faces";
    Roll();
    EXPECT_EQ(Doc()->LastFinish().stars, 3);
    EXPECT_EQ(Doc()->LastFinish().score, suggested);
}

TEST_F(ChallengePlayTest, PlacingTurningAndTakingBackAreUndoneAndRedoneWithThePieces)
{
    Start();
    ASSERT_TRUE(app->PlayChallenge(WriteChallenge(CrossChallenge())));
    // The three free cells of the solution, the counts, and every fixed cell: Undo and Redo
    // must give back each state exactly, and never touch a fixed cell.
    auto fixedCells = [&]
    {
        std::string text;
        for (int x = 0; x < 13; ++x)
            for (int y = 0; y < 9; ++y)
                if (!Doc()->Session()->IsFree(x, y))
                    text += Doc()->CellRecord(x, y) + "|";
        return text;
    };
    auto state = [&]
    {
        return Doc()->CellRecord(6, 4) + " / " + Doc()->CellRecord(9, 4) + " / " +
               Doc()->CellRecord(4, 4) + " / crosses " +
               std::to_string(Doc()->Session()->PiecesLeft(10)) + ", straights " +
               std::to_string(Doc()->Session()->PiecesLeft(5)) + " / " +
               Resources::String(CM_TILE_CROSS);
    };
    const std::string fixed = fixedCells();
    EXPECT_FALSE(Doc()->CanUndo());
    std::vector<std::string> states = {state()};
    std::vector<std::string> names;
    auto did = [&](const char* name)
    {
        states.push_back(state());
        names.push_back(name);
        EXPECT_EQ(Doc()->UndoName(), name);
    };
    Choose(CM_TILE_CROSS);
    LeftClick(6, 4);
    did("Place Cross");
    LeftClick(6, 4);
    did("Turn Cross");
    LeftClick(9, 4);
    did("Place Cross");
    // A refused click is no step.
    LeftClick(0, 0);
    EXPECT_EQ(Doc()->UndoName(), "Place Cross");
    RightClick(9, 4);
    did("Take Back Cross");
    Choose(CM_TILE_STRAIGHT);
    LeftClick(4, 4);
    did("Place Straight");
    EXPECT_EQ(states.back(), "10 1 0 / 2 0 0 / 5 1 0 0 / crosses 1, straights 0 / "
                             "Cross Trough Tile (1 left)");
    EXPECT_FALSE(Doc()->IsDirty()) << "a challenge in play is no document to save";

    for (std::size_t i = names.size(); i-- > 0;)
    {
        EXPECT_EQ(Doc()->UndoName(), names[i]);
        ASSERT_TRUE(Doc()->Undo());
        EXPECT_EQ(state(), states[i]) << "after undoing " << names[i];
        EXPECT_EQ(fixedCells(), fixed);
    }
    EXPECT_FALSE(Doc()->CanUndo());
    EXPECT_EQ(states[0], "2 0 0 / 2 0 0 / 2 0 0 / crosses 2, straights 1 / "
                         "Cross Trough Tile (2 left)");
    for (std::size_t i = 0; i < names.size(); ++i)
    {
        EXPECT_EQ(Doc()->RedoName(), names[i]);
        ASSERT_TRUE(Doc()->Redo());
        EXPECT_EQ(state(), states[i + 1]) << "after redoing " << names[i];
        EXPECT_EQ(fixedCells(), fixed);
    }
    EXPECT_FALSE(Doc()->CanRedo());

    // A piece given back by Undo can go elsewhere: the last straight, undone, is placed in
    // another free cell, and what could be redone is gone.
    ASSERT_TRUE(Doc()->Undo());
    EXPECT_EQ(Doc()->Session()->PiecesLeft(5), 1);
    LeftClick(9, 4);
    EXPECT_EQ(Doc()->CellRecord(9, 4), "5 1 0 0");
    EXPECT_EQ(Doc()->Session()->PiecesLeft(5), 0);
    EXPECT_FALSE(Doc()->CanRedo());
    EXPECT_EQ(fixedCells(), fixed);
}

// Progress is kept as a challenge is played: switching to another, starting it again and
// quitting never ask to save it, and Save As still keeps the arena for a player who wants it.
TEST_F(ChallengePlayTest, SwitchingOrLeavingAChallengeNeverAsksToSave)
{
    Start();
    const std::string path = WriteChallenge(CrossChallenge());
    ASSERT_TRUE(app->PlayChallenge(path));
    Choose(CM_TILE_CROSS);
    LeftClick(9, 4);
    ASSERT_EQ(Doc()->CellRecord(9, 4), "10 0 0");
    EXPECT_FALSE(Doc()->IsDirty());
    EXPECT_TRUE(app->IsCommandEnabled(CM_FILESAVEAS));
    ASSERT_TRUE(app->PlayChallenge(path));
    EXPECT_EQ(Doc()->CellRecord(9, 4), "2 0 0");
    LeftClick(9, 4);
    EXPECT_TRUE(app->CanClose());
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
}

TEST_F(ChallengePlayTest, TheKeysAtTheCursorFollowTheChallengesRules)
{
    Start();
    ASSERT_TRUE(app->PlayChallenge(WriteChallenge(CrossChallenge())));
    CellCentre(0, 0); // lays the arena out over the view
    Choose(CM_TILE_CROSS);
    // The cursor starts at (1, 1), hidden until a first key shows it; each move is a key.
    View()->EvKeyDown(VK_RIGHT, 0);
    ASSERT_TRUE(View()->Tools().CursorShown());
    TCoordLong at(1, 1);
    auto go = [&](int x, int y)
    {
        for (; at.x < x; ++at.x)
            View()->EvKeyDown(VK_RIGHT, 0);
        for (; at.x > x; --at.x)
            View()->EvKeyDown(VK_LEFT, 0);
        for (; at.y < y; ++at.y)
            View()->EvKeyDown(VK_DOWN, 0);
        for (; at.y > y; --at.y)
            View()->EvKeyDown(VK_UP, 0);
    };
    const std::string start = Doc()->CellRecord(3, 1);
    // The start tile, a locked cell: Space, Enter, Shift+Space and the properties key are
    // refused with a beep each, and no dialog opens.
    for (auto [x, y] : {std::pair{3, 1}, {2, 4}})
    {
        go(x, y);
        const std::string before = Doc()->CellRecord(x, y);
        boxes.beeps.clear();
        View()->EvKeyDown(VK_SPACE, 0);
        View()->EvKeyDown(VK_RETURN, 0);
        View()->EvKeyDown(VK_SPACE, MK_SHIFT);
        View()->EvKeyDown(VK_APPS, 0);
        EXPECT_EQ(boxes.beeps.size(), 4u) << x << "," << y;
        EXPECT_EQ(Doc()->CellRecord(x, y), before);
    }
    EXPECT_FALSE(Doc()->CanUndo());
    // A free cell: Space places a cross, again turns it, Shift+Space takes it back.
    go(6, 4);
    View()->EvKeyDown(VK_SPACE, 0);
    EXPECT_EQ(Doc()->CellRecord(6, 4), "10 0 0");
    EXPECT_EQ(Doc()->Session()->PiecesLeft(10), 1);
    EXPECT_EQ(Doc()->UndoName(), "Place Cross");
    View()->EvKeyDown(VK_RETURN, 0);
    EXPECT_EQ(Doc()->CellRecord(6, 4), "10 1 0");
    View()->EvKeyDown(VK_SPACE, MK_SHIFT);
    EXPECT_EQ(Doc()->CellRecord(6, 4), "2 0 0");
    EXPECT_EQ(Doc()->Session()->PiecesLeft(10), 2);
    EXPECT_EQ(Doc()->CellRecord(3, 1), start);
}

// A solution's code pasted in the game finds its challenge, places its pieces as one step,
// says the verdict and rolls it; codes of an arena and of a challenge open what they hold;
// a damaged code is refused with the reason and changes nothing.
TEST_F(ChallengePlayTest, CodesAreCopiedPastedAndVerifiedInTheGame)
{
    Start();
    app->SetChallengeFolder(QUORVIN_SOURCE_DIR "/challenges");
    std::string bytes;
    std::string why;
    Challenge challenge;
    ASSERT_TRUE(FileService::ReadRegularFile(QUORVIN_SOURCE_DIR "/challenges/c1-03-boost.qvc",
                                             Challenge::kMaxFileSize, bytes, why));
    ASSERT_TRUE(Challenge::Read(bytes, challenge, why)) << why;
    std::string code;
    ASSERT_TRUE(ShareCode::OfSolution(challenge, challenge.solution, code, why)) << why;
    ChallengeResult proof;
    ASSERT_TRUE(PlaySession::Prove(challenge, challenge.solution, proof, why)) << why;
    ASSERT_EQ(proof.stars, 3);

    // From the sandbox: Paste Code plays the challenge with the pieces placed.
    windows.SetClipboardText(code);
    app->RouteCommand(CM_PASTE_CODE);
    ASSERT_NE(Doc()->Session(), nullptr);
    EXPECT_EQ(Doc()->Session()->GetChallenge().title, challenge.title);
    EXPECT_EQ(app->MessageBar()->GetText(), "Verified: three stars, score " +
                                                std::to_string(proof.score) + ", " +
                                                std::to_string(proof.ticks) + " ticks.");
    EXPECT_TRUE(Doc()->Play().IsRunning()) << "the verified solution rolls";
    for (int i = 0; i < 5000 && Doc()->Play().IsRunning(); ++i)
        View()->EvTimer(TGameView::kTimerId);
    EXPECT_EQ(Doc()->LastFinish().stars, 3);
    EXPECT_EQ(Doc()->LastFinish().score, proof.score);
    // Copy Solution Code after the finish gives the same code back.
    ASSERT_TRUE(app->IsCommandEnabled(CM_COPY_SOLUTION_CODE));
    app->RouteCommand(CM_COPY_SOLUTION_CODE);
    EXPECT_EQ(windows.ClipboardText(), code);
    View()->EvCommand(CM_RESET);
    EXPECT_EQ(Doc()->UndoName(), "Place Solution");
    ASSERT_TRUE(Doc()->Undo());
    EXPECT_FALSE(Doc()->CanUndo());

    // The challenge's code and an arena's code open what they hold.
    app->RouteCommand(CM_COPY_CHALLENGE_CODE);
    const std::string challengeCode = windows.ClipboardText();
    ASSERT_TRUE(ShareCode::LooksLikeCode(challengeCode));
    app->OpenArenaFile(QUORVIN_SOURCE_DIR "/examples/05-cross.qva");
    const std::string arena = Doc()->Play().Text();
    app->RouteCommand(CM_COPY_ARENA_CODE);
    const std::string arenaCode = windows.ClipboardText();
    app->GetDocManager()->CmFileNew();
    View()->EvCommand(CM_PASTE); // Ctrl+V with a code on the clipboard
    EXPECT_EQ(Doc()->Play().Text(), arena);
    windows.SetClipboardText(challengeCode);
    app->RouteCommand(CM_PASTE_CODE);
    ASSERT_NE(Doc()->Session(), nullptr);
    EXPECT_EQ(Doc()->Session()->GetChallenge().arena, challenge.arena);

    // A damaged code: the reason, and the challenge as it was.
    std::string damaged = code;
    damaged[damaged.size() / 2] = damaged[damaged.size() / 2] == 'A' ? 'B' : 'A';
    windows.SetClipboardText(damaged);
    boxes.boxes.clear();
    app->RouteCommand(CM_PASTE_CODE);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text.rfind("The code cannot be used:\n", 0), 0u)
        << boxes.boxes[0].text;
    EXPECT_FALSE(Doc()->CanUndo());
}

// A recorded run's picture dropped on the game opens the code it carries, rolls it and says
// whether it earns what the picture states; a picture that states other figures than its
// code earns, or carries no run, is named as such.
TEST_F(ChallengePlayTest, ARunsPictureDroppedOnTheGameIsVerifiedByItsCode)
{
    Start();
    app->SetChallengeFolder(QUORVIN_SOURCE_DIR "/challenges");
    AnimationTextReader reader;
    SetPictureTextReader(&reader);
    auto record = [&](const std::string& what, const std::string& to)
    {
        const std::string command =
            std::string("'") + QUORVIN_RUNNER + "' --record '" + to + "' " + what + " >/dev/null";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    const std::string solved = home.Path() + "/boost.gif";
    ASSERT_EQ(record("--challenge '" QUORVIN_SOURCE_DIR "/challenges/c1-03-boost.qvc'", solved), 0);
    const std::string sandbox = home.Path() + "/cross.webp";
    ASSERT_LE(record("'" QUORVIN_SOURCE_DIR "/examples/05-cross.qva'", sandbox), 1);

    // A solution's picture: its challenge is played with the pieces placed and rolled.
    app->OpenArenaFile(solved);
    ASSERT_NE(Doc()->Session(), nullptr);
    EXPECT_EQ(Doc()->Session()->GetChallenge().title, "Boost");
    EXPECT_EQ(Doc()->UndoName(), "Place Solution");
    EXPECT_EQ(app->MessageBar()->GetText().rfind("Verified: three stars, score ", 0), 0u)
        << app->MessageBar()->GetText();
    EXPECT_TRUE(Doc()->Play().IsRunning());

    // A sandbox run's picture: the arena opens and its run is rolled again.
    app->OpenArenaFile(sandbox);
    EXPECT_EQ(Doc()->Session(), nullptr);
    EXPECT_EQ(
        app->MessageBar()->GetText().rfind("Verified: the picture's arena rolls to score ", 0), 0u)
        << app->MessageBar()->GetText();

    // Pictures that state what their code does not earn, as a tampered one would.
    struct Stating : PictureTextReader
    {
        std::string text;
        bool Read(std::string_view, std::string& out, std::string&) override
        {
            out = text;
            return true;
        }
    } stating;
    SetPictureTextReader(&stating);
    const std::string gif = ReadFile(solved);
    std::string why;
    AnimationTextReader real;
    std::string carried;
    ASSERT_TRUE(real.Read(gif, carried, why)) << why;
    RunProof proof;
    ASSERT_TRUE(RunProof::Read(carried, proof, why)) << why;
    proof.score += 1000;
    stating.text = proof.Text();
    app->OpenArenaFile(solved);
    EXPECT_EQ(app->MessageBar()->GetText().rfind("Not verified: the picture states score ", 0), 0u)
        << app->MessageBar()->GetText();
    ASSERT_TRUE(real.Read(ReadFile(sandbox), carried, why)) << why;
    ASSERT_TRUE(RunProof::Read(carried, proof, why)) << why;
    proof.ticks += 1;
    stating.text = proof.Text();
    app->OpenArenaFile(sandbox);
    EXPECT_NE(app->MessageBar()->GetText().find("but its arena rolls to"), std::string::npos)
        << app->MessageBar()->GetText();

    // A picture that is no run's (or is damaged) is refused with the reason.
    SetPictureTextReader(&real);
    const std::string plain = home.Path() + "/plain.gif";
    std::ofstream(plain, std::ios::binary) << gif.substr(0, gif.size() / 3);
    boxes.boxes.clear();
    app->OpenArenaFile(plain);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text.rfind("The picture's run cannot be checked:\n", 0), 0u)
        << boxes.boxes[0].text;
    SetPictureTextReader(nullptr);
}

// A shipped challenge reworked after its stars were earned keeps them: the record kept under
// its earlier identity counts in the browser, and moves to its own when it is played.
TEST_F(ChallengePlayTest, AReworkedChallengeKeepsTheStarsEarnedBeforeItsRework)
{
    const std::string earlier = ReworkedChallenges::EarlierIdentity("c1-03-boost");
    ASSERT_EQ(earlier.size(), 32u);
    EXPECT_EQ(ReworkedChallenges::EarlierIdentity("c2-01-high-dive"), "") << "never reworked";
    std::string why;
    ChallengeProgress before;
    before.Load(home.Path() + "/p.txt", why);
    ASSERT_TRUE(before.RecordChallenge(earlier, 3, 175));
    const std::string folder = QUORVIN_SOURCE_DIR "/challenges";
    auto boost = [&](const ChallengeProgress& p)
    {
        for (const auto& e : ChallengeBrowser::Scan(folder, p))
            if (e.id == "c1-03-boost")
                return e;
        return ChallengeBrowser::Entry();
    };
    EXPECT_EQ(boost(before).stars, 3);
    EXPECT_EQ(boost(before).best, 175);

    // Played in the game: the record is its own now, under the challenge's identity.
    Start();
    ASSERT_TRUE(app->Progress()->RecordChallenge(earlier, 3, 175));
    app->SetChallengeFolder(folder);
    ASSERT_TRUE(app->PlayChallenge(folder + "/c1-03-boost.qvc"));
    const std::string key = Doc()->Session()->Id();
    ASSERT_NE(key, earlier);
    EXPECT_EQ(app->Progress()->ForChallenge(key).stars, 3);
    EXPECT_EQ(app->Progress()->ForChallenge(key).best, 175);
}
