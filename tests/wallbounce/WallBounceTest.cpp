// A trough's wall bounces the ball back over its face only when the ball has just crossed
// it; a ball that lies far behind the face (free inside the channel, or put there by the
// other wall in the same update) is left alone, so no wall bounce carries the ball out of
// the trough's own tile, through the block beside it.

#include "ArenaFixture.h"
#include "CaseName.h"

#include "arena/ArenaFile.h"
#include "tiles/TroughTile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace
{
// Puts the ball somewhere with a speed, as it was at the start of the update.
void Put(Ball& b, TCoordLong tile, TCoord offset, TCoord speed)
{
    b.SetTile(tile);
    b.SetOffset(offset.x, offset.y);
    b.SetSpeed(speed.x, speed.y);
    b.StorePosition();
}

// Arenas in which a soak saw the ball leave the grid, walled all round with blocks, from a
// straight trough turned across, two tiles in one update (`--seed S --skip R` of
// quorvin-soak rolls each first; `--write` saved it).
struct SoakArena
{
    const char* what;
    const char* file;
    int width;
    int height;
    long escapedInUpdate; ///< where the ball left the grid before walls left it alone
};

const SoakArena kSoakArenas[] = {
    {"seed 7 run 62851", "soak-seed7-run62851.qva", 5, 8, 574},
    {"seed 3 run 15972", "soak-seed3-run15972.qva", 31, 21, 1459},
    {"seed 6 run 21271", "soak-seed6-run21271.qva", 26, 15, 22},
};

void PrintTo(const SoakArena& a, std::ostream* os)
{
    *os << a.what;
}

class WallBounceSoakArena : public ::testing::TestWithParam<SoakArena>
{
};

// Rolled as a soak rolls it, in fast forward for 400 ticks (18000 updates): after every
// update the ball lies inside the wall of blocks, and it never moves more than one tile in
// one update except through a wormhole.
TEST_P(WallBounceSoakArena, TheBallStaysInsideTheWalls)
{
    const SoakArena& a = GetParam();
    ArenaFixture fx;
    fx.Build({"# #"});
    ArenaManager& manager = *fx.manager;
    std::string notes, whyNot;
    ASSERT_TRUE(ArenaFile::Load(std::string(QUORVIN_WALLBOUNCE_ARENAS "/") + a.file, manager, notes,
                                whyNot))
        << whyNot;
    ASSERT_EQ(manager.GetArena()->Width(), a.width);
    ASSERT_EQ(manager.GetArena()->Height(), a.height);

    const Ball& ball = fx.BallOf();
    long updates = 0;
    int faults = 0;
    manager.onUpdate = [&]
    {
        ++updates;
        const TCoordLong at = ball.Tile();
        const TCoordLong was = ball.OldTile();
        const bool inside = at.x >= 1 && at.y >= 1 && at.x <= a.width - 2 && at.y <= a.height - 2;
        Tile* from = manager.GetArena()->GetTile(was.x, was.y);
        const bool wormhole = from && from->Type() == kWormHoleTile;
        const bool oneTile = std::abs(at.x - was.x) <= 1 && std::abs(at.y - was.y) <= 1;
        if ((!inside || !(oneTile || wormhole)) && faults++ < 3)
            ADD_FAILURE() << "update " << updates << ": from tile (" << was.x << ", " << was.y
                          << ") to (" << at.x << ", " << at.y << "), offsets " << ball.OffsetX()
                          << " " << ball.OffsetY();
    };
    manager.FastForward();
    for (int tick = 0; tick < 400 && manager.IsRunning(); ++tick)
        manager.Step();
    manager.onUpdate = nullptr;

    EXPECT_EQ(faults, 0);
    EXPECT_GT(updates, a.escapedInUpdate) << "rolled past the update where the ball escaped";
}

INSTANTIATE_TEST_SUITE_P(Soak, WallBounceSoakArena, ::testing::ValuesIn(kSoakArenas), NameByWhat());

struct WallReach
{
    const char* what;
    void (TroughTile::*bounce)(Ball*);
    bool acrossX;  ///< the bounce moves the ball across x (else across y)
    double at;     ///< the offset across the wall before the bounce
    double wantAt; ///< and after it
    bool acts;     ///< the bounce reflects the ball (else it leaves it alone)
};

// Each bounce reflects about its face (x = 6750 to the right, 3250 to the left, y = 3250
// up, 6750 down) a ball on the near side of the face, as long as the reflection lands in
// the tile (0 … 10000, 10000 excluded). A ball that has just crossed the face is
// reflected as it always was; a ball farther behind the face than the face lies from the
// tile's edge (3250 units) is left alone, where the reflection would have put it in the
// next tile (in brackets: where it went before).
const WallReach kWallReach[] = {
    {"to right, just crossed", &TroughTile::BounceOffTroughToRight, true, 6700.4, 6800, true},
    {"to right, from the speed limit", &TroughTile::BounceOffTroughToRight, true, 5454, 8046, true},
    {"to right, to the tile's edge", &TroughTile::BounceOffTroughToRight, true, 3501, 9999, true},
    {"to right, farther (10000)", &TroughTile::BounceOffTroughToRight, true, 3500.9, 3500.9, false},
    {"to right, inside the channel (10021)", &TroughTile::BounceOffTroughToRight, true, 3479, 3479,
     false},
    {"to right, beside the other wall (13500)", &TroughTile::BounceOffTroughToRight, true, 0, 0,
     false},
    {"to left, just crossed", &TroughTile::BounceOffTroughToLeft, true, 3300, 3200, true},
    {"to left, to the tile's edge", &TroughTile::BounceOffTroughToLeft, true, 6500.9, 0, true},
    {"to left, farther (-1)", &TroughTile::BounceOffTroughToLeft, true, 6501, 6501, false},
    {"to left, inside the channel (-2468)", &TroughTile::BounceOffTroughToLeft, true, 8968, 8968,
     false},
    {"up, just crossed", &TroughTile::BounceOffTroughUp, false, 3400, 3100, true},
    {"up, to the tile's edge", &TroughTile::BounceOffTroughUp, false, 6500, 0, true},
    {"up, farther (-1)", &TroughTile::BounceOffTroughUp, false, 6501, 6501, false},
    {"up, beside the other wall (-3499)", &TroughTile::BounceOffTroughUp, false, 9999, 9999, false},
    {"down, just crossed", &TroughTile::BounceOffTroughDown, false, 6600.9, 6900, true},
    {"down, to the tile's edge", &TroughTile::BounceOffTroughDown, false, 3501, 9999, true},
    {"down, farther (10000)", &TroughTile::BounceOffTroughDown, false, 3500, 3500, false},
    {"down, resting on the arm above (10255)", &TroughTile::BounceOffTroughDown, false, 3245, 3245,
     false},
};

void PrintTo(const WallReach& w, std::ostream* os)
{
    *os << w.what;
}

class WallBounceReach : public ::testing::TestWithParam<WallReach>
{
};

// The ball moves towards the wall at 100 units an update. A bounce that acts turns that
// speed away from the wall, damps it to 80 and rubs 4 off (76), plays the bounce and starts
// a free fall; one that leaves the ball alone changes nothing at all.
TEST_P(WallBounceReach, ReflectsOnlyWhatLandsInTheTile)
{
    const WallReach& w = GetParam();
    ArenaFixture fx;
    fx.Build({"# # # #", "# I0 S0 #", "# # # #"});
    auto& straight = *static_cast<TroughTile*>(fx.At(1, 1));
    Ball& b = fx.BallOf();
    // Towards the face: a bounce to the right or down meets a ball moving left or up.
    const bool towardsMore = w.bounce == &TroughTile::BounceOffTroughToRight ||
                             w.bounce == &TroughTile::BounceOffTroughDown;
    const double speed = towardsMore ? -100 : 100;
    const TCoord offset = w.acrossX ? TCoord(w.at, 5000) : TCoord(5000, w.at);
    const TCoord velocity = w.acrossX ? TCoord(speed, 0) : TCoord(0, speed);
    Put(b, {1, 1}, offset, velocity);
    fx.StatsOf().EventEndFreeFall();
    fx.mix.calls.clear();

    (straight.*w.bounce)(&b);

    const TCoord wantOffset = w.acrossX ? TCoord(w.wantAt, 5000) : TCoord(5000, w.wantAt);
    const double wantSpeed = w.acts ? -speed * 76 / 100 : speed;
    EXPECT_EQ(b.Offset(), wantOffset);
    EXPECT_EQ(b.Speed(), w.acrossX ? TCoord(wantSpeed, 0) : TCoord(0, wantSpeed));
    EXPECT_EQ(b.Tile(), TCoordLong(1, 1));
    EXPECT_EQ(!fx.mix.Plays().empty(), w.acts);
    EXPECT_EQ(fx.StatsOf().IsInFreeFall(), w.acts);
}

INSTANTIATE_TEST_SUITE_P(All, WallBounceReach, ::testing::ValuesIn(kWallReach), NameByWhat());

// A free ball inside a straight trough's channel, between blocks, at full speed across it:
// its position at the start of the update lies in every quadrant, so all four walls test
// it in turn. Each wall used to reflect the ball that the previous one had thrown, and the
// ball ended two tiles to the left, past the block. Now the left wall alone reaches it and
// throws it back over its face, in the trough's tile.
TEST(WallBounceUpdate, AFreeBallInsideAChannelStaysInItsTile)
{
    ArenaFixture fx;
    fx.Build({"# # # # #", "# # I0 # #", "# . S0 . #", "# # # # #"});
    fx.manager->GravityOn(0);
    Ball& b = fx.BallOf();
    Put(b, {2, 1}, {4771, 5000}, {-1292, 0});
    fx.mix.calls.clear();

    fx.Update();

    EXPECT_EQ(b.Tile(), TCoordLong(2, 1));
    // Moved to 3479; the right wall leaves it (it would go to 10021); the left wall throws it
    // back to 6500 − 3479, at −1292 × 0.8 − 4; then the right wall leaves it again (10479).
    EXPECT_EQ(b.Offset(), TCoord(3021, 5000));
    EXPECT_EQ(b.Speed(), TCoord(-1292.0 * 80 / 100 + 4, 0));
    EXPECT_EQ(fx.mix.Plays().size(), 1u) << "one wall bounced the ball";
}
} // namespace
