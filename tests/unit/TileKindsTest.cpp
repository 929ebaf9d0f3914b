// The table of tile kinds against everything that shows a kind to the player: the tile bar's
// buttons, their hints and names, the properties dialogs and the tiles the table makes.

#include "ArenaFixture.h"
#include "ShellFixture.h"

#include "platform/Resources.h"
#include "platform/TDialog.h"
#include "platform/null/NullWindowSystem.h"
#include "shell/CommandIds.h"
#include "shell/QuorvinDialogs.h"
#include "shell/QuorvinResources.h"
#include "tiles/TileDialogs.h"
#include "tiles/TileKinds.h"
#include "tiles/TileRecord.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

TEST_F(ShellTest, TheTileBarIsTheTableOfKindsWithItsHintsAndNames)
{
    Start();
    std::vector<int> bar;
    for (auto& g : Frame().Decorations()[1]->Gadgets())
        bar.push_back(g->GetId());
    std::vector<int> table;
    for (const TileKind& kind : TileKinds())
        table.push_back(kind.buttonId);
    EXPECT_EQ(bar, table);
    for (const TileKind& kind : TileKinds())
    {
        const unsigned id = unsigned(kind.buttonId);
        EXPECT_EQ(TileKinds::ForButton(kind.buttonId), &kind);
        EXPECT_GE(id, unsigned(CM_TILE_FIRST));
        EXPECT_LE(id, unsigned(CM_TILE_LAST));
        EXPECT_EQ(Resources::String(id), kind.buttonName) << kind.type;
        Frame().ShowHint(id);
        EXPECT_EQ(app->MessageBar()->Shown(), kind.buttonName) << kind.type;
        Click(id);
        EXPECT_EQ(Doc()->TheArenaManager()->CurrentTileType(), kind.type);
        EXPECT_EQ(app->MessageBar()->GetText(),
                  std::string("Selected Tile:     ") + kind.buttonName);
    }
}

TEST(TileKinds, EachKindMakesItsTileAndOpensTheDialogTheTableNames)
{
    NullWindowSystem windows;
    QuorvinResources::Register();
    SetTileDialogs(&QuorvinDialogs::Instance());
    ArenaFixture fx;
    // Row 1 holds one tile of every kind.
    fx.Build({"# # # # # # # # # # # # # # # #", "# . # L I S F G T X B W D U R #",
              "# # # # # # # # # # # # # # # #"});
    fx.manager->SetArenaPixelSize(TSize(1600, 300));
    std::set<int> seen;
    for (int x = 1; x <= TileKinds::kCount; ++x)
    {
        Tile* tile = fx.At(x, 1);
        ASSERT_TRUE(tile);
        const TileKind& kind = TileKinds::Of(tile->Type());
        seen.insert(kind.type);
        EXPECT_EQ(&tile->Kind(), &kind);
        EXPECT_STREQ(tile->TypeName(), kind.name);
        ASSERT_TRUE(Resources::FindDialog(kind.dialog)) << kind.dialog;

        std::string resource, typeName;
        windows.onModal = [&](TDialog& d)
        {
            resource = d.ResourceName();
            typeName = d.GetDlgItemText(IDC_TILE_TYPE);
        };
        // A dialog class that does not take this kind's tile fails an assertion here.
        QuorvinDialogs::Instance().Execute(*tile, kind.dialog, nullptr, 0, 0);
        windows.onModal = nullptr;
        EXPECT_EQ(resource, kind.dialog) << kind.type;
        EXPECT_EQ(typeName, kind.name) << kind.type;

        std::unique_ptr<Tile> made(kind.make(fx.manager.get(), &fx.sound));
        EXPECT_EQ(made->Type(), kind.type);
    }
    EXPECT_EQ(seen.size(), std::size_t(TileKinds::kCount)) << "the row misses a kind";
    SetTileDialogs(nullptr);
}

TEST(TileKinds, APlainRecordIsTheCellTheArenaFileWritesForANewTile)
{
    // The empty and the block cell as every arena file and challenge spells them.
    EXPECT_EQ(PlainRecordText(kEmptyTile), "2 0 0");
    EXPECT_EQ(PlainRecordText(kBlockTile), "3 0 0");
    for (const TileKind& kind : TileKinds())
    {
        const std::string text = PlainRecordText(kind.type);
        TileRecord read;
        ASSERT_TRUE(TileRecordFromText(text, read)) << text;
        EXPECT_EQ(read.type, kind.type);
        EXPECT_EQ(read.orientation, 0);
        EXPECT_EQ(read.rotationMode, 0);
        EXPECT_EQ(TileRecordText(read), text);
        // The type code, the orientation, the mode and one 0 for each of the kind's values.
        std::string expected = std::to_string(kind.type) + " 0 0";
        for (int i = 0; i < kind.file.reals + kind.file.integers; ++i)
            expected += " 0";
        EXPECT_EQ(text, expected);
    }
}

namespace
{
// Tile classes that leave some hooks as Tile has them and declare others again, one more at
// each step down.
class PlainTile : public Tile
{
public:
    using Tile::Tile;
    int Type() override { return kEmptyTile; }
};
class MovingTile : public PlainTile
{
public:
    using PlainTile::PlainTile;
    void Process(Ball*) override {}
};
class TouchedTile : public MovingTile
{
public:
    using MovingTile::MovingTile;
    void ProcessNewContact(Ball*, int) override {}
    void BallExit() override {}
};
class EnteredTile : public TouchedTile
{
public:
    using TouchedTile::TouchedTile;
    void BallEntry() override {}
};
class BelowEnteredTile : public EnteredTile
{
public:
    using EnteredTile::EnteredTile;
};

bool SameBall(const Ball& a, const Ball& b)
{
    auto bits = [](const TCoord& c) {
        return std::make_pair(std::bit_cast<std::uint64_t>(c.x), std::bit_cast<std::uint64_t>(c.y));
    };
    return bits(a.Speed()) == bits(b.Speed()) && bits(a.Offset()) == bits(b.Offset()) &&
           a.Tile() == b.Tile() && bits(a.OldSpeed()) == bits(b.OldSpeed()) &&
           bits(a.OldOffset()) == bits(b.OldOffset()) && a.OldTile() == b.OldTile();
}
} // namespace

// A hook is plain only when no class from Tile down to the tile's declares it again; one
// declared again anywhere above stays declared below.
TEST(TileKinds, AHookIsPlainWhenNoClassOnTheWayDeclaresItAgain)
{
    constexpr unsigned all = Tile::kPlainMotion | Tile::kNoContact | Tile::kNoExit | Tile::kNoEntry;
    EXPECT_EQ(Tile::PlainHooksOf<PlainTile>(), all);
    EXPECT_EQ(Tile::PlainHooksOf<MovingTile>(), all & ~Tile::kPlainMotion);
    EXPECT_EQ(Tile::PlainHooksOf<TouchedTile>(), Tile::kNoEntry);
    EXPECT_EQ(Tile::PlainHooksOf<EnteredTile>(), 0u);
    EXPECT_EQ(Tile::PlainHooksOf<BelowEnteredTile>(), 0u);
    ArenaFixture fx;
    fx.Build({"# # #", "# S0 #", "# # #"});
    PlainTile direct(fx.manager.get(), &fx.sound);
    EXPECT_EQ(direct.PlainHooks(), 0u) << "a tile made outside the table has every hook called";
}

// Each kind the table makes: where the update moves the ball or skips a contact in place of
// the tile, the tile's own hook does exactly that, and the kinds that guide the ball are
// called.
TEST(TileKinds, WhatAPlainHookPromisesTheTilesOwnHookDoes)
{
    ArenaFixture fx;
    fx.Build({"# # #", "# S0 #", "# # #"});
    const TCoord states[][2] = {{{5000, 5000}, {300, -200}},
                                {{9950, 50}, {100, -100}},
                                {{0.0, 9999.5}, {-0.0, 0.5}},
                                {{-300, 10400}, {1296, -1296}}};
    int plainMotion = 0;
    for (const TileKind& kind : TileKinds())
    {
        std::unique_ptr<Tile> tile(fx.manager->NewTile(kind.type));
        EXPECT_EQ(tile->PlainHooks() & Tile::kPlainMotion,
                  kind.type == kEmptyTile || kind.type == kGravityTile ? Tile::kPlainMotion : 0u)
            << kind.name;
        EXPECT_EQ(tile->PlainHooks() & Tile::kNoContact,
                  kind.type == kEmptyTile || kind.type == kGravityTile || kind.type == kWormHoleTile
                      ? Tile::kNoContact
                      : 0u)
            << kind.name;
        // The update does a block's contact in place for every kind whose contact is the
        // block's: the start tile's too, never the finish tile's (its rim catches the ball).
        EXPECT_EQ(tile->PlainHooks() & Tile::kBlockContact,
                  kind.type == kBlockTile || kind.type == kStartTile ? Tile::kBlockContact : 0u)
            << kind.name;
        for (const auto& s : states)
        {
            Ball a(s[1].x, s[1].y, 3, 4, s[0].x, s[0].y, nullptr);
            Ball b(s[1].x, s[1].y, 3, 4, s[0].x, s[0].y, nullptr);
            a.StorePosition();
            b.StorePosition();
            if (tile->PlainHooks() & Tile::kPlainMotion)
            {
                ++plainMotion;
                tile->Process(&a);
                b.UpdatePosition();
                EXPECT_TRUE(SameBall(a, b)) << kind.name;
            }
            if (tile->PlainHooks() & Tile::kNoContact)
                for (int side = 0; side < 8; ++side)
                {
                    tile->ProcessNewContact(&a, side);
                    EXPECT_TRUE(SameBall(a, b)) << kind.name << " side " << side;
                }
        }
    }
    EXPECT_GT(plainMotion, 0);
}
