#include "ArenaFixture.h"
#include "CaseName.h"

#include "tiles/CrossTile.h"
#include "tiles/ElbowTile.h"
#include "tiles/StraightTile.h"
#include "tiles/TroughTile.h"

#include <gtest/gtest.h>

namespace
{
// A 5 × 5 arena with a trough in the middle cell (2, 2) and empty cells around it.
std::vector<std::string> ArenaAround(const std::string& middle, const std::string& above = ".")
{
    return {"# # # # #", "# . " + above + " . #", "# . " + middle + " . #", "# . . . #",
            "# # # # S0"};
}

// Puts the ball somewhere with a speed, as it was at the start of the update.
void Put(Ball& b, TCoordLong tile, TCoord offset, TCoord speed)
{
    b.SetTile(tile);
    b.SetOffset(offset.x, offset.y);
    b.SetSpeed(speed.x, speed.y);
    b.StorePosition();
}

struct Arrival
{
    const char* what;
    int side;        // side of the trough touched, arena terms
    TCoordLong from; // cell the ball is in
    TCoord offset;
    TCoord speed;
    TCoord wantOffset;
    TCoord wantSpeed;
    int wantHeld;
};

// The cross is open on every side; its neighbours are empty, so a lip also rebounds the
// ball off the tile edge as off a block.
const Arrival kArrivals[] = {
    {"top mouth", 0, {2, 1}, {4600, 9500}, {30, 200}, {5000, 9500}, {0, 200}, 1},
    {"top left lip", 0, {2, 1}, {3800, 9500}, {30, 200}, {3740, 8500}, {-30, -200}, 0},
    {"top right lip", 0, {2, 1}, {6200, 9500}, {-30, 200}, {6260, 8500}, {30, -200}, 0},
    {"top right lip, moving away", 0, {2, 1}, {6200, 9500}, {30, 200}, {6200, 8500}, {30, -200}, 0},
    {"top beside", 0, {2, 1}, {3250.9, 9500}, {30, 200}, {3250.9, 9500}, {30, 200}, 0},
    {"bottom mouth", 2, {2, 3}, {5750, 500}, {-30, -200}, {5000, 500}, {0, -200}, 1},
    {"bottom left lip", 2, {2, 3}, {3800, 500}, {30, -200}, {3740, 1500}, {-30, 200}, 0},
    {"left mouth", 3, {1, 2}, {9500, 4250}, {200, 30}, {9500, 5000}, {200, 0}, 1},
    {"left upper lip", 3, {1, 2}, {9500, 3800}, {200, 30}, {8500, 3740}, {-200, -30}, 0},
    {"left lower lip", 3, {1, 2}, {9500, 6200}, {200, -30}, {8500, 6260}, {-200, 30}, 0},
    {"right mouth", 1, {3, 2}, {500, 5500}, {-200, 30}, {500, 5000}, {-200, 0}, 1},
    {"right upper lip", 1, {3, 2}, {500, 3800}, {-200, 30}, {1500, 3740}, {200, -30}, 0},
    {"right beside", 1, {3, 2}, {500, 6750}, {-200, 30}, {500, 6750}, {-200, 30}, 0},
};

class TroughArrival : public ::testing::TestWithParam<Arrival>
{
};

TEST_P(TroughArrival, CatchesAtTheMouthAndKnocksAsideAtTheLips)
{
    const Arrival& a = GetParam();
    ArenaFixture fx;
    fx.Build(ArenaAround("X"));
    auto& cross = *static_cast<CrossTile*>(fx.At(2, 2));
    Ball& b = fx.BallOf();
    Put(b, a.from, a.offset, a.speed);

    cross.ProcessNewContact(&b, a.side);

    EXPECT_EQ(b.Tile(), a.from);
    EXPECT_EQ(b.Offset(), a.wantOffset);
    EXPECT_EQ(b.Speed(), a.wantSpeed);
    EXPECT_EQ(cross.BallInTrough(), a.wantHeld);
}

INSTANTIATE_TEST_SUITE_P(Cross, TroughArrival, ::testing::ValuesIn(kArrivals), NameByWhat());

// The mouth is 4250 ≤ x ≤ 5750 of the truncated offset; the lips reach to 3250 and 6750,
// both excluded.
TEST(TroughArrival, MouthAndLipBoundariesUseTheTruncatedOffset)
{
    struct Case
    {
        double x;
        const char* outcome; // "beside", "lip", "caught"
    } cases[] = {{3250, "beside"}, {3250.9, "beside"}, {3251, "lip"}, {4249.9, "lip"},
                 {4250, "caught"}, {5750.9, "caught"}, {5751, "lip"}, {6749.9, "lip"},
                 {6750, "beside"}, {9000, "beside"}};
    for (const Case& c : cases)
    {
        ArenaFixture fx;
        fx.Build(ArenaAround("I"));
        auto& straight = *static_cast<StraightTile*>(fx.At(2, 2));
        Ball& b = fx.BallOf();
        Put(b, {2, 1}, {c.x, 9500}, {30, 200});
        straight.ProcessNewContact(&b, 0);
        std::string got = straight.BallInTrough() ? "caught" : b.SpeedY() < 0 ? "lip" : "beside";
        EXPECT_EQ(got, c.outcome) << "x = " << c.x;
    }
}

TEST(TroughArrival, LipBesideAnOpeningTroughKnocksAsideWithoutTheEdgeBounce)
{
    ArenaFixture fx;
    fx.Build(ArenaAround("I", "I"));
    auto& lower = *static_cast<StraightTile*>(fx.At(2, 2));
    Ball& b = fx.BallOf();
    Put(b, {2, 1}, {3800, 9500}, {30, 200});
    fx.mix.calls.clear();

    lower.ProcessNewContact(&b, 0);

    EXPECT_EQ(b.Offset(), TCoord(3740, 9500));
    EXPECT_EQ(b.Speed(), TCoord(-30, 200));
    EXPECT_EQ(fx.mix.Plays(), std::vector<std::string>{"TROUBNC.WAV 0"});
    EXPECT_TRUE(fx.StatsOf().IsInFreeFall());
}

TEST(TroughArrival, LipFromAnEmptyCellBouncesOffTheEdgeWithTwoBounceSounds)
{
    ArenaFixture fx;
    fx.Build(ArenaAround("I"));
    Ball& b = fx.BallOf();
    Put(b, {2, 1}, {3800, 9500}, {30, 200});
    fx.mix.calls.clear();
    fx.At(2, 2)->ProcessNewContact(&b, 0);
    EXPECT_EQ(fx.mix.Plays(), (std::vector<std::string>{"TROUBNC.WAV 0", "TROUBNC.WAV 0"}));
}

// The catch is reported once per pass, with the arrival speed, and ends the free fall.
TEST(TroughArrival, CatchIsCountedOncePerPass)
{
    ArenaFixture fx;
    fx.Build(ArenaAround("I"));
    auto& straight = *static_cast<TroughTile*>(fx.At(2, 2));
    Ball& b = fx.BallOf();
    Stats& stats = fx.StatsOf();
    stats.EventStartFreeFall(&b);
    stats.Speed(4001);
    Put(b, {2, 1}, {5000, 9500}, {100, 100});

    straight.ProcessNewContact(&b, 0);
    EXPECT_EQ(stats.CatchesValue(), 1);
    EXPECT_EQ(stats.BonusValue(), 5);
    EXPECT_FALSE(stats.IsInFreeFall());

    stats.EventStartFreeFall(&b);
    stats.Speed(20000);
    b.SpeedX(100);
    straight.ProcessNewContact(&b, 0);
    EXPECT_EQ(stats.CatchesValue(), 1) << "already held: no second catch";
}

TEST(TroughArrival, AStraightArrivalIsNoCatch)
{
    ArenaFixture fx;
    fx.Build(ArenaAround("I"));
    Stats& stats = fx.StatsOf();
    Ball& b = fx.BallOf();
    stats.EventStartFreeFall(&b);
    stats.Speed(6000);
    Put(b, {2, 1}, {5000, 9500}, {0, 500});
    fx.At(2, 2)->ProcessNewContact(&b, 0);
    EXPECT_EQ(stats.CatchesValue(), 0);
    EXPECT_EQ(static_cast<TroughTile*>(fx.At(2, 2))->BallInTrough(), 1);
}

// Contacts are handled in the tile frame; the handler is the one of the local side.
TEST(TroughArrival, RotatedTroughCatchesOnItsTurnedSides)
{
    ArenaFixture fx;
    fx.Build(ArenaAround("I1"));
    auto& straight = *static_cast<TroughTile*>(fx.At(2, 2));
    Ball& b = fx.BallOf();

    Put(b, {2, 1}, {5000, 9500}, {0, 200});
    straight.ProcessNewContact(&b, 0);
    EXPECT_EQ(straight.BallInTrough(), 0) << "top is closed at orientation 1";
    EXPECT_EQ(b.Offset(), TCoord(5000, 9500));

    Put(b, {1, 2}, {9500, 4800}, {200, 30});
    straight.ProcessNewContact(&b, 3);
    EXPECT_EQ(straight.BallInTrough(), 1);
    EXPECT_EQ(b.Tile(), TCoordLong(1, 2));
    EXPECT_EQ(b.Offset(), TCoord(9500, 5000));
    EXPECT_EQ(b.Speed(), TCoord(200, 0));
}

TEST(TroughArrival, InvalidSideIsReportedAndChangesNothing)
{
    ArenaFixture fx;
    fx.Build(ArenaAround("L"));
    Ball& b = fx.BallOf();
    Put(b, {2, 1}, {5000, 9500}, {0, 200});
    fx.At(2, 2)->ProcessNewContact(&b, 12);
    ASSERT_EQ(fx.boxes.boxes.size(), 1u);
    EXPECT_EQ(fx.boxes.boxes[0].text, "Invalid Direction in ElbowTile::ProcessNewContact 12\n");
    EXPECT_EQ(fx.boxes.boxes[0].caption, "Hey");
    EXPECT_EQ(b.Offset(), TCoord(5000, 9500));
    EXPECT_EQ(b.Speed(), TCoord(0, 200));
}

struct WallBounce
{
    const char* what;
    void (TroughTile::*bounce)(Ball*);
    TCoord offset;
    TCoord speed;
    TCoord wantOffset;
    TCoord wantSpeed;
    bool wantSound;
};

// Reflection off the face, the crossing component reversed and damped to 80 %, then a
// friction of 4 on both components.
const WallBounce kWallBounces[] = {
    {"to right",
     &TroughTile::BounceOffTroughToRight,
     {6700.4, 2000},
     {-100, 0},
     {6800, 2000},
     {76, 0},
     true},
    {"to right, already moving right",
     &TroughTile::BounceOffTroughToRight,
     {6000, 2000},
     {50, 10},
     {7500, 2000},
     {36, 6},
     false},
    {"to right, on the face",
     &TroughTile::BounceOffTroughToRight,
     {6750.5, 2000},
     {-100, 3},
     {6750.5, 2000},
     {-100, 3},
     false},
    {"to left",
     &TroughTile::BounceOffTroughToLeft,
     {3300, 8000},
     {100, -20},
     {3200, 8000},
     {-76, -16},
     true},
    {"to left, on the face",
     &TroughTile::BounceOffTroughToLeft,
     {3250.7, 8000},
     {100, -20},
     {3250.7, 8000},
     {100, -20},
     false},
    {"up", &TroughTile::BounceOffTroughUp, {2000, 3400}, {3, 70}, {2000, 3100}, {0, -52}, true},
    {"down",
     &TroughTile::BounceOffTroughDown,
     {8000, 6600.9},
     {0, -60},
     {8000, 6900},
     {0, 44},
     false},
    {"down, small speeds stop",
     &TroughTile::BounceOffTroughDown,
     {8000, 6000},
     {-2, -3},
     {8000, 7500},
     {0, 0},
     false},
};

class TroughWallBounce : public ::testing::TestWithParam<WallBounce>
{
};

TEST_P(TroughWallBounce, ReflectsDampsAndSlows)
{
    const WallBounce& w = GetParam();
    ArenaFixture fx;
    fx.Build(ArenaAround("X"));
    auto& cross = *static_cast<TroughTile*>(fx.At(2, 2));
    Ball& b = fx.BallOf();
    Put(b, {2, 2}, w.offset, w.speed);
    fx.StatsOf().EventEndFreeFall();
    fx.mix.calls.clear();

    (cross.*w.bounce)(&b);

    EXPECT_EQ(b.Offset(), w.wantOffset);
    EXPECT_EQ(b.Speed(), w.wantSpeed);
    EXPECT_EQ(!fx.mix.Plays().empty(), w.wantSound);
    bool acted = !(w.wantOffset == w.offset);
    EXPECT_EQ(fx.StatsOf().IsInFreeFall(), acted) << "a bounce starts a free fall";
}

INSTANTIATE_TEST_SUITE_P(All, TroughWallBounce, ::testing::ValuesIn(kWallBounces), NameByWhat());

// A free ball that was beside the channel's arm and has reached its wall face is thrown
// back, but not in the update in which it entered the tile.
TEST(TroughWalls, FreeBallIsBouncedByTheWallItReaches)
{
    ArenaFixture fx;
    fx.Build(ArenaAround("I"));
    Ball& b = fx.BallOf();
    Put(b, {2, 2}, {6800.4, 2000}, {-100, 0});
    fx.At(2, 2)->Process(&b);
    EXPECT_EQ(b.Offset(), TCoord(6800, 2000));
    EXPECT_EQ(b.Speed(), TCoord(76, 0));
}

TEST(TroughWalls, NoWallTestInTheUpdateOfEntry)
{
    ArenaFixture fx;
    fx.Build(ArenaAround("I"));
    Ball& b = fx.BallOf();
    Put(b, {2, 1}, {3200, 9500}, {100, 600});
    fx.At(2, 2)->Process(&b);
    EXPECT_EQ(b.Tile(), TCoordLong(2, 2));
    EXPECT_EQ(b.Offset(), TCoord(3300, 100));
    EXPECT_EQ(b.Speed(), TCoord(100, 600));

    // The same crossing of the left wall face one update later is bounced.
    Put(b, {2, 2}, {3200, 100}, {100, 600});
    fx.At(2, 2)->Process(&b);
    EXPECT_EQ(b.Offset(), TCoord(3200, 700));
    EXPECT_EQ(b.Speed(), TCoord(-76, 596));
}

// The elbow skips the inner walls of its upper left when the ball was in the true lower
// right; the ball here reaches the left arm's lower wall and nothing else.
TEST(TroughWalls, ElbowSkipsTheUpperLeftFromItsOuterCorner)
{
    ArenaFixture fx;
    fx.Build(ArenaAround("L"));
    Ball& b = fx.BallOf();
    Put(b, {2, 2}, {6700, 5100}, {100, 0});
    fx.At(2, 2)->Process(&b);
    EXPECT_EQ(b.Offset(), TCoord(6800, 8400));
    EXPECT_EQ(b.Speed(), TCoord(96, 0));
}

// The tee tests a ball that was above its bar only against the bar's upper wall; the cross
// takes the quadrants split at the centre lines, so a ball left of its vertical channel is
// not tested against the walls of the upper right.
TEST(TroughWalls, TeeAndCrossPickTheirWallsByQuadrant)
{
    {
        ArenaFixture fx;
        fx.Build(ArenaAround("T"));
        Ball& b = fx.BallOf();
        Put(b, {2, 2}, {5600, 4000}, {0, 300});
        fx.At(2, 2)->Process(&b);
        EXPECT_EQ(b.Offset(), TCoord(5600, 2200));
        EXPECT_EQ(b.Speed(), TCoord(0, -236));
    }
    {
        ArenaFixture fx;
        fx.Build(ArenaAround("X"));
        Ball& b = fx.BallOf();
        Put(b, {2, 2}, {4000, 3000}, {-100, 0});
        fx.At(2, 2)->Process(&b);
        EXPECT_EQ(b.Offset(), TCoord(2600, 3000));
        EXPECT_EQ(b.Speed(), TCoord(-76, 0));
    }
}
} // namespace
