// The tiles an arena file's reader makes together in one block of memory: the block lives
// while any of them does, wherever the tiles go, and goes with the last of them.

#include "ArenaFixture.h"

#include "arena/ArenaFile.h"
#include "tiles/TileKinds.h"
#include "tiles/TileRecord.h"
#include "tiles/TileStore.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

TEST(TileStore, ATileOfAReadArenaOutlivesItsArenaAndTheLastTileFreesTheStore)
{
    // A skip returns from the test itself only when it is written in it.
    if (!TileStore::Enabled())
        GTEST_SKIP() << "tiles are allocated one by one in this build";
    ArenaFixture fx;
    fx.Build({"# # # # # # # # # # # # # # # #", "# . # L I S F G T X B W D U R #",
              "# # # # # # # # # # # # # # # #"});
    const std::string file = ArenaFile::Format(*fx.manager, "");
    const std::size_t before = TileStore::Live();
    std::istringstream in(file);
    std::string notes, why;
    ASSERT_TRUE(ArenaFile::Read(in, *fx.manager, notes, why)) << why;
    EXPECT_EQ(TileStore::Live(), before + 1);

    // A wormhole taken out of the grid, then a new arena read over the old one: the wormhole
    // keeps the store alive and is still whole.
    std::unique_ptr<Tile> kept(fx.manager->GetArena()->ReleaseTile(11, 1));
    ASSERT_TRUE(kept);
    fx.manager->GetArena()->AddTile(11, 1, fx.manager->NewTile(kEmptyTile));
    std::istringstream again(file);
    ASSERT_TRUE(ArenaFile::Read(again, *fx.manager, notes, why)) << why;
    EXPECT_EQ(TileStore::Live(), before + 2);
    EXPECT_EQ(kept->Type(), kWormHoleTile);
    TileRecord record;
    kept->SaveThySelf(record);
    EXPECT_EQ(record.integer, 1);
    kept.reset();
    EXPECT_EQ(TileStore::Live(), before + 1);
    fx.manager.reset();
    EXPECT_EQ(TileStore::Live(), before);
}

TEST(TileStore, AStoreGoesWithItsLastTileWhetherItsMakerTookAllItsRoomOrNone)
{
    // A skip returns from the test itself only when it is written in it.
    if (!TileStore::Enabled())
        GTEST_SKIP() << "tiles are allocated one by one in this build";
    ArenaFixture fx;
    fx.Build({"# # #", "# S #", "# # #"});
    const TileMaker& block = TileKinds::Find(kBlockTile)->make;
    const std::size_t before = TileStore::Live();

    TileStore* unused = TileStore::New(3 * block.room, 3);
    EXPECT_EQ(TileStore::Live(), before + 1);
    unused->Done();
    EXPECT_EQ(TileStore::Live(), before);

    TileStore* store = TileStore::New(3 * block.room, 3);
    std::unique_ptr<Tile> first(block.In(*store, fx.manager.get(), &fx.sound));
    std::unique_ptr<Tile> second(block.In(*store, fx.manager.get(), &fx.sound));
    // A tile let go before its maker is done does not take the store with it.
    first.reset();
    EXPECT_EQ(TileStore::Live(), before + 1);
    store->Done();
    EXPECT_EQ(TileStore::Live(), before + 1);
    EXPECT_EQ(second->Type(), kBlockTile);
    second.reset();
    EXPECT_EQ(TileStore::Live(), before);
}
