#pragma once

#include "platform/Translate.h"
#include "tiles/BlockTile.h"
#include "tiles/BumperTile.h"
#include "tiles/CrossTile.h"
#include "tiles/DoubleElbowTile.h"
#include "tiles/ElbowTile.h"
#include "tiles/EmptyTile.h"
#include "tiles/FinishTile.h"
#include "tiles/GravityTile.h"
#include "tiles/RampDownTile.h"
#include "tiles/RampUpTile.h"
#include "tiles/StartTile.h"
#include "tiles/StraightTile.h"
#include "tiles/TeeTile.h"
#include "tiles/Tile.h"
#include "tiles/WormHoleTile.h"

#include <array>
#include <cstddef>
#include <new>

class PictureSet;
class QV_Sound;
class TileSite;

/// What an arena file holds for a kind of tile after its type code, start orientation and
/// rotation mode: how many reals and integers, their names for the player, and the range
/// of each real: what the kind's properties dialog lets a player set, in the units the file
/// keeps. Every reader (the arena file, the clipboard, a challenge's pieces) refuses a real
/// outside its range.
struct TileFileFields
{
    int reals;
    const char* realNames[2];
    int integers;
    const char* integerName;
    double lowest[2];
    double highest[2];

    /// Whether `value` may be real `i` of the kind (false for NaN).
    constexpr bool InRange(int i, double value) const
    {
        return value >= lowest[i] && value <= highest[i];
    }
};

/// The resource names of the tile properties dialogs. TileKind::dialog says which one a kind
/// opens; the shell registers each layout and opens each dialog class under its name here.
struct TileDialogName
{
    /// The type name with O.K. and Cancel: kinds that have nothing to edit.
    static constexpr const char* kPlain = "IDD_TILE_PROPERTIES";
    /// The rotate-after-pass group.
    static constexpr const char* kTrough = "IDD_TROUGH_PROPERTIES";
    /// The booster power and the rotate-after-pass group.
    static constexpr const char* kStraight = "IDD_STRAIGHT_TILE_PROPERTIES";
    static constexpr const char* kBumper = "IDD_BUMPER_TILE_PROPERTIES";
    static constexpr const char* kGravity = "IDD_GRAVITY_TILE_PROPERTIES";
    static constexpr const char* kStart = "IDD_START_TILE_PROPERTIES";
    /// The sequence number, shown only.
    static constexpr const char* kWormHole = "IDD_WORM_HOLE_PROPERTIES";
};

/// Makes tiles of one kind: on their own (call it as a function), or in a TileStore.
struct TileMaker
{
    Tile* (*alone)(TileSite* site, QV_Sound* sound);
    Tile* (*stored)(TileStore& store, TileSite* site, QV_Sound* sound);
    /// The room a tile of the kind takes in a store (TileStore::Room).
    std::size_t room;

    /// A new tile, not yet placed; neither pointer is owned.
    Tile* operator()(TileSite* site, QV_Sound* sound) const { return alone(site, sound); }
    /// The same, in `store`, which must have room for it.
    Tile* In(TileStore& store, TileSite* site, QV_Sound* sound) const
    {
        return stored(store, site, sound);
    }
};

/// The maker of the tiles of class T, which notes the class's plain hooks in each tile.
template <class T> struct TileMakerOf
{
    static_assert(alignof(T) <= TileStore::kAlign);
    static Tile* Alone(TileSite* site, QV_Sound* sound)
    {
        T* tile = new T(site, sound);
        tile->itsPlainHooks = Tile::PlainHooksOf<T>();
        return tile;
    }
    static Tile* Stored(TileStore& store, TileSite* site, QV_Sound* sound)
    {
        T* tile = ::new (store.Take(sizeof(T))) T(site, sound);
        tile->itsPlainHooks = Tile::PlainHooksOf<T>();
        return tile;
    }
    static constexpr TileMaker kMaker{&Alone, &Stored, TileStore::Room(sizeof(T))};
};

/// Everything the program knows of one kind of tile outside its class.
struct TileKind
{
    /// The type code in files and in ArenaManager::NewTile, 2–15.
    int type;
    /// The name the properties dialogs show (Tile::TypeName).
    const char* name;
    /// The command of its tile-bar button (the shell's CM_TILE_… ids are made from these)
    /// and the name the message bar and the button's hint give it.
    int buttonId;
    const char* buttonName;
    /// The short name an edit gives it in the Undo and Redo commands ("Place Elbow").
    const char* editName;
    /// Its picture changes while the ball rolls (lit, launched, a swirl, frames): the
    /// pictures its redraws compose are kept (Tile::DrawThySelf).
    bool animates;
    /// It shows a continuous animation whose frame the arena's tick count gives, changing
    /// every TileKinds::kTicksPerFrame ticks: its Timer runs on the ticks that change it.
    /// (Other kinds ask for ticks while an animation or a redraw is pending.)
    bool clockAnimated;
    TileFileFields file;
    /// The dialog resource of its properties, one of TileDialogName's.
    const char* dialog;
    /// Its class-wide pictures; null for a kind that draws nothing.
    PictureSet* pictures;
    /// A new tile of this kind, not yet placed; neither pointer is owned.
    TileMaker make;
};

/// The table of the fourteen kinds of tile, in the order of the tile bar. It is known at
/// compile time, so that the numbers others give these kinds (the tile bar's commands) are
/// made from it and cannot drift from it.
class TileKinds
{
public:
    static constexpr int kCount = 14;
    /// Ticks between the frames of a continuous animation.
    static constexpr int kTicksPerFrame = 5;

private:
    // The pictures of each kind, defined with their files in TileKinds.cpp.
    static PictureSet sgStart, sgFinish, sgBlock, sgBumper, sgElbow, sgDoubleElbow, sgRampUp,
        sgRampDown, sgTee, sgCross, sgStraight, sgGravity, sgWormHole;

    static constexpr TileFileFields kNoFields = {0, {nullptr, nullptr}, 0, nullptr, {}, {}};

    // One row a kind, in the order of the tile bar.
    // clang-format off
    static constexpr TileKind kKinds[kCount] = {
        {kEmptyTile, QV_TR_MARK("Empty Tile"), 300, QV_TR_MARK("Empty Tile"), QV_TR_MARK("Empty"), false, false, kNoFields,
         TileDialogName::kPlain, nullptr, TileMakerOf<EmptyTile>::kMaker},
        {kStartTile, QV_TR_MARK("Start Block"), 306, QV_TR_MARK("Start Tile"), QV_TR_MARK("Start"), true, false,
         {1, {QV_TR_MARK("start speed")}, 0, nullptr, {0.0}, {StartTile::kAcceptedMaxStartSpeed}},
         TileDialogName::kStart, &sgStart, TileMakerOf<StartTile>::kMaker},
        {kFinishTile, QV_TR_MARK("Finish Tile"), 307, QV_TR_MARK("Finish Tile"), QV_TR_MARK("Finish"), true, false, kNoFields,
         TileDialogName::kPlain, &sgFinish, TileMakerOf<FinishTile>::kMaker},
        {kBlockTile, QV_TR_MARK("Solid Block"), 301, QV_TR_MARK("Solid Block Tile"), QV_TR_MARK("Block"), false, false, kNoFields,
         TileDialogName::kPlain, &sgBlock, TileMakerOf<BlockTile>::kMaker},
        {kBumperTile, QV_TR_MARK("Bumper Tile"), 309, QV_TR_MARK("Bumper Tile"), QV_TR_MARK("Bumper"), true, false,
         {1, {QV_TR_MARK("bumper power")}, 0, nullptr, {0.0}, {BumperTile::kFullPower}},
         TileDialogName::kBumper, &sgBumper, TileMakerOf<BumperTile>::kMaker},
        {kElbowTile, QV_TR_MARK("Elbow Trough"), 302, QV_TR_MARK("Elbow Trough Tile"), QV_TR_MARK("Elbow"), false, false, kNoFields,
         TileDialogName::kTrough, &sgElbow, TileMakerOf<ElbowTile>::kMaker},
        {kDoubleElbowTile, QV_TR_MARK("Double Elbow Trough"), 310, QV_TR_MARK("Double Elbow Trough Tile"), QV_TR_MARK("Double Elbow"),
         false, false, kNoFields, TileDialogName::kTrough, &sgDoubleElbow, TileMakerOf<DoubleElbowTile>::kMaker},
        {kRampUpTile, QV_TR_MARK("Ramp Up Trough"), 312, QV_TR_MARK("Ramp-Up Trough Tile"), QV_TR_MARK("Ramp-Up"), false, false,
         kNoFields, TileDialogName::kTrough, &sgRampUp, TileMakerOf<RampUpTile>::kMaker},
        {kRampDownTile, QV_TR_MARK("Ramp Down Trough"), 313, QV_TR_MARK("Ramp-Down Trough Tile"), QV_TR_MARK("Ramp-Down"), false, false,
         kNoFields, TileDialogName::kTrough, &sgRampDown, TileMakerOf<RampDownTile>::kMaker},
        {kTeeTile, QV_TR_MARK("Tee Trough"), 303, QV_TR_MARK("Tee Trough Tile"), QV_TR_MARK("Tee"), false, false, kNoFields,
         TileDialogName::kTrough, &sgTee, TileMakerOf<TeeTile>::kMaker},
        // A cross has no rotate-after-pass to edit: the plain tile dialog.
        {kCrossTile, QV_TR_MARK("Cross Trough"), 304, QV_TR_MARK("Cross Trough Tile"), QV_TR_MARK("Cross"), false, false, kNoFields,
         TileDialogName::kPlain, &sgCross, TileMakerOf<CrossTile>::kMaker},
        {kStraightTile, QV_TR_MARK("Straight Trough"), 305, QV_TR_MARK("Straight Trough Tile"), QV_TR_MARK("Straight"), true, true,
         {1, {QV_TR_MARK("booster power")}, 0, nullptr, {0.0}, {StraightTile::kFullPower}},
         TileDialogName::kStraight, &sgStraight,
         TileMakerOf<StraightTile>::kMaker},
        {kGravityTile, QV_TR_MARK("Gravity Tile"), 308, QV_TR_MARK("Gravity Tile"), QV_TR_MARK("Gravity"), false, false,
         {2, {QV_TR_MARK("gravity strength"), QV_TR_MARK("gravity range")}, 0, nullptr,
          {-GravityTile::kFullStrength, 0.0},
          {GravityTile::kFullStrength, GravityTile::kMaxRangeTiles * 10000.0}},
         TileDialogName::kGravity,
         &sgGravity, TileMakerOf<GravityTile>::kMaker},
        {kWormHoleTile, QV_TR_MARK("Worm-Hole Tile"), 311, QV_TR_MARK("Worm Hole Tile"), QV_TR_MARK("Worm Hole"), true, false,
         {0, {nullptr, nullptr}, 1, QV_TR_MARK("sequence number"), {}, {}}, TileDialogName::kWormHole, &sgWormHole,
         TileMakerOf<WormHoleTile>::kMaker},
    };
    // clang-format on

    /// For each type code 0–15, the index of its row, or -1.
    static constexpr std::array<signed char, 16> kIndex = []
    {
        std::array<signed char, 16> row{};
        for (signed char& r : row)
            r = -1;
        for (int i = 0; i < kCount; ++i)
            row[std::size_t(kKinds[i].type)] = static_cast<signed char>(i);
        return row;
    }();

public:
    /// The kinds in the order of the tile bar.
    static constexpr const TileKind* begin() { return kKinds; }
    static constexpr const TileKind* end() { return kKinds + kCount; }
    /// The kind of type code `type`, or null for a code outside 2–15.
    static constexpr const TileKind* Find(int type)
    {
        return type >= 0 && type < int(kIndex.size()) && kIndex[std::size_t(type)] >= 0
                   ? &kKinds[kIndex[std::size_t(type)]]
                   : nullptr;
    }
    /// The kind of `type`, which must be a code 2–15 (anything else fails an assertion).
    static const TileKind& Of(int type);
    /// The kind whose tile-bar button sends command `id`, or null.
    static constexpr const TileKind* ForButton(int id)
    {
        for (const TileKind& kind : kKinds)
            if (kind.buttonId == id)
                return &kind;
        return nullptr;
    }
    /// The command of the tile-bar button of `type`, a code 2–15 (another fails to compile
    /// where a constant is needed).
    static constexpr int ButtonOf(int type) { return Find(type)->buttonId; }
    /// The lowest and the highest command of the tile bar.
    static constexpr int FirstButton()
    {
        int first = kKinds[0].buttonId;
        for (const TileKind& kind : kKinds)
            first = kind.buttonId < first ? kind.buttonId : first;
        return first;
    }
    static constexpr int LastButton()
    {
        int last = kKinds[0].buttonId;
        for (const TileKind& kind : kKinds)
            last = kind.buttonId > last ? kind.buttonId : last;
        return last;
    }
    /// Whether the tile bar's commands are kCount numbers in a row, one for each kind, so
    /// that the range FirstButton()–LastButton() holds them and nothing else.
    static constexpr bool ButtonsFillTheirRange()
    {
        if (LastButton() - FirstButton() + 1 != kCount)
            return false;
        // Counted, not looked up: a pointer's test against null is no constant expression
        // under the sanitizers' instrumentation.
        for (int id = FirstButton(); id <= LastButton(); ++id)
        {
            int rows = 0;
            for (const TileKind& kind : kKinds)
                rows += kind.buttonId == id ? 1 : 0;
            if (rows != 1)
                return false;
        }
        return true;
    }
};
