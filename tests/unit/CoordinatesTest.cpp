/*
 * Checks turning and scaling of the two coordinate types and the conversions between offsets,
 * tiles and speeds. Both types are held to the same turning rule, and angles that aren't quarter
 * turns must end the program.
 */
#include "ball/QVFuncs.h"
#include "ball/TCoord.h"
#include "ball/TCoordLong.h"

#include <gtest/gtest.h>

struct RotateCase
{
    int degrees;
    TCoord expected; // of (3, -4)
};

class TCoordRotate : public ::testing::TestWithParam<RotateCase>
{
};

TEST_P(TCoordRotate, TurnsByQuarterTurnsClockwiseOnScreen)
{
    TCoord v(3, -4);
    v.Rotate(GetParam().degrees);
    EXPECT_EQ(v, GetParam().expected);
    TCoordLong l(3, -4);
    l.Rotate(GetParam().degrees);
    // The expected values are whole numbers, so the casts lose nothing.
    EXPECT_EQ(l, TCoordLong(int(GetParam().expected.x), int(GetParam().expected.y)));
}

// A turn by 90 takes (x, y) to (-y, x), so (3, -4) becomes (4, 3); -270 must give the same.
INSTANTIATE_TEST_SUITE_P(AllAngles, TCoordRotate,
                         ::testing::Values(RotateCase{0, {3, -4}}, RotateCase{360, {3, -4}},
                                           RotateCase{-360, {3, -4}}, RotateCase{90, {4, 3}},
                                           RotateCase{-270, {4, 3}}, RotateCase{180, {-3, 4}},
                                           RotateCase{-180, {-3, 4}}, RotateCase{270, {-4, -3}},
                                           RotateCase{-90, {-4, -3}}));

TEST(TCoord, RightTurnsDownAndFourQuarterTurnsRestore)
{
    TCoord right(1, 0);
    right.Rotate(90);
    EXPECT_EQ(right, TCoord(0, 1));
    TCoord v(0.1, -7.25);
    for (int i = 0; i < 4; ++i)
        v.Rotate(90);
    // Exact equality holds because quarter turns can swap and negate, without rounding.
    EXPECT_EQ(v, TCoord(0.1, -7.25));
}

TEST(TCoordDeathTest, OtherAnglesAreProgrammingErrors)
{
    TCoord v(1, 1);
    // The line number stays open so that edits there don't break the test.
    EXPECT_DEATH(v.Rotate(45),
                 "Assertion failed: 0, file TCOORD \\(ball/TCoord\\.cpp\\), line [0-9]+");
    TCoordLong l(1, 1);
    EXPECT_DEATH(l.Rotate(1),
                 "Assertion failed: 0, file TCOORDL \\(ball/TCoordLong\\.cpp\\), line [0-9]+");
}

TEST(TCoord, SetMagnitudeKeepsSignsAndRatio)
{
    struct
    {
        TCoord v;
        double m;
        TCoord expected;
    } cases[] = {
        {{3, -4}, 5, {3, -4}}, {{-3, 4}, 10, {-6, 8}}, {{3, 4}, -5, {-3, -4}},
        {{0, 0}, 2, {0, 2}},   {{0, -7}, 2, {0, -2}},
    };
    // (-3, 4) has length 5, so magnitude 10 doubles it to (-6, 8). A negative magnitude reverses
    // the direction, and the zero vector points along positive y.
    for (auto& c : cases)
    {
        TCoord v = c.v;
        v.SetMagnitude(c.m);
        EXPECT_DOUBLE_EQ(v.x, c.expected.x) << c.v.x << "," << c.v.y << " m=" << c.m;
        EXPECT_DOUBLE_EQ(v.y, c.expected.y) << c.v.x << "," << c.v.y << " m=" << c.m;
    }
}

TEST(QVFuncs, Conversions)
{
    // One offset per update is 0.0054 tiles per second: 1296 * 0.0054 = 6.9984.
    EXPECT_DOUBLE_EQ(QVFuncs::OffsetsPerUpdateToTilesPerSec(1296), 6.9984);
    EXPECT_NEAR(QVFuncs::TilesPerSecToOffsetsPerUpdate(6), 1111.111111, 1e-6);
    EXPECT_EQ(QVFuncs::OffsetUnitsToTileUnits(25000), 2.5L);
    EXPECT_EQ(QVFuncs::TileUnitsToOffsetUnits(1.5), 15000.0);
}
