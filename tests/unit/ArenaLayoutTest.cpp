#include "ArenaFixture.h"

#include "ball/QVFuncs.h"
#include "media/Image.h"
#include "tiles/BlockTile.h"
#include "tiles/StraightTile.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

namespace
{
/// Counts pixels that differ between two equal-sized surfaces inside `r`.
int Differences(const TBitmap& a, const TBitmap& b, TRect r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += a.Pixel(x, y) != b.Pixel(x, y);
    return n;
}
} // namespace

class ArenaLayoutTest : public ::testing::Test
{
protected:
    ArenaLayoutTest()
    {
        manager = std::make_unique<ArenaManager>(13, 9, &fx.sound, &fx.host);
        manager->SetArenaPixelSize(TSize(650, 450));
    }

    ArenaFixture fx;
    std::unique_ptr<ArenaManager> manager;
};

TEST_F(ArenaLayoutTest, TilesOverlapByAPixelAndTheBallIsAFifth)
{
    EXPECT_EQ(manager->CalculateTilePixelDimensions(), TPoint(51, 51));
    EXPECT_EQ(manager->CalculateTilePixelPoint(1, 1), TPoint(50, 50));
    EXPECT_EQ(manager->CalculateTilePixelPoint(12, 8), TPoint(600, 400));
    EXPECT_EQ(manager->GetArena()->GetTile(12, 8)->PixelRect(), TRect(600, 400, 651, 451));
    EXPECT_EQ(manager->GetBall()->PixelDimensions(), TPoint(10, 10));
    EXPECT_EQ(manager->PixelToTileID(TPoint(649, 449)), TCoordLong(12, 8));
    EXPECT_EQ(manager->PixelToTileID(TPoint(0, 0)), TCoordLong(0, 0));
    EXPECT_EQ(manager->PixelToTileID(TPoint(50, 49)), TCoordLong(1, 0));
}

TEST_F(ArenaLayoutTest, ClicksInAVeryWideWindowPickTheRightTile)
{
    // 3999 × 13 does not fit in 16 bits: the product must be taken in 32.
    manager->SetArenaPixelSize(TSize(4000, 3000));
    EXPECT_EQ(manager->PixelToTileID(TPoint(3999, 2999)), TCoordLong(12, 8));
    EXPECT_EQ(manager->PixelToTileID(TPoint(2600, 1700)), TCoordLong(8, 5));
}

TEST_F(ArenaLayoutTest, ArenaToPixel)
{
    EXPECT_EQ(manager->ArenaToPixel(1, 1, 5000, 5000), TPoint(75, 75));
    EXPECT_EQ(manager->ArenaToPixel(-1, 1, 5000, 5000), TPoint(0, 0));
    EXPECT_EQ(manager->ArenaToPixel(13, 0, 5000, 5000), TPoint(0, 0));
}

TEST_F(ArenaLayoutTest, FourClicksTurnATileRoundAndEachPlaysThePlacingSound)
{
    TBitmap surface(650, 450);
    TDC dc(surface);
    manager->CurrentTileType(kBlockTile);
    Tile* block = manager->GetArena()->GetTile(0, 0);
    fx.mix.calls.clear();
    for (int i = 1; i <= 4; ++i)
    {
        manager->LButtonDown(TPoint(10, 10), dc);
        EXPECT_EQ(manager->GetArena()->GetTile(0, 0), block) << "turned, not replaced";
        EXPECT_EQ(block->CurrentOrientation(), i % 4);
        EXPECT_EQ(block->StartOrientation(), i % 4);
    }
    EXPECT_EQ(fx.mix.Plays(), std::vector<std::string>(4, "PLACE.WAV 0"));
}

TEST_F(ArenaLayoutTest, PlacingAnotherKindReplacesAndDeletesTheOldTile)
{
    // A border block that says when it is deleted.
    struct WatchedBlock : BlockTile
    {
        WatchedBlock(TileSite* site, QV_Sound* sound, bool& gone)
            : BlockTile(site, sound), gone(gone)
        {
        }
        ~WatchedBlock() override { gone = true; }
        bool& gone;
    };
    bool gone = false;
    manager->AddTile(0, 0, new WatchedBlock(manager.get(), &fx.sound, gone));
    TBitmap surface(650, 450);
    TDC dc(surface);
    manager->CurrentTileType(kEmptyTile);
    manager->LButtonDown(TPoint(10, 10), dc); // a border block becomes empty
    EXPECT_EQ(manager->GetArena()->GetTile(0, 0)->Type(), kEmptyTile);
    EXPECT_TRUE(gone);
    EXPECT_EQ(manager->GetArena()->GetTile(0, 0)->PixelRect(), TRect(0, 0, 51, 51));
}

TEST_F(ArenaLayoutTest, PaintIsBackgroundThenMaskedTilesThenTheBall)
{
    TBitmap surface(650, 450);
    TDC dc(surface);
    TRect all(0, 0, 650, 450);
    manager->Paint(dc, 1, all);

    // What the picture layers alone give.
    TBitmap expected(650, 450);
    TDC edc(expected);
    Image background(edc, QVFuncs::ArtPath("backgrou.bmp").c_str(), nullptr);
    background.Resize(TSize(650, 450));
    background.Draw(edc, TPoint(0, 0), nullptr);
    // An empty tile shows just the background.
    TRect empty = manager->GetArena()->GetTile(5, 5)->PixelRect();
    EXPECT_EQ(Differences(surface, expected, empty), 0);

    // A block is its masked picture over the background (its last row and column are
    // overdrawn by the neighbours).
    Image block(edc, QVFuncs::ArtPath("block8.bmp").c_str(),
                QVFuncs::ArtPath("block1.bmp").c_str());
    block.Resize(TSize(51, 51));
    block.Draw(edc, TPoint(300, 0), nullptr);
    EXPECT_EQ(Differences(surface, expected, TRect(300, 0, 350, 50)), 0);
    EXPECT_GT(Differences(surface, TBitmap(650, 450), TRect(300, 0, 350, 50)), 0);

    // The ball lies in the start tile; hiding it gives the tile back exactly.
    TRect start = manager->GetArena()->GetTile(12, 1)->PixelRect();
    TBitmap withBall = surface;
    manager->HideBall(dc);
    int ballPixels = Differences(withBall, surface, start);
    EXPECT_GT(ballPixels, 0);
    EXPECT_LE(ballPixels, 100) << "a 10 x 10 ball";
    manager->ShowBall(dc, nullptr);
    EXPECT_EQ(Differences(withBall, surface, all), 0);
}

TEST_F(ArenaLayoutTest, TrailsLeaveOneBallAPositionUntilARepaint)
{
    // A ball rolling right across the empty field, gravity off.
    TBitmap surface(650, 450);
    TDC dc(surface);
    TRect all(0, 0, 650, 450);
    manager->GravityOn(0);
    Ball& b = *manager->GetBall();
    auto run = [&](bool trails)
    {
        fx.host.trails = trails;
        b.SetTile({2, 4});
        b.SetOffset(5000, 5000);
        b.SetSpeed(1000, 0);
        manager->Paint(dc, 1, all);
        TBitmap before = surface;
        manager->Start();
        manager->Timer(dc); // three updates: 3000 units, 15 px
        manager->Timer(dc);
        manager->Stop();
        // The ball's first picture was at (125, 225).
        return Differences(before, surface, TRect(120, 220, 130, 230));
    };
    EXPECT_GT(run(false), 0) << "without trails the old place gets its background back";
    EXPECT_EQ(run(true), 0) << "with trails the first picture stays";
    TBitmap trail = surface;
    manager->Paint(dc, 1, all);
    EXPECT_GT(Differences(trail, surface, all), 0) << "a repaint removes the trail";
}

// A full repaint copies the arena as composed before, made again where pictures changed:
// it must show what drawing the layers afresh shows, after turns, lights, new tiles and a
// reset.
TEST_F(ArenaLayoutTest, AFullRepaintFromTheComposedArenaIsTheLayersDrawnAfresh)
{
    TBitmap surface(650, 450);
    TDC dc(surface);
    TRect all(0, 0, 650, 450);
    auto afresh = [&]
    {
        TBitmap fresh(650, 450);
        TDC fdc(fresh);
        TPoint origin(0, 0);
        manager->DrawBackground(fdc, all, origin);
        manager->DrawTiles(fdc, 1, all);
        manager->ShowBall(fdc, &all);
        return fresh;
    };
    auto same = [&](const char* step)
    {
        manager->Paint(dc, 1, all);
        EXPECT_EQ(Differences(surface, afresh(), all), 0) << step;
    };
    same("first");
    same("again"); // now composed
    for (auto [x, y, type] : {std::tuple{3, 3, kElbowTile},
                              {4, 3, kBumperTile},
                              {3, 4, kStraightTile},
                              {11, 7, kWormHoleTile}})
        manager->AddTile(x, y, manager->NewTile(type));
    same("new tiles");
    Arena& arena = *manager->GetArena();
    arena.GetTile(3, 3)->RotateClockwise();
    arena.GetTile(12, 0)->RotateClockwise(); // a border block beside the start tile
    same("turned");
    Ball& ball = *manager->GetBall();
    TCoordLong at = ball.Tile();
    arena.GetTile(4, 3)->ProcessNewContact(&ball, 0);
    ball.SetTile(at);
    manager->Timer(dc);
    same("a bumper lit");
    static_cast<StraightTile*>(arena.GetTile(3, 4))->Power(300);
    for (int i = 0; i < 6; ++i)
        manager->Timer(dc);
    same("a booster's frame");
    manager->Reset();
    same("reset");
    // Tiles laid out anew (square, meeting exactly) are composed anew.
    manager->SetLayout(ArenaManager::Layout::Square);
    same("square");
    same("square again");
    arena.GetTile(3, 3)->RotateClockwise();
    same("square, turned");
}

namespace
{
/// A view size and the square layout it should give a 13 × 9 grid.
struct SquareCase
{
    TSize view;
    int side;
    TPoint origin;
};

const SquareCase kSquareCases[] = {
    {TSize(1600, 1000), 111, TPoint(78, 0)}, // wide: margins left and right
    {TSize(650, 450), 50, TPoint(0, 0)},     // the grid's own shape: no margins
    {TSize(650, 900), 50, TPoint(0, 225)},   // tall: margins above and below
    {TSize(701, 470), 52, TPoint(12, 1)},    // odd spare pixels: the extra one goes right
    {TSize(3999, 2999), 307, TPoint(4, 118)},
    {TSize(10, 5), 1, TPoint(0, 0)}, // smaller than the grid: its top-left part shows
};
} // namespace

class SquareLayoutTest : public ArenaLayoutTest, public ::testing::WithParamInterface<SquareCase>
{
};

TEST_P(SquareLayoutTest, TilesAreSquareCentredAndClicksFindThem)
{
    const SquareCase& c = GetParam();
    manager->SetLayout(ArenaManager::Layout::Square);
    manager->SetArenaPixelSize(c.view);
    const int side = c.side;
    EXPECT_EQ(manager->CalculateTilePixelDimensions(), TPoint(side, side));
    EXPECT_EQ(manager->ArenaOrigin(), c.origin);
    EXPECT_EQ(manager->GetBall()->PixelDimensions(), TPoint(side / 5, side / 5));
    for (int x = 0; x < 13; ++x)
        for (int y = 0; y < 9; ++y)
        {
            SCOPED_TRACE(testing::Message() << "cell " << x << ", " << y);
            const TPoint corner(c.origin.x + x * side, c.origin.y + y * side);
            EXPECT_EQ(manager->CalculateTilePixelPoint(x, y), corner);
            EXPECT_EQ(manager->GetArena()->GetTile(x, y)->PixelRect(),
                      TRect(corner.x, corner.y, corner.x + side, corner.y + side));
            EXPECT_EQ(manager->ArenaToPixel(x, y, 0, 0), corner);
            // The first and last pixel of the tile and the ball's place in its middle all
            // lead back to the tile.
            for (TPoint p :
                 {corner, TPoint(corner.x + side - 1, corner.y + side - 1),
                  manager->ArenaToPixel(x, y, 5000, 5000), manager->ArenaToPixel(x, y, 9999, 0)})
                EXPECT_EQ(manager->PixelToTileID(p), TCoordLong(x, y)) << p.x << ", " << p.y;
        }
    // Just outside the grid on each side there is no tile, in the margins or beyond the view.
    const int right = c.origin.x + 13 * side;
    const int bottom = c.origin.y + 9 * side;
    const int midX = c.origin.x + 6 * side;
    const int midY = c.origin.y + 4 * side;
    for (TPoint p : {TPoint(c.origin.x - 1, midY), TPoint(right, midY),
                     TPoint(midX, c.origin.y - 1), TPoint(midX, bottom), TPoint(-1, -1)})
    {
        TCoordLong cell = manager->PixelToTileID(p);
        EXPECT_EQ(manager->TileAt(cell.x, cell.y), nullptr) << p.x << ", " << p.y;
    }
}

INSTANTIATE_TEST_SUITE_P(ViewShapes, SquareLayoutTest, ::testing::ValuesIn(kSquareCases));

TEST_F(ArenaLayoutTest, SwitchingTheLayoutLaysTheTilesOutAgainAtOnce)
{
    manager->SetArenaPixelSize(TSize(1600, 1000));
    const TRect stretched = manager->GetArena()->GetTile(3, 2)->PixelRect();
    EXPECT_EQ(stretched, TRect(369, 222, 493, 334)) << "the old fit: 123 x 111 with the overlap";
    manager->SetLayout(ArenaManager::Layout::Square);
    EXPECT_EQ(manager->GetArena()->GetTile(3, 2)->PixelRect(), TRect(411, 222, 522, 333));
    EXPECT_EQ(manager->GetBall()->PixelDimensions(), TPoint(22, 22));
    manager->SetLayout(ArenaManager::Layout::Stretch);
    EXPECT_EQ(manager->GetArena()->GetTile(3, 2)->PixelRect(), stretched);
    EXPECT_EQ(manager->ArenaOrigin(), TPoint(0, 0));
}

TEST_F(ArenaLayoutTest, SquareTilesLeaveMarginsOfBackgroundWhereClicksPlaceNothing)
{
    manager->SetLayout(ArenaManager::Layout::Square);
    manager->SetArenaPixelSize(TSize(800, 450));
    ASSERT_EQ(manager->ArenaOrigin(), TPoint(75, 0));
    TBitmap surface(800, 450);
    TDC dc(surface);
    TRect all(0, 0, 800, 450);
    manager->Paint(dc, 1, all);

    TBitmap expected(800, 450);
    TDC edc(expected);
    Image background(edc, QVFuncs::ArtPath("backgrou.bmp").c_str(), nullptr);
    background.Resize(TSize(800, 450));
    background.Draw(edc, TPoint(0, 0), nullptr);
    EXPECT_EQ(Differences(surface, expected, TRect(0, 0, 75, 450)), 0) << "left margin";
    EXPECT_EQ(Differences(surface, expected, TRect(725, 0, 800, 450)), 0) << "right margin";
    EXPECT_GT(Differences(surface, expected, TRect(75, 0, 125, 50)), 0) << "the corner block";

    // A redrawn tile takes its background from the same place as the whole view.
    Tile* empty = manager->GetArena()->GetTile(5, 5);
    empty->DrawThySelf(dc);
    EXPECT_EQ(Differences(surface, expected, empty->PixelRect()), 0);

    manager->CurrentTileType(kEmptyTile);
    TBitmap before = surface;
    manager->LButtonDown(TPoint(74, 10), dc);
    manager->LButtonDown(TPoint(725, 440), dc);
    EXPECT_EQ(manager->GetArena()->GetTile(0, 0)->Type(), kBlockTile);
    EXPECT_EQ(manager->GetArena()->GetTile(12, 8)->Type(), kBlockTile);
    EXPECT_EQ(Differences(before, surface, all), 0);
    manager->LButtonDown(TPoint(75, 0), dc);
    EXPECT_EQ(manager->GetArena()->GetTile(0, 0)->Type(), kEmptyTile)
        << "the first pixel is the tile's";
}
