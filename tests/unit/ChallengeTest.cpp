/*
 * Checks the challenge file format, the rules for placing pieces, the star targets and the replay
 * of a stored solution. The fixture builds one challenge from an example arena: the file is split
 * into lines, cells are swapped by column and row, and the lines are joined again to give either
 * the bare arena or a player's attempt. The tests then send that challenge through writing and
 * reading, feed damaged files to the reader, and give altered arenas to the placement check. Each
 * fixture test gets a fresh copy, so a test may change the tick limit or the locked cells freely.
 */
#include "challenge/Challenge.h"
#include "challenge/ArenaCells.h"
#include "challenge/ChallengeCheck.h"
#include "play/PlaySession.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace
{
// A file that can't be opened yields an empty string, not an error, so the caller has to test for
// that. Binary mode keeps CR LF as two bytes, which the line splitting and the byte counts of the
// arena entries rely on.
std::string Slurp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

/// The cross example as a challenge: its two crosses and one straight are the pieces.
class ChallengeFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        itsSolution = Slurp(QUORVIN_SOURCE_DIR "/examples/05-cross.qva");
        // A fatal failure in SetUp makes googletest skip the test body, so no test goes on with an
        // arena that wasn't loaded.
        ASSERT_FALSE(itsSolution.empty());
        // Must come before the call of WithCells below, which works on these lines.
        itsCells = Cells(itsSolution);
        itsChallenge.title = "Crossing";
        itsChallenge.chapter = 1;
        itsChallenge.chapterTitle = "First steps";
        itsChallenge.lesson = "A cross lets the ball through both ways.";
        itsChallenge.twoStarScore = 40;
        itsChallenge.threeStarScore = 50;
        // Exactly what the three emptied cells held: the stored solution uses up every piece, so
        // one more cross is already too many.
        itsChallenge.pieces = {{"10 0 0", 2}, {"5 1 0 0", 1}};
        itsChallenge.arena = WithCells({{6, 4, "2 0 0"}, {9, 4, "2 0 0"}, {4, 4, "2 0 0"}});
        itsChallenge.solution = itsSolution;
    }

    // Column and row count from 0, while the messages of the placement check count from 1. The
    // record goes without the leading blank, which WithCells adds.
    struct Change
    {
        int x, y;
        std::string record;
    };

    /// The lines of an arena file split at CR LF.
    static std::vector<std::string> Cells(const std::string& file)
    {
        std::vector<std::string> lines;
        std::size_t at = 0;
        // The <= lets a file that ends in CR LF give a last empty line: for "1\r\n" the second
        // pass starts at the end and adds "". Joining the lines again therefore restores the file
        // byte for byte.
        while (at <= file.size())
        {
            std::size_t end = file.find("\r\n", at);
            lines.push_back(
                file.substr(at, end == std::string::npos ? std::string::npos : end - at));
            if (end == std::string::npos)
                break;
            at = end + 2;
        }
        return lines;
    }

    /// The solution with some cells (column, row) replaced; the arena is 13 x 9.
    std::string WithCells(const std::vector<Change>& changes) const
    {
        std::vector<std::string> lines = itsCells;
        for (const Change& c : changes)
            lines.at(3 + std::size_t(c.x) * 9 + c.y) = " " + c.record;
        std::string out;
        // The last line gets no CR LF; if the file ended in one, the empty last line from Cells
        // has already brought it back.
        for (std::size_t i = 0; i < lines.size(); ++i)
            out += lines[i] + (i + 1 < lines.size() ? "\r\n" : "");
        return out;
    }

    std::string itsSolution;
    // Stays the unchanged solution: WithCells edits a copy, so changes from one call don't carry
    // over to the next.
    std::vector<std::string> itsCells;
    Challenge itsChallenge;
};

TEST_F(ChallengeFixture, FileRoundTripsAndKeepsTheArenaBytes)
{
    const std::string bytes = itsChallenge.Format();
    Challenge read;
    std::string why;
    ASSERT_TRUE(Challenge::Read(bytes, read, why)) << why;
    EXPECT_EQ(read.title, "Crossing");
    EXPECT_EQ(read.chapter, 1);
    EXPECT_EQ(read.chapterTitle, "First steps");
    EXPECT_EQ(read.lesson, itsChallenge.lesson);
    EXPECT_EQ(read.twoStarScore, 40);
    EXPECT_EQ(read.threeStarScore, 50);
    ASSERT_EQ(read.pieces.size(), 2u);
    EXPECT_EQ(read.pieces[1].record, "5 1 0 0");
    EXPECT_EQ(read.pieces[0].count, 2);
    EXPECT_EQ(read.arena, itsChallenge.arena) << "the arena's own text is kept unchanged";
    EXPECT_EQ(read.solution, itsSolution);
    // Writing again must give the same bytes, which also covers entries not compared one by one
    // above.
    EXPECT_EQ(read.Format(), bytes);
    // Line ends written as CR LF read the same.
    std::string crlf;
    // Only the challenge's own lines get CR LF. The arena is appended untouched, since its entry
    // announces a length in bytes and changed line ends would make that count wrong.
    for (char c : std::string(Challenge::kHeader) + "\ntitle T\ntargets 1 2\n")
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    crlf += "arena " + std::to_string(itsSolution.size()) + "\r\n" + itsSolution;
    EXPECT_TRUE(Challenge::Read(crlf, read, why)) << why;
}

// A title, chapter name or lesson in another language is kept and written back after its
// own entry, in the file's order; a file without them is written as before.
TEST_F(ChallengeFixture, EntriesInOtherLanguagesAreKeptBesideTheirOwn)
{
    const std::string arena = "arena " + std::to_string(itsSolution.size()) + "\n" + itsSolution;
    const std::string bytes = std::string(Challenge::kHeader) +
                              "\ntitle Crossing\ntitle[de] Kreuzung\ntitle[pt_BR] Cruzamento\n"
                              "chapter 2 Steps\nchapter[fr] Les pas\n"
                              "lesson Cross it.\nlesson[de] Kreuze sie.\ntargets 40 50\n" +
                              arena + "\n";
    Challenge read;
    std::string why;
    ASSERT_TRUE(Challenge::Read(bytes, read, why)) << why;
    // The list runs in file order across all entries: title de, title pt_BR, chapter fr, lesson
    // de, at indexes 0 to 3.
    ASSERT_EQ(read.translations.size(), 4u);
    EXPECT_EQ(read.translations[1].language, "pt_BR");
    EXPECT_EQ(read.translations[1].text, "Cruzamento");
    EXPECT_EQ(read.translations[2].entry, "chapter");
    EXPECT_EQ(read.title, "Crossing") << "the English stays the entry itself";
    // Equal only because the text above already has the order that Format writes.
    EXPECT_EQ(read.Format(), bytes);
    // In another place of the file they are written after their entry.
    const std::string moved = std::string(Challenge::kHeader) +
                              "\nlesson[de] Kreuze sie.\ntitle Crossing\nlesson Cross it.\n"
                              "targets 40 50\n" +
                              arena + "\n";
    ASSERT_TRUE(Challenge::Read(moved, read, why)) << why;
    // Searching for the three entries as one run proves that nothing stands between them, although
    // the translation came first in the file.
    EXPECT_NE(read.Format().find("lesson Cross it.\nlesson[de] Kreuze sie.\ntargets"),
              std::string::npos)
        << read.Format().substr(0, 120);
}

TEST_F(ChallengeFixture, DamagedFilesAreRefusedWithTheReason)
{
    const std::string head = std::string(Challenge::kHeader) + "\ntitle T\n";
    const std::string arena = "arena " + std::to_string(itsSolution.size()) + "\n" + itsSolution;
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "The challenge file is empty: it holds no challenge."},
        {"Quorvin challenge 2\n" + arena, "not a Quorvin challenge"},
        {head, "without an arena"},
        {std::string(Challenge::kHeader) + "\n" + arena, "without a title"},
        {head + "title U\n" + arena, "repeats the entry \"title\""},
        {head + "colour red\n" + arena, "unknown entry \"colour\""},
        // Entries in other languages: a known entry, a language tag, a text, once a language.
        {head + "colour[de] rot\n" + arena, "unknown entry \"colour[de]\""},
        {head + "title[] Leer\n" + arena, "a language without a tag"},
        {head + "title[DE] Gross\n" + arena, "a language without a tag"},
        {head + "title[deutsch] Lang\n" + arena, "a language without a tag"},
        {head + "title[de Offen\n" + arena, "a language without a tag"},
        {head + "lesson[pt_br] Texto\n" + arena, "a language without a tag"},
        {head + "title[de]\n" + arena, "gives an empty title for [de]"},
        {head + "title[de] A\nlesson[de] B\ntitle[de] C\n" + arena, "repeats the title for [de]"},
        {head + "targets 50 40\n" + arena, "more for two stars (50) than for three (40)"},
        {head + "targets 40\n" + arena, "needs two scores"},
        {head + "targets -1 40\n" + arena, "needs two scores"},
        {head + "ticks 0\n" + arena, "tick limit from 1"},
        {head + "chapter 100\n" + arena, "chapter number from 1 to 99"},
        {head + "piece 0 10 0 0\n" + arena, "count from 1 to 999"},
        {head + "piece 1 6 0 0 300\n" + arena, "never pieces"},
        {head + "piece 1 10 7 0\n" + arena, "arena reader refuses"},
        {head + "piece 1 5 0 0 nan\n" + arena, "arena reader refuses"},
        {head + "piece 1 8 0 0 1e308 1e308\n" + arena,
         "line 3 gives a piece that has the gravity strength 1e308; gravity strengths are -50 to "
         "50"},
        {head + "piece 1 8 0 0 8 +180000.5\n" + arena,
         "has the gravity range +180000.5; gravity ranges are 0 to 180000"},
        {head + "piece 2 11 0 0 926\n" + arena, "bumper power 926; bumper powers are 0 to 925"},
        {head + "locked 0 0\n" + arena, "not an empty cell"},
        {head + "locked 40 3\n" + arena, "not an empty cell"},
        {head + "locked 3 2\nlocked 4 2\nlocked 3 2\n" + arena,
         "line 5 locks the cell 3, 2 a second time"},
        {head + "locked 512 0\n" + arena, "column and row of a cell"},
        {std::string(Challenge::kHeader) + "\ntitle a\x01"
                                           "b\n",
         "control character"},
        {head + "arena 99999\n" + itsSolution, "the file ends first"},
        {head + "arena 0\n", "length of the arena file"},
        {head + "arena 19\n19970705\r\n600 9\r\n\r\n", "arena (from line 4) is refused"},
        {head + "solution 5\n12345\n" + arena, "solution before the arena"},
        {head + arena + "\nsolution " + std::to_string(itsSolution.size()) + "\n" + itsSolution +
             "\nsolution 1\nx",
         "repeats the entry \"solution\""},
    };
    // A word of megabytes is quoted by its first few dozen characters.
    std::string huge = head + std::string(5 << 20, 'x') + "\n" + arena;
    Challenge read = itsChallenge;
    std::string whyNot;
    EXPECT_FALSE(Challenge::Read(huge, read, whyNot));
    EXPECT_NE(whyNot.find("unknown entry \"" + std::string(40, 'x') + "...\""), std::string::npos)
        << whyNot.substr(0, 200);
    // The word is 5 MiB long, yet the message quotes 40 characters and dots, so it stays short
    // enough to show.
    EXPECT_LT(whyNot.size(), 200u);
    for (const auto& [bytes, why] : cases)
    {
        // A fresh copy for each case, filled beforehand: most of the files carry the title T, so a
        // reader that stored entries before it had accepted the whole file would show up in the
        // title check.
        Challenge read = itsChallenge;
        std::string whyNot;
        EXPECT_FALSE(Challenge::Read(bytes, read, whyNot)) << bytes.substr(0, 80);
        EXPECT_NE(whyNot.find(why), std::string::npos) << "message: " << whyNot;
        EXPECT_EQ(read.title, "Crossing") << "a refused file leaves the challenge as it was";
    }
}

TEST_F(ChallengeFixture, AFileCutAnywhereIsRefusedOrStillWhole)
{
    const std::string bytes = itsChallenge.Format();
    // Gives at most 97 cuts whatever the size: 1000 bytes make a step of 11 and 91 cuts. The + 1
    // keeps the step above zero, without which a short file would loop forever.
    const std::size_t step = bytes.size() / 97 + 1;
    for (std::size_t n = 0; n < bytes.size(); n += step)
    {
        Challenge read;
        std::string why;
        // A cut can still be read once it falls behind the arena, for instance before the solution
        // entry. The arena must then be complete, never a shortened one.
        if (Challenge::Read(bytes.substr(0, n), read, why))
            EXPECT_EQ(read.arena, itsChallenge.arena) << "cut at " << n;
        else
            EXPECT_FALSE(why.empty()) << "cut at " << n;
    }
}

TEST_F(ChallengeFixture, TheStoredSolutionEarnsThreeStars)
{
    ChallengeResult result;
    std::string why;
    ASSERT_TRUE(PlaySession::Prove(itsChallenge, itsSolution, result, why)) << why;
    EXPECT_TRUE(result.finished);
    // Exactly the three star target, so this also shows that reaching a target is enough.
    EXPECT_EQ(result.score, 50);
    EXPECT_EQ(result.stars, 3);
    // A tick limit shorter than the run takes its stars away.
    itsChallenge.tickLimit = result.ticks - 1;
    // Still returns true: the return value doesn't say whether the ball finished in time, which
    // only the result tells.
    ASSERT_TRUE(PlaySession::Prove(itsChallenge, itsSolution, result, why)) << why;
    EXPECT_FALSE(result.finished);
    EXPECT_EQ(result.stars, 0);
}

TEST_F(ChallengeFixture, StarsFollowTheTargets)
{
    struct Case
    {
        bool finished;
        long long score;
        int stars;
    } cases[] = {{false, 999, 0}, {true, 0, 1},  {true, 39, 1},  {true, 40, 2},
                 {true, 49, 2},   {true, 50, 3}, {true, 5000, 3}};
    // With targets of 40 and 50, 39 gives one star and 40 gives two. Finishing earns one star even
    // at score 0, and without finishing a score of 999 earns none.
    for (const Case& c : cases)
        EXPECT_EQ(ChallengeCheck::Stars(itsChallenge, c.finished, c.score), c.stars)
            << c.finished << " " << c.score;
}

TEST_F(ChallengeFixture, PlacementOnlyAllowsThePiecesInFreeCells)
{
    // The changes are applied to the full solution, not to the bare arena. That is why a cross
    // added at (2, 6) is a third one and refused, while the cell (3, 1) is reported as column 4,
    // row 2.
    const std::vector<std::pair<std::vector<Change>, std::string>> refused = {
        {{{3, 1, "2 0 0"}}, "column 4, row 2 is fixed"},               // the start tile taken out
        {{{0, 0, "2 0 0"}}, "column 1, row 1 is fixed"},               // a wall taken out
        {{{6, 4, "11 0 0 200"}}, "not one of the challenge's pieces"}, // a bumper
        {{{6, 4, "5 1 0 300"}}, "not one of the challenge's pieces"},  // a booster, not a straight
        {{{2, 6, "10 0 0"}}, "one \"10 0 0\" more than the challenge gives"},
    };
    for (const auto& [changes, why] : refused)
    {
        std::string whyNot;
        EXPECT_FALSE(ChallengeCheck::Placement(itsChallenge, WithCells(changes), whyNot)) << why;
        EXPECT_NE(whyNot.find(why), std::string::npos) << "message: " << whyNot;
    }
    std::string whyNot;
    // Pieces may be turned, left out, or put in any free cell.
    EXPECT_TRUE(ChallengeCheck::Placement(itsChallenge, WithCells({{4, 4, "5 0 0 0"}}), whyNot))
        << whyNot;
    // The bare arena passes, so pieces may be left over.
    EXPECT_TRUE(ChallengeCheck::Placement(itsChallenge, itsChallenge.arena, whyNot)) << whyNot;
    // Emptying (6, 4) frees one cross for (2, 6), so the count stays at two.
    EXPECT_TRUE(ChallengeCheck::Placement(itsChallenge,
                                          WithCells({{6, 4, "2 0 0"}, {2, 6, "10 0 0"}}), whyNot))
        << whyNot;
    // A locked cell is fixed.
    itsChallenge.locked = {{2, 6}};
    // The same placement was accepted just above; only the lock differs.
    EXPECT_FALSE(ChallengeCheck::Placement(itsChallenge,
                                           WithCells({{6, 4, "2 0 0"}, {2, 6, "10 0 0"}}), whyNot));
    EXPECT_NE(whyNot.find("column 3, row 7 is fixed"), std::string::npos) << whyNot;
    // Another size is refused.
    Challenge small = itsChallenge;
    // The text is complete for its size, with nine cells after the 3 3 line, so the refusal comes
    // from the size differing from the challenge's 13 x 9.
    EXPECT_FALSE(ChallengeCheck::Placement(small,
                                           "19970705\r\n3 3\r\n\r\n 3 0 0\r\n 3 0 0\r\n 3 0 0\r\n"
                                           " 3 0 0\r\n 2 0 0\r\n 3 0 0\r\n 3 0 0\r\n 6 3 0 370\r\n"
                                           " 3 0 0\r\n1",
                                           whyNot));
    EXPECT_NE(whyNot.find("3 x 3 cells"), std::string::npos) << whyNot;
}

TEST(ArenaCellsTest, PiecesAreWrittenAsTheGameWritesThem)
{
    std::string canonical;
    std::string why;
    ASSERT_TRUE(ArenaCells::Piece("5  2 0 2.50e2", canonical, why)) << why;
    // Double blanks are dropped and 2.50e2 becomes 250, so that two spellings of one piece compare
    // equal as text.
    EXPECT_EQ(canonical, "5 2 0 250");
    // The star replaces the second number, the orientation, so a turned piece has the same key;
    // the remaining values still count.
    EXPECT_EQ(ArenaCells::PieceKey(canonical), "5 * 0 250");
    ASSERT_TRUE(ArenaCells::Piece("12 0 0 7", canonical, why)) << why;
    // Compares just the first six characters and prints the whole record if they differ.
    EXPECT_EQ(ArenaCells::PieceKey(canonical).substr(0, 6), "12 * 0") << canonical;
    EXPECT_FALSE(ArenaCells::Piece("", canonical, why));
    EXPECT_FALSE(ArenaCells::Piece("16 0 0", canonical, why));
}
} // namespace
