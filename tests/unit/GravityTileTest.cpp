/*
 * Checks how a gravity tile changes the ball's speed, called directly and through the arena
 * manager that adds up the pulls of its tiles. The fixture builds a 13 by 9 arena with global
 * gravity off; Place adds a tile and PlaceBall sets the manager's ball on a tile, at an offset and
 * with a speed. A test then applies gravity and reads the speed back. A tile is 10000 units wide,
 * so (5000, 5000) is its centre, and y grows downwards.
 */
#include "tiles/GravityTile.h"
#include "arena/Arena.h"
#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "media/QV_Sound.h"
#include "platform/null/RecordingWaveMix.h"
#include "tiles/EmptyTile.h"
#include "tiles/TileRecord.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace
{
class GravityTest : public ::testing::Test
{
protected:
    // The order matters: the manager is given the address of the sound object, so that must be
    // built before it and destroyed after it.
    RecordingWaveMix itsMix;
    QV_Sound itsSound;
    ArenaManager itsManager{13, 9, &itsSound, nullptr};

    // With global gravity off, speed the ball gains comes from the tiles a test places.
    void SetUp() override { itsManager.GravityOn(0); }

    GravityTile* Place(long x, long y, double strength, double range)
    {
        auto* tile = new GravityTile(&itsManager, &itsSound);
        tile->Strength(strength);
        tile->Range(range);
        itsManager.AddTile(x, y, tile);
        return tile;
    }
    Ball& PlaceBall(TCoordLong tile, TCoord offset, TCoord speed = {0, 0})
    {
        Ball& ball = *itsManager.GetBall();
        ball.SetTile(tile);
        ball.SetOffset(offset.x, offset.y);
        ball.SetSpeed(speed.x, speed.y);
        return ball;
    }
};

struct PullCase
{
    const char* name;
    double strength;
    double range;
    TCoordLong ballTile; // the gravity tile is at (6, 4)
    TCoord offset;
    TCoord expectedSpeed;
};

// The pull is strength divided by the distance in tiles, split along the axes. ThreeFourFive: the
// tile is 3 columns right and 4 rows down, distance 5, so the pull is 8 / 5 = 1.6, or 0.96 right
// and 1.28 down. InsideQuarterTile is a tenth of a tile off, which would give 80, but the cap
// holds it at 32.
const PullCase kPullCases[] = {
    // Range 0 reaches only a ball whose whole-unit position is the centre: 4 × strength down.
    {"RangeZeroAtCentre", 8, 0, {6, 4}, {5000, 5000}, {0, 32}},
    {"RangeZeroFractionTruncated", 8, 0, {6, 4}, {5000.75, 5000.5}, {0, 32}},
    {"RangeZeroOneUnitOff", 8, 0, {6, 4}, {5001, 5000}, {0, 0}},
    // Within a quarter tile the pull is capped at 4 × strength.
    {"InsideQuarterTile", 8, 180000, {6, 4}, {6000, 5000}, {-32, 0}},
    {"TwoTilesLeft", 8, 180000, {4, 4}, {5000, 5000}, {4, 0}},
    {"ThreeFourFive", 8, 180000, {3, 0}, {5000, 5000}, {8.0 / 5 * 0.6, 8.0 / 5 * 0.8}},
    {"ExactlyAtRange", 8, 30000, {3, 4}, {5000, 5000}, {8.0 / 3, 0}},
    {"JustOutOfRange", 8, 29999, {3, 4}, {5000, 5000}, {0, 0}},
    {"NegativePushes", -8, 180000, {4, 4}, {5000, 5000}, {-4, 0}},
    {"NegativeAtCentrePushesUp", -8, 180000, {6, 4}, {5000, 5000}, {0, -32}},
};

class GravityPull : public GravityTest, public ::testing::WithParamInterface<PullCase>
{
};

TEST_P(GravityPull, AddsTheInverseDistancePull)
{
    const PullCase& c = GetParam();
    GravityTile* tile = Place(6, 4, c.strength, c.range);
    Ball& ball = PlaceBall(c.ballTile, c.offset);

    tile->ApplyGravity();

    EXPECT_DOUBLE_EQ(ball.SpeedX(), c.expectedSpeed.x);
    EXPECT_DOUBLE_EQ(ball.SpeedY(), c.expectedSpeed.y);
    EXPECT_EQ(ball.Tile(), c.ballTile);
    EXPECT_EQ(ball.Offset(), c.offset);
}

INSTANTIATE_TEST_SUITE_P(Cases, GravityPull, ::testing::ValuesIn(kPullCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GravityTest, PullIsLimitedToTheSpeedRange)
{
    // At the centre the pull is 4 × 100 = 400 down; 1290 + 400 would be 1690, and the limit leaves
    // 1296.
    GravityTile* tile = Place(6, 4, 100, 180000);
    Ball& ball = PlaceBall({6, 4}, {5000, 5000}, {0, 1290});
    tile->ApplyGravity();
    EXPECT_EQ(ball.SpeedY(), 1296);
}

// A chain of wall bounces can leave an offset outside the tile until the next move; the
// pull must not move the ball to another cell.
TEST_F(GravityTest, OffsetsOutsideTheTileStayWhereTheyAre)
{
    GravityTile* tile = Place(6, 4, 8, 180000);
    for (TCoord offset : {TCoord(5000, 10500), TCoord(-200, 5000), TCoord(12000.5, -3000.25)})
    {
        Ball& ball = PlaceBall({3, 3}, offset);
        tile->ApplyGravity();
        EXPECT_EQ(ball.Tile(), TCoordLong(3, 3));
        EXPECT_EQ(ball.Offset(), offset);
    }
}

// The arena adds the pulls column by column, each column from the top: with the speed
// limit in play the order shows in the result.
TEST_F(GravityTest, ArenaAddsThePullsInColumnOrder)
{
    GravityTile* late = Place(6, 0, 400, 180000);  // column 6: second
    GravityTile* early = Place(2, 8, 400, 180000); // column 2: first, though lower
    // The tiles lie opposite each other, so early adds (-40, 80) and late (40, -80). Early first
    // ends at the start speed again; late first would take y to -1330, and what the limit cuts off
    // there is missing from the result.
    const TCoord start(5000, 5000), speed(1250, -1250);

    PlaceBall({4, 4}, start, speed);
    early->ApplyGravity();
    late->ApplyGravity();
    TCoord inOrder = itsManager.GetBall()->Speed();

    PlaceBall({4, 4}, start, speed);
    late->ApplyGravity();
    early->ApplyGravity();
    TCoord reversed = itsManager.GetBall()->Speed();
    ASSERT_NE(inOrder, reversed);

    PlaceBall({4, 4}, start, speed);
    itsManager.ApplyGravity();
    EXPECT_EQ(itsManager.GetBall()->Speed(), inOrder);

    // Replacing a gravity tile takes its pull away.
    itsManager.AddTile(6, 0, new EmptyTile(&itsManager, &itsSound));
    PlaceBall({4, 4}, start, speed);
    early->ApplyGravity();
    TCoord onlyEarly = itsManager.GetBall()->Speed();
    PlaceBall({4, 4}, start, speed);
    itsManager.ApplyGravity();
    EXPECT_EQ(itsManager.GetBall()->Speed(), onlyEarly);
}

TEST_F(GravityTest, GravityTilesPullWithGlobalGravityOnOrOff)
{
    Place(6, 4, 8, 180000);
    for (int on : {0, 1})
    {
        itsManager.GravityOn(on);
        // The ball is level with the tile, two columns left: 8 / 2 = 4 to the right and nothing
        // down. The 6 down is global gravity's share.
        Ball& ball = PlaceBall({4, 4}, {5000, 5000});
        itsManager.ApplyGravity();
        EXPECT_DOUBLE_EQ(ball.SpeedX(), 4);
        EXPECT_DOUBLE_EQ(ball.SpeedY(), on ? 6 : 0);
    }
}

TEST_F(GravityTest, BallRollsThroughFreely)
{
    GravityTile* tile = Place(6, 4, 8, 180000);
    // One move of 200 from offset 9900 reaches 10100, which is offset 100 in the next tile.
    Ball& ball = PlaceBall({6, 4}, {9900, 5000}, {200, 0});
    tile->Process(&ball);
    EXPECT_EQ(ball.Tile(), TCoordLong(7, 4));
    EXPECT_EQ(ball.Offset(), TCoord(100, 5000));
    EXPECT_EQ(ball.Speed(), TCoord(200, 0));
}

TEST_F(GravityTest, StrengthAndRangeSurviveSaveAndLoad)
{
    // Both values are exact in binary and differ from the defaults, so a load that did nothing
    // would show.
    GravityTile* tile = Place(6, 4, -12.5, 1500000.25);
    TileRecord record;
    tile->SaveThySelf(record);

    GravityTile copy(&itsManager, &itsSound);
    EXPECT_EQ(copy.Strength(), 8.0);
    EXPECT_EQ(copy.Range(), 180000.0);
    copy.LoadThySelf(record);
    EXPECT_EQ(copy.Strength(), -12.5);
    EXPECT_EQ(copy.Range(), 1500000.25);
}
} // namespace
