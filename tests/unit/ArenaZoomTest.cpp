// Seeing where you build: the zoom (a 512 × 512 arena at tiles one can see, about the
// pointer, and back to the fit that paints as before), scrolling by the bars, a middle drag
// and the cell cursor, clicks landing in the cell under them while zoomed, the faint grid on
// the empty cells, and the settings that keep both (damaged values taken as the defaults).

#include "ShellFixture.h"

#include "arena/Arena.h"
#include "arena/EmptyCellGrid.h"
#include "ball/Ball.h"
#include "platform/TDC.h"
#include "play/PlaySession.h"
#include "shell/ArenaNavigator.h"
#include "shell/ArenaZoom.h"
#include "tiles/Tile.h"

#include <fstream>

namespace
{
class ArenaZoomTest : public ShellTest
{
protected:
    void StartAt(TSize client)
    {
        Start();
        View()->SetWindowPos(0, 0, client.cx, client.cy);
        View()->HandleResize(client);
    }
    ArenaManager& Manager() { return *Doc()->TheArenaManager(); }
    /// The part of the view the arena is laid out in (the timeline has the rest).
    TSize Area() { return View()->ArenaArea(); }
    const ArenaZoom& Zoom() { return View()->Navigator().Zoom(); }
    /// The cell under view pixel `p`.
    TCoordLong CellAt(TPoint p) { return Manager().PixelToTileID(p); }
    TPoint Middle(int x, int y)
    {
        TPoint corner = Manager().CalculateTilePixelPoint(x, y);
        TPoint size = Manager().CalculateTilePixelDimensions();
        return TPoint(corner.x + size.x / 2, corner.y + size.y / 2);
    }
    TBitmap Painted()
    {
        View()->Invalidate(true);
        View()->UpdateWindow();
        return View()->Surface();
    }
    static bool Same(const TBitmap& a, const TBitmap& b)
    {
        return a.Size() == b.Size() &&
               std::equal(a.Bits(), a.Bits() + std::size_t(a.Width()) * a.Height(), b.Bits());
    }
};

// A 512 × 512 arena fits the view at tiles of a pixel; zoomed in step by step it reaches
// tiles of 40 pixels and more, square, with scroll bars over the whole grid, every cell where
// the pointer finds it; Zoom to Fit lays it out as before.
TEST_F(ArenaZoomTest, A512By512ArenaZoomsToTilesOneCanSeeAndBack)
{
    StartAt(TSize(1000, 700));
    Doc()->NewArenaOfSize(512, 512);
    View()->Invalidate(true);
    View()->UpdateWindow();
    const TPoint fitCorner = Manager().CalculateTilePixelPoint(300, 200);
    const TPoint fitSize = Manager().CalculateTilePixelDimensions();
    EXPECT_EQ(ArenaZoom::FitSide(Manager(), Area()), 1);
    EXPECT_FALSE(View()->ScrollBar(SB_HORZ).shown);

    int steps = 0;
    while (Zoom().Side() < 40 && steps < 40)
    {
        app->RouteCommand(CM_ZOOM_IN);
        ++steps;
    }
    ASSERT_GE(Zoom().Side(), 40);
    const int side = Zoom().Side();
    EXPECT_EQ(Manager().CalculateTilePixelDimensions(), TPoint(side, side));
    EXPECT_EQ(Manager().ZoomSide(), side);
    for (int bar : {SB_HORZ, SB_VERT})
    {
        const TScrollBar b = View()->ScrollBar(bar);
        EXPECT_TRUE(b.shown) << bar;
        EXPECT_EQ(b.range, 512 * side) << bar;
        EXPECT_EQ(b.page, bar == SB_HORZ ? 1000 : Area().cy) << bar;
    }
    // The zoom keeps the view's middle over the grid's middle, near cell (256, 256).
    const TCoordLong middle = CellAt(TPoint(500, Area().cy / 2));
    EXPECT_NEAR(middle.x, 256, 2);
    EXPECT_NEAR(middle.y, 256, 2);

    // Scrolled to the far corner, the last cell is in view and found under its pixels.
    // The bars' moves between two paints are laid out once, at the paint.
    View()->EvScroll(SB_HORZ, 512 * side);
    View()->EvScroll(SB_VERT, 512 * side);
    View()->UpdateWindow();
    EXPECT_EQ(View()->ScrollBar(SB_HORZ).pos, 512 * side - 1000) << "kept inside the grid";
    const TPoint last = Middle(511, 511);
    EXPECT_GE(last.x, 0);
    EXPECT_LT(last.x, 1000);
    EXPECT_LT(last.y, Area().cy);
    EXPECT_EQ(CellAt(last), TCoordLong(511, 511));
    EXPECT_EQ(CellAt(TPoint(999, Area().cy - 1)), TCoordLong(511, 511));
    EXPECT_EQ(Manager().TileAt(511, 511)->PixelRect().right, 1000);

    app->RouteCommand(CM_ZOOM_FIT);
    EXPECT_EQ(Zoom().Side(), 0);
    EXPECT_EQ(Manager().ZoomSide(), 0);
    EXPECT_FALSE(View()->ScrollBar(SB_VERT).shown);
    EXPECT_EQ(Manager().CalculateTilePixelPoint(300, 200), fitCorner);
    EXPECT_EQ(Manager().CalculateTilePixelDimensions(), fitSize);
}

// Ctrl+wheel zooms about the pointer: the cell under it stays under it, in and out; zooming
// out past the side that fits gives the fitted grid; a zoom asked for on a small arena that
// the window already shows larger changes nothing.
TEST_F(ArenaZoomTest, TheWheelZoomsAboutThePointer)
{
    StartAt(TSize(1000, 700));
    Doc()->NewArenaOfSize(64, 48);
    View()->Invalidate(true);
    View()->UpdateWindow();
    const int fit = ArenaZoom::FitSide(Manager(), Area());
    EXPECT_EQ(fit, Area().cy / 48);
    // The sides of the table above the fitted one, smallest first.
    std::vector<int> above;
    for (int side : ArenaZoom::Sides())
        if (side > fit)
            above.push_back(side);
    TPoint p(520, 360);
    const TCoordLong under = CellAt(p);
    for (int notch = 0; notch < 4; ++notch)
    {
        View()->EvMouseWheel(MK_CONTROL, 120, p);
        EXPECT_EQ(CellAt(p), under) << notch;
    }
    EXPECT_EQ(Zoom().Side(), above[3]);
    View()->EvMouseWheel(MK_CONTROL, -240, p);
    EXPECT_EQ(Zoom().Side(), above[1]);
    EXPECT_EQ(CellAt(p), under);
    View()->EvMouseWheel(MK_CONTROL, -360, p);
    EXPECT_EQ(Zoom().Side(), 0) << "the fitted grid, not a side smaller than it";
    EXPECT_EQ(Zoom().Wanted(), 0);

    // Stretched to the window's shape, the fitted tiles are not square; zoomed, they are.
    app->RouteCommand(CM_SQUARE_TILES);
    const TPoint stretched = Manager().CalculateTilePixelDimensions();
    EXPECT_NE(stretched.x, stretched.y);
    app->RouteCommand(CM_ZOOM_IN);
    EXPECT_EQ(Manager().CalculateTilePixelDimensions(), TPoint(above[0], above[0]));
    app->RouteCommand(CM_ZOOM_FIT);
    EXPECT_EQ(Manager().CalculateTilePixelDimensions(), stretched);
    app->RouteCommand(CM_SQUARE_TILES);

    // A 13 × 9 arena shows tiles of 76 pixels here: a wanted side of 40 shows it fitted.
    Doc()->NewArenaOfSize(13, 9);
    ArenaZoom zoom;
    zoom.SetWanted(40);
    EXPECT_FALSE(zoom.Apply(Manager(), TSize(1000, 700)));
    EXPECT_EQ(zoom.Side(), 0);
    EXPECT_TRUE(zoom.ZoomIn(Manager(), TSize(1000, 700), TPoint(500, 350)));
    EXPECT_EQ(zoom.Side(), 80);
}

// While zoomed: a click lands in the cell under it, a middle drag moves the grid with the
// pointer, the cell cursor pulls the view along, and a grid narrower than the view is
// centred on that axis.
TEST_F(ArenaZoomTest, ZoomedInClicksDragsAndTheCursorFindTheirCells)
{
    StartAt(TSize(800, 600));
    Doc()->NewArenaOfSize(100, 10);
    View()->Invalidate(true);
    View()->UpdateWindow();
    for (int i = 0; i < 20 && Zoom().Side() < 48; ++i)
        app->RouteCommand(CM_ZOOM_IN);
    ASSERT_EQ(Zoom().Side(), 48);
    // 10 rows of 48 pixels: 480 of the 600, centred.
    EXPECT_EQ(Manager().CalculateTilePixelPoint(0, 0).y, (Area().cy - 480) / 2);
    EXPECT_EQ(Zoom().Scroll().y, 0);

    const TCoordLong target = CellAt(TPoint(400, 300));
    View()->CmTileButton(CM_TILE_BLOCK);
    TPoint p = Middle(target.x, target.y);
    View()->EvLButtonDown(0, p);
    View()->EvLButtonUp(0, p);
    EXPECT_EQ(Manager().TileAt(target.x, target.y)->Type(), kBlockTile);

    const int before = Zoom().Scroll().x;
    TPoint from(400, 300), to(250, 280);
    View()->EvMButtonDown(MK_MBUTTON, from);
    View()->EvMouseMove(MK_MBUTTON, to);
    View()->EvMButtonUp(0, to);
    EXPECT_EQ(Zoom().Scroll().x, before + 150);
    EXPECT_EQ(Zoom().Scroll().y, 0) << "nothing to scroll down";
    EXPECT_EQ(Manager().TileAt(target.x, target.y)->Type(), kBlockTile) << "a pan paints nothing";

    // The cursor walks right off the view: the view follows, a cell to spare.
    for (int i = 0; i < 30; ++i)
        View()->EvKeyDown(VK_RIGHT, 0);
    const TCoordLong cursor = View()->Tools().Cursor();
    const TPoint corner = Manager().CalculateTilePixelPoint(cursor.x, cursor.y);
    EXPECT_GE(corner.x, 0);
    EXPECT_LE(corner.x + 2 * 48, 800);

    // A stroke held at the right edge: each tick moves the grid on and the stroke with it,
    // into cells that were out of sight, as one step.
    const TCoordLong lastSeen = CellAt(TPoint(799, 300));
    const int scrolled = Zoom().Scroll().x;
    p = Middle(lastSeen.x - 3, lastSeen.y);
    View()->EvLButtonDown(0, p);
    TPoint edge(795, p.y);
    View()->EvMouseMove(MK_LBUTTON, edge);
    for (int tick = 0; tick < 10; ++tick)
        windows.FireTimers();
    View()->EvLButtonUp(0, edge);
    EXPECT_EQ(Zoom().Scroll().x, scrolled + 10 * 24);
    for (int x = lastSeen.x - 3; x <= lastSeen.x + 4; ++x)
        EXPECT_EQ(Manager().TileAt(x, lastSeen.y)->Type(), kBlockTile) << x;
    EXPECT_EQ(Doc()->UndoName(), "Paint Block");

    // A Ctrl+drag selection held there goes on in the same way, its corner with the grid.
    const TCoordLong corner0 = CellAt(TPoint(700, 300));
    const int before0 = Zoom().Scroll().x;
    p = Middle(corner0.x, corner0.y);
    View()->EvLButtonDown(MK_CONTROL, p);
    View()->EvMouseMove(MK_CONTROL | MK_LBUTTON, edge);
    for (int tick = 0; tick < 10; ++tick)
        windows.FireTimers();
    View()->EvLButtonUp(MK_CONTROL, edge);
    EXPECT_EQ(Zoom().Scroll().x, before0 + 10 * 24);
    ASSERT_TRUE(View()->Tools().Selection().has_value());
    EXPECT_EQ(*View()->Tools().Selection(),
              TRect(corner0.x, corner0.y, CellAt(edge).x + 1, corner0.y + 1));
    EXPECT_EQ(Doc()->UndoName(), "Paint Block") << "a selection changes no cell";
}

// While the ball rolls in a zoomed view, the view follows it: the ball stays in sight, the
// grid moving with it rather than in leaps; a scroll by hand stops that until the next run;
// the fitted view never moves.
TEST_F(ArenaZoomTest, TheViewFollowsTheBallUntilThePlayerScrolls)
{
    StartAt(TSize(640, 480));
    // A tall empty arena: the ball drops from the start tile down its whole height.
    Doc()->NewArenaOfSize(20, 300);
    View()->Invalidate(true);
    View()->UpdateWindow();
    for (int i = 0; i < 30 && Zoom().Side() < 40; ++i)
        app->RouteCommand(CM_ZOOM_IN);
    ASSERT_EQ(Zoom().Side(), 40);
    const TSize area = Area();
    auto ball = [&]
    {
        const Ball& b = *Manager().GetBall();
        return Manager().ArenaToPixel(b.Tile().x, b.Tile().y, long(b.OffsetX()), long(b.OffsetY()));
    };
    auto inSight = [&](TPoint at)
    { return at.x >= 0 && at.x < area.cx && at.y >= 0 && at.y < area.cy; };
    ASSERT_FALSE(inSight(ball())) << "zoomed about the middle, the start tile is out of sight";

    View()->EvCommand(CM_PLAY);
    View()->EvTimer(TGameView::kTimerId);
    EXPECT_TRUE(inSight(ball())) << "the first tick brings the ball into sight";
    const int margin = ArenaNavigator::FollowMargin(area.cy, 40);
    int followed = 0;
    for (int tick = 0; tick < 400 && Manager().GetBall()->Tile().y < 250; ++tick)
    {
        const TPoint before = ball();
        const TPoint scroll = Zoom().Scroll();
        View()->EvTimer(TGameView::kTimerId);
        View()->UpdateWindow();
        const TPoint after = ball();
        ASSERT_TRUE(inSight(after)) << tick;
        // The grid moves no further than the ball went past the margin.
        const int moved = Zoom().Scroll().y - scroll.y;
        const int past = after.y + moved - (area.cy - margin) + 1;
        EXPECT_LE(moved, std::max(0, past)) << tick;
        EXPECT_LE(moved, after.y + moved - before.y) << tick << ": no more than the ball fell";
        followed += moved;
    }
    EXPECT_GT(followed, 100 * 40) << "the view went down with the ball";

    // The player scrolls back to the top: the ball drops out of sight, the view stays.
    View()->EvScroll(SB_VERT, 0);
    View()->UpdateWindow();
    for (int tick = 0; tick < 20; ++tick)
        View()->EvTimer(TGameView::kTimerId);
    View()->UpdateWindow();
    EXPECT_EQ(Zoom().Scroll().y, 0);
    EXPECT_FALSE(inSight(ball()));
    // The next run is followed again.
    View()->EvCommand(CM_RESET);
    View()->EvCommand(CM_PLAY);
    for (int tick = 0; tick < 120; ++tick)
        View()->EvTimer(TGameView::kTimerId);
    View()->UpdateWindow();
    EXPECT_GT(Zoom().Scroll().y, 0);
    EXPECT_TRUE(inSight(ball()));

    // Fitted, the whole arena shows and nothing moves.
    app->RouteCommand(CM_ZOOM_FIT);
    View()->EvCommand(CM_RESET);
    View()->EvCommand(CM_PLAY);
    const TPoint origin = Manager().ArenaOrigin();
    for (int tick = 0; tick < 60; ++tick)
        View()->EvTimer(TGameView::kTimerId);
    View()->UpdateWindow();
    EXPECT_EQ(Manager().ZoomSide(), 0);
    EXPECT_EQ(Manager().ArenaOrigin(), origin);
}

// A zoomed grid that moves lays out again only the tiles near the view. What it paints, what
// it draws tick by tick while the ball rolls and its tiles turn, and where it puts every cell
// and the ball are what a grid laid out afresh at that place gives.
TEST_F(ArenaZoomTest, AMovedGridPaintsAndDrawsAsAGridLaidOutAfresh)
{
    if (!ArtPresent())
        GTEST_SKIP() << "the pictures are not beside the test binary";
    const std::string text = ReadFile(QUORVIN_SOURCE_DIR "/bench/arenas/random-200x200-7.qva");
    const TSize view(650, 450);
    PlaySession moved, afresh;
    for (PlaySession* play : {&moved, &afresh})
    {
        std::string why;
        ASSERT_TRUE(play->Load(text, why)) << why;
        play->Manager().SetLayout(ArenaManager::Layout::Square);
        play->Manager().SetArenaPixelSize(view);
        play->Manager().ShowGrid(true);
    }
    ArenaManager& m = moved.Manager();
    ArenaManager& a = afresh.Manager();
    struct Place
    {
        int side;
        TPoint origin;
    };
    // Steps of a bar, a leap across the grid, other sides, and back to the start.
    const Place places[] = {{40, {-37, -21}},     {40, {-77, -41}},   {40, {-4000, -3000}},
                            {48, {-4100, -3050}}, {96, {-60, -9000}}, {40, {-7350, -7550}},
                            {40, {-37, -21}}};
    TBitmap mine(view), theirs(view);
    TDC mineDC(mine), theirDC(theirs);
    // A step of the bar leaves the far corner's tile where the last layout put it.
    m.SetZoom(places[0].side, places[0].origin);
    const TRect far = m.TileAt(199, 199)->PixelRect();
    m.SetZoom(places[1].side, places[1].origin);
    EXPECT_EQ(m.TileAt(199, 199)->PixelRect(), far);
    EXPECT_NE(m.TileRect(199, 199), far);
    for (const Place& p : places)
    {
        SCOPED_TRACE(std::to_string(p.side) + " at " + std::to_string(p.origin.x) + "," +
                     std::to_string(p.origin.y));
        m.SetZoom(p.side, p.origin);
        // Fitted first, every tile is laid out anew.
        a.SetZoom(0, TPoint(0, 0));
        a.SetZoom(p.side, p.origin);
        int wrong = 0, near = 0;
        for (int x = 0; x < 200; ++x)
            for (int y = 0; y < 200; ++y)
            {
                const TRect r = a.TileAt(x, y)->PixelRect();
                wrong += m.TileRect(x, y) != r || a.TileRect(x, y) != r;
                if (r.Touches(TRect(0, 0, view.cx, view.cy)))
                {
                    ++near;
                    wrong += m.TileAt(x, y)->PixelRect() != r;
                }
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_GT(near, 0);
        TRect all(0, 0, view.cx, view.cy);
        m.Paint(mineDC, 1, all);
        a.Paint(theirDC, 1, all);
        EXPECT_TRUE(Same(mine, theirs));
        moved.Start();
        afresh.Start();
        for (int tick = 0; tick < 25; ++tick)
        {
            m.Timer(mineDC);
            a.Timer(theirDC);
        }
        moved.Stop();
        afresh.Stop();
        EXPECT_TRUE(Same(mine, theirs)) << "drawn tick by tick";
        const Ball& b = *m.GetBall();
        EXPECT_EQ(m.ArenaToPixel(b.Tile().x, b.Tile().y, 5000, 5000),
                  a.ArenaToPixel(b.Tile().x, b.Tile().y, 5000, 5000));
    }
}

// Zoomed in and back, the view paints the very pixels it painted before; the grid shows on
// the empty cells only, a little lighter than the floor, and not at tiles too small for it.
TEST_F(ArenaZoomTest, TheFittedViewPaintsAsBeforeAndTheGridLiesOnEmptyCellsOnly)
{
    if (!ArtPresent())
        GTEST_SKIP() << "the pictures are not beside the test binary";
    StartAt(TSize(650, 450));
    app->OpenArenaFile(QUORVIN_SOURCE_DIR "/tests/runner/data/finish.qva");
    View()->SetWindowPos(0, 0, 650, 450);
    View()->HandleResize(TSize(650, 450));
    ASSERT_TRUE(View()->Navigator().GridOn()) << "on by default";
    const TBitmap withGrid = Painted();
    app->RouteCommand(CM_GRID);
    EXPECT_EQ(Setting("View", "Grid"), "0");
    const TBitmap plain = Painted();
    EXPECT_FALSE(Same(withGrid, plain));

    for (int i = 0; i < 3; ++i)
        app->RouteCommand(CM_ZOOM_IN);
    EXPECT_GT(Zoom().Side(), 0);
    EXPECT_FALSE(Same(Painted(), plain));
    app->RouteCommand(CM_ZOOM_FIT);
    EXPECT_TRUE(Same(Painted(), plain)) << "the fitted view paints as it did";

    app->RouteCommand(CM_GRID);
    EXPECT_TRUE(Same(Painted(), withGrid));
    // Which cells differ: every empty cell's top-left corner is lighter, no other tile's.
    const Arena* arena = Manager().GetArena();
    int empties = 0;
    for (int x = 0; x < arena->Width(); ++x)
        for (int y = 0; y < arena->Height(); ++y)
        {
            const TRect& r = Manager().TileAt(x, y)->PixelRect();
            const bool empty = Manager().TileAt(x, y)->Type() == kEmptyTile;
            const std::uint32_t a = withGrid.Pixel(r.left, r.top), b = plain.Pixel(r.left, r.top);
            empties += empty;
            EXPECT_EQ(a, empty ? EmptyCellGrid::Lighten(b) : b) << x << "," << y;
            if (empty)
            {
                EXPECT_EQ(withGrid.Pixel(r.left + 3, r.top + 3),
                          plain.Pixel(r.left + 3, r.top + 3));
                // The right edge is this cell's line only beside a cell that draws none.
                const bool besideTile =
                    x + 1 < arena->Width() && Manager().TileAt(x + 1, y)->Type() != kEmptyTile;
                const std::uint32_t edge = plain.Pixel(r.right - 1, r.top + 3);
                EXPECT_EQ(withGrid.Pixel(r.right - 1, r.top + 3),
                          besideTile ? EmptyCellGrid::Lighten(edge) : edge)
                    << x << "," << y;
            }
        }
    EXPECT_GT(empties, 10);
    EXPECT_NE(EmptyCellGrid::Lighten(0x102030u), 0x102030u);
    EXPECT_EQ(EmptyCellGrid::Lighten(0xFFFFFFu), 0xFFFFFFu);

    // A 400 × 400 arena fits at tiles of a pixel: no grid there.
    Doc()->NewArenaOfSize(400, 400);
    const TBitmap tiny = Painted();
    app->RouteCommand(CM_GRID);
    EXPECT_TRUE(Same(Painted(), tiny));
}

// The wanted tile side and the grid switch are kept in the settings and read at the next
// start; a value that is not one of ours is taken as the default.
TEST_F(ArenaZoomTest, TheSettingsKeepTheZoomAndTheGridAndDamagedValuesGiveTheDefaults)
{
    struct Case
    {
        const char* text;
        int side;
    };
    const Case zooms[] = {{"", 0},      {"0", 0},   {"40", 40},  {"41", 40},   {"1", 2},
                          {"240", 240}, {"241", 0}, {"9999", 0}, {"99999", 0}, {"-40", 0},
                          {" 40", 0},   {"40 ", 0}, {"4x", 0},   {"0x40", 0},  {"+40", 0}};
    for (const Case& c : zooms)
        EXPECT_EQ(ArenaNavigator::ZoomFromSetting(c.text), c.side) << '"' << c.text << '"';
    for (const char* on : {"1", "", "yes", "2", "01", " 0"})
        EXPECT_TRUE(ArenaNavigator::GridFromSetting(on)) << '"' << on << '"';
    EXPECT_FALSE(ArenaNavigator::GridFromSetting("0"));

    // Damaged values in a real file: the defaults.
    std::filesystem::create_directories(home.Path() + "/config/quorvin");
    {
        std::ofstream ini(home.Ini(), std::ios::binary);
        ini << "[Hints]\nSkipHints=1\n[View]\nZoomTile=-7\nGrid=\xff\xfe\n";
    }
    StartAt(TSize(1000, 700));
    EXPECT_EQ(Zoom().Wanted(), 0);
    EXPECT_TRUE(View()->Navigator().GridOn());

    Doc()->NewArenaOfSize(200, 200);
    app->RouteCommand(CM_ZOOM_IN);
    app->RouteCommand(CM_ZOOM_IN);
    const int side = Zoom().Side();
    ASSERT_GT(side, 0);
    EXPECT_EQ(Setting("View", "ZoomTile"), std::to_string(side));
    app->RouteCommand(CM_GRID);

    // The next start (and each new view) takes them up.
    app.reset();
    StartAt(TSize(1000, 700));
    EXPECT_EQ(Zoom().Wanted(), side);
    EXPECT_FALSE(View()->Navigator().GridOn());
    Doc()->NewArenaOfSize(200, 200);
    View()->Invalidate(true);
    View()->UpdateWindow();
    EXPECT_EQ(Zoom().Side(), side) << "a large arena opens at the kept size";
}
} // namespace

namespace
{
// The tile layer of square and zoomed grids draws only the cells under the rectangle painted:
// the very pixels that drawing every tile of the arena gives, for rectangles inside, across
// and outside the grid.
TEST_F(ArenaZoomTest, TheTilesUnderAPaintAreThoseThatEveryTileDrawingGives)
{
    if (!ArtPresent())
        GTEST_SKIP() << "the pictures are not beside the test binary";
    StartAt(TSize(650, 450));
    app->OpenArenaFile(QUORVIN_SOURCE_DIR "/tests/gallery/gallery.qva");
    ArenaManager& m = Manager();
    m.SetArenaPixelSize(TSize(650, 450));
    const Arena* arena = m.GetArena();
    for (int side : {0, 40, 96})
    {
        m.SetZoom(side, TPoint(-37, -21));
        for (TRect rect : {TRect(0, 0, 650, 450), TRect(100, 80, 333, 299), TRect(0, 0, 3, 450),
                           TRect(640, 440, 650, 450), TRect(-50, -50, 20, 20)})
        {
            TBitmap drawn(650, 450), every(650, 450);
            TDC dcDrawn(drawn), dcEvery(every);
            m.DrawTiles(dcDrawn, 1, rect);
            for (int x = 0; x < arena->Width(); ++x)
                for (int y = 0; y < arena->Height(); ++y)
                    m.TileAt(x, y)->Paint(dcEvery, 1, rect);
            EXPECT_TRUE(Same(drawn, every)) << side << " " << rect.left << "," << rect.top;
        }
    }
}
} // namespace
