#include "tiles/TileKinds.h"

#include "platform/Assert.h"
#include "tiles/BlockTile.h"
#include "tiles/BumperTile.h"
#include "tiles/CrossTile.h"
#include "tiles/DoubleElbowTile.h"
#include "tiles/ElbowTile.h"
#include "tiles/EmptyTile.h"
#include "tiles/FinishTile.h"
#include "tiles/GravityTile.h"
#include "tiles/PictureSet.h"
#include "tiles/RampDownTile.h"
#include "tiles/RampUpTile.h"
#include "tiles/StartTile.h"
#include "tiles/StraightTile.h"
#include "tiles/TeeTile.h"
#include "tiles/WormHoleTile.h"

namespace
{
template <class T> Tile* Make(TileSite* site, QV_Sound* sound)
{
    return new T(site, sound);
}

// The pictures of each kind; what an index means is said at each. "Four turned" is the
// picture of orientation 0 (up), 1 (right), 2 (down), 3 (left).

PictureSet sgBlock{{"block8.bmp", "block1.bmp"}};
// Four turned.
PictureSet sgElbow{{"Elbow8u.bmp", "Elbow1u.bmp"},
                   {"Elbow8r.bmp", "Elbow1r.bmp"},
                   {"Elbow8d.bmp", "Elbow1d.bmp"},
                   {"Elbow8l.bmp", "Elbow1l.bmp"}};
// Orientation × 4 + animation frame; the frames of one orientation share their mask, and
// down and left use the masks of up and right.
PictureSet sgStraight{
    {"Strai8U0.bmp", "Strai1U.bmp"}, {"Strai8U1.bmp", "Strai1U.bmp"},
    {"Strai8U2.bmp", "Strai1U.bmp"}, {"Strai8U3.bmp", "Strai1U.bmp"},
    {"Strai8R0.bmp", "Strai1R.bmp"}, {"Strai8R1.bmp", "Strai1R.bmp"},
    {"Strai8R2.bmp", "Strai1R.bmp"}, {"Strai8R3.bmp", "Strai1R.bmp"},
    {"Strai8D0.bmp", "Strai1U.bmp"}, {"Strai8D1.bmp", "Strai1U.bmp"},
    {"Strai8D2.bmp", "Strai1U.bmp"}, {"Strai8D3.bmp", "Strai1U.bmp"},
    {"Strai8L0.bmp", "Strai1R.bmp"}, {"Strai8L1.bmp", "Strai1R.bmp"},
    {"Strai8L2.bmp", "Strai1R.bmp"}, {"Strai8L3.bmp", "Strai1R.bmp"},
};
// Four turned waiting, then four turned launched; one mask for all.
PictureSet sgStart{{"Start8iu.bmp", "Start1.bmp"}, {"Start8ir.bmp", "Start1.bmp"},
                   {"Start8id.bmp", "Start1.bmp"}, {"Start8iL.bmp", "Start1.bmp"},
                   {"Start8ou.bmp", "Start1.bmp"}, {"Start8or.bmp", "Start1.bmp"},
                   {"Start8od.bmp", "Start1.bmp"}, {"Start8oL.bmp", "Start1.bmp"}};
// Four turned waiting, then four turned with the ball home; one mask for all.
PictureSet sgFinish{{"Fini_ui8.bmp", "Finish1.bmp"}, {"Fini_ri8.bmp", "Finish1.bmp"},
                    {"Fini_di8.bmp", "Finish1.bmp"}, {"Fini_li8.bmp", "Finish1.bmp"},
                    {"Fini_uo8.bmp", "Finish1.bmp"}, {"Fini_ro8.bmp", "Finish1.bmp"},
                    {"Fini_do8.bmp", "Finish1.bmp"}, {"Fini_lo8.bmp", "Finish1.bmp"}};
PictureSet sgGravity{{"Gravity8.bmp", "Gravity1.bmp"}};
// Four turned.
PictureSet sgTee{{"Tee8u.bmp", "Tee1u.bmp"},
                 {"Tee8r.bmp", "Tee1r.bmp"},
                 {"Tee8d.bmp", "Tee1d.bmp"},
                 {"Tee8l.bmp", "Tee1l.bmp"}};
// Four turned, all alike.
PictureSet sgCross{{"Cross8.bmp", "Cross1.bmp"},
                   {"Cross8.bmp", "Cross1.bmp"},
                   {"Cross8.bmp", "Cross1.bmp"},
                   {"Cross8.bmp", "Cross1.bmp"}};
// Idle, then lit.
PictureSet sgBumper{{"bumperi8.bmp", "bumperi1.bmp"}, {"bumpero8.bmp", "bumpero1.bmp"}};
// The swirl's frames 1, 2, 3.
PictureSet sgWormHole{{"WormHo18.bmp", "WormHo11.bmp"},
                      {"WormHo28.bmp", "WormHo21.bmp"},
                      {"WormHo38.bmp", "WormHo31.bmp"}};
// Four turned; a half turn looks the same.
PictureSet sgDoubleElbow{{"DElbow8u.bmp", "DElbow1u.bmp"},
                         {"DElbow8r.bmp", "DElbow1r.bmp"},
                         {"DElbow8u.bmp", "DElbow1u.bmp"},
                         {"DElbow8r.bmp", "DElbow1r.bmp"}};
// Four turned.
PictureSet sgRampUp{{"RampUp8U.bmp", "RampUp1U.bmp"},
                    {"RampUp8R.bmp", "RampUp1R.bmp"},
                    {"RampUp8D.bmp", "RampUp1D.bmp"},
                    {"RampUp8L.bmp", "RampUp1L.bmp"}};
PictureSet sgRampDown{{"RampDn8U.bmp", "RampDn1U.bmp"},
                      {"RampDn8R.bmp", "RampDn1R.bmp"},
                      {"RampDn8D.bmp", "RampDn1D.bmp"},
                      {"RampDn8L.bmp", "RampDn1L.bmp"}};

constexpr TileFileFields kNoFields = {0, {nullptr, nullptr}, 0, nullptr};

// One row a kind, in the order of the tile bar.
// clang-format off
constexpr TileKind kKinds[TileKinds::kCount] = {
    {kEmptyTile, "Empty Tile", 300, "Empty Tile", "Empty", false, false, kNoFields, "IDD_TILE_PROPERTIES",
     nullptr, &Make<EmptyTile>},
    {kStartTile, "Start Block", 306, "Start Tile", "Start", true, false, {1, {"start speed"}, 0, nullptr},
     "IDD_START_TILE_PROPERTIES", &sgStart, &Make<StartTile>},
    {kFinishTile, "Finish Tile", 307, "Finish Tile", "Finish", true, false, kNoFields, "IDD_TILE_PROPERTIES",
     &sgFinish, &Make<FinishTile>},
    {kBlockTile, "Solid Block", 301, "Solid Block Tile", "Block", false, false, kNoFields,
     "IDD_TILE_PROPERTIES", &sgBlock, &Make<BlockTile>},
    {kBumperTile, "Bumper Tile", 309, "Bumper Tile", "Bumper", true, false,
     {1, {"bumper power"}, 0, nullptr}, "IDD_BUMPER_TILE_PROPERTIES", &sgBumper,
     &Make<BumperTile>},
    {kElbowTile, "Elbow Trough", 302, "Elbow Trough Tile", "Elbow", false, false, kNoFields,
     "IDD_TROUGH_PROPERTIES", &sgElbow, &Make<ElbowTile>},
    {kDoubleElbowTile, "Double Elbow Trough", 310, "Double Elbow Trough Tile", "Double Elbow", false, false,
     kNoFields, "IDD_TROUGH_PROPERTIES", &sgDoubleElbow, &Make<DoubleElbowTile>},
    {kRampUpTile, "Ramp Up Trough", 312, "Ramp-Up Trough Tile", "Ramp-Up", false, false, kNoFields,
     "IDD_TROUGH_PROPERTIES", &sgRampUp, &Make<RampUpTile>},
    {kRampDownTile, "Ramp Down Trough", 313, "Ramp-Down Trough Tile", "Ramp-Down", false, false, kNoFields,
     "IDD_TROUGH_PROPERTIES", &sgRampDown, &Make<RampDownTile>},
    {kTeeTile, "Tee Trough", 303, "Tee Trough Tile", "Tee", false, false, kNoFields,
     "IDD_TROUGH_PROPERTIES", &sgTee, &Make<TeeTile>},
    // A cross has no rotate-after-pass to edit: the plain tile dialog.
    {kCrossTile, "Cross Trough", 304, "Cross Trough Tile", "Cross", false, false, kNoFields,
     "IDD_TILE_PROPERTIES", &sgCross, &Make<CrossTile>},
    {kStraightTile, "Straight Trough", 305, "Straight Trough Tile", "Straight", true, true,
     {1, {"booster power"}, 0, nullptr}, "IDD_STRAIGHT_TILE_PROPERTIES", &sgStraight,
     &Make<StraightTile>},
    {kGravityTile, "Gravity Tile", 308, "Gravity Tile", "Gravity", false, false,
     {2, {"gravity strength", "gravity range"}, 0, nullptr}, "IDD_GRAVITY_TILE_PROPERTIES",
     &sgGravity, &Make<GravityTile>},
    {kWormHoleTile, "Worm-Hole Tile", 311, "Worm Hole Tile", "Worm Hole", true, false,
     {0, {nullptr, nullptr}, 1, "sequence number"}, "IDD_WORM_HOLE_PROPERTIES", &sgWormHole,
     &Make<WormHoleTile>},
};
// clang-format on

/// For each type code 0–15, the index of its row, or -1.
struct TypeIndex
{
    int row[16];
    constexpr TypeIndex() : row{}
    {
        for (int& r : row)
            r = -1;
        for (int i = 0; i < TileKinds::kCount; ++i)
            row[kKinds[i].type] = i;
    }
};
constexpr TypeIndex kIndex;
} // namespace

const TileKind* TileKinds::begin()
{
    return kKinds;
}

const TileKind* TileKinds::Find(int type)
{
    return type >= 0 && type < 16 && kIndex.row[type] >= 0 ? &kKinds[kIndex.row[type]] : nullptr;
}

const TileKind& TileKinds::Of(int type)
{
    const TileKind* kind = Find(type);
    QV_ASSERT(kind, "TILEKIND");
    return *kind;
}

const TileKind* TileKinds::ForButton(int id)
{
    for (const TileKind& kind : kKinds)
        if (kind.buttonId == id)
            return &kind;
    return nullptr;
}
