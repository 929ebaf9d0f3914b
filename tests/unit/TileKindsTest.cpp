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
