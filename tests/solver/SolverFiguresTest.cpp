// The solved figures shipped beside a challenge: written and read back the same, damaged
// files refused naming the problem, later figures skipped.

#include "play/SolverFigures.h"
#include "play/Solver.h"

#include <gtest/gtest.h>

namespace
{
// Checks that solved figures come back unchanged from their text, that damaged text is refused
// with a telling message, and that score shares and file names are worked out right. Each test
// starts from Sample(), and most damage cases alter one spot in its text. The reader checks
// figures against each other, so the sample must stay consistent: the star counts 6+1+1+2 and the
// score counts 6+1+1+2 both make the 10 placements, and the highest score is bestScore, 480.
SolverFigures Sample()
{
    SolverFigures f;
    f.placements = 10;
    f.stars[0] = 6;
    f.stars[1] = 1;
    f.stars[2] = 1;
    f.stars[3] = 2;
    f.bestScore = 480;
    f.bestStars = 3;
    f.bestPieces = 2;
    f.fewestPiecesThreeStars = 1;
    f.fewestTicks = 76;
    f.fewestTicksThreeStars = 80;
    f.scores = {{0, 6}, {150, 1}, {300, 1}, {480, 2}};
    return f;
}

TEST(SolverFiguresTest, WrittenAndReadBackTheSame)
{
    const SolverFigures f = Sample();
    const std::string text = f.Text();
    SolverFigures back;
    std::string why;
    ASSERT_TRUE(SolverFigures::Read(text, back, why)) << why;
    EXPECT_EQ(back, f);
    EXPECT_EQ(back.Text(), text);
    // CR LF line ends, comments, blank lines and a figure of a later game are all read.
    std::string crlf;
    for (char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // Goes in before the first "placements", so the header stays the first line.
    crlf.insert(crlf.find("placements"), "# made by scripts/solve-challenges.sh\r\n\r\n");
    crlf += "par_bounces 12 in 3 ways\r\n";
    ASSERT_TRUE(SolverFigures::Read(crlf, back, why)) << why;
    EXPECT_EQ(back, f);
    // "none" where nothing earns three stars or finishes.
    SolverFigures never;
    // The one score's count and the zero stars must both make 3, or the reader would refuse these
    // figures too.
    never.placements = 3;
    never.stars[0] = 3;
    never.scores = {{0, 3}};
    ASSERT_TRUE(SolverFigures::Read(never.Text(), back, why)) << why;
    // In memory -1 stands for the "none" of the text.
    EXPECT_EQ(back.fewestPiecesThreeStars, -1);
    EXPECT_EQ(back.fewestTicks, -1);
    EXPECT_NE(never.Text().find("fewest_ticks none\n"), std::string::npos);
}

TEST(SolverFiguresTest, DamagedFilesAreRefusedNamingTheProblem)
{
    const std::string good = Sample().Text();
    auto replace = [&](const std::string& from, const std::string& to)
    {
        std::string t = good;
        const std::size_t at = t.find(from);
        // A pattern that no longer occurs is reported here; the replace below would then throw
        // std::out_of_range.
        EXPECT_NE(at, std::string::npos) << from;
        return t.replace(at, from.size(), to);
    };
    struct Damage
    {
        std::string text;
        const char* says;
    };
    // Each text is paired with a phrase its refusal must hold. The cases go from the header,
    // through single fields, to figures that contradict each other. The huge zero_stars is the
    // largest 64-bit unsigned number: added to 1+1+2 in 64 bits it wraps round to 3, still not the
    // 10 placements.
    const Damage cases[] = {
        {"", "not a file of solved figures"},
        {"Quorvin challenge 1\n", "Line 1"},
        {replace("Quorvin solved 1", "Quorvin solved 2"), "newer game"},
        {replace("placements 10\n", ""), "lack placements"},
        {replace("best_stars 3", "best_stars 4"), "best_stars is a whole number from 0 to 3"},
        {replace("placements 10", "placements ten"), "Line 2"},
        {replace("placements 10", "placements -10"), "placements is a whole number"},
        {replace("placements 10", "placements 99999999999999999999"), "placements"},
        {replace("fewest_ticks 76", "fewest_ticks 76 77"), "fewest_ticks is a whole number"},
        {replace("best_pieces 2\n", "best_pieces 2\nbest_pieces 2\n"), "given twice"},
        {replace("score 150 1\nscore 300 1", "score 300 1\nscore 150 1"), "must rise"},
        {replace("score 150 1", "score 150 0"), "score line"},
        {replace("score 150 1", "score 150"), "score line"},
        {replace("score 150 1", "score 1.5e2 1"), "score line"},
        {replace("zero_stars 6", "zero_stars 5"), "do not add up"},
        {replace("score 0 6", "score 0 5"), "do not add up"},
        {replace("zero_stars 6", "zero_stars 18446744073709551615"), "do not add up"},
        {replace("best_score 480", "best_score 481"), "do not agree"},
        {replace("fewest_pieces_three_stars 1", "fewest_pieces_three_stars none"), "do not agree"},
        {replace("placements", "Placements"), "lower-case word"},
        {good + "score\n", "score line"},
        {std::string(SolverFigures::kMaxFileSize + 1, '#'), "larger than"},
    };
    for (const Damage& d : cases)
    {
        SolverFigures out = Sample();
        // A value no case holds, so that a reader storing fields before it has checked the whole
        // text is caught.
        out.placements = 12345;
        std::string why;
        EXPECT_FALSE(SolverFigures::Read(d.text, out, why)) << d.text;
        EXPECT_NE(why.find(d.says), std::string::npos) << why << "\nfor:\n" << d.text;
        EXPECT_EQ(out.placements, 12345u) << "a refused file changed the figures";
    }
}

TEST(SolverFiguresTest, WhereAScoreStandsAndTheFileBesideAChallenge)
{
    const SolverFigures f = Sample();
    // The share counts placements scoring strictly less: none of 10 below 0, 6 below 1, 6+1 below
    // 300, 6+1+1 below 480. A score equal to the one asked for is left out.
    EXPECT_DOUBLE_EQ(f.ShareBelow(0), 0.0);
    EXPECT_DOUBLE_EQ(f.ShareBelow(1), 0.6);
    EXPECT_DOUBLE_EQ(f.ShareBelow(300), 0.7);
    EXPECT_DOUBLE_EQ(f.ShareBelow(480), 0.8);
    EXPECT_DOUBLE_EQ(f.ShareBelow(100000), 1.0);
    EXPECT_EQ(SolverFigures::PathBeside("challenges/c1-04-tee-time.qvc"),
              "challenges/c1-04-tee-time.solved");
    // A dot in a folder's name starts no extension, and a name that is only a leading dot and
    // letters has none to replace, so both just gain ".solved".
    EXPECT_EQ(SolverFigures::PathBeside("a.b/challenge"), "a.b/challenge.solved");
    EXPECT_EQ(SolverFigures::PathBeside(".qvc"), ".qvc.solved");
}
} // namespace
