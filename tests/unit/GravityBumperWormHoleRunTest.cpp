// A whole run: the start tile launches the ball to the right, a gravity tile bends its
// fall, a bumper kicks it up against the ceiling, it drops into a wormhole and comes out
// of the second one straight above the finish tile. The trace (ball state after every
// update, and every sound as it starts) is compared with the frozen one.

#include "ArenaFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

namespace
{
const std::vector<std::string> kArena = {
    "# # # # # # # # # #",  "# S1 . . . . . . . #", "# . . . . W . . . #",
    "# . . G . . . . . #",  "# . . . . . . . . #",  "# . . . B . . . W #",
    "# . . . . . . . F0 #", "# . . . . . . . . #",  "# # # # # # # # # #",
};

const char* const kGoldenPath = QUORVIN_SOURCE_DIR "/tests/golden/gravity_bumper_wormhole_run.txt";

std::vector<std::string> ReadLines(const char* path)
{
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(WholeRun, GravityBumperAndWormHolesIntoTheFinish)
{
    ArenaFixture f;
    f.Build(kArena);
    std::vector<std::string> trace;
    f.sound.onPlay = [&trace](const char* file, int channel)
    { trace.push_back("S " + std::string(file) + " " + std::to_string(channel)); };
    f.manager->Start();
    for (int n = 1; n <= 1000 && f.manager->IsRunning(); ++n)
    {
        f.Update();
        trace.push_back("U " + std::to_string(n) + " " + f.State());
    }
    ASSERT_FALSE(f.manager->IsRunning()) << "the ball did not reach the finish";
    EXPECT_EQ(f.BallOf().Tile(), TCoordLong(8, 6));

    if (std::getenv("QUORVIN_WRITE_GOLDEN"))
    {
        std::ofstream out(kGoldenPath);
        for (const std::string& line : trace)
            out << line << '\n';
        GTEST_SKIP() << "wrote " << kGoldenPath;
    }
    std::vector<std::string> golden = ReadLines(kGoldenPath);
    ASSERT_FALSE(golden.empty()) << "missing " << kGoldenPath;
    for (std::size_t i = 0; i < std::max(trace.size(), golden.size()); ++i)
    {
        ASSERT_LT(i, trace.size()) << "the run is shorter than the frozen one";
        ASSERT_LT(i, golden.size()) << "the run is longer than the frozen one";
        ASSERT_EQ(trace[i], golden[i]) << "line " << i + 1;
    }
}
} // namespace
