// The words a screen reader says for a cell of the arena: every kind with its orientation or
// setting, the place counted from 1, a locked cell and the ball, and the facts read from a
// real arena (the orientation a tile shows now, where its channel opens, the ball).

#include "shell/CellDescription.h"
#include "ArenaFixture.h"
#include "tiles/TileKinds.h"

#include <gtest/gtest.h>

namespace
{
// Starts from TileRecord::Plain, so what is not set here keeps its plain value. What `a` and `b`
// mean depends on the kind: for a gravity tile they are strength and range, for a bumper `a` is
// the power.
TileRecord Record(int type, int orientation, int mode = 0, double a = 0.0, double b = 0.0,
                  int integer = 0)
{
    TileRecord r = TileRecord::Plain(type);
    r.orientation = std::int16_t(orientation);
    r.rotationMode = std::int16_t(mode);
    r.reals[0] = a;
    r.reals[1] = b;
    r.integer = std::int16_t(integer);
    return r;
}
} // namespace

TEST(CellDescriptionTest, EveryKindIsSaidWithItsOrientationOrSetting)
{
    // A record and the exact words wanted for it. The texts are compared whole, so a changed comma
    // or space fails the test too.
    struct Case
    {
        TileRecord tile;
        const char* want;
    };
    // The gravity rows show the units: 10.8 is said as 21.6 %, so full strength is 50, and 25000
    // is 2.5 tiles, so a tile is 10000. The sign of the strength picks pulling or pushing and is
    // dropped from the number, as -1.5 gives "pushing, strength 3 %". 33333 is cut to one decimal,
    // 3.3. A straight trough looks the same after a half turn, so orientations 1 and 3 share their
    // words.
    const Case cases[] = {
        {Record(kEmptyTile, 0), "empty"},
        {Record(kBlockTile, 2), "solid block"},
        {Record(kStraightTile, 0), "straight trough, up and down"},
        {Record(kStraightTile, 1), "straight trough, across"},
        {Record(kStraightTile, 3), "straight trough, across"},
        {Record(kStraightTile, 2, 0, StraightTile::kFullPower / 2), "straight trough, up and down, "
                                                                    "booster 50 %"},
        {Record(kElbowTile, 0), "elbow trough, upright"},
        {Record(kElbowTile, 1), "elbow trough, turned right"},
        {Record(kElbowTile, 2), "elbow trough, upside down"},
        {Record(kElbowTile, 3), "elbow trough, turned left"},
        {Record(kElbowTile, 1, 2), "elbow trough, turned right, turns clockwise after each pass"},
        {Record(kTeeTile, 3, 1), "tee trough, turned left, turns a half turn after each pass"},
        {Record(kDoubleElbowTile, 1, 3),
         "double elbow trough, turned right, turns counter-clockwise after each pass"},
        {Record(kRampUpTile, 2), "ramp up trough, upside down"},
        {Record(kRampDownTile, 0), "ramp down trough, upright"},
        {Record(kCrossTile, 3), "cross trough"},
        {Record(kStartTile, 1, 0, StartTile::kDefaultStartSpeed), "start tile, facing right"},
        {Record(kStartTile, 3), "start tile, facing left"},
        {Record(kFinishTile, 0), "finish tile, facing up"},
        {Record(kFinishTile, 2), "finish tile, facing down"},
        {Record(kBumperTile, 0, 0, BumperTile::kFullPower), "bumper, power 100 %"},
        // The properties dialogs' units: per cent of the full strength, range in tiles.
        {Record(kGravityTile, 0, 0, GravityTile::kDefaultStrength, GravityTile::kDefaultRange),
         "gravity tile, pulling, strength 16 %, range 18 tiles"},
        {Record(kGravityTile, 0, 0, -1.5, 25000.0),
         "gravity tile, pushing, strength 3 %, range 2.5 tiles"},
        {Record(kGravityTile, 0, 0, 0.0, 10000.0), "gravity tile, off, range 1 tile"},
        {Record(kGravityTile, 0, 0, 10.8, 33333.0),
         "gravity tile, pulling, strength 21.6 %, range 3.3 tiles"},
        {Record(kWormHoleTile, 0, 0, 0.0, 0.0, 2), "wormhole 2"},
        {Record(1, 0), "unknown tile"},
    };
    // The failure message adds type and orientation, because the wanted text alone does not say
    // which record gave it.
    for (const Case& c : cases)
        EXPECT_EQ(CellDescription::Tile(c.tile), c.want)
            << "type " << c.tile.type << " orientation " << c.tile.orientation;
}

TEST(CellDescriptionTest, ThePlaceIsCountedFromOneAndTheLockAndTheBallFollow)
{
    // The facts are filled in by hand, so this test needs no arena. Cells count from 0 and the
    // text from 1: {3, 2} is said as column 4, row 3.
    CellFacts facts;
    facts.cell = {3, 2};
    facts.tile = Record(kElbowTile, 1);
    EXPECT_EQ(CellDescription::Text(facts), "column 4, row 3: elbow trough, turned right");
    facts.ballHere = true;
    EXPECT_EQ(CellDescription::Text(facts),
              "column 4, row 3: elbow trough, turned right; the ball is here");
    // The lock joins the tile's words after a comma, while the ball comes last after a semicolon.
    // The ball was set first here, so the order of the words does not follow the order of setting.
    facts.locked = true;
    facts.cell = {0, 0};
    EXPECT_EQ(CellDescription::Text(facts),
              "column 1, row 1: elbow trough, turned right, locked; the ball is here");
}

TEST(CellDescriptionTest, OpeningsNameEachOpenSide)
{
    // One bit for each side, clockwise from the top: bit 0 top, bit 1 right, bit 2 bottom, bit 3
    // left. 0xE has bits 1 to 3 set, hence right, bottom and left. No bits give an empty text, and
    // all four have a phrase of their own.
    EXPECT_EQ(CellDescription::Openings(0), "");
    EXPECT_EQ(CellDescription::Openings(1u << 2), "open at the bottom");
    EXPECT_EQ(CellDescription::Openings((1u << 0) | (1u << 3)), "open at the top and the left");
    EXPECT_EQ(CellDescription::Openings(0xEu), "open at the right, the bottom and the left");
    EXPECT_EQ(CellDescription::Openings(0xFu), "open on every side");
}

// The facts come from the arena as it is now: the orientation a tile shows (not the one it
// starts a run with), the sides its channel opens on, the ball.
TEST(CellDescriptionTest, TheFactsAreReadFromTheArenaAsItIsNow)
{
    ArenaFixture f;
    // Each string is a row and each word in it a cell, so a cell {column, row} such as {2, 1} is
    // the third word of the second string, L0. The digit is the orientation the tile starts with.
    ArenaManager& manager = f.Build({"# # # # #", "# S1 L0 I1 #", "# . T2 X0 #", "# # # # #"});
    // Turned after the build, so that the shown orientation (1) differs from the starting one (0).
    // A description read from the starting one would say "upright" and fail below.
    f.At(2, 1)->CurrentOrientation(1);

    const CellFacts elbow = CellDescription::Of(manager, {2, 1}, nullptr);
    EXPECT_EQ(CellDescription::Text(elbow), "column 3, row 2: elbow trough, turned right");
    EXPECT_EQ(CellDescription::Openings(elbow.openSides), "open at the top and the right");

    const CellFacts start = CellDescription::Of(manager, {1, 1}, nullptr);
    EXPECT_EQ(CellDescription::Text(start),
              "column 2, row 2: start tile, facing right; the ball is here");
    EXPECT_EQ(start.openSides, 0u) << "a start tile has no trough";

    // T2 is the tee upside down at {2, 2}: its closed side is the bottom.
    EXPECT_EQ(CellDescription::Openings(CellDescription::Of(manager, {2, 2}, nullptr).openSides),
              "open at the top, the right and the left");
    EXPECT_EQ(CellDescription::Openings(CellDescription::Of(manager, {3, 1}, nullptr).openSides),
              "open at the right and the left");
    EXPECT_EQ(CellDescription::Text(CellDescription::Of(manager, {1, 2}, nullptr)),
              "column 2, row 3: empty");
    EXPECT_FALSE(CellDescription::Of(manager, {1, 2}, nullptr).locked)
        << "no challenge, nothing locked";
}
