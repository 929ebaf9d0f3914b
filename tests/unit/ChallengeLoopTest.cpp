// Challenges as a loop: the first start on the browser, the browser's details and the
// player's own challenges, Next and Back to Challenges from the finish panel without a
// question, File > Open of a challenge, the overlay of targets and pieces, Make Challenge's
// board, names and solver report, the solver's answer read, the block letters, and the
// statistics window kept open over a restart.

#include "ShellFixture.h"
#include "arena/Arena.h"
#include "arena/ArenaManager.h"
#include "challenge/Challenge.h"
#include "challenge/ChallengeCheck.h"
#include "challenge/ChallengeProgress.h"
#include "platform/FileService.h"
#include "platform/TBitmap.h"
#include "platform/TDC.h"
#include "platform/TDocManager.h"
#include "platform/TListBox.h"
#include "play/ChallengeSession.h"
#include "play/PlaySession.h"
#include "play/SolveSummary.h"
#include "play/SolverFigures.h"
#include "shell/ChallengeBrowser.h"
#include "shell/ChallengeOverlay.h"
#include "shell/CommandIds.h"
#include "shell/FigureText.h"
#include "shell/FinishPanel.h"
#include "shell/MakeChallengeDialog.h"
#include "shell/PixelFont.h"
#include "shell/RunExport.h"
#include "shell/RunWatch.h"
#include "shell/SolveProgressDialog.h"
#include "shell/StatsDialog.h"
#include "shell/TGameDocument.h"
#include "shell/TGameView.h"
#include "tiles/Tile.h"

#include <chrono>
#include <filesystem>
#include <thread>

namespace
{
// The numbers agree with each other, and the tests lean on that: the stars 1000 + 100 + 40 + 13
// and the histogram's 1000 + 100 + 53 both make 1153 placements.
const char* const kTypical =
    R"({"placements": 1153, "stars": [1000, 100, 40, 13], "best": {"score": 1330, "stars": 3,)"
    R"( "pieces": 2}, "fewest_pieces_three_stars": 1, "three_star_placements": 13, "histogram":)"
    R"( [[0, 0, 1000], [100, 199, 100], [200, 1330, 53]], "runs": 2000, "seconds": 0.250,)"
    R"( "threads": 8, "partial": false})";

/// The cross example's solution, its score, and a challenge of it: the two crosses and the
/// straight at (4, 4) are the pieces, the targets its own score.
struct Crossing
{
    // Read when the object is made, before the constructor's body runs, so the body can load it
    // straight away.
    std::string solution = ReadFile(QUORVIN_SOURCE_DIR "/examples/05-cross.qva");
    long long score = 0;
    Challenge challenge;

    // Plays the solution first, because the targets are taken from the score it reaches: all of it
    // for three stars and half of it for two. Build then takes the three cells out of the arena as
    // pieces. The checks are EXPECT since GoogleTest's ASSERT macros return from the function,
    // which a constructor does not allow; a failure is noted and the building goes on.
    explicit Crossing(const std::string& title = "Crossing", int chapter = 1)
    {
        PlaySession play;
        std::string why;
        EXPECT_TRUE(play.Load(solution, why)) << why;
        score = play.Roll(ChallengeCheck::kDefaultTickLimit).score;
        Challenge fields;
        fields.title = title;
        fields.chapter = chapter;
        fields.twoStarScore = long(score / 2);
        fields.threeStarScore = long(score);
        EXPECT_TRUE(
            MakeChallengeDialog::Build(solution, {{6, 4}, {9, 4}, {4, 4}}, fields, challenge, why))
            << why;
    }
};

// Runs the whole application against folders inside the test's own home. A test writes its
// challenges to `folder`, starts the application on it and plays through view commands and mouse
// clicks, as a player would.
class ChallengeLoopTest : public ShellTest
{
protected:
    // The data folder is redirected before any test starts the application, so the player's
    // challenges and progress land in the test's home. Drawing needs the art, so the test stops
    // here when it is absent.
    void SetUp() override
    {
        setenv("XDG_DATA_HOME", (home.Path() + "/data").c_str(), 1);
        ASSERT_TRUE(ArtPresent());
        folder = home.Path() + "/shipped";
        std::filesystem::create_directories(folder);
    }
    // Returns the path it was given, so that a file can be written and its path kept in one
    // statement.
    std::string Write(const std::string& path, const std::string& bytes)
    {
        std::string why;
        EXPECT_TRUE(FileService::WriteAtomically(path, bytes, why)) << why;
        return path;
    }
    // The folder can be set only once Start has made the application.
    void StartWithFolder()
    {
        Start();
        app->SetChallengeFolder(folder);
    }
    // The arena is laid out to the view's present client size first. Otherwise the tile's
    // rectangle could belong to an older size, and the click would land in another cell.
    TPoint CellCentre(int x, int y)
    {
        Doc()->TheArenaManager()->SetArenaPixelSize(View()->GetClientRect().Size());
        const TRect r = Doc()->TheArenaManager()->GetArena()->GetTile(x, y)->PixelRect();
        return TPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    }
    // Sends just the press of the button, which is enough to place or turn a tile.
    void LeftClick(int x, int y)
    {
        TPoint p = CellCentre(x, y);
        View()->EvLButtonDown(0, p);
    }
    /// Places the crossing's pieces as its solution has them: the straight goes down facing
    /// the brush, upright, and takes one click more.
    void Solve()
    {
        // The brush has to be chosen before the clicks it applies to. The second click on (4, 4)
        // finds the straight already there and turns it from upright to across, as the solution
        // has it.
        View()->EvCommand(CM_TILE_CROSS);
        LeftClick(6, 4);
        LeftClick(9, 4);
        View()->EvCommand(CM_TILE_STRAIGHT);
        LeftClick(4, 4);
        LeftClick(4, 4);
    }
    // Resets before the run, so that it starts from the beginning even after an earlier one. The
    // timer is driven by hand, and the limit of 3000 steps keeps a ball that never stops from
    // hanging the test.
    void Roll()
    {
        View()->EvCommand(CM_RESET);
        View()->EvCommand(CM_FAST_FORWARD);
        for (int i = 0; i < 3000 && Doc()->TheArenaManager()->IsRunning(); ++i)
            View()->EvTimer(TGameView::kTimerId);
    }
    std::string folder;
};
} // namespace

// ---- The solver's answer ---------------------------------------------------------------------

TEST(SolveSummaryTest, ReadsTheSolversAnswerAndWritesItBack)
{
    SolveSummary s;
    std::string why;
    ASSERT_TRUE(SolveSummary::Read(kTypical, s, why)) << why;
    EXPECT_EQ(s.placements, 1153u);
    EXPECT_EQ(s.stars[3], 13u);
    EXPECT_TRUE(s.hasBest);
    EXPECT_EQ(s.bestScore, 1330);
    EXPECT_EQ(s.bestPieces, 2);
    EXPECT_EQ(s.fewestPiecesThreeStars, 1);
    ASSERT_EQ(s.histogram.size(), 3u);
    EXPECT_EQ(s.histogram[1].from, 100);
    EXPECT_EQ(s.histogram[2].count, 53u);
    EXPECT_EQ(s.threads, 8);
    EXPECT_FALSE(s.partial);
    SolveSummary again;
    // Compares the two written forms, which covers fields that are not checked one by one above.
    ASSERT_TRUE(SolveSummary::Read(s.Format(), again, why)) << why;
    EXPECT_EQ(again.Format(), s.Format());
    // No placement finishing: best and fewest are null; keys it does not know are skipped.
    ASSERT_TRUE(SolveSummary::Read(
        R"( {"placements": 2, "stars": [2, 0, 0, 0], "best": null, "fewest_pieces_three_stars": null,)"
        R"( "histogram": [], "later": {"a": [1, -2.5e3, "x\u0041\n"]}} )",
        s, why))
        << why;
    // `s` still held the first answer, with a best score. A successful read has to clear what the
    // new answer says is null, and the missing fewest pieces become -1.
    EXPECT_FALSE(s.hasBest);
    EXPECT_EQ(s.fewestPiecesThreeStars, -1);
    // What is left out is written as the answer implies, and reads back the same.
    EXPECT_EQ(s.threeStarPlacements, s.stars[3]);
    ASSERT_TRUE(SolveSummary::Read(s.Format(), again, why)) << why;
    EXPECT_EQ(again.Format(), s.Format());
}

TEST(SolveSummaryTest, DamagedAnswersAreRefusedWithTheReasonAndChangeNothing)
{
    const std::string good = kTypical;
    // Makes one change to the good answer, at the first place where `from` occurs, so that each
    // refusal has a single cause.
    auto with = [&](const std::string& from, const std::string& to)
    {
        std::string s = good;
        const std::size_t at = s.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return s.replace(at, from.size(), to);
    };
    // Each damaged answer with a part of its reason. Some break the syntax; others are well formed
    // but disagree with themselves. Stars ending in 14 add up to 1154, not 1153, and a last bin of
    // 54 makes the histogram hold 1154. 18446744073709551615 is the largest unsigned 64-bit
    // number, so adding the other counts to it overflows.
    const std::pair<std::string, const char*> cases[] = {
        {"", "an early end"},
        {good.substr(0, good.size() - 1), "',' or '}' expected"},
        {good + "x", "text after the object"},
        {"[1, 2]", "not an object"},
        {with("\"placements\": 1153", "\"placements\": -1"), "placements"},
        {with("\"placements\": 1153", "\"placements\": 1153.5"), "placements"},
        {with("\"placements\": 1153", "\"placements\": 99999999999999999999999"), "placements"},
        {with("\"placements\": 1153", "\"placements\": 01153"), "malformed number"},
        {with("[1000, 100, 40, 13]", "[1000, 100, 40]"), "stars"},
        {with("[1000, 100, 40, 13]", "[1000, 100, 40, 14]"), "add up"},
        {with("[1000, 100, 40, 13]", "[18446744073709551615, 100, 40, 13]"), "add up"},
        {with("\"stars\": 3,", "\"stars\": 4,"), "best.stars"},
        {with("\"three_star_placements\": 13", "\"three_star_placements\": 12"), "three-star"},
        {with("[100, 199, 100]", "[199, 100, 100]"), "from <= to"},
        {with("[100, 199, 100]", "[0, 199, 100]"), "out of order"},
        {with("[200, 1330, 53]", "[200, 1330, 54]"), "more placements"},
        {with("[100, 199, 100]", "[100, 199]"), "[from, to, count]"},
        {with("\"partial\": false", "\"partial\": 0"), "partial"},
        {with("\"seconds\": 0.250", "\"seconds\": -1"), "seconds"},
        {with("\"seconds\": 0.250", "\"seconds\": 7e40"), "seconds"},
        {with("\"runs\": 2000", "\"runs\": 2000, \"runs\": 3"), "twice"},
        {with("\"histogram\"", "\"histo\\gram\""), "unknown escape"},
        {std::string(40, '[') + std::string(40, ']'), "nested too deep"},
        {std::string(SolveSummary::kMaxTextSize + 1, ' '), "longer than"},
    };
    for (const auto& [text, reason] : cases)
    {
        SolveSummary s;
        // A mark that differs from a fresh summary's value and from the answer's 1153, so any
        // write during a refused read is seen.
        s.placements = 7;
        std::string why;
        EXPECT_FALSE(SolveSummary::Read(text, s, why)) << text.substr(0, 200);
        EXPECT_NE(why.find(reason), std::string::npos) << why << " | " << text.substr(0, 200);
        EXPECT_EQ(s.placements, 7u) << "a refused answer wrote into the summary";
    }
}

TEST(SolveSummaryTest, TheShareBelowAScoreNeverCountsItsOwnBin)
{
    SolveSummary s;
    std::string why;
    ASSERT_TRUE(SolveSummary::Read(kTypical, s, why)) << why;
    // 1000 score 0, 100 score 100 to 199, 53 score 200 to 1330.
    const std::pair<long long, int> cases[] = {{-5, 0},   {0, 0},     {1, 86},    {150, 86},
                                               {200, 95}, {1330, 95}, {1331, 100}};
    // The percentage is rounded down: 1000 of 1153 is 86.7, given as 86, and 1100 of 1153 is 95.4,
    // given as 95. A score of 150 lies inside the bin 100 to 199, whose 100 placements are left
    // out because they may be above it. 100 is reached past the last bin, at 1331.
    for (auto [score, percent] : cases)
        EXPECT_EQ(s.PercentBelow(score), percent) << score;
    EXPECT_EQ(SolveSummary{}.PercentBelow(10), 0) << "no placements";
}

// ---- Block letters ---------------------------------------------------------------------------

TEST(PixelFontTest, LettersCoverTheirWidthAndNothingOutsideThePicture)
{
    // A letter is 5 dots wide with one dot between two letters and none after the last. "AB" at
    // scale 2 is therefore 2 * (5 + 1 + 5) = 22.
    EXPECT_EQ(PixelFont::Width("", 2), 0);
    EXPECT_EQ(PixelFont::Width("A", 1), 5);
    EXPECT_EQ(PixelFont::Width("AB", 2), 22);
    EXPECT_EQ(PixelFont::Width("\u2605\u2606", 1), 11) << "a star is one character";
    EXPECT_TRUE(PixelFont::Knows(U'\u2605'));
    EXPECT_FALSE(PixelFont::Knows(U'\u4e2d'));
    // The letters of the German and French texts draw, small ones as their capitals.
    for (char32_t c : std::u32string(U"ÄÖÜßÉÈÊÀÂÇÎÔÛÙËÏŒ«»’„“…"))
        EXPECT_TRUE(PixelFont::Knows(c)) << std::uint32_t(c);
    // Small letters are drawn as capitals; an unknown character and broken UTF-8 are blank.
    auto drawn = [](const std::string& text, int x = 1, int y = 1)
    {
        // Draws on a small bitmap and turns it into a string with '#' for each lit dot. Two texts
        // that look the same then compare equal, and a failure prints the picture.
        TBitmap b(30, 12);
        PixelFont::Draw(b, x, y, text, 1, 0xFFFFFFu);
        std::string dots;
        for (int py = 0; py < b.Height(); ++py)
            for (int px = 0; px < b.Width(); ++px)
                dots += b.Pixel(px, py) ? '#' : '.';
        return dots;
    };
    EXPECT_EQ(drawn("tick"), drawn("TICK"));
    EXPECT_EQ(drawn("\u4e2d"), drawn(" "));
    EXPECT_EQ(drawn("äöüéçœ"), drawn("ÄÖÜÉÇŒ"));
    EXPECT_NE(drawn("É"), drawn("E"));
    // These are the first two bytes of a three-byte character.
    EXPECT_EQ(drawn("\xE2\x98"), drawn(" ")) << "a cut sequence";
    EXPECT_NE(drawn("A"), drawn(" "));
    // Clipped at every edge, never written outside.
    for (auto [x, y] : {std::pair{-3, -4}, {27, 8}, {-100, 0}, {0, 100}})
        EXPECT_NO_FATAL_FAILURE(drawn("WWW", x, y));
    // Five dots starting at -100 lie wholly to the left, so the picture stays as blank as that of
    // a space.
    EXPECT_EQ(drawn("A", -100, 0), drawn(" "));
}

// ---- Make Challenge --------------------------------------------------------------------------

TEST(MakeChallengeTest, NamesTurnsAndTheSolversReport)
{
    // Letters become small, a run of other characters becomes one hyphen, and none is left at
    // either end. Slashes and dots go the same way, so a title cannot lead into another folder.
    // Letters outside ASCII are dropped too, which leaves "t" of the third-last accented title. If
    // nothing is left the name is "challenge".
    const std::pair<const char*, const char*> names[] = {
        {"Over the Wall!", "over-the-wall.qvc"},
        {"  --Two  ways--  ", "two-ways.qvc"},
        {"C1/04: ../tee", "c1-04-tee.qvc"},
        {"\u00c9t\u00e9", "t.qvc"},
        {"!!!", "challenge.qvc"},
        {"", "challenge.qvc"},
    };
    for (auto [title, file] : names)
        EXPECT_EQ(MakeChallengeDialog::FileNameFor(title), file) << title;
    // The name is cut to 80 characters, and ".qvc" adds four.
    EXPECT_EQ(MakeChallengeDialog::FileNameFor(std::string(300, 'a')).size(), 84u);

    // Only the second word, the orientation, becomes 0. Leading spaces go, the later words stay as
    // they are, and a record of a single word has no orientation to change.
    const std::pair<const char*, const char*> turns[] = {{"5 1 0 200", "5 0 0 200"},
                                                         {" 10 3 0", "10 0 0"},
                                                         {"12 2 1 0 7", "12 0 1 0 7"},
                                                         {"7", "7"}};
    for (auto [record, turned] : turns)
        EXPECT_EQ(MakeChallengeDialog::TurnedToFirst(record), turned);

    SolveSummary s;
    std::string why;
    ASSERT_TRUE(SolveSummary::Read(kTypical, s, why)) << why;
    // Best 1330 with 2 pieces; three stars with 1 piece; 13 of 1153 earn three (1 in 88).
    std::string report = MakeChallengeDialog::SolveReport(s, 1330, 2);
    EXPECT_NE(report.find("Best possible score: 1,330"), std::string::npos) << report;
    EXPECT_NE(report.find("three stars suggested at 1,330"), std::string::npos) << report;
    EXPECT_NE(report.find("1,153 placements: 13 earn three stars, 40 two, 100 one, 1,000 none"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find("can be earned with 1 piece; your solution uses 2"), std::string::npos);
    EXPECT_EQ(report.find("easy"), std::string::npos) << report;
    // A solution that scores less than the best: the suggestion stays within its reach.
    EXPECT_EQ(MakeChallengeDialog::SuggestedThreeStars(s, 1000), 1000);
    EXPECT_NE(MakeChallengeDialog::SolveReport(s, 1000, 1).find("another placement beats it"),
              std::string::npos);
    // One piece is also the fewest that earn three stars, so there is nothing to warn about.
    EXPECT_EQ(MakeChallengeDialog::SolveReport(s, 1330, 1).find("Warning"), std::string::npos);
    // Easy: more than 1 placement in 20 earns three stars (58 of 1153), not at exactly 1 in 20.
    s.stars[0] -= 45;
    // Moves 45 placements from no star to three, which makes 58 and keeps the total at 1153. A
    // twentieth of 1153 is 57.65, so 58 is just above the limit.
    s.stars[3] += 45;
    EXPECT_NE(MakeChallengeDialog::SolveReport(s, 1330, 1).find("three stars are easy: 58 of"),
              std::string::npos);
    // 2 of 40 is exactly one in twenty, which is not yet easy. No best is set in this summary, so
    // the report says that no placement finishes.
    SolveSummary twenty;
    twenty.placements = 40;
    twenty.stars[0] = 38;
    twenty.stars[3] = 2;
    EXPECT_EQ(MakeChallengeDialog::SolveReport(twenty, 0, 1).find("easy"), std::string::npos);
    EXPECT_NE(MakeChallengeDialog::SolveReport(twenty, 0, 1).find("No placement"),
              std::string::npos);
    twenty.partial = true;
    EXPECT_NE(MakeChallengeDialog::SolveReport(twenty, 0, 1).find("part of the placements"),
              std::string::npos);
}

TEST(MakeChallengeTest, ThePiecesAreStoredTurnedToTheirFirstOrientation)
{
    // The straight lies across in the solution, so its record can begin "5 0" only if Build turned
    // it. The check takes three characters from the first space, which is the orientation between
    // its two spaces.
    const Crossing c;
    ASSERT_EQ(c.challenge.pieces.size(), 2u);
    for (const ChallengePiece& p : c.challenge.pieces)
        EXPECT_EQ(p.record.substr(p.record.find(' '), 3), " 0 ") << p.record;
}

TEST_F(ChallengeLoopTest, MakeChallengeSolvesInTheSolverAndSavesAmongMyChallenges)
{
    const std::string arena = Write(ArenaPath("cross.qva"), Crossing().solution);
    Start();
    app->OpenArenaFile(arena);
    std::string report, three, saved;
    std::vector<FileDialogRequest> asked;
    // This handler stands in for the player in every dialog that opens. CmSolve opens the solver's
    // dialog from inside the challenge dialog, so the handler is entered a second time while the
    // first call still runs, and the solver's dialog has to be told apart first.
    windows.onModal = [&](TDialog& d)
    {
        if (auto* solve = dynamic_cast<SolveProgressDialog*>(&d))
        {
            // The solver runs in its own program: poll it as the dialog's timer does.
            for (int i = 0;
                 i < 3000 && solve->GetOutcome() == SolveProgressDialog::Outcome::Running; ++i)
            {
                // The outcome changes only as the timer's handler looks at the solver. The short
                // sleep gives the other program time, and the 3000 rounds bound the wait.
                solve->EvTimer(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            return;
        }
        auto& make = dynamic_cast<MakeChallengeDialog&>(d);
        // One piece, so that the solver counts its placements in a moment.
        ASSERT_TRUE(make.Toggle(4, 4));
        EXPECT_FALSE(make.Toggle(0, 0)) << "a wall is no piece";
        // The title is set before saving, because the suggested file name is made from it.
        d.SetDlgItemText(IDC_MAKE_TITLE, "Made: Twice Across!");
        make.CmSolve();
        // Stops when no answer came, since the fields read next would be empty. The number of
        // message boxes hints at the reason.
        ASSERT_TRUE(make.LastSolve().has_value()) << boxes.boxes.size();
        report = d.GetDlgItemText(IDC_MAKE_SOLVE_RESULT);
        three = d.GetDlgItemText(IDC_MAKE_THREE_STARS);
        // The answer to the Save As dialog has to be queued before OK is clicked, as the dialog
        // asks within that click.
        windows.QueueFile(ChallengeBrowser::MyFolder() + "/made-twice-across.qvc");
        d.HandleClicked(IDOK);
        saved = make.SavedPath();
    };
    View()->EvCommand(CM_MAKE_CHALLENGE);
    // The handler holds references to this test's local variables, so it is taken away once the
    // dialogs are done.
    windows.onModal = nullptr;
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.boxes.front().text;
    EXPECT_NE(report.find("Best possible score"), std::string::npos) << report;
    EXPECT_NE(report.find("placements:"), std::string::npos) << report;
    // The suggested target is the solution's own score.
    EXPECT_EQ(three, std::to_string(Crossing().score)) << report;
    // Save As started in the player's challenges with the title's name.
    ASSERT_FALSE(windows.fileDialogs.empty());
    EXPECT_EQ(windows.fileDialogs.back().directory, ChallengeBrowser::MyFolder());
    EXPECT_EQ(saved, ChallengeBrowser::MyFolder() + "/made-twice-across.qvc");
    // The browser lists it under "My challenges", open.
    const auto entries =
        ChallengeBrowser::Scan(folder, ChallengeBrowser::MyFolder(), "", *app->Progress());
    // The shipped folder is empty in this test, so the saved challenge is the single entry.
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_TRUE(entries[0].mine && entries[0].open);
    EXPECT_EQ(entries[0].title, "Made: Twice Across!");
}

TEST_F(ChallengeLoopTest, ASolverThatFailsOrIsCancelledIsToldAndLeavesNothingBehind)
{
    const Crossing c;
    Start();
    // The challenge's copies go to a folder of the test's own, which must stay empty.
    const std::string temporary = home.Path() + "/tmp";
    std::filesystem::create_directories(temporary);
    const char* before = std::getenv("TMPDIR");
    // Copied into a string because the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    const std::string previous = before ? before : "";
    setenv("TMPDIR", temporary.c_str(), 1);
    // A path with no program behind it makes the start fail. It is set before the dialog is made.
    SolveProgressDialog::SetSolverPath(home.Path() + "/no-such-solver");
    SolveProgressDialog failed(&Frame(), c.challenge.Format());
    windows.onModal = [&](TDialog& d)
    {
        // The timer's first tick tells a failure to start, as in the window.
        auto& solve = static_cast<SolveProgressDialog&>(d);
        int ticks = 0;
        // At least one tick is needed, as the first one reports a failed start. After that the
        // loop ends as soon as the outcome is no longer Running, or after 2000 ticks.
        do
        {
            solve.EvTimer(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        } while (++ticks < 2000 && solve.GetOutcome() == SolveProgressDialog::Outcome::Running);
    };
    failed.Execute();
    EXPECT_EQ(failed.GetOutcome(), SolveProgressDialog::Outcome::Failed);
    EXPECT_FALSE(failed.Error().empty());
    SolveProgressDialog::SetSolverPath("");
    SolveProgressDialog cancelled(&Frame(), c.challenge.Format());
    // Cancels as soon as the dialog is shown, so the solver is stopped early in its work.
    windows.onModal = [&](TDialog& d) { d.CmCancel(); };
    cancelled.Execute();
    EXPECT_EQ(cancelled.GetOutcome(), SolveProgressDialog::Outcome::Cancelled);
    windows.onModal = nullptr;
    // Checked after both dialogs, so it covers the failed start and the cancelled run together.
    EXPECT_TRUE(std::filesystem::is_empty(temporary)) << "a copy was left behind";
    // Puts the variable back for the tests that follow. One that was not set before is removed,
    // not left empty.
    if (before)
        setenv("TMPDIR", previous.c_str(), 1);
    else
        unsetenv("TMPDIR");
    unsigned long long done = 0, total = 0;
    EXPECT_TRUE(SolveProgressDialog::ReadProgress(
        "solving: 12 of 400 placements (3.0 %), 9 runs, 0.1 s, about 3 s left  ", done, total));
    EXPECT_EQ(done, 12u);
    EXPECT_EQ(total, 400u);
    // More placements done than there are in total cannot be progress, and a line that does not
    // begin with "solving:" is some other output.
    EXPECT_FALSE(SolveProgressDialog::ReadProgress("solving: 401 of 400 placements", done, total));
    EXPECT_FALSE(SolveProgressDialog::ReadProgress("SOLVE x.qvc placements: 3", done, total));
}

// ---- The loop --------------------------------------------------------------------------------

TEST_F(ChallengeLoopTest, TheFirstStartOpensOnTheFirstChapterAndTheNextStartsDoNot)
{
    Write(folder + "/a.qvc", Crossing("First").challenge.Format());
    Write(folder + "/b.qvc", Crossing("Second").challenge.Format());
    int browsers = 0;
    std::string intro;
    std::string chosen;
    windows.onModal = [&](TDialog& d)
    {
        auto* browser = dynamic_cast<ChallengeBrowser*>(&d);
        ASSERT_NE(browser, nullptr);
        ++browsers;
        intro = d.GetDlgItemText(IDC_CHALLENGE_INTRO);
        // The list also has heading lines, so the selected line is translated into an entry. A
        // negative result means that the line belongs to no challenge.
        const int entry = browser->EntryOfLine(browser->List()->GetSelIndex());
        chosen = entry >= 0 ? browser->Entries()[std::size_t(entry)].title : "";
        // Leaves the browser by its Sandbox button, so no challenge is started.
        d.HandleClicked(IDC_CHALLENGE_SANDBOX);
    };
    // The application is made by hand and not by Start, because the challenge folder has to be set
    // before InitInstance, which opens the browser on a first start.
    firstStart = true;
    app = std::make_unique<QuorvinApp>();
    app->SetChallengeFolder(folder);
    app->InitInstance();
    EXPECT_EQ(browsers, 1);
    EXPECT_EQ(intro, ChallengeBrowser::FirstRunText());
    EXPECT_EQ(chosen, "First");
    EXPECT_EQ(Doc()->Session(), nullptr) << "Sandbox leaves the player in a new arena";
    // A second application in the same home sees what the first one stored there.
    app.reset();
    app = std::make_unique<QuorvinApp>();
    app->SetChallengeFolder(folder);
    app->InitInstance();
    EXPECT_EQ(browsers, 1) << "the welcome came twice";
    windows.onModal = nullptr;
}

TEST_F(ChallengeLoopTest, NextAndBackToChallengesFollowTheFinishWithoutAQuestion)
{
    const std::string first = Write(folder + "/a.qvc", Crossing("First").challenge.Format());
    Write(folder + "/b.qvc", Crossing("Second").challenge.Format());
    // The solver's answer beside the first: the finish panel ranks the score among it.
    const long long score = Crossing().score;
    SolverFigures s;
    // Nine of the ten placements score 0 and one reaches the solution's score. A run with that
    // score beats nine of ten, which is the 90 % expected below.
    s.placements = 10;
    s.stars[0] = 9;
    s.stars[3] = 1;
    s.bestScore = score;
    s.bestStars = 3;
    s.bestPieces = 1;
    s.fewestPiecesThreeStars = 1;
    s.fewestTicks = 100;
    s.fewestTicksThreeStars = 100;
    s.scores = {{0, 9}, {score, 1}};
    // The figures' path is derived from the challenge's, which is how the finish panel finds them.
    Write(SolverFigures::PathBeside(first), s.Text());
    SolverFigures back;
    std::string why;
    ASSERT_TRUE(SolverFigures::Read(s.Text(), back, why)) << why;
    StartWithFolder();
    ASSERT_TRUE(app->PlayChallenge(first));
    Solve();
    Roll();
    // The same panel is reused for each finish in this test, so the reference holds through Next
    // and the later runs.
    FinishPanel& panel = *app->Finish();
    ASSERT_TRUE(panel.IsWindowVisible());
    EXPECT_EQ(panel.Report().stars, 3);
    EXPECT_EQ(panel.GetDlgItemText(IDC_FINISH_IMPROVED), "Improved from no star to three stars!");
    EXPECT_EQ(panel.GetDlgItemText(IDC_FINISH_RANK),
              "Better than 90 % of all 10 placements of the pieces.");
    ASSERT_NE(panel.Control(IDC_FINISH_STAR_PICTURE)->picture, nullptr);
    ASSERT_NE(panel.Control(IDC_FINISH_HISTOGRAM)->picture, nullptr);
    EXPECT_TRUE(panel.IsControlEnabled(IDC_FINISH_NEXT));
    EXPECT_TRUE(panel.IsControlEnabled(IDC_FINISH_BACK));
    // Next is possible because the stars just earned have opened the second challenge.
    panel.HandleClicked(IDC_FINISH_NEXT);
    EXPECT_FALSE(panel.IsWindowVisible());
    ASSERT_NE(Doc()->Session(), nullptr);
    EXPECT_EQ(Doc()->Session()->GetChallenge().title, "Second");
    EXPECT_EQ(app->PlayingPath(), folder + "/b.qvc");
    // The second is the last: Next is greyed; no answer beside it, no rank.
    Solve();
    Roll();
    EXPECT_FALSE(panel.IsControlEnabled(IDC_FINISH_NEXT));
    EXPECT_EQ(panel.GetDlgItemText(IDC_FINISH_RANK), "");
    EXPECT_EQ(panel.Control(IDC_FINISH_HISTOGRAM)->picture, nullptr);
    // A greyed button does nothing; Back to Challenges brings up the browser.
    panel.HandleClicked(IDC_FINISH_NEXT);
    EXPECT_EQ(Doc()->Session()->GetChallenge().title, "Second");
    int browsers = 0;
    windows.onModal = [&](TDialog& d)
    {
        // Counts a browser and ignores another kind of dialog, then closes what came up.
        browsers += dynamic_cast<ChallengeBrowser*>(&d) != nullptr;
        d.CmCancel();
    };
    panel.HandleClicked(IDC_FINISH_BACK);
    windows.onModal = nullptr;
    EXPECT_EQ(browsers, 1);
    // The board was changed by the clicks in both challenges, and still neither Next nor Back
    // asked about saving.
    EXPECT_TRUE(boxes.boxes.empty()) << "a question came: " << boxes.boxes.front().text;
    // Played again for fewer stars: nothing improved.
    ASSERT_TRUE(app->PlayChallenge(first));
    // Nothing was placed this time, so the run earns fewer stars than the three on record and the
    // line stays empty.
    Roll();
    EXPECT_EQ(panel.GetDlgItemText(IDC_FINISH_IMPROVED), "");
}

TEST(FinishPanelTest, TheImprovementIsToldInWords)
{
    const struct
    {
        bool finished;
        int before, now;
        const char* text;
    } cases[] = {
        {true, 1, 3, "Improved from one star to three!"},
        {true, 0, 1, "Improved from no star to one star!"},
        {true, 2, 3, "Improved from two stars to three!"},
        {true, 3, 3, ""},
        {true, 3, 1, ""},
        {false, 0, 0, ""},
    };
    for (const auto& c : cases)
    {
        FinishReport r;
        r.inChallenge = true;
        r.finished = c.finished;
        r.previousStars = c.before;
        r.stars = c.now;
        EXPECT_EQ(FinishPanel::ImprovedText(r), c.text) << c.before << " to " << c.now;
    }
    // The same kind of result as above but with inChallenge left unset: stars outside a challenge
    // improve nothing.
    FinishReport sandbox;
    sandbox.finished = true;
    sandbox.stars = 3;
    EXPECT_EQ(FinishPanel::ImprovedText(sandbox), "");
}

TEST_F(ChallengeLoopTest, TheBrowserShowsDetailsThumbnailsAndNextFollowsTheGroup)
{
    Write(folder + "/a.qvc", Crossing("First").challenge.Format());
    Write(folder + "/b.qvc", Crossing("Second").challenge.Format());
    Write(folder + "/c.qvc", "damaged");
    const std::string mine = ChallengeBrowser::MyFolder();
    std::filesystem::create_directories(mine);
    Write(mine + "/m.qvc", Crossing("Mine", 7).challenge.Format());
    StartWithFolder();
    ChallengeBrowser browser(&Frame(), folder, *app->Progress(), "", mine);
    const auto& e = browser.Entries();
    // The shipped ones come first in the order of their file names, the damaged one included, and
    // the player's own follow: a, b, c, then m.
    ASSERT_EQ(e.size(), 4u);
    EXPECT_EQ(e[0].pieces, "2 Cross, 1 Straight");
    EXPECT_EQ(ChallengeBrowser::Details(e[0]),
              "Not played yet\nTwo stars at " + FigureText::Grouped(e[0].twoStarScore) +
                  ", three at " + FigureText::Grouped(e[0].threeStarScore) +
                  "\nNo tick limit\nPieces: 2 Cross, 1 Straight");
    EXPECT_FALSE(e[1].open) << "locked until the first has a star";
    EXPECT_TRUE(e[3].mine && e[3].open) << "the player's own are open";
    EXPECT_NE(browser.Icon(0), nullptr);
    EXPECT_EQ(browser.Icon(2), nullptr) << "a damaged file has no picture";
    // Next follows its group: past a locked one it still names it (the finish opened it),
    // never past the last of the group or into a damaged file.
    EXPECT_EQ(ChallengeBrowser::NextAfter(e, folder + "/a.qvc"), -1) << "b is locked";
    // A copy in which b is open, as it would be after a star in a. From b the next is the damaged
    // c, so there is none, and from m the group ends.
    auto opened = e;
    opened[1].open = true;
    EXPECT_EQ(ChallengeBrowser::NextAfter(opened, folder + "/a.qvc"), 1);
    EXPECT_EQ(ChallengeBrowser::NextAfter(opened, folder + "/b.qvc"), -1);
    EXPECT_EQ(ChallengeBrowser::NextAfter(opened, mine + "/m.qvc"), -1);
    EXPECT_EQ(ChallengeBrowser::NextAfter(opened, "elsewhere.qvc"), -1);
    // The window: a picture before each challenge's line, the chosen one's picture and stars.
    windows.onModal = [&](TDialog& d)
    {
        auto& b = static_cast<ChallengeBrowser&>(d);
        const ControlState* list = d.Control(IDC_CHALLENGE_LIST);
        // Headings have a place among the pictures too, so that the same index serves both lists.
        ASSERT_EQ(list->itemPictures.size(), list->items.size());
        EXPECT_NE(list->itemPictures[std::size_t(b.LineOfEntry(0))], nullptr);
        // The player's own challenge is entry 3, and the line just above it is its group's
        // heading.
        EXPECT_EQ(list->items[std::size_t(b.LineOfEntry(3)) - 1], "My challenges");
        EXPECT_NE(d.Control(IDC_CHALLENGE_PICTURE)->picture, nullptr);
        EXPECT_NE(d.Control(IDC_CHALLENGE_STAR_PICTURE)->picture, nullptr);
        EXPECT_EQ(d.GetDlgItemText(IDC_CHALLENGE_DETAILS), ChallengeBrowser::Details(e[0]));
        // Selects the damaged challenge. The picture of the one chosen before must go and not stay
        // behind.
        d.HandleListSelection(IDC_CHALLENGE_LIST, b.LineOfEntry(2), false);
        EXPECT_EQ(d.Control(IDC_CHALLENGE_PICTURE)->picture, nullptr);
        d.CmCancel();
    };
    browser.Execute();
    windows.onModal = nullptr;
}

TEST_F(ChallengeLoopTest, FileOpenPlaysAChallengeAndOpenChallengeStartsInMyChallenges)
{
    const std::string path = Write(folder + "/a.qvc", Crossing("Opened").challenge.Format());
    StartWithFolder();
    // The file dialog takes its answer from this queue while the command runs, so the file is
    // queued first.
    windows.QueueFile(path);
    app->RouteCommand(CM_FILEOPEN);
    ASSERT_NE(Doc()->Session(), nullptr);
    EXPECT_EQ(Doc()->Session()->GetChallenge().title, "Opened");
    ASSERT_FALSE(windows.fileDialogs.empty());
    EXPECT_NE(windows.fileDialogs.back().filter.find("*.qvc"), std::string::npos);
    EXPECT_NE(windows.fileDialogs.back().filter.find("*.qva"), std::string::npos);
    const std::string arena = Write(ArenaPath("plain.qva"), Crossing().solution);
    windows.QueueFile(arena);
    app->RouteCommand(CM_FILEOPEN);
    // Opening a plain arena ends the challenge, so the document has no session any more.
    EXPECT_EQ(Doc()->Session(), nullptr);
    EXPECT_EQ(std::string(Doc()->GetDocPath()), arena);
    // The dialog is to start in this folder, so it is made to exist before the command. The file
    // that is then chosen lies elsewhere, which does not change where the dialog began.
    std::filesystem::create_directories(ChallengeBrowser::MyFolder());
    windows.QueueFile(path);
    app->RouteCommand(CM_OPEN_CHALLENGE);
    EXPECT_EQ(windows.fileDialogs.back().directory, ChallengeBrowser::MyFolder());
    ASSERT_NE(Doc()->Session(), nullptr);
    EXPECT_TRUE(app->IsCommandEnabled(CM_OPEN_CHALLENGE));
}

TEST_F(ChallengeLoopTest, TheOverlayShowsTargetsTicksAndThePiecesLeft)
{
    Crossing c;
    // Set before the challenge is written, because the application reads the limit from the file.
    c.challenge.tickLimit = 3000;
    const std::string path = Write(folder + "/a.qvc", c.challenge.Format());
    StartWithFolder();
    ASSERT_TRUE(app->PlayChallenge(path));
    const ChallengeSession& session = *Doc()->Session();
    // The part of the first line that stays the same during a run. Its length is used below to cut
    // it off and look at the tick count alone.
    const std::string targets = "\u2605\u2605 " + std::to_string(c.challenge.twoStarScore) +
                                "   \u2605\u2605\u2605 " +
                                std::to_string(c.challenge.threeStarScore) + "   ";
    EXPECT_EQ(ChallengeOverlay::Lines(session, Doc()->Play()),
              (std::vector<std::string>{targets + "limit 3000 ticks",
                                        "pieces left: 2 Cross, 1 Straight"}));
    View()->EvCommand(CM_TILE_CROSS);
    LeftClick(6, 4);
    // One of the two crosses is on the board now. The line is worked out from the session on each
    // call.
    EXPECT_EQ(ChallengeOverlay::Lines(session, Doc()->Play())[1],
              "pieces left: 1 Cross, 1 Straight");
    View()->EvCommand(CM_PLAY);
    for (int i = 0; i < 10; ++i)
        View()->EvTimer(TGameView::kTimerId);
    // The count is taken from the run's own result, so the test does not assume how many ticks one
    // timer step makes.
    EXPECT_EQ(ChallengeOverlay::Lines(session, Doc()->Play())[0].substr(targets.size()),
              "tick " + std::to_string(Doc()->Play().Result().ticks) + " of 3000");
    // A panel with no band to go in (a view too low for one) lies over the top left tile, in
    // its gold rim.
    View()->EvCommand(CM_STOP);
    // A separate overlay with its own memory of what it drew, so the one that the view owns does
    // not affect Due and Drawn here.
    ChallengeOverlay overlay;
    TBitmap& surface = View()->Surface();
    TDC dc(surface);
    overlay.Paint(dc, Doc()->Play());
    const TRect corner = Doc()->TheArenaManager()->GetArena()->GetTile(0, 0)->PixelRect();
    EXPECT_EQ(surface.Pixel(corner.left, corner.top), 0xE8B840u);
    EXPECT_EQ(overlay.Drawn(), ChallengeOverlay::Lines(session, Doc()->Play()));
    EXPECT_FALSE(overlay.Due(Doc()->Play())) << "drawn whole, and the ball stopped";
    // A paint of one cell (after a click) shows only that cell: the panel is drawn again,
    // where it is seen, at the next tick.
    TRect cell = Doc()->TheArenaManager()->GetArena()->GetTile(6, 4)->PixelRect();
    // The rectangle limits the paint to one cell, so the panel is no longer known to be whole on
    // the surface and Due turns true. Tick then draws it again and clears that.
    overlay.Paint(dc, Doc()->Play(), &cell);
    EXPECT_TRUE(overlay.Due(Doc()->Play()));
    overlay.Tick(dc, Doc()->Play());
    EXPECT_FALSE(overlay.Due(Doc()->Play()));
    // Outside a challenge it draws nothing.
    app->GetDocManager()->CmFileNew();
    ChallengeOverlay none;
    none.Paint(dc, Doc()->Play());
    EXPECT_TRUE(none.Drawn().empty());
}

// The panel has a band of the view to itself, between the arena and the timeline, so that it
// covers no cell; both draw their letters larger at a larger text size, and the arena gives
// them the room. Outside a challenge the band is gone.
TEST_F(ChallengeLoopTest, ThePanelHasABandOfItsOwnAndFollowsTheTextSize)
{
    Crossing c;
    const std::string path = Write(folder + "/a.qvc", c.challenge.Format());
    StartWithFolder();
    // A fixed size, so that the dots counted at the two text sizes come from the same area.
    View()->SetWindowPos(0, 0, 900, 640);
    View()->HandleResize(TSize(900, 640));
    ASSERT_TRUE(app->PlayChallenge(path));
    // One measurement of the view: the room for the arena, the timeline strip, the height of the
    // band between them, and how many dots of each panel's letter colour were found.
    struct Look
    {
        TSize arena;
        TRect strip;
        int band = 0;
        int panelLetters = 0, stripLetters = 0;
    };
    auto look = [&]
    {
        // Forces a full paint at once, since the measurements below read the surface.
        View()->Invalidate(true);
        View()->UpdateWindow();
        Look l;
        l.arena = View()->ArenaArea();
        l.strip = View()->Watch().StripRect();
        l.band = l.strip.top - l.arena.cy;
        const TBitmap& s = View()->Surface();
        for (int y = 0; y < s.Height(); ++y)
            for (int x = 0; x < s.Width(); ++x)
            {
                // The top byte is masked off, so only the colour is compared. Dots between the
                // arena and the strip count for the panel, those from the strip's top downwards
                // for the timeline.
                const std::uint32_t p = s.Pixel(x, y) & 0xFFFFFFu;
                if (y >= l.arena.cy && y < l.strip.top && p == 0xF4F4F0u)
                    ++l.panelLetters;
                if (y >= l.strip.top && p == 0xE8ECF4u)
                    ++l.stripLetters;
            }
        EXPECT_EQ(Doc()->TheArenaManager()->PixelSize(), l.arena) << "laid out above the band";
        // Column 12, row 8 is the last cell of the 13 x 9 arena, so if its lower edge clears the
        // band, all cells do.
        const TRect last = Doc()->TheArenaManager()->TileRect(12, 8);
        EXPECT_LE(last.bottom, l.arena.cy) << "no cell under the band";
        EXPECT_EQ(s.Pixel(0, l.arena.cy) & 0xFFFFFFu, 0xE8B840u) << "its gold line";
        return l;
    };
    const Look at100 = look();
    EXPECT_EQ(at100.band, ChallengeOverlay::BandHeight(1));
    EXPECT_EQ(at100.strip.Height(), RunWatch::kStripHeight);
    EXPECT_GT(at100.panelLetters, 0);
    EXPECT_GT(at100.stripLetters, 0);

    app->RouteCommand(CM_TEXT_SIZE_LAST);
    ASSERT_EQ(windows.TextScale(), 200);
    const Look at200 = look();
    EXPECT_EQ(at200.band, ChallengeOverlay::BandHeight(2));
    EXPECT_EQ(at200.strip.Height(), 2 * RunWatch::kStripHeight);
    // The view's height has not changed, so the arena pays for the growth: the band's increase,
    // and one more strip height because the strip went from one to two.
    EXPECT_EQ(at200.arena.cy, at100.arena.cy - (at200.band - at100.band) - RunWatch::kStripHeight);
    // Letters twice as tall and wide: four times the dots, those the width leaves.
    EXPECT_GE(at200.panelLetters, 3 * at100.panelLetters);
    EXPECT_GE(at200.stripLetters, 3 * at100.stripLetters);

    // The sandbox has no band.
    app->GetDocManager()->CmFileNew();
    View()->Invalidate(true);
    View()->UpdateWindow();
    EXPECT_EQ(View()->ArenaArea().cy, View()->Watch().StripRect().top);
}

TEST_F(ChallengeLoopTest, TheStatisticsWindowStaysOverTheFrameOnlyAndComesBackOpen)
{
    Start();
    View()->EvCommand(CM_STATISTICS);
    StatsDialog& stats = *app->Statistics();
    ASSERT_TRUE(stats.IsWindowVisible());
    EXPECT_TRUE(windows.WindowOf(stats)->toolWindow);
    EXPECT_FALSE(windows.WindowOf(stats)->topmost) << "above other programs' windows";
    EXPECT_EQ(Setting("Windows", "Statistics"), "1");
    // Ending the application ends its statistics window as well, so `stats` must not be used from
    // here on. The checks below ask the new application for its window.
    app.reset();
    Start();
    EXPECT_TRUE(app->Statistics()->IsWindowVisible()) << "not reopened after the restart";
    // Closing the window stores "0" at once, and the next start goes by that value.
    app->Statistics()->EvClose();
    EXPECT_EQ(Setting("Windows", "Statistics"), "0");
    app.reset();
    Start();
    EXPECT_FALSE(app->Statistics()->IsWindowVisible());
}

TEST(RunExportTest, TheMessageBarSaysHowTheExportEnded)
{
    using O = ExportProgressDialog::Outcome;
    // The number of frames is named when it is known; with 0 the brackets are left out, as the
    // next case shows.
    EXPECT_EQ(RunExport::DoneText(O::Written, "/tmp/run.gif", 207),
              "The animation is exported: /tmp/run.gif (207 frames).");
    EXPECT_EQ(RunExport::DoneText(O::Written, "run.webp", 0),
              "The animation is exported: run.webp.");
    EXPECT_EQ(RunExport::DoneText(O::Cancelled, "run.gif", 3),
              "The export was cancelled: no file was written.");
    // An empty text leaves the message bar alone, so a failure is not reported twice.
    EXPECT_EQ(RunExport::DoneText(O::Failed, "run.gif", 3), "") << "a message box tells a failure";
}
