// Every shipped challenge solved whole: no placement with fewer pieces than the shipped
// solution earns three stars, the best placement reaches the three-star target, and the
// figures shipped beside the challenge are the solver's, byte for byte (so a change to the
// physics that alters a puzzle is caught here).

#include "challenge/Challenge.h"
#include "play/ChallengeSession.h"
#include "play/PlaySession.h"
#include "play/Solver.h"
#include "play/SolverFigures.h"
#include "tiles/TileKinds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace
{
const std::string kFolder = QUORVIN_SOURCE_DIR "/challenges/";

// A file that cannot be opened reads as an empty string, which is left to the parser to refuse.
// Binary mode keeps the bytes as they are.
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> ShippedNames()
{
    // Directory order is unspecified, so the names are sorted to keep the tests in the same order
    // everywhere. They are kept without the extension, which the test adds again for each of the
    // two files it reads.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(kFolder))
        if (e.path().extension() == ".qvc")
            names.push_back(e.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

/// The pieces the challenge's own solution places: its free cells that are not empty.
int SolutionPieces(const Challenge& c)
{
    // Two sessions are needed: one has the challenge started and knows which cells are free, the
    // other holds the solution's arena and knows what lies in them.
    PlaySession arena;
    PlaySession solved;
    std::string why;
    EXPECT_TRUE(arena.StartChallenge(c, "shipped", why)) << why;
    EXPECT_TRUE(solved.Load(c.solution, why)) << why;
    int width = 0;
    int height = 0;
    Challenge::ArenaSize(c.arena, width, height);
    int pieces = 0;
    // A cell record begins with its tile type, and atoi stops at the first space: "5 0 0 0" gives
    // 5. Tiles in cells that are not free belong to the challenge and are not counted.
    for (int x = 0; x < width; ++x)
        for (int y = 0; y < height; ++y)
            if (arena.CurrentChallenge()->IsFree(x, y) &&
                std::atoi(solved.CellRecord(x, y).c_str()) != kEmptyTile)
                ++pieces;
    return pieces;
}

class ShippedChallengeTest : public testing::TestWithParam<std::string>
{
};

TEST_P(ShippedChallengeTest, SolvedWholeWithoutAShortcutAsItsFiguresSay)
{
    const std::string name = GetParam();
    Challenge c;
    std::string why;
    ASSERT_TRUE(Challenge::Read(ReadFile(kFolder + name + ".qvc"), c, why)) << why;
    ASSERT_FALSE(c.solution.empty()) << name << " ships without a solution";
    Solver solver;
    ASSERT_TRUE(solver.Prepare(c, why)) << why;
    const SolverAnswer a = solver.Solve({});
    // A partial answer would make the checks below meaningless, since the best score and the
    // fewest pieces would cover only some placements.
    ASSERT_FALSE(a.partial);

    EXPECT_EQ(a.bestStars, 3) << name << ": no placement earns three stars";
    EXPECT_GE(a.bestScore, c.threeStarScore)
        << name << ": the best placement scores below the three-star target";
    const int pieces = SolutionPieces(c);
    // Negative when no placement earns three stars; that is already reported above, and comparing
    // it with the piece count would only add a misleading message.
    if (a.fewestPiecesThreeStars >= 0)
    {
        EXPECT_GE(a.fewestPiecesThreeStars, pieces)
            << name << ": three stars with " << a.fewestPiecesThreeStars
            << " pieces, while the shipped solution uses " << pieces;
    }

    const std::string figuresPath = kFolder + name + SolverFigures::kExtension;
    // Added to each failure about the figures, so that whoever changed the physics or a puzzle on
    // purpose sees how to write them again.
    const std::string refresh = "; scripts/solve-challenges.sh build/quorvin-run challenges/" +
                                name + ".qvc writes them afresh";
    ASSERT_TRUE(std::filesystem::exists(figuresPath))
        << name << ": no solved figures beside it" << refresh;
    SolverFigures shipped;
    ASSERT_TRUE(SolverFigures::Read(ReadFile(figuresPath), shipped, why)) << why << refresh;
    const SolverFigures solved = SolverFigures::Of(a);
    // The shipped figures are parsed and written out again, so both texts come from the same
    // writer.
    EXPECT_EQ(shipped.Text(), solved.Text())
        << name << ": the shipped figures are not the solver's" << refresh;
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedChallengeTest, testing::ValuesIn(ShippedNames()),
                         [](const testing::TestParamInfo<std::string>& info)
                         {
                             // GoogleTest takes only letters, digits and underscores in a test
                             // name: "c1-03-boost" becomes "c1_03_boost". Two challenges that
                             // differ only in - and _ would collide.
                             std::string n = info.param;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });
} // namespace
