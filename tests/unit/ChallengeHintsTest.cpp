/*
 * Checks the hints of a challenge from the file to the player, then the progress records that
 * decide what the browser opens. Hints are given in the file or worked out by comparing the
 * solution with the arena, and a session hands them out step by step until the last one yields an
 * arena with a piece placed. The fixture builds its challenge in memory from an example arena, and
 * the tests change cells of that text to set up a position. The later tests feed runs and skips
 * into a progress object, write it out, read it back, merge it and scan the challenge folder with
 * it.
 */
#include "challenge/ChallengeHints.h"
#include "challenge/Challenge.h"
#include "challenge/ChallengeCheck.h"
#include "challenge/ChallengeProgress.h"
#include "play/ChallengeSession.h"
#include "play/PlaySession.h"
#include "play/SolverFigures.h"
#include "shell/ChallengeBrowser.h"
#include "shell/ChallengeHelp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// Read in binary so that the CR LF line ends, which WithCells searches for, arrive unchanged. A
// file that cannot be opened gives an empty string.
std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// The cross example as a challenge: its crosses at (6, 4) and (9, 4) and the straight
/// trough at (4, 4) are the pieces.
class HintsFixture : public ::testing::Test
{
protected:
    // The solution has to be loaded first, since WithCells builds the arena from it. The assertion
    // stops the test on an empty file, whose lines WithCells could not index.
    void SetUp() override
    {
        itsSolution = Slurp(QUORVIN_SOURCE_DIR "/examples/05-cross.qva");
        ASSERT_FALSE(itsSolution.empty());
        itsChallenge.title = "Crossing";
        itsChallenge.twoStarScore = 40;
        itsChallenge.threeStarScore = 50;
        // Each piece is a tile record with the number the player gets. The cross stands second on
        // purpose: a key piece taken from the head of the list would be wrong.
        itsChallenge.pieces = {{"5 1 0 0", 1}, {"10 0 0", 2}};
        // The arena is the solution with the three piece cells put back to "2 0 0", the record the
        // later tests find in a cell whose piece was taken away. What differs between the two
        // texts is exactly the pieces.
        itsChallenge.arena = WithCells({{6, 4, "2 0 0"}, {9, 4, "2 0 0"}, {4, 4, "2 0 0"}});
        itsChallenge.solution = itsSolution;
    }

    // A cell counted from 0 and the record to put there, written without the leading space that
    // the file's cell lines carry.
    struct Change
    {
        int x, y;
        std::string record;
    };

    /// The solution with some cells (column, row) replaced; the arena is 13 x 9.
    std::string WithCells(const std::vector<Change>& changes) const
    {
        std::string out = itsSolution;
        std::vector<std::size_t> starts{0};
        for (std::size_t at = out.find("\r\n"); at != std::string::npos;
             at = out.find("\r\n", at + 2))
            starts.push_back(at + 2);
        // Back to front, so that the earlier lines' places stay where they were.
        std::vector<Change> sorted = changes;
        // The key x * 9 + y is the cell's rank in the file, which lists the nine cells of a column
        // before the next column. A new record may be longer or shorter than the old one, which
        // shifts what follows it and leaves the places before it valid.
        std::sort(sorted.begin(), sorted.end(),
                  [](const Change& a, const Change& b) { return a.x * 9 + a.y > b.x * 9 + b.y; });
        for (const Change& c : sorted)
        {
            const std::size_t line = 3 + std::size_t(c.x) * 9 + std::size_t(c.y);
            const std::size_t end = out.find("\r\n", starts[line]);
            out.replace(starts[line], end - starts[line], " " + c.record);
        }
        return out;
    }

    std::string itsSolution;
    Challenge itsChallenge;
};
} // namespace

TEST_F(HintsFixture, HintsAreWorkedOutFromTheSolutionWhenTheFileGivesNone)
{
    // With no hint given, all three are derived: the area, the key piece and the place of one
    // piece.
    const ChallengeHints h = ChallengeHints::For(itsChallenge);
    ASSERT_EQ(h.Count(), 3);
    // Two crosses against one straight: the cross is the key piece, though listed second.
    EXPECT_EQ(h.keyType, 10);
    EXPECT_EQ(h.keyCount, 2);
    // Its first cell column by column.
    EXPECT_EQ(h.placeX, 6);
    EXPECT_EQ(h.placeY, 4);
    EXPECT_EQ(h.placeRecord, "10 0 0");
    // The pieces' bounds (4..9, 4..4) grown by a cell.
    EXPECT_EQ(std::vector<int>({h.left, h.top, h.right, h.bottom}),
              std::vector<int>({3, 3, 10, 5}));

    // Given hints win; the others are still worked out.
    itsChallenge.hints.hasKey = true;
    // The key is now the straight, so the worked-out place has to move from the cross at (6, 4) to
    // the straight at (4, 4). The area does not depend on the key and stays the same.
    itsChallenge.hints.keyType = 5;
    itsChallenge.hints.keyCount = 1;
    const ChallengeHints given = ChallengeHints::For(itsChallenge);
    EXPECT_EQ(given.keyType, 5);
    EXPECT_EQ(given.placeX, 4) << "the piece shown is one of the key type";
    EXPECT_EQ(given.placeRecord, "5 1 0 0");
    EXPECT_EQ(given.left, 3);

    // No solution, no hints to work out; a solution that places nothing gives none either.
    itsChallenge.hints = {};
    itsChallenge.solution.clear();
    EXPECT_EQ(ChallengeHints::For(itsChallenge).Count(), 0);
    // A solution equal to the arena differs in no cell, so there is no piece to hint at.
    itsChallenge.solution = itsChallenge.arena;
    EXPECT_EQ(ChallengeHints::For(itsChallenge).Count(), 0);
}

TEST_F(HintsFixture, HintEntriesRoundTripAndOldFilesAreWrittenBackUnchanged)
{
    const std::string old = itsChallenge.Format();
    EXPECT_EQ(old.find("hint"), std::string::npos) << "no hint entry unless one is given";
    // The worked-out hints are stored as if the file had given them, so Format now writes them.
    // The next check fixes their order (area, key, place) and their position just before the arena
    // entry.
    itsChallenge.hints = ChallengeHints::For(itsChallenge);
    const std::string bytes = itsChallenge.Format();
    EXPECT_NE(bytes.find("hint area 3 3 10 5\nhint key 10 2\nhint place 6 4 10 0 0\narena "),
              std::string::npos)
        << bytes.substr(0, 300);
    Challenge read;
    std::string why;
    ASSERT_TRUE(Challenge::Read(bytes, read, why)) << why;
    EXPECT_EQ(read.hints, itsChallenge.hints);
    EXPECT_EQ(read.Format(), bytes);

    // Every challenge that comes with the game reads and writes back byte for byte.
    int files = 0;
    // Walks the folder itself, so a newly added challenge is checked without changing this test.
    // Other files in it, such as solver figures, are passed over by their extension.
    for (const auto& entry : std::filesystem::directory_iterator(QUORVIN_SOURCE_DIR "/challenges"))
    {
        if (entry.path().extension() != ".qvc")
            continue;
        ++files;
        const std::string shipped = Slurp(entry.path().string());
        Challenge c;
        ASSERT_TRUE(Challenge::Read(shipped, c, why)) << entry.path() << ": " << why;
        // Compared inside EXPECT_TRUE so that a mismatch prints the file's name and not both whole
        // texts.
        EXPECT_TRUE(c.Format() == shipped) << entry.path() << " is written back otherwise";
    }
    // Without this count an empty folder would pass the loop without testing anything.
    EXPECT_GE(files, 24);
}

TEST_F(HintsFixture, DamagedHintsAreRefusedWithTheReason)
{
    // A file that is complete but for the hint: header, title and two crosses. The entry under
    // test goes between this and the arena, whose entry states its length in bytes before the raw
    // text.
    const std::string head = std::string(Challenge::kHeader) + "\ntitle T\npiece 2 10 0 0\n";
    const std::string arena =
        "arena " + std::to_string(itsChallenge.arena.size()) + "\n" + itsChallenge.arena;
    // Each entry with a part of the message it must cause. Cells count from 0, so in a 13 x 9
    // arena a right edge of 13 or a bottom of 9 is one too far. The head gives two pieces of type
    // 10, so asking for three is refused, and type 5 is not among its pieces at all.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"hint area 1 1 13 3\n", "hint area reaches past the arena's 13 x 9 cells"},
        {"hint area 1 1 3 9\n", "reaches past"},
        {"hint area 4 1 3 3\n", "not left, top, right and bottom"},
        {"hint area 1 1 3\n", "needs the left, top, right and bottom"},
        {"hint area 1 1 3 3 3\n", "not left, top, right and bottom"},
        {"hint area -1 1 3 3\n", "needs the left"},
        {"hint area 1 1 3 3\nhint area 1 1 3 3\n", "repeats the entry \"hint area\""},
        {"hint key 10 3\n", "asks for 3 pieces of type 10, more than it gives"},
        {"hint key 5 1\n", "more than it gives"},
        {"hint key 10 0\n", "count from 1 to 999"},
        {"hint key 10\n", "needs the key piece's type"},
        {"hint place 6 4 5 1 0 0\n", "not one of its pieces"},
        {"hint place 0 0 10 0 0\n", "cell 0, 0, which the player may not fill"},
        {"hint place 6 40 10 0 0\n", "cell 6, 40"},
        {"locked 6 4\nhint place 6 4 10 0 0\n", "cell 6, 4, which the player may not fill"},
        {"hint place 6 4 6 0 0 300\n", "never pieces"},
        {"hint place 6\n", "column and row of the hint's piece"},
        {"hint colour 3\n", "unknown hint \"colour\""},
        {"hint\n", "unknown hint \"\""},
    };
    for (const auto& [entry, why] : cases)
    {
        // Starts as the filled fixture challenge and not as an empty one. The head's title is "T",
        // so a reader that wrote fields before it found the damage would lose "Crossing".
        Challenge read = itsChallenge;
        std::string whyNot;
        EXPECT_FALSE(Challenge::Read(head + entry + arena, read, whyNot)) << entry;
        EXPECT_NE(whyNot.find(why), std::string::npos) << entry << "message: " << whyNot;
        EXPECT_EQ(read.title, "Crossing") << "a refused file leaves the challenge as it was";
    }
    // The limits themselves are accepted: the last column and row, and as many key pieces as the
    // file gives. The place holds a cross with orientation 1 although the piece is listed with 0,
    // so the orientation does not matter for the match.
    Challenge read;
    std::string whyNot;
    EXPECT_TRUE(Challenge::Read(
        head + "hint area 0 0 12 8\nhint key 10 2\nhint place 6 4 10 1 0\n" + arena, read, whyNot))
        << whyNot;
}

TEST_F(HintsFixture, HintsAreAskedForOneStepAtATimeAndTheLastPlacesAPiece)
{
    PlaySession play;
    std::string why;
    ASSERT_TRUE(play.StartChallenge(itsChallenge, "crossing", why)) << why;
    ChallengeSession& session = *play.CurrentChallenge();
    EXPECT_EQ(session.HintsShown(), 0);
    // AskHint returns the number of the step just opened, 1 to 3, and 0 once none is left. A
    // refused call leaves HintsShown at 3.
    EXPECT_EQ(session.AskHint(), 1);
    EXPECT_EQ(session.AskHint(), 2);
    EXPECT_EQ(session.AskHint(), 3);
    EXPECT_EQ(session.AskHint(), 0) << "three steps and no more";
    EXPECT_EQ(session.HintsShown(), 3);

    // Both crosses placed where the solution has none: the hint takes the first back for
    // its own cell, and the counts follow.
    ASSERT_TRUE(play.PlaceSolution(WithCells({{6, 4, "2 0 0"},
                                              {9, 4, "2 0 0"},
                                              {4, 4, "2 0 0"},
                                              {1, 1, "10 0 0"},
                                              {2, 1, "10 0 0"}}),
                                   why))
        << why;
    // The challenge gives two crosses and both are on the board, so the hint cannot take one from
    // the stock.
    EXPECT_EQ(session.PiecesLeft(10), 0);
    std::string arena;
    // HintArena reads the arena's text as it is now and fills `arena` with the changed one.
    // Handing that to PlaceSolution makes the change on the board, as a single step.
    ASSERT_TRUE(session.HintArena(play.Text(), arena, why)) << why;
    ASSERT_TRUE(play.PlaceSolution(arena, why)) << why;
    EXPECT_EQ(play.CellRecord(6, 4), "10 0 0");
    EXPECT_EQ(play.CellRecord(1, 1), "2 0 0") << "the first other cross went for it";
    EXPECT_EQ(play.CellRecord(2, 1), "10 0 0");
    EXPECT_EQ(session.PiecesLeft(10), 0);
    // One undo reverts both halves of the hint: the cross placed at (6, 4) and the one taken from
    // (1, 1).
    ASSERT_TRUE(play.Undo(why)) << why;
    EXPECT_EQ(play.CellRecord(6, 4), "2 0 0") << "the hint's piece is an undoable step";
    EXPECT_EQ(play.CellRecord(1, 1), "10 0 0");

    // With a cross left, nothing else moves; a turned cross in the cell is turned right.
    ASSERT_TRUE(
        play.PlaceSolution(WithCells({{6, 4, "10 1 0"}, {9, 4, "2 0 0"}, {4, 4, "2 0 0"}}), why))
        << why;
    ASSERT_TRUE(session.HintArena(play.Text(), arena, why)) << why;
    ASSERT_TRUE(play.PlaceSolution(arena, why)) << why;
    EXPECT_EQ(play.CellRecord(6, 4), "10 0 0");
    // One of the two crosses is on the board. Turning it from "10 1 0" to "10 0 0" used up no
    // other.
    EXPECT_EQ(session.PiecesLeft(10), 1);

    // Another arena is refused.
    EXPECT_FALSE(session.HintArena("19970705\r\n3 3\r\n", arena, why));
    EXPECT_FALSE(why.empty());

    // A challenge without a solution or hints has no steps to show.
    Challenge bare = itsChallenge;
    // The fixture gives no hints of its own, so without the solution there is nothing to work them
    // out from.
    bare.solution.clear();
    ChallengeSession none(bare, "bare");
    EXPECT_EQ(none.AskHint(), 0);
    EXPECT_FALSE(none.HintArena(play.Text(), arena, why));
}

TEST_F(HintsFixture, SkipIsOfferedAfterThreeStarlessRunsOrFiveMinutes)
{
    PlaySession play;
    std::string why;
    ASSERT_TRUE(play.StartChallenge(itsChallenge, "crossing", why)) << why;
    ChallengeSession& session = *play.CurrentChallenge();
    // The argument is the time spent in the challenge in seconds. 300 is enough and 299.9 is not.
    EXPECT_FALSE(session.MaySkip(0));
    EXPECT_FALSE(session.MaySkip(299.9));
    EXPECT_TRUE(session.MaySkip(300)) << "five minutes in the challenge";
    // The empty arena's run goes nowhere: each ends without a star within the tick limit.
    for (int run = 1; run <= 3; ++run)
    {
        // Each round follows the order of play: roll, rate the result, then tell the session.
        // RunEnded is what counts the run, so MaySkip is asked after it, with no time spent, to
        // show that the third run alone opens the skip.
        const ChallengeResult r = play.Roll(400);
        const int stars = ChallengeCheck::Stars(itsChallenge, r.finished, r.score);
        EXPECT_EQ(stars, 0);
        session.RunEnded(stars);
        EXPECT_EQ(session.MaySkip(0), run == 3) << "after run " << run;
    }
    // Once a run earns a star the next challenge is open and there is nothing to skip.
    ASSERT_TRUE(play.PlaceSolution(itsSolution, why)) << why;
    const ChallengeResult solved = play.Roll(20000);
    const int stars = ChallengeCheck::Stars(itsChallenge, solved.finished, solved.score);
    EXPECT_EQ(stars, 3);
    session.RunEnded(stars);
    // 1000 seconds would be plenty, but an earned star outweighs both the time and the starless
    // runs.
    EXPECT_FALSE(session.MaySkip(1000));
    // The solved run neither adds to the starless count nor sets it back.
    EXPECT_EQ(session.StarlessRuns(), 3);
}

TEST(ChallengeMetricsTest, EachMetricKeepsItsBestAndTiesGoByTheStatedOrder)
{
    // One run and what must hold after it: which metrics the run improved, then the record's
    // figures. A run lists stars, score, whether it finished, ticks and pieces.
    struct Case
    {
        ChallengeProgress::Run run;
        bool newRun, newTicks, newPieces;
        long long best;
        long bestTicks;
        long fewestTicks;
        int fewestPieces;
    };
    // One table, run after run of one challenge.
    const std::vector<Case> cases = {
        {{0, 0, false, 0, 0}, true, false, false, 0, 0, 0, 0}, // the first run counts
        {{2, 120, true, 300, 3}, true, true, false, 120, 300, 300, 0},
        {{3, 200, true, 400, 3}, true, false, true, 200, 400, 300, 3},
        {{3, 200, true, 350, 4}, true, false, false, 200, 350, 300, 3}, // tie: fewer ticks
        {{3, 200, true, 350, 2}, true, false, true, 200, 350, 300, 2},  // then fewer pieces
        {{3, 200, true, 360, 1}, false, false, true, 200, 350, 300, 1}, // ticks before pieces
        {{1, 50, true, 100, 1}, false, true, false, 200, 350, 100, 1},  // fastest, not best
        {{0, 900, false, 0, 0}, false, false, false, 200, 350, 100, 1}, // unfinished: no best
    };
    // One object takes all the runs in turn, so each row is judged against those above it and the
    // order of the rows matters. A run with two stars leaves fewestPieces at 0, since pieces count
    // at three stars. The run with 360 ticks and one piece ties on score but is slower than 350,
    // so it is no new best run, yet it sets the fewest pieces.
    ChallengeProgress progress;
    for (std::size_t i = 0; i < cases.size(); ++i)
    {
        const Case& c = cases[i];
        const ChallengeProgress::NewBests news = progress.RecordRun("c1-01", c.run);
        const ChallengeProgress::Record r = progress.ForChallenge("c1-01");
        EXPECT_EQ(news.run, c.newRun) << "run " << i;
        EXPECT_EQ(news.ticks, c.newTicks) << "run " << i;
        EXPECT_EQ(news.pieces, c.newPieces) << "run " << i;
        EXPECT_EQ(r.best, c.best) << "run " << i;
        EXPECT_EQ(r.bestTicks, c.bestTicks) << "run " << i;
        EXPECT_EQ(r.fewestTicks, c.fewestTicks) << "run " << i;
        EXPECT_EQ(r.fewestPieces, c.fewestPieces) << "run " << i;
    }
    // The last two runs earned one star and none, and the record keeps the most ever earned.
    EXPECT_EQ(progress.ForChallenge("c1-01").stars, 3);
}

TEST(ChallengeMetricsTest, TheProgressFileKeepsMetricsAndSkipsAndOldLinesStayAsTheyWere)
{
    // The challenge line has just the stars and the score. Writing it back must not add zeros for
    // the metrics that it lacks.
    const std::string old =
        "Quorvin progress 1\nchallenge c1-01 3 250\narena 9f2c0e4a1b3d5e6f 610\n";
    ChallengeProgress progress;
    std::string problem;
    ASSERT_TRUE(progress.ReadText(old, problem)) << problem;
    EXPECT_EQ(progress.Text(), old) << "a file of an older game is written back as it was";

    progress.RecordRun("c1-02", {3, 200, true, 90, 2});
    // Skip reports whether it changed anything, so the second call for the same challenge returns
    // false.
    EXPECT_TRUE(progress.Skip("c1-03"));
    EXPECT_FALSE(progress.Skip("c1-03")) << "skipped once";
    EXPECT_FALSE(progress.ForChallenge("c1-03").played) << "a skip is no run";
    const std::string text = progress.Text();
    EXPECT_NE(text.find("challenge c1-02 3 200 90 2 90 2\n"), std::string::npos) << text;
    EXPECT_NE(text.find("challenge c1-03 0 0 0 0 0 0 skipped\n"), std::string::npos) << text;

    ChallengeProgress again;
    ASSERT_TRUE(again.ReadText(text, problem)) << problem;
    EXPECT_EQ(again.Text(), text);
    EXPECT_TRUE(again.ForChallenge("c1-03").skipped);
    EXPECT_FALSE(again.ForChallenge("c1-03").played);
    EXPECT_EQ(again.ForChallenge("c1-02").fewestPieces, 2);

    // Merging keeps the skip and the better of each metric.
    ChallengeProgress other;
    other.RecordRun("c1-02", {3, 150, true, 60, 1});
    other.RecordRun("c1-03", {1, 10, true, 500, 4});
    // The two runs of c1-02 are mixed metric by metric. Score 200 beats 150 and keeps its own 90
    // ticks, while the fewest ticks (60) and the fewest pieces (1) come from the other run.
    again.Merge(other);
    const ChallengeProgress::Record two = again.ForChallenge("c1-02");
    EXPECT_EQ(two.best, 200);
    EXPECT_EQ(two.bestTicks, 90);
    EXPECT_EQ(two.fewestTicks, 60);
    EXPECT_EQ(two.fewestPieces, 1);
    const ChallengeProgress::Record three = again.ForChallenge("c1-03");
    // One side had skipped it and the other had played it. Neither fact erases the other.
    EXPECT_TRUE(three.skipped);
    EXPECT_TRUE(three.played);
    EXPECT_EQ(three.best, 10);

    // Damaged metric lines are refused, naming the line.
    const std::vector<std::string> damaged = {
        "challenge c1 3 200 90 2 90\n",        // seven words
        "challenge c1 3 200 -1 2 90 2\n",      // a negative count
        "challenge c1 3 200 90 100000 90 2\n", // pieces past any challenge
    };
    for (const std::string& line : damaged)
    {
        ChallengeProgress p;
        std::string why;
        EXPECT_FALSE(p.ReadText("Quorvin progress 1\n" + line, why)) << line;
        EXPECT_NE(why.find("line 2"), std::string::npos) << why;
    }
    // A ninth word that is not "skipped", and words after "skipped", are a newer game's
    // fields: kept and written back.
    for (const std::string line :
         {"challenge c1 3 200 90 2 90 2 skip\n", "challenge c1 3 200 90 2 90 2 skipped x\n"})
    {
        ChallengeProgress p;
        std::string why;
        EXPECT_TRUE(p.ReadText("Quorvin progress 1\n" + line, why)) << why;
        EXPECT_EQ(p.Text(), "Quorvin progress 1\n" + line);
    }
}

TEST(ChallengeMetricsTest, TheBrowserOpensTheChallengeAfterASkipAndShowsBestsAndPar)
{
    ChallengeProgress progress;
    // Whether an entry is open is settled during the scan, from the progress as it is then. That
    // is why the folder is scanned again below once the progress has changed.
    auto entries = ChallengeBrowser::Scan(QUORVIN_SOURCE_DIR "/challenges", progress);
    ASSERT_GE(entries.size(), 3u);
    EXPECT_TRUE(entries[0].open);
    EXPECT_FALSE(entries[1].open) << "nothing earned, nothing skipped";
    // Skipped under its identity, the first opens the second; the second's star the third.
    progress.Skip(entries[0].key);
    progress.RecordRun(entries[1].key, {1, 90, true, 150, 1});
    entries = ChallengeBrowser::Scan(QUORVIN_SOURCE_DIR "/challenges", progress);
    EXPECT_TRUE(entries[0].skipped);
    EXPECT_TRUE(entries[1].open);
    EXPECT_TRUE(entries[2].open);
    EXPECT_NE(ChallengeBrowser::Line(entries[0]).find("(skipped)"), std::string::npos)
        << ChallengeBrowser::Line(entries[0]);
    // The bests beside the solver's par, read from the figures beside the file.
    SolverFigures figures;
    ASSERT_TRUE(ChallengeHelp::FiguresBeside(entries[1].path, figures)) << entries[1].path;
    const std::string line = ChallengeBrowser::Line(entries[1]);
    EXPECT_NE(line.find("best 90 \u00b7 150 ticks"), std::string::npos) << line;
    EXPECT_NE(line.find("(" + ChallengeHelp::ParText(figures) + ")"), std::string::npos) << line;
    // `rfind(text, 0)` can match only at the start, so a result of 0 means that the par text
    // begins with the best score.
    EXPECT_EQ(ChallengeHelp::ParText(figures).rfind("par " + std::to_string(figures.bestScore), 0),
              0u);

    // The finish panel's lines: this run, the best of each metric and its par.
    const ChallengeProgress::Record r = progress.ForChallenge(entries[1].key);
    // This run earned one star with one piece. Its score and ticks become bests, but fewest pieces
    // needs three stars and therefore shows "-".
    const std::vector<std::string> lines =
        ChallengeHelp::MetricsLines(r, {1, 90, true, 150, 1}, &figures);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0], "Score: best 90   par " + std::to_string(figures.bestScore));
    EXPECT_EQ(lines[1],
              "Ticks to the finish: 150   fewest 150   par " + std::to_string(figures.fewestTicks));
    EXPECT_EQ(lines[2], "Pieces: 1   fewest for three stars -   par " +
                            std::to_string(figures.fewestPiecesThreeStars));
    // Without figures the par part is left out. An unfinished run shows "-" for its own ticks
    // while the record's fewest, 150, is still given.
    EXPECT_EQ(ChallengeHelp::MetricsLines(r, {0, 0, false, 0, 0}, nullptr)[1],
              "Ticks to the finish: -   fewest 150");
}
