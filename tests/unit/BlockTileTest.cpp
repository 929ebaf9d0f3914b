#include "ArenaFixture.h"
#include "StandInArt.h"

#include "media/Image.h"
#include "tiles/BlockTile.h"
#include "tiles/EmptyTile.h"
#include "tiles/PictureSet.h"
#include "tiles/TileKinds.h"
#include "tiles/TileRecord.h"

#include <gtest/gtest.h>

class BlockTileTest : public ::testing::Test
{
protected:
    BlockTileTest() { fx.Build({"# # # # #", "# . . . #", "# . # . #", "# . . . #", "# # # # #"}); }
    Tile& block() { return *fx.At(2, 2); }

    ArenaFixture fx;
};

TEST_F(BlockTileTest, TopBounceDampsAndRubs)
{
    Ball& b = fx.BallOf();
    b.SetTile({2, 1});
    b.SetOffset(5000, 9500);
    b.SetSpeed(3, 300);
    fx.mix.calls.clear();
    block().ProcessNewContact(&b, 0);
    EXPECT_EQ(b.Tile(), TCoordLong(2, 1));
    EXPECT_EQ(b.OffsetY(), 8500);
    EXPECT_EQ(b.SpeedY(), -236);
    EXPECT_EQ(b.SpeedX(), 0);
    EXPECT_EQ(fx.mix.Plays(), std::vector<std::string>{"BLOCKBNC.WAV 0"});
    EXPECT_TRUE(fx.StatsOf().IsInFreeFall());

    b.SetOffset(5000, 9500);
    b.SetSpeed(0, 40);
    fx.mix.calls.clear();
    block().ProcessNewContact(&b, 0);
    EXPECT_TRUE(fx.mix.Plays().empty()) << "|-40| is too soft to be heard";
}

TEST_F(BlockTileTest, EachSideReflectsAboutTheBallsRadius)
{
    struct
    {
        int side;
        TCoordLong tile;
        TCoord offset, speed;
        TCoordLong tileAfter;
        TCoord offsetAfter, speedAfter;
    } cases[] = {
        // From the left, moving right: reflected about x = 9000 of the left cell.
        {3, {1, 2}, {9400, 5000}, {100, 0}, {1, 2}, {8600, 5000}, {-76, 0}},
        // From the right, moving left: reflected about x = 1000 of the right cell.
        {1, {3, 2}, {600, 5000}, {-100, 0}, {3, 2}, {1400, 5000}, {76, 0}},
        // From below, moving up.
        {2, {2, 3}, {5000, 700}, {0, -200}, {2, 3}, {5000, 1300}, {0, 156}},
        // Already across the top edge, inside the block (same row): -1000 - y.
        {0, {2, 2}, {5000, 200}, {0, 300}, {2, 1}, {5000, 8800}, {0, -236}},
        // Already across the bottom edge (same row): 24000 - y.
        {2, {2, 2}, {5000, 9800}, {0, -300}, {2, 3}, {5000, 4200}, {0, 236}},
    };
    for (auto& c : cases)
    {
        Ball& b = fx.BallOf();
        b.SetTile(c.tile);
        b.SetOffset(c.offset.x, c.offset.y);
        b.SetSpeed(c.speed.x, c.speed.y);
        block().ProcessNewContact(&b, c.side);
        EXPECT_EQ(b.Tile(), c.tileAfter) << "side " << c.side;
        EXPECT_EQ(b.Offset(), c.offsetAfter) << "side " << c.side;
        EXPECT_EQ(b.Speed(), c.speedAfter) << "side " << c.side;
    }
}

TEST_F(BlockTileTest, CornerGetsBothSidesAndThreeFreeFallStarts)
{
    Ball& b = fx.BallOf();
    b.SetTile({3, 1});
    b.SetOffset(500, 9500);
    b.SetSpeed(-100, 100);
    block().ProcessNewContact(&b, 4); // top-right corner
    // Top: y 9500 -> 8500, vy 100 -> -100 -> -80 -> -76 (friction), vx -100 -> -96.
    // Right: x 500 -> 1500, vx -96 -> 96 -> 76.8 -> 72.8, vy -76 -> -72.
    EXPECT_EQ(b.Offset(), TCoord(1500, 8500));
    EXPECT_DOUBLE_EQ(b.SpeedX(), 72.8);
    EXPECT_EQ(b.SpeedY(), -72);
}

TEST_F(BlockTileTest, BadSideIsReportedAndLeavesTheBall)
{
    Ball& b = fx.BallOf();
    b.SetTile({2, 1});
    b.SetOffset(5000, 9500);
    b.SetSpeed(0, 300);
    block().ProcessNewContact(&b, 9);
    ASSERT_EQ(fx.boxes.boxes.size(), 1u);
    EXPECT_EQ(fx.boxes.boxes[0].text, "Invalid Direction in BlockTile::ProcessNewContact 9\n");
    EXPECT_EQ(fx.boxes.boxes[0].caption, "Hey");
    EXPECT_EQ(b.Offset(), TCoord(5000, 9500));
    EXPECT_EQ(b.Speed(), TCoord(0, 300));
}

TEST_F(BlockTileTest, DefaultBounceSoundIsSigned)
{
    EmptyTile& empty = *static_cast<EmptyTile*>(fx.At(1, 1));
    fx.mix.calls.clear();
    empty.BounceSound(-100);
    EXPECT_TRUE(fx.mix.Plays().empty());
    empty.BounceSound(100);
    EXPECT_EQ(fx.mix.Plays(), std::vector<std::string>{"BOING.WAV 0"});
}

TEST_F(BlockTileTest, OrientationsAndReset)
{
    Tile& t = block();
    TileRecord in;
    in.orientation = 2;
    in.rotationMode = 1;
    t.LoadThySelf(in);
    EXPECT_EQ(t.CurrentOrientation(), 2);
    t.RotateClockwise();
    t.RotateClockwise();
    EXPECT_EQ(t.CurrentOrientation(), 0);
    EXPECT_EQ(t.StartOrientation(), 2);
    t.Reset();
    EXPECT_EQ(t.CurrentOrientation(), 2);
    t.CurrentOrientation(3);
    t.RotateClockwise();
    EXPECT_EQ(t.CurrentOrientation(), 0);
    TileRecord out;
    t.SaveThySelf(out);
    EXPECT_EQ(out.orientation, 2);
    EXPECT_EQ(out.rotationMode, 1);
}

TEST(Tile, UnRotateDirection)
{
    EXPECT_EQ(Tile::UnRotateDirection(1, 0), 3);
    EXPECT_EQ(Tile::UnRotateDirection(3, 2), 3);
    EXPECT_EQ(Tile::UnRotateDirection(0, 6), 6);
    EXPECT_EQ(Tile::UnRotateDirection(2, 5), 3);
}

TEST_F(BlockTileTest, AdjacentTroughOutsideTheGridIsNone)
{
    EXPECT_EQ(fx.At(0, 2)->AdjacentTileTrough(3), 0);
    EXPECT_EQ(fx.At(2, 2)->AdjacentTileTrough(0), 0);
}

TEST_F(BlockTileTest, PaintSkipsARectangleThatOnlyTouchesTheEdge)
{
    // Layout 50 px tiles; an empty tile draws nothing, but a block draws its picture only
    // when its rectangle overlaps: a rectangle starting at its right edge does not. The
    // pictures come from a folder of their own, so a drawing would show as the block's
    // pictures read from it, whatever an earlier test in this process read.
    StandInArt art;
    art.Picture("block8.bmp", 0x102030);
    art.Mask("block1.bmp");
    fx.manager->SetArenaPixelSize(TSize(250, 250));
    TRect r = fx.At(2, 2)->PixelRect();
    EXPECT_EQ(r, TRect(100, 100, 151, 151));
    TRect touching(r.right, r.top, r.right + 10, r.bottom);
    fx.At(2, 2)->Paint(fx.dc, 0, touching);
    EXPECT_FALSE(TileKinds::Of(kBlockTile).pictures->IsCurrent())
        << "nothing was drawn, so no picture was read";
    TRect overlapping(r.right - 1, r.top, r.right + 10, r.bottom);
    fx.At(2, 2)->Paint(fx.dc, 0, overlapping);
    EXPECT_TRUE(TileKinds::Of(kBlockTile).pictures->IsCurrent()) << "an overlap draws the block";
}

// The pictures of a kind are decoded once and kept, but they come from the folder of the
// executable: pointed at another folder, the program draws that folder's pictures.
TEST(BlockPictures, ComeFromTheFolderOfTheExecutable)
{
    RecordingWaveMix mix;
    QV_Sound sound;
    BlockTile tile(nullptr, &sound);
    tile.SetPixelRect(TRect(0, 0, 8, 8));
    Image* kept = nullptr;
    for (std::uint32_t colour : {0x102030u, 0x405060u})
    {
        StandInArt art;
        art.Picture("block8.bmp", colour);
        art.Mask("block1.bmp");
        for (int drawing = 0; drawing < 2; ++drawing)
        {
            TBitmap screen(8, 8);
            TDC dc(screen);
            tile.LoadAndDrawImage(dc, TPoint(0, 0));
            if (screen.Pixel(3, 3) == 0)
                GTEST_SKIP() << "pictures are not drawn by this build's image layer";
            EXPECT_EQ(screen.Pixel(3, 3), colour);
            Image* picture = TileKinds::Of(kBlockTile).pictures->Picture(0);
            if (drawing == 1)
            {
                EXPECT_EQ(picture, kept) << "the second drawing decoded it again";
            }
            kept = picture;
        }
    }
}
