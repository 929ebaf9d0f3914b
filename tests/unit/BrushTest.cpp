// The brush: the way new tiles face, turned by R, Shift+R and the wheel and shown on the tile
// bar; a drag laying straight and ramp troughs along its way with an elbow at each corner,
// one step of Undo; the highlight and the ghost of what a click would place.

#include "ShellFixture.h"

#include "arena/Arena.h"
#include "arena/ArenaFile.h"
#include "play/ArenaEditor.h"
#include "play/ChallengeSession.h"
#include "shell/Brush.h"
#include "tiles/Tile.h"
#include "tiles/TileKinds.h"

#include <memory>
#include <vector>

namespace
{
/// A tile of `type` facing `orientation`, alone, to ask which sides it opens on.
std::unique_ptr<Tile> TileFacing(int type, int orientation)
{
    static RecordingWaveMix mix;
    static QV_Sound sound;
    static ArenaManager site(13, 9, &sound, nullptr);
    std::unique_ptr<Tile> t(site.NewTile(type));
    t->CurrentOrientation(orientation);
    return t;
}

TEST(Brush, RunsFaceTheWayOfTheDragAndElbowsJoinEveryCorner)
{
    for (int d = 0; d < 4; ++d)
    {
        SCOPED_TRACE(d);
        // A straight trough runs along the drag and its booster pushes that way (its frame's
        // top); a ramp runs along it and throws out of the end the drag went to (its right).
        const int straight = Brush::AlongDrag(kStraightTile, d);
        EXPECT_EQ(TileFacing(kStraightTile, straight)->TroughExit(d), 1);
        EXPECT_EQ(TileFacing(kStraightTile, straight)->TroughExit((d + 2) % 4), 1);
        EXPECT_EQ(Tile::UnRotateDirection(straight, d), 0);
        for (int ramp : {kRampUpTile, kRampDownTile})
        {
            const int o = Brush::AlongDrag(ramp, d);
            EXPECT_EQ(TileFacing(ramp, o)->TroughExit(d), 1);
            EXPECT_EQ(Tile::UnRotateDirection(o, d), 1) << "the throwing end leads";
        }
        for (int out = 0; out < 4; ++out)
        {
            const int elbow = Brush::ElbowJoining(d, out);
            if (out == d || out == (d + 2) % 4)
            {
                EXPECT_EQ(elbow, -1) << "no corner " << out;
                continue;
            }
            ASSERT_GE(elbow, 0) << out;
            // Open on the side the run comes in by and the one it leaves by, closed elsewhere.
            const auto t = TileFacing(kElbowTile, elbow);
            EXPECT_EQ(t->TroughExit((d + 2) % 4), 1) << out;
            EXPECT_EQ(t->TroughExit(out), 1) << out;
            EXPECT_EQ(t->TroughExit(d), 0) << out;
        }
    }
    Brush brush;
    brush.Turn(-1);
    EXPECT_EQ(brush.Orientation(), 3);
    brush.Turn(6);
    EXPECT_EQ(brush.Orientation(), 1);
}

TEST(Brush, APointerThatJumpsLeavesAPathOfNeighboursRoundOneCorner)
{
    struct Case
    {
        TCoordLong from, to;
        int direction;
        std::vector<TCoordLong> path;
    };
    const Case cases[] = {
        {{2, 2}, {2, 2}, -1, {}},
        {{2, 2}, {5, 2}, -1, {{3, 2}, {4, 2}, {5, 2}}},
        {{5, 5}, {5, 3}, 1, {{5, 4}, {5, 3}}},
        // Diagonal: on along the way the run goes, then round.
        {{2, 2}, {4, 4}, 1, {{3, 2}, {4, 2}, {4, 3}, {4, 4}}},
        {{2, 2}, {4, 4}, 2, {{2, 3}, {2, 4}, {3, 4}, {4, 4}}},
        // No way yet: the longer way first.
        {{2, 2}, {3, 5}, -1, {{2, 3}, {2, 4}, {2, 5}, {3, 5}}},
        {{4, 4}, {1, 3}, -1, {{3, 4}, {2, 4}, {1, 4}, {1, 3}}},
    };
    for (const Case& c : cases)
    {
        const auto path = Brush::RunPath(c.from, c.to, c.direction);
        ASSERT_EQ(path.size(), c.path.size()) << c.to.x << "," << c.to.y;
        TCoordLong at = c.from;
        for (std::size_t i = 0; i < path.size(); ++i)
        {
            EXPECT_EQ(path[i].x, c.path[i].x) << i;
            EXPECT_EQ(path[i].y, c.path[i].y) << i;
            EXPECT_GE(Brush::StepDirection(at, path[i]), 0) << "a step to a neighbour";
            at = path[i];
        }
    }
    EXPECT_EQ(Brush::StepDirection({1, 1}, {2, 2}), -1);
    EXPECT_EQ(Brush::StepDirection({1, 1}, {1, 1}), -1);
}

class BrushTest : public ShellTest
{
protected:
    void SetUp() override
    {
        Start();
        // A view of a known size, so that every cell has room for its marks.
        View()->SetWindowPos(0, 0, 650, 450);
        View()->HandleResize(TSize(650, 450));
    }
    ArenaManager& Manager() { return *Doc()->TheArenaManager(); }
    TPoint At(int x, int y)
    {
        TPoint corner = Manager().CalculateTilePixelPoint(x, y);
        TPoint size = Manager().CalculateTilePixelDimensions();
        return TPoint(corner.x + size.x / 2, corner.y + size.y / 2);
    }
    void Drag(std::pair<int, int> from, std::vector<std::pair<int, int>> path, unsigned keys = 0)
    {
        TPoint p = At(from.first, from.second);
        View()->EvLButtonDown(keys, p);
        for (auto [x, y] : path)
        {
            p = At(x, y);
            View()->EvMouseMove(keys | MK_LBUTTON, p);
        }
        View()->EvLButtonUp(keys, p);
    }
    void ClickCell(int x, int y)
    {
        TPoint p = At(x, y);
        View()->EvLButtonDown(0, p);
        View()->EvLButtonUp(0, p);
    }
    Tile* TileAt(int x, int y) { return Manager().TileAt(x, y); }
    std::string Text() { return ArenaFile::Text(Manager(), Doc()->Notes()); }
    int Turns(unsigned button)
    {
        Frame().UpdateCommandStates();
        return Button(int(button))->QuarterTurns();
    }
    TBitmap Painted()
    {
        View()->Invalidate(true);
        View()->UpdateWindow();
        return View()->Surface();
    }
    static bool Same(const TBitmap& a, const TBitmap& b, const TRect& r)
    {
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                if (a.Pixel(x, y) != b.Pixel(x, y))
                    return false;
        return true;
    }
    TRect CellRect(int x, int y)
    {
        TPoint corner = Manager().CalculateTilePixelPoint(x, y);
        TPoint size = Manager().CalculateTilePixelDimensions();
        return TRect(corner.x, corner.y, corner.x + size.x, corner.y + size.y);
    }
};

// A drag of straight troughs right, then down, then left: each run along its way, an elbow at
// each corner open to both runs, the whole stroke one step, and the brush facing the way the
// drag went last.
TEST_F(BrushTest, ADragLaysStraightsAlongItsWayWithAnElbowAtEachCorner)
{
    const std::string before = Text();
    View()->CmTileButton(CM_TILE_STRAIGHT);
    Drag({2, 2}, {{3, 2}, {4, 2}, {5, 2}, {5, 3}, {5, 4}, {5, 5}, {4, 5}, {3, 5}});
    for (int x = 2; x <= 4; ++x)
    {
        ASSERT_EQ(TileAt(x, 2)->Type(), kStraightTile) << x;
        EXPECT_EQ(TileAt(x, 2)->StartOrientation(), 1) << x;
    }
    ASSERT_EQ(TileAt(5, 2)->Type(), kElbowTile);
    EXPECT_EQ(TileAt(5, 2)->TroughExit(3), 1);
    EXPECT_EQ(TileAt(5, 2)->TroughExit(2), 1);
    for (int y = 3; y <= 4; ++y)
        EXPECT_EQ(TileAt(5, y)->StartOrientation(), 2) << y;
    ASSERT_EQ(TileAt(5, 5)->Type(), kElbowTile);
    EXPECT_EQ(TileAt(5, 5)->TroughExit(0), 1);
    EXPECT_EQ(TileAt(5, 5)->TroughExit(3), 1);
    EXPECT_EQ(TileAt(3, 5)->StartOrientation(), 3);
    // Every trough of the run meets the next one's opening.
    EXPECT_EQ(TileAt(4, 2)->AdjacentTileTrough(1), 1);
    EXPECT_EQ(TileAt(5, 3)->AdjacentTileTrough(0), 1);
    EXPECT_EQ(TileAt(4, 5)->AdjacentTileTrough(1), 1);

    EXPECT_EQ(View()->Tools().GetBrush().Orientation(), 3);
    EXPECT_EQ(Turns(CM_TILE_STRAIGHT), 3) << "the tile bar shows the brush";
    EXPECT_EQ(Turns(CM_TILE_BLOCK), 0) << "a block has no way to face";
    EXPECT_EQ(Doc()->UndoName(), "Paint Straight");
    ASSERT_TRUE(Doc()->Undo());
    EXPECT_EQ(Text(), before) << "one step for the whole drag";
}

// A pointer that jumps across cells diagonally still leaves a joined run, round one corner,
// and a ramp is laid throwing the way the drag goes.
TEST_F(BrushTest, AJumpingPointerLeavesAJoinedRunAndRampsThrowTheWayOfTheDrag)
{
    View()->CmTileButton(CM_TILE_STRAIGHT);
    Drag({2, 6}, {{4, 7}});
    EXPECT_EQ(TileAt(2, 6)->StartOrientation(), 1);
    EXPECT_EQ(TileAt(3, 6)->Type(), kStraightTile);
    ASSERT_EQ(TileAt(4, 6)->Type(), kElbowTile);
    EXPECT_EQ(TileAt(4, 6)->TroughExit(3), 1);
    EXPECT_EQ(TileAt(4, 6)->TroughExit(2), 1);
    EXPECT_EQ(TileAt(4, 7)->StartOrientation(), 2);
    EXPECT_EQ(TileAt(3, 7)->Type(), kEmptyTile);

    View()->CmTileButton(CM_TILE_RAMP_UP);
    Drag({9, 3}, {{8, 3}, {7, 3}});
    for (int x = 7; x <= 9; ++x)
    {
        ASSERT_EQ(TileAt(x, 3)->Type(), kRampUpTile) << x;
        EXPECT_EQ(Tile::UnRotateDirection(TileAt(x, 3)->StartOrientation(), 3), 1) << x;
    }
}

// R, Shift+R and the wheel turn the brush; a click places a tile as the brush faces, and a
// click on a tile of the chosen kind turns it and the brush with it. Kinds without a way to
// face are placed as ever.
TEST_F(BrushTest, KeysAndTheWheelTurnTheBrushAndClicksPlaceAsItFaces)
{
    View()->CmTileButton(CM_TILE_ELBOW);
    app->RouteCommand(CM_TURN_BRUSH);
    EXPECT_EQ(View()->Tools().GetBrush().Orientation(), 1);
    EXPECT_EQ(Turns(CM_TILE_ELBOW), 1);
    ClickCell(3, 3);
    EXPECT_EQ(TileAt(3, 3)->StartOrientation(), 1);
    EXPECT_EQ(Doc()->UndoName(), "Place Elbow") << "placing and facing: one step";
    app->RouteCommand(CM_TURN_BRUSH_BACK);
    app->RouteCommand(CM_TURN_BRUSH_BACK);
    EXPECT_EQ(View()->Tools().GetBrush().Orientation(), 3);
    // R and Shift+R in the arena; Ctrl+R is another command's.
    EXPECT_TRUE(View()->EvKeyDown('R', 0));
    EXPECT_EQ(View()->Tools().GetBrush().Orientation(), 0);
    EXPECT_TRUE(View()->EvKeyDown('R', MK_SHIFT));
    EXPECT_FALSE(View()->EvKeyDown('R', MK_CONTROL));
    EXPECT_EQ(View()->Tools().GetBrush().Orientation(), 3);

    // A notch towards the player turns clockwise, away turns back; half notches add up; with
    // Ctrl the wheel zooms and leaves the brush alone.
    TPoint p = At(6, 4);
    View()->EvMouseWheel(0, -120, p);
    EXPECT_EQ(View()->Tools().GetBrush().Orientation(), 0);
    View()->EvMouseWheel(0, 60, p);
    EXPECT_EQ(View()->Tools().GetBrush().Orientation(), 0);
    View()->EvMouseWheel(0, 60, p);
    EXPECT_EQ(View()->Tools().GetBrush().Orientation(), 3);
    View()->EvMouseWheel(MK_CONTROL, -120, p);
    EXPECT_EQ(View()->Tools().GetBrush().Orientation(), 3);

    ClickCell(3, 3); // the elbow there turns from 1 to 2, and the brush follows it
    EXPECT_EQ(TileAt(3, 3)->StartOrientation(), 2);
    EXPECT_EQ(View()->Tools().GetBrush().Orientation(), 2);
    EXPECT_EQ(Turns(CM_TILE_STRAIGHT), 2);

    View()->CmTileButton(CM_TILE_BUMPER);
    ClickCell(4, 4);
    EXPECT_EQ(TileAt(4, 4)->StartOrientation(), 0);
    EXPECT_EQ(Turns(CM_TILE_BUMPER), 0);
}

// The cell under the pointer is framed, with a faint picture of what a click would place
// there; while the button is held, or once the pointer has left, the cell is as it was.
TEST_F(BrushTest, TheCellUnderThePointerShowsAGhostOfWhatAClickPlaces)
{
    if (!ArtPresent())
        GTEST_SKIP() << "the pictures are not beside the test binary";
    View()->CmTileButton(CM_TILE_STRAIGHT);
    const TBitmap plain = Painted();
    const TRect cell = CellRect(4, 4);
    TPoint p = At(4, 4);
    View()->EvMouseMove(0, p);
    ASSERT_TRUE(View()->Tools().Hovered().has_value());
    EXPECT_EQ(View()->Tools().Hovered()->x, 4);
    const TBitmap hovered = Painted();
    EXPECT_FALSE(Same(plain, hovered, cell));
    EXPECT_TRUE(Same(plain, hovered, CellRect(6, 4))) << "other cells keep their pixels";

    // The ghost is faint: the cell's middle lies between the floor and a placed trough.
    const int mx = (cell.left + cell.right) / 2, my = (cell.top + cell.bottom) / 2;
    View()->EvLButtonDown(0, p);
    View()->EvLButtonUp(0, p);
    View()->EvMouseLeave();
    const TBitmap placed = Painted();
    const std::uint32_t floor = plain.Pixel(mx, my), ghost = hovered.Pixel(mx, my),
                        tile = placed.Pixel(mx, my);
    EXPECT_NE(ghost, tile);
    EXPECT_NE(ghost, floor);
    for (int shift : {0, 8, 16})
    {
        const int f = (floor >> shift) & 0xFF, g = (ghost >> shift) & 0xFF,
                  t = (tile >> shift) & 0xFF;
        EXPECT_LE(std::min(f, t), g) << shift;
        EXPECT_GE(std::max(f, t), g) << shift;
    }
    ASSERT_TRUE(Doc()->Undo());
    EXPECT_TRUE(Same(plain, Painted(), cell)) << "the pointer has left";

    // A paste shows its tiles faintly where they would go.
    View()->CmTileButton(CM_TILE_BLOCK);
    ClickCell(2, 2);
    View()->CmSelectAll();
    View()->CmCopy();
    View()->EvMouseMove(0, p);
    View()->CmPaste();
    ASSERT_TRUE(View()->Tools().PastePending());
    const TBitmap pasting = Painted();
    // The block at (2, 2) of the clipboard lies over (6, 6) when the paste's corner is (4, 4).
    EXPECT_FALSE(Same(plain, pasting, CellRect(6, 6)));
}
} // namespace

namespace
{
// In a challenge the ghost is the piece chosen, in a free empty cell only; a piece goes down
// facing the brush's way as every tile does (the challenge keeps its pieces upright), and the
// tile bar shows it so.
TEST_F(BrushTest, InAChallengeTheGhostIsThePieceChosenWhereItMayGo)
{
    if (!ArtPresent())
        GTEST_SKIP() << "the pictures are not beside the test binary";
    ASSERT_TRUE(app->PlayChallenge(QUORVIN_SOURCE_DIR "/challenges/c1-02-round-the-bend.qvc"));
    app->RouteCommand(CM_TURN_BRUSH);
    View()->SetWindowPos(0, 0, 650, 450);
    View()->HandleResize(TSize(650, 450));
    ChallengeSession* session = Doc()->Session();
    ASSERT_NE(session, nullptr);
    ASSERT_FALSE(session->Stocks().empty());
    const int kind = std::stoi(session->Stocks().front().record);
    const unsigned button = unsigned(TileKinds::Of(kind).buttonId);
    View()->CmTileButton(button);
    ASSERT_TRUE(Brush::Turns(kind));
    ASSERT_EQ(session->Stocks().front().record.substr(0, 4), std::to_string(kind) + " 0 ");
    EXPECT_EQ(Turns(button), 1);
    ASSERT_FALSE(session->FreeCells().empty());
    const auto [fx, fy] = session->FreeCells().front();
    // A locked empty cell, if the arena has one.
    int lx = -1, ly = -1;
    const Arena* arena = Manager().GetArena();
    for (int x = 0; x < arena->Width() && lx < 0; ++x)
        for (int y = 0; y < arena->Height() && lx < 0; ++y)
            if (!session->IsFree(x, y) && TileAt(x, y)->Type() == kEmptyTile)
                lx = x, ly = y;

    const TBitmap plain = Painted();
    TPoint p = At(fx, fy);
    View()->EvMouseMove(0, p);
    const TBitmap overFree = Painted();
    const TRect free = CellRect(fx, fy);
    const TPoint middle((free.left + free.right) / 2, (free.top + free.bottom) / 2);
    EXPECT_NE(overFree.Pixel(middle.x, middle.y), plain.Pixel(middle.x, middle.y))
        << "the piece's ghost";
    if (lx >= 0)
    {
        p = At(lx, ly);
        View()->EvMouseMove(0, p);
        const TBitmap overLocked = Painted();
        const TRect locked = CellRect(lx, ly);
        const int mx = (locked.left + locked.right) / 2, my = (locked.top + locked.bottom) / 2;
        EXPECT_EQ(overLocked.Pixel(mx, my), plain.Pixel(mx, my)) << "no ghost where none may go";
    }

    // The ghost is the piece as the click puts it down: a quarter turn, as the brush faces.
    p = At(fx, fy);
    View()->EvMouseMove(0, p);
    const TBitmap ghost = Painted();
    const int left = session->PiecesLeft(kind);
    ClickCell(fx, fy);
    ASSERT_EQ(TileAt(fx, fy)->Type(), kind);
    EXPECT_EQ(TileAt(fx, fy)->CurrentOrientation(), 1);
    EXPECT_EQ(TileAt(fx, fy)->StartOrientation(), 1) << "the turn is kept for the next run";
    EXPECT_EQ(session->PiecesLeft(kind), left - 1);
    EXPECT_EQ(Doc()->UndoName(), std::string("Place ") + ArenaEditor::KindName(kind));
    View()->EvMouseLeave();
    const TBitmap placed = Painted();
    // Seen through, the ghost is lighter or darker than the tile the same way all over: where
    // the placed tile differs from the floor, so does the ghost.
    int tileOnly = 0;
    for (int y = free.top + 2; y < free.bottom - 2; ++y)
        for (int x = free.left + 2; x < free.right - 2; ++x)
            tileOnly +=
                placed.Pixel(x, y) != plain.Pixel(x, y) && ghost.Pixel(x, y) == plain.Pixel(x, y);
    EXPECT_EQ(tileOnly, 0) << "the ghost faces the way the piece went down";
    // A click on it turns it, and the brush with it; one Undo a click gives the cell back.
    ClickCell(fx, fy);
    EXPECT_EQ(TileAt(fx, fy)->CurrentOrientation(), 2);
    EXPECT_EQ(View()->Tools().GetBrush().Orientation(), 2);
    EXPECT_EQ(Turns(button), 2);
    ASSERT_TRUE(Doc()->Undo());
    ASSERT_TRUE(Doc()->Undo());
    EXPECT_EQ(TileAt(fx, fy)->Type(), kEmptyTile);
    EXPECT_EQ(session->PiecesLeft(kind), left);
}
} // namespace
