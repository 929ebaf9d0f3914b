/*
 * Builds small arenas from text maps and checks how start tiles release the ball and how finish
 * tiles take it in or throw it back. Launch and finish tests start the manager and step it with
 * Update; contact tests place the ball by hand and call ProcessNewContact on one tile, so no other
 * movement mixes in. Offsets run to 10000 across a tile, with y growing downwards.
 */
#include "ArenaFixture.h"

#include "tiles/FinishTile.h"
#include "tiles/StartTile.h"

#include <gtest/gtest.h>

class StartTileTest : public ::testing::TestWithParam<int>
{
protected:
    ArenaFixture fx;
};

// Whatever the orientation, the ball rests at (5000, 1000) of the tile frame, is armed in the
// first update, held in the next two, and launched out of the open side in the fourth.
TEST_P(StartTileTest, HoldsThenLaunchesOutOfItsOpenSide)
{
    int o = GetParam();
    std::string s = "S" + std::to_string(o);
    // A ring of open tiles surrounds the start tile, so each of the four orientations launches
    // into free space.
    fx.Build({"# # # # #", "# . . . #", "# . " + s + " . #", "# . . . #", "# # # # #"});
    auto& start = *static_cast<StartTile*>(fx.At(2, 2));
    Ball& b = fx.BallOf();
    TCoordLong at(2, 2);

    // Turns the ball into the tile's frame, copies offset and speed, and turns it back so that
    // later updates run on the ball as it was. In this frame one set of expected numbers serves
    // all orientations.
    auto inFrame = [&]
    {
        b.Rotate(o, at);
        TCoord offset = b.Offset();
        TCoord speed = b.Speed();
        b.UnRotate(o, at);
        return std::make_pair(offset, speed);
    };
    EXPECT_EQ(b.Tile(), at);
    EXPECT_EQ(inFrame().first, TCoord(5000, 1000));
    EXPECT_EQ(b.Speed(), TCoord(0, 0));

    fx.manager->Start();
    fx.Update();
    EXPECT_TRUE(start.Launched());
    EXPECT_EQ(start.LaunchDelay(), 2);
    // Drops the sounds of the first update, so the checks below see only those of the hold and the
    // launch.
    fx.mix.calls.clear();
    fx.Update();
    fx.Update();
    EXPECT_TRUE(fx.mix.Plays().empty()) << "held for two updates";
    fx.Update();
    EXPECT_EQ(fx.mix.Plays(), std::vector<std::string>{"START.WAV 3"});
    auto [offset, speed] = inFrame();
    EXPECT_EQ(speed.x, 0);
    EXPECT_EQ(speed.y, -370);
    EXPECT_EQ(offset.x, 5000);
}

INSTANTIATE_TEST_SUITE_P(Orientations, StartTileTest, ::testing::Values(0, 1, 2, 3));

TEST(StartTile, ZeroStartSpeedNeverLaunches)
{
    ArenaFixture fx;
    fx.Build({"# # #", "# S0 #", "# # #"});
    static_cast<StartTile*>(fx.At(1, 1))->StartSpeed(0);
    fx.manager->Start();
    for (int i = 0; i < 200; ++i)
        fx.Update();
    EXPECT_EQ(fx.BallOf().Tile(), TCoordLong(1, 1));
    EXPECT_LE(fx.BallOf().OffsetY(), 5000);
    EXPECT_EQ(fx.BallOf().OffsetX(), 5000);
}

TEST(StartTile, ABallFromOutsideBouncesOffEvenTheOpenSide)
{
    ArenaFixture fx;
    fx.Build({"# # #", "# . #", "# S0 #", "# # #"});
    Ball& b = fx.BallOf();
    b.SetTile({1, 1});
    b.SetOffset(5000, 9500);
    b.SetSpeed(0, 300);
    // Contact 0 is the top side, the open one in orientation 0. The ball comes down on it at 300
    // and leaves upwards at 236.
    fx.At(1, 2)->ProcessNewContact(&b, 0);
    EXPECT_EQ(b.Tile(), TCoordLong(1, 1));
    EXPECT_EQ(b.SpeedY(), -236);
}

// The ball starts at offset x, 500 above the opening, with speed (vx, vy). vyAfter is compared
// only when enters is true.
struct RimCase
{
    double x, vx, vy;
    bool enters;
    double vyAfter;
};

class FinishRimTest : public ::testing::TestWithParam<RimCase>
{
};

TEST_P(FinishRimTest, DropsInOnlyThroughTheMiddleOfItsOpening)
{
    const RimCase& c = GetParam();
    ArenaFixture fx;
    fx.Build({"# # # #", "# . S0 #", "# F0 # #", "# # # #"});
    Ball& b = fx.BallOf();
    b.SetTile({1, 1});
    b.SetOffset(c.x, 9500);
    b.SetSpeed(c.vx, c.vy);
    fx.At(1, 2)->ProcessNewContact(&b, 0);
    if (c.enters)
    {
        EXPECT_EQ(b.OffsetX(), 5000);
        EXPECT_EQ(b.SpeedX(), 0);
        EXPECT_EQ(b.SpeedY(), c.vyAfter);
        EXPECT_EQ(b.OffsetY(), 9500);
    }
    else
    {
        EXPECT_EQ(b.OffsetY(), 8500) << "bounced off the rim";
        EXPECT_EQ(b.OffsetX(), c.x);
    }
}

// Offsets up to 750 from the middle at 5000 enter, the limit included. Sideways speed is weighed
// against downward speed: 371 is refused at 10 but enters at 50, while 200 at 10 enters with its y
// speed changed to -50.
INSTANTIATE_TEST_SUITE_P(
    Rim, FinishRimTest,
    ::testing::Values(RimCase{5750, 0, 200, true, 200}, RimCase{5751, 0, 200, false, 0},
                      RimCase{4250, 0, 200, true, 200}, RimCase{4249, 0, 200, false, 0},
                      RimCase{5000, 371, 10, false, 0}, RimCase{5000, 200, 10, true, -50},
                      RimCase{5000, 371, 50, true, 50}));

TEST(FinishTile, RotatedCornerTurnsTheBallOnceAndActsAsItsSides)
{
    // A finish tile open to the right (orientation 1) touched at its top-right corner by a
    // ball above and to its right: the top is a closed side (block bounce), the right is the
    // rim of the opening, which the ball misses (it is not in front of the opening's middle).
    ArenaFixture fx;
    fx.Build({"# # # # #", "# S0 . . #", "# . F1 . #", "# . . . #", "# # # # #"});
    Ball& b = fx.BallOf();
    b.SetTile({3, 1});
    b.SetOffset(500, 9500);
    b.SetSpeed(-100, 100);
    fx.At(2, 2)->ProcessNewContact(&b, 4);
    // Same as a block's corner: top then right, each damped and rubbed.
    EXPECT_EQ(b.Tile(), TCoordLong(3, 1));
    EXPECT_EQ(b.Offset(), TCoord(1500, 8500));
    EXPECT_DOUBLE_EQ(b.SpeedX(), 72.8);
    EXPECT_EQ(b.SpeedY(), -72);
}

TEST(FinishTile, RotatedOpeningLetsTheBallIn)
{
    ArenaFixture fx;
    fx.Build({"# # # # #", "# S0 . . #", "# . F1 . #", "# . . . #", "# # # # #"});
    Ball& b = fx.BallOf();
    b.SetTile({3, 2});
    b.SetOffset(500, 5200);
    b.SetSpeed(-200, 0);
    // Contact 1 is the right side. Here y runs along the opening: 5200 is 200 off the middle,
    // within the 750 allowed, so it is centred and the speed into the tile is kept.
    fx.At(2, 2)->ProcessNewContact(&b, 1);
    EXPECT_EQ(b.Tile(), TCoordLong(3, 2));
    EXPECT_EQ(b.OffsetY(), 5000) << "centred in front of the opening";
    EXPECT_EQ(b.SpeedX(), -200) << "falls straight into the trough";
    EXPECT_EQ(b.SpeedY(), 0);
}

TEST(FinishTile, FinishesOnceAndFreezesTheBall)
{
    ArenaFixture fx;
    fx.Build({"# # # #", "# . S0 #", "# F0 # #", "# # # #"});
    Ball& b = fx.BallOf();
    auto& finish = *static_cast<FinishTile*>(fx.At(1, 2));
    b.SetTile({1, 2});
    b.SetOffset(5000, 4900);
    b.SetSpeed(0, 200);
    fx.manager->Start();
    fx.Update();
    EXPECT_TRUE(finish.Finished());
    EXPECT_FALSE(fx.manager->IsRunning());
    EXPECT_EQ(b.Offset(), TCoord(5000, 5000));
    // Taken after the finish, so that restarting and updating a finished arena must add no
    // message. Only Reset clears the finished state.
    size_t lines = fx.host.view.messages.size();
    fx.manager->Start();
    for (int i = 0; i < 5; ++i)
        fx.Update();
    EXPECT_EQ(b.Offset(), TCoord(5000, 5000));
    EXPECT_EQ(fx.host.view.messages.size(), lines) << "the finish is announced once";
    fx.manager->Reset();
    EXPECT_FALSE(finish.Finished());
}
