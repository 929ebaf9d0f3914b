#include "ArenaFixture.h"
#include "StandInArt.h"

#include "tiles/StartTile.h"
#include "tiles/StraightTile.h"
#include "tiles/TroughTile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

namespace
{
// Whole runs from the launch to the finish through chains of troughs. The ball's state after
// every update is compared with a trace kept in tests/golden/; set QUORVIN_UPDATE_GOLDEN=1 to
// write the traces anew after a deliberate change of the physics.
class TroughRun : public ::testing::Test
{
protected:
    TroughRun() { WriteTroughArt(art); }

    void ExpectGolden(const std::string& name, const std::vector<std::string>& trace)
    {
        std::string path = std::string(QUORVIN_SOURCE_DIR) + "/tests/golden/" + name + ".txt";
        if (std::getenv("QUORVIN_UPDATE_GOLDEN"))
        {
            std::ofstream out(path);
            for (const std::string& line : trace)
                out << line << '\n';
            return;
        }
        std::ifstream in(path);
        ASSERT_TRUE(in) << "no golden trace " << path;
        std::vector<std::string> golden;
        for (std::string line; std::getline(in, line);)
            golden.push_back(line);
        for (std::size_t i = 0; i < std::min(golden.size(), trace.size()); ++i)
            ASSERT_EQ(trace[i], golden[i]) << name << ": first difference at update " << i + 1;
        EXPECT_EQ(trace.size(), golden.size()) << name;
    }

    void ExpectFinishedIn(TCoordLong finish)
    {
        EXPECT_FALSE(fx.manager->IsRunning());
        EXPECT_EQ(fx.BallOf().Tile(), finish);
        EXPECT_GT(fx.StatsOf().ScoreValue(), 0);
    }

    StraightTile& Straight(int x, int y) { return *static_cast<StraightTile*>(fx.At(x, y)); }
    StartTile& Start(int x, int y) { return *static_cast<StartTile*>(fx.At(x, y)); }

    StandInArt art;
    ArenaFixture fx;
};

// Launched to the right: a horizontal straight catches the ball (and turns after the pass),
// the tee drops it into its stem, it falls straight through the cross, the double elbow
// sends it left, a second straight and a turned elbow bring it down into the finish.
TEST_F(TroughRun, TeeCrossAndElbowsToTheFinish)
{
    fx.Build({"# # # # # # #", "# S1 I1 T0 . . #", "# . . X . . #", "# L2 I1 D . . #",
              "# F0 . . . . #", "# # # # # # #"});
    Start(1, 1).StartSpeed(250);
    fx.At(2, 1)->RotationMode(2);
    fx.At(3, 3)->RotationMode(1);

    std::vector<std::string> trace = fx.Roll(3000);

    ExpectGolden("trough_run_tee_cross_elbows", trace);
    ExpectFinishedIn({1, 4});
    EXPECT_EQ(fx.At(2, 1)->CurrentOrientation(), 2) << "turned a quarter after the pass";
    EXPECT_EQ(fx.At(3, 3)->CurrentOrientation(), 2) << "turned half after the pass";
    EXPECT_EQ(fx.StatsOf().MaxRotationsValue(), 1) << "the half turn is not reported";
    EXPECT_EQ(fx.host.view.messages.back(), "Max Rotations Bonus: 1 x 10");
}

// Launched upward through a booster, turned right by an elbow, thrown up by a ramp, the
// ball flies over three empty cells into the finish.
TEST_F(TroughRun, BoosterAndRampUpThrowIntoTheFinish)
{
    fx.Build({"# # # # # # # # #", "# . . . . . . . #", "# . . . . . . . #", "# L2 U . . . . . #",
              "# I . . . . . . #", "# S0 . . . . F0 . #", "# # # # # # # # #"});
    Start(1, 5).StartSpeed(380);
    Straight(1, 4).Power(250);

    std::vector<std::string> trace = fx.Roll(3000);

    ExpectGolden("trough_run_booster_ramp_up", trace);
    ExpectFinishedIn({6, 5});
    bool boosted = false;
    for (const std::string& p : fx.mix.Plays())
        boosted = boosted || p == "BOOSTER.WAV 4";
    EXPECT_TRUE(boosted);
}

// The ramp down throws the ball at the floor; it bounces off the floor and the right wall
// and drops into the finish.
TEST_F(TroughRun, RampDownThrowBouncesIntoTheFinish)
{
    fx.Build({"# # # # # # # # #", "# . . . . . . . #", "# . . . . . . . #", "# L2 R . . . . . #",
              "# I . . . . . F0 #", "# S0 . . . . . . #", "# # # # # # # # #"});
    Start(1, 5).StartSpeed(360);
    Straight(1, 4).Power(300);

    std::vector<std::string> trace = fx.Roll(3000);

    ExpectGolden("trough_run_ramp_down", trace);
    ExpectFinishedIn({7, 4});
}
} // namespace
