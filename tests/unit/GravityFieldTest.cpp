#include "arena/Arena.h"
#include "arena/ArenaManager.h"
#include "ball/Ball.h"
#include "media/QV_Sound.h"
#include "platform/null/RecordingWaveMix.h"
#include "tiles/GravityTile.h"
#include "tiles/Tile.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>

namespace
{
/// An arena of gravity tiles whose update, which pulls only with the tiles that can reach
/// the ball, is held against every tile pulling in column order.
class GravityFieldTest : public ::testing::Test
{
protected:
    RecordingWaveMix itsMix;
    QV_Sound itsSound;
    ArenaManager itsManager{40, 27, &itsSound, nullptr};
    std::mt19937 itsRandom{20240611};

    void SetUp() override { itsManager.GravityOn(0); }

    GravityTile* Place(long x, long y, double strength, double range)
    {
        auto* tile = new GravityTile(&itsManager, &itsSound);
        tile->Strength(strength);
        tile->Range(range);
        itsManager.AddTile(x, y, tile);
        return tile;
    }

    /// The speed after one update's pull, by the arena, and by every tile in turn.
    void Pulls(TCoordLong tile, TCoord offset, TCoord& byField, TCoord& byAll)
    {
        Ball& ball = *itsManager.GetBall();
        ball.SetTile(tile);
        ball.SetOffset(offset.x, offset.y);
        ball.SetSpeed(3, -7);
        itsManager.ApplyGravity();
        byField = ball.Speed();
        ball.SetSpeed(3, -7);
        for (const auto& entry : itsManager.GetArena()->GravityTiles())
            static_cast<GravityTile*>(entry.second)->ApplyGravity();
        byAll = ball.Speed();
        EXPECT_EQ(ball.Tile(), tile) << "a pull never moves the ball";
        EXPECT_EQ(ball.Offset(), offset);
    }

    /// Ball positions all over the grid and around it, many of them at the edges of the
    /// squares of 8 × 8 cells and at the reach of some tile.
    void ExpectSamePulls(int positions)
    {
        std::uniform_int_distribution<int> column(-3, 43), row(-3, 30), square(-1, 6);
        std::uniform_real_distribution<double> offset(-2000, 12000);
        for (int i = 0; i < positions; ++i)
        {
            TCoordLong tile(column(itsRandom), row(itsRandom));
            TCoord at(offset(itsRandom), offset(itsRandom));
            if (i % 3 == 0)
            {
                // Just inside or outside a square's edge.
                tile = TCoordLong(square(itsRandom) * 8, square(itsRandom) * 8);
                at = TCoord(i % 2 ? -0.5 : 0.0, i % 4 ? 9999.5 : 0.25);
            }
            TCoord byField, byAll;
            Pulls(tile, at, byField, byAll);
            ASSERT_EQ(byField, byAll)
                << "ball at " << tile.x << ", " << tile.y << " + " << at.x << ", " << at.y;
        }
    }
};
} // namespace

TEST_F(GravityFieldTest, OnlyTilesThatCannotReachTheBallArePassedOver)
{
    // Reaches of every sort: none, short, across squares, beyond the grid, the limits of
    // what the field sorts into squares, and values no dialog gives.
    const double reaches[] = {0,
                              1,
                              9999.5,
                              15000,
                              40000,
                              79999.9,
                              80000,
                              123456,
                              180000,
                              250000.3,
                              1e6,
                              1e12,
                              1e20,
                              -5,
                              -0.0,
                              std::numeric_limits<double>::infinity(),
                              std::numeric_limits<double>::quiet_NaN()};
    std::uniform_int_distribution<int> column(0, 39), row(0, 26);
    std::uniform_real_distribution<double> strength(-50, 50);
    for (double reach : reaches)
        for (int k = 0; k < 3; ++k)
            Place(column(itsRandom), row(itsRandom), strength(itsRandom), reach);
    ExpectSamePulls(4000);
}

TEST_F(GravityFieldTest, AChangedReachOrAMovedTileIsFollowed)
{
    GravityTile* near = Place(2, 2, 10, 10000);
    Place(30, 20, 10, 10000);
    TCoord byField, byAll;
    Pulls(TCoordLong(35, 20), TCoord(5000, 5000), byField, byAll);
    EXPECT_EQ(byField, TCoord(3, -7)) << "nothing reaches that far";

    near->Range(500000);
    Pulls(TCoordLong(35, 20), TCoord(5000, 5000), byField, byAll);
    EXPECT_EQ(byField, byAll);
    EXPECT_NE(byField, TCoord(3, -7)) << "the longer reach pulls at once";

    itsManager.AddTile(2, 2, itsManager.NewTile(kEmptyTile));
    Place(34, 19, -20, 20000);
    ExpectSamePulls(500);
}

TEST_F(GravityFieldTest, AFieldTooFullForSquaresStillPullsWithEveryTile)
{
    // Far-reaching tiles over a large grid would list more squares than the field keeps.
    ArenaManager big(512, 512, &itsSound, nullptr);
    big.GravityOn(0);
    for (int x = 0; x < 512; x += 2)
        for (int y = 0; y < 512; y += 16)
        {
            auto* tile = new GravityTile(&big, &itsSound);
            tile->Strength(1);
            tile->Range(1e7);
            big.AddTile(x, y, tile);
        }
    Ball& ball = *big.GetBall();
    ball.SetTile({100, 100});
    ball.SetOffset(1234, 5678);
    ball.SetSpeed(0, 0);
    big.ApplyGravity();
    TCoord byField = ball.Speed();
    ball.SetSpeed(0, 0);
    for (const auto& entry : big.GetArena()->GravityTiles())
        static_cast<GravityTile*>(entry.second)->ApplyGravity();
    EXPECT_EQ(byField, ball.Speed());
}
