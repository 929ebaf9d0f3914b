#include "ArenaFixture.h"
#include "CaseName.h"
#include "StandInArt.h"

#include "tiles/StraightTile.h"
#include "tiles/TroughTile.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
std::vector<std::string> ArenaAround(const std::string& middle)
{
    return {"# # # # #", "# . . . #", "# . " + middle + " . #", "# . . . #", "# # # # S0"};
}

// One update of a ball held by the trough in the middle cell, which starts the update at
// `offset` with `speed`, arena gravity on unless told otherwise.
struct HeldUpdate
{
    const char* what;
    const char* tile; // cell of the fixture's text
    TCoord offset;
    TCoord speed;
    TCoord wantOffset;
    TCoord wantSpeed;
    bool wantBounceSound;
    bool gravity = true;
};

const HeldUpdate kHeldUpdates[] = {
    // The elbow stops the ball at its corner and turns it, keeping the speed's magnitude.
    {"elbow falling to the corner turns left",
     "L",
     {5000, 4990},
     {0, 24},
     {5000, 5000},
     {-29, 0},
     false},
    {"elbow rolling right turns up", "L", {4990, 5000}, {60, 0}, {5000, 5000}, {0, -59}, true},
    {"elbow rising in its arm only slows",
     "L",
     {5000, 3000},
     {0, -40},
     {5000, 2966},
     {0, -33},
     false},
    // The double elbow reflects across its diagonal: overshoot becomes travel on the other arm.
    {"double elbow top to left", "D", {5000, 4950}, {0, 94}, {4950, 5000}, {-99, 0}, true},
    {"double elbow bottom to right", "D", {5000, 5050}, {0, -76}, {5020, 5000}, {69, 0}, true},
    {"double elbow at rest on the centre",
     "D",
     {5000, 5000},
     {0, 0},
     {5000, 5000},
     {0, 0},
     false,
     false},
    // Tee and cross: below 300 along the bar under gravity the ball drops into the stem.
    {"tee drops at 200", "T", {4900, 5000}, {200, 0}, {5000, 5006}, {0, 5}, false},
    {"tee runs on at 300", "T", {4900, 5000}, {300, 0}, {5200, 5000}, {299, 0}, false},
    {"tee without gravity never drops",
     "T",
     {4995, 5000},
     {10, 0},
     {5005, 5000},
     {9, 0},
     false,
     false},
    {"tee stops a ball rising in the stem at the bar",
     "T",
     {5000, 5100},
     {0, -150},
     {5000, 5000},
     {0, 0},
     false},
    {"cross drops at 200", "X", {4900, 5000}, {200, 0}, {5000, 5006}, {0, 5}, false},
    {"cross runs on at 300", "X", {4900, 5000}, {300, 0}, {5200, 5000}, {299, 0}, false},
    {"cross falls straight through", "X", {5000, 4900}, {0, 200}, {5000, 5106}, {0, 205}, false},
    // Straight trough and ramps hold the ball on their centre line.
    {"straight holds on its centre line",
     "I",
     {5300, 3000},
     {40, 100},
     {5000, 3106},
     {0, 105},
     false},
    {"ramp cancels gravity across it", "U", {3000, 5000}, {100, 0}, {3100, 5000}, {99, 0}, false},
};

class TroughHeldUpdate : public ::testing::TestWithParam<HeldUpdate>
{
};

TEST_P(TroughHeldUpdate, GuidesTheHeldBall)
{
    const HeldUpdate& h = GetParam();
    ArenaFixture fx;
    fx.Build(ArenaAround(h.tile));
    fx.manager->GravityOn(h.gravity);
    auto& trough = *static_cast<TroughTile*>(fx.At(2, 2));
    Ball& b = fx.BallOf();
    b.SetTile({2, 2});
    b.SetOffset(h.offset.x, h.offset.y);
    b.SetSpeed(h.speed.x, h.speed.y);
    trough.BallInTrough(1);
    fx.mix.calls.clear();

    fx.Update();

    EXPECT_EQ(b.Tile(), TCoordLong(2, 2));
    EXPECT_EQ(b.Offset(), h.wantOffset);
    EXPECT_EQ(b.Speed(), h.wantSpeed);
    bool bounced = false;
    for (const std::string& p : fx.mix.Plays())
        bounced = bounced || p == "TROUBNC.WAV 0";
    EXPECT_EQ(bounced, h.wantBounceSound);
}

INSTANTIATE_TEST_SUITE_P(Shapes, TroughHeldUpdate, ::testing::ValuesIn(kHeldUpdates), NameByWhat());

TEST(TroughJunction, TeeKeepsABallStoppedAtTheJunction)
{
    ArenaFixture fx;
    fx.Build(ArenaAround("T"));
    auto& tee = *static_cast<TroughTile*>(fx.At(2, 2));
    Ball& b = fx.BallOf();
    b.SetTile({2, 2});
    b.SetOffset(5000, 5100);
    b.SetSpeed(0, -150);
    tee.BallInTrough(1);
    for (int i = 0; i < 5; ++i)
        fx.Update();
    EXPECT_EQ(b.Offset(), TCoord(5000, 5000));
    EXPECT_EQ(b.Speed(), TCoord(0, 0));
}

// A pull across the vertical channel (here 5 per update, as a gravity tile gives) turns a
// falling ball into the horizontal one.
TEST(TroughJunction, CrossTurnsAFallingBallUnderASidewaysPull)
{
    ArenaFixture fx;
    fx.Build(ArenaAround("X"));
    auto& cross = *static_cast<TroughTile*>(fx.At(2, 2));
    Ball& b = fx.BallOf();
    b.SetTile({2, 2});
    b.SetOffset(5000, 4900);
    b.SetSpeed(0, 200);
    b.StorePosition();
    cross.BallInTrough(1);
    b.SetSpeed(5, 206);
    cross.Process(&b);
    EXPECT_EQ(b.Offset(), TCoord(5005, 5000));
    EXPECT_EQ(b.Speed(), TCoord(4, 0));
}

// Under an upward pull of 6 the tee's stem does not take the ball, while the cross turns it
// up its vertical channel: the cross compares the ratio's magnitude.
TEST(TroughJunction, UpwardPullOnTheBar)
{
    struct Case
    {
        const char* tile;
        TCoord wantOffset;
        TCoord wantSpeed;
    } cases[] = {{"T", {5100, 5000}, {199, 0}}, {"X", {5000, 4994}, {0, -5}}};
    for (const Case& c : cases)
    {
        ArenaFixture fx;
        fx.Build(ArenaAround(c.tile));
        auto& trough = *static_cast<TroughTile*>(fx.At(2, 2));
        Ball& b = fx.BallOf();
        b.SetTile({2, 2});
        b.SetOffset(4900, 5000);
        b.SetSpeed(200, 0);
        b.StorePosition();
        trough.BallInTrough(1);
        b.SetSpeed(200, -6);
        trough.Process(&b);
        EXPECT_EQ(b.Offset(), c.wantOffset) << c.tile;
        EXPECT_EQ(b.Speed(), c.wantSpeed) << c.tile;
    }
}

TEST(TroughJunction, TeeTopIsClosedAndItsBarBouncesAFallingBall)
{
    ArenaFixture fx;
    fx.Build(ArenaAround("T"));
    auto& tee = *static_cast<TroughTile*>(fx.At(2, 2));
    Ball& b = fx.BallOf();
    b.SetTile({2, 1});
    b.SetOffset(5000, 8000);
    b.SetSpeed(0, 300);
    bool bounced = false;
    for (int i = 0; i < 20 && !bounced; ++i)
    {
        fx.Update();
        EXPECT_EQ(tee.BallInTrough(), 0);
        bounced = b.SpeedY() < 0;
    }
    ASSERT_TRUE(bounced);
    EXPECT_EQ(b.Tile(), TCoordLong(2, 2));
    EXPECT_LT(b.OffsetY(), 3250);
}

struct Throw
{
    const char* what;
    const char* tile;
    TCoord offset;
    TCoord speed;
    bool held;
    TCoordLong wantTile;
    TCoord wantSpeed;
};

const double kDiag400 = std::sqrt(400.0 * 400.0 / 2);
const double kDiag406 = std::sqrt(406.0 * 406.0 / 2);

// A held ball leaving through the frame's right-hand end is thrown at 45 degrees with its
// speed kept; anything else leaves as it came (gravity's 6 included).
const Throw kThrows[] = {
    {"ramp up right end", "U", {9800, 5000}, {400, 0}, true, {3, 2}, {kDiag400, -kDiag400}},
    {"ramp down right end", "R", {9800, 5000}, {400, 0}, true, {3, 2}, {kDiag400, kDiag400}},
    {"ramp down left end", "R", {200, 5000}, {-400, 0}, true, {1, 2}, {-400, 6}},
    {"ramp up not held", "U", {9800, 5000}, {400, 0}, false, {3, 2}, {400, 6}},
    {"ramp up turned, bottom", "U1", {5000, 9800}, {0, 400}, true, {2, 3}, {kDiag406, kDiag406}},
    {"ramp down turned, bottom", "R1", {5000, 9800}, {0, 400}, true, {2, 3}, {-kDiag406, kDiag406}},
    {"ramp up turned, top", "U1", {5000, 200}, {0, -400}, true, {2, 1}, {0, -394}},
};

class RampThrow : public ::testing::TestWithParam<Throw>
{
};

TEST_P(RampThrow, ThrowsOnlyAHeldBallLeavingToTheRight)
{
    const Throw& t = GetParam();
    ArenaFixture fx;
    fx.Build(ArenaAround(t.tile));
    auto& ramp = *static_cast<TroughTile*>(fx.At(2, 2));
    Ball& b = fx.BallOf();
    b.SetTile({2, 2});
    b.SetOffset(t.offset.x, t.offset.y);
    b.SetSpeed(t.speed.x, t.speed.y);
    if (t.held)
        ramp.BallInTrough(1);

    fx.Update();

    EXPECT_EQ(b.Tile(), t.wantTile);
    EXPECT_DOUBLE_EQ(b.SpeedX(), t.wantSpeed.x);
    EXPECT_DOUBLE_EQ(b.SpeedY(), t.wantSpeed.y);
    EXPECT_EQ(ramp.BallInTrough(), 0);
    EXPECT_EQ(fx.StatsOf().IsInFreeFall(), t.held) << "a release starts a free fall";
}

INSTANTIATE_TEST_SUITE_P(Ramps, RampThrow, ::testing::ValuesIn(kThrows), NameByWhat());

struct Boost
{
    int orientation;
    TCoord speed;
    TCoord wantSpeed;
};

// The booster pushes towards the top side of the tile frame, which faces arena side o.
const Boost kBoosts[] = {
    {0, {0, 200}, {0, -100}},    {0, {0, -200}, {0, -500}}, {1, {-200, 0}, {100, 0}},
    {1, {200, 0}, {500, 0}},     {2, {0, -200}, {0, 100}},  {3, {200, 0}, {-100, 0}},
    {3, {-1200, 0}, {-1296, 0}},
};

class StraightBooster : public ::testing::TestWithParam<Boost>
{
};

TEST_P(StraightBooster, BoostsAHeldBallOnEntry)
{
    const Boost& k = GetParam();
    ArenaFixture fx;
    fx.Build(ArenaAround("I" + std::to_string(k.orientation)));
    auto& straight = *static_cast<StraightTile*>(fx.At(2, 2));
    straight.Power(300);
    Ball& b = fx.BallOf();
    b.SetTile({2, 2});
    b.SetOffset(5000, 5000);
    b.SetSpeed(k.speed.x, k.speed.y);
    straight.BallInTrough(1);
    fx.mix.calls.clear();

    straight.BallEntry();

    EXPECT_EQ(b.Speed(), k.wantSpeed);
    EXPECT_EQ(fx.mix.Plays(), (std::vector<std::string>{"TROULIP.WAV 0", "BOOSTER.WAV 4"}));
}

INSTANTIATE_TEST_SUITE_P(Orientations, StraightBooster, ::testing::ValuesIn(kBoosts));

TEST(StraightBooster, UnpoweredOrFreeBallIsNotBoosted)
{
    ArenaFixture fx;
    fx.Build(ArenaAround("I"));
    auto& straight = *static_cast<StraightTile*>(fx.At(2, 2));
    Ball& b = fx.BallOf();
    b.SetTile({2, 2});
    b.SetOffset(5000, 5000);
    b.SetSpeed(0, 200);
    straight.BallInTrough(1);
    fx.mix.calls.clear();
    straight.BallEntry();
    EXPECT_EQ(b.Speed(), TCoord(0, 200));
    EXPECT_EQ(fx.mix.Plays(), std::vector<std::string>{"TROULIP.WAV 0"});

    straight.Power(300);
    straight.BallInTrough(0);
    fx.mix.calls.clear();
    straight.BallEntry();
    EXPECT_EQ(b.Speed(), TCoord(0, 200));
    EXPECT_TRUE(fx.mix.Plays().empty());
}

// Frames 1, 2, 3 each for five ticks of the arena's clock, the first after four ticks; the
// frame on show is redrawn on the tick that changes it.
TEST(StraightBooster, AnimatesWhilePoweredByTheArenasClock)
{
    StandInArt art; // a frame change redraws the tile
    WriteTroughArt(art);
    ArenaFixture fx;
    fx.Build(ArenaAround("I"));
    auto& straight = *static_cast<StraightTile*>(fx.At(2, 2));
    EXPECT_EQ(straight.Frame(), 0);

    straight.Power(100);
    std::string frames;
    for (int i = 0; i < 20; ++i)
    {
        fx.manager->Timer(fx.dc);
        frames += char('0' + straight.ImageID());
    }
    EXPECT_EQ(frames, "00001111122222333331");
    EXPECT_EQ(StraightTile::FrameAt(20 + 15 * 1000), 1) << "round and round";

    straight.Power(0);
    EXPECT_EQ(straight.Frame(), 0);
    fx.manager->Timer(fx.dc);
    EXPECT_EQ(straight.ImageID(), 0) << "unpowered, frame 0 is shown on the next tick";
}

struct Openings
{
    const char* tile;
    const char* open[4]; // arena sides with a trough opening, by orientation
};

const Openings kOpenings[] = {
    {"I", {"02", "13", "02", "13"}},         {"L", {"03", "01", "12", "23"}},
    {"D", {"0123", "0123", "0123", "0123"}}, {"T", {"123", "023", "013", "012"}},
    {"X", {"0123", "0123", "0123", "0123"}}, {"U", {"13", "02", "13", "02"}},
    {"R", {"13", "02", "13", "02"}},
};

TEST(TroughExit, OpeningsFollowTheOrientation)
{
    for (const Openings& k : kOpenings)
        for (int o = 0; o < 4; ++o)
        {
            ArenaFixture fx;
            fx.Build(ArenaAround(std::string(k.tile) + char('0' + o)));
            std::string open;
            for (int side = 0; side < 4; ++side)
                if (fx.At(2, 2)->TroughExit(side))
                    open += char('0' + side);
            EXPECT_EQ(open, k.open[o]) << k.tile << " at orientation " << o;
        }
}

// The neighbour's opening decides whether a lip also rebounds the ball off the edge.
TEST(TroughExit, AdjacentTileTroughAsksTheNeighbourFacingThisTile)
{
    ArenaFixture fx;
    fx.Build({"# # # # #", "# . I . #", "# L1 X T #", "# . U . #", "# # # # S0"});
    Tile& cross = *fx.At(2, 2);
    EXPECT_EQ(cross.AdjacentTileTrough(0), 1) << "straight above opens down";
    EXPECT_EQ(cross.AdjacentTileTrough(1), 1) << "tee to the right opens left";
    EXPECT_EQ(cross.AdjacentTileTrough(2), 0) << "ramp below opens left and right";
    EXPECT_EQ(cross.AdjacentTileTrough(3), 1) << "elbow turned once opens right";
}
} // namespace
