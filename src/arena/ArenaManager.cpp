#include "arena/ArenaManager.h"

#include "arena/Arena.h"
#include "arena/ArenaHost.h"
#include "arena/EmptyCellGrid.h"
#include "ball/Ball.h"
#include "ball/QVFuncs.h"
#include "media/Image.h"
#include "media/QV_Sound.h"
#include "media/SimpleSprite.h"
#include "media/SoundName.h"
#include "platform/Assert.h"
#include "platform/TDC.h"
#include "scoring/Stats.h"
#include "scoring/StatsView.h"
#include "tiles/BlockTile.h"
#include "tiles/GravityTile.h"
#include "tiles/PictureSet.h"
#include "tiles/StartTile.h"
#include "tiles/Tile.h"
#include "tiles/TileKinds.h"

#include <array>
#include <limits>

namespace
{
// The sounds this file plays, resolved once.
const SoundName sgPlace("place.wav");
} // namespace

ArenaManager::ArenaManager(int width, int height, QV_Sound* sound, ArenaHost* host)
    : pItsSound(sound), pItsHost(host)
{
    pItsOwnStats = std::make_unique<Stats>(sound, this);
    pItsStats = pItsOwnStats.get();
    itsRunning = 0;
    pItsOwnBall = std::make_unique<Ball>(0, 0, 8, 1, 5000, 5000, sound);
    pItsBall = pItsOwnBall.get();
    pItsBall->SetSpriteMaker(&SimpleSprite::MakeForBall);
    itsGravityOn = 1;
    pItsArena = std::make_unique<Arena>(width, height);
    LoadDefaultTiles();
    Reset();
    itsCurrentTileType = kEmptyTile;
    if (pItsHost)
    {
        bool pTheTButtonGadget = pItsHost->PressTileButton(TileKinds::Of(kEmptyTile).buttonId);
        QV_ASSERT(pTheTButtonGadget, "ARENAMAN");
    }
    if (StatsView* view = GetStatsView())
    {
        view->SetStats(pItsStats);
        pItsStats->DirtyAll();
        view->Update();
    }
}

ArenaManager::~ArenaManager()
{
    // The tiles go first, while the ball and the statistics they see are still there.
    pItsArena.reset();
    pItsBackgroundImage.reset();
    pItsOwnBall.reset();
    pItsBall = nullptr;
    if (StatsView* view = GetStatsView())
        view->SetStats(nullptr);
    pItsOwnStats.reset();
    pItsStats = nullptr;
}

Tile* ArenaManager::TileAt(long x, long y) const
{
    return pItsArena->GetTile(x, y);
}

StatsView* ArenaManager::GetStatsView() const
{
    return pItsHost ? pItsHost->GetStatsView() : nullptr;
}

// ---- Run control ---------------------------------------------------------------------------

void ArenaManager::Start()
{
    itsUpdatesPerTick = 3;
    itsRunning = 1;
    itsStoppedInUpdate = 0;
}

void ArenaManager::FastForward()
{
    itsUpdatesPerTick = 45;
    itsRunning = 1;
    itsStoppedInUpdate = 0;
}

void ArenaManager::Stop()
{
    itsRunning = 0;
    // A stop in an update's step belongs to that update (the count is taken at its end); a
    // stop after it, in onUpdate or between ticks, to the next one.
    if (itsStoppedInUpdate == 0)
        itsStoppedInUpdate = itsUpdatesRolled + 1;
}

TCoordLong ArenaManager::DefaultStartCell() const
{
    // The default start tile sits in column 12, row 1; an arena too small for that gets
    // it at its right edge instead, so that the ball always has a place to start.
    long width = pItsArena->Width();
    long height = pItsArena->Height();
    long x = 12;
    long y = 1;
    if (width < 13 || height < 2)
    {
        x = width - 1;
        y = height - 1 < 1 ? height - 1 : 1;
    }
    return TCoordLong(std::int32_t(x), std::int32_t(y));
}

void ArenaManager::Reset()
{
    ResetWith(GetStartTile(), false);
}

void ArenaManager::ResetWith(Tile* start, bool tilesReset)
{
    if (!start)
    {
        const TCoordLong cell = DefaultStartCell();
        start = NewTile(kStartTile);
        AddTile(cell.x, cell.y, start);
        while (start->CurrentOrientation() != 3)
        {
            start->RotateClockwise();
            start->StartOrientation(start->CurrentOrientation());
        }
        if (tilesReset)
            start->Reset();
    }
    static_cast<StartTile*>(start)->PositionBall(pItsBall);
    itsRunning = 0;
    if (!tilesReset)
        ResetTiles();
    pItsStats->Reset();
    if (StatsView* view = GetStatsView())
    {
        view->ClearMessages();
        view->Update();
    }
}

Tile* ArenaManager::GetStartTile()
{
    for (int x = 0; x < pItsArena->Width(); ++x)
        for (int y = 0; y < pItsArena->Height(); ++y)
        {
            Tile* t = pItsArena->GetTile(x, y);
            if (t && t->Type() == kStartTile)
                return t;
        }
    return nullptr;
}

namespace
{
/// The pulls of one update on `ball`: the global gravity when `on`, then every gravity tile
/// within reach, column by column and each column from the top, whether or not the global
/// gravity is on; the arena hands over only the tiles that can reach the ball, in that
/// order, so the cost does not grow with the grid. Inlined into the update.
[[gnu::always_inline]] inline void PullBall(Ball& ball, Arena& arena, bool on)
{
    // The speed is taken once and stored once; the position the tiles pull at does not
    // depend on it.
#if defined(__SSE2__)
    // Both components as one pair.
    __m128d v = ball.SpeedPair();
    if (on)
    {
        // x + 0 and y + 6, then the upper bound on y alone: the minimum of (NaN, limit) and
        // the speed gives the speed's x whatever it is (a comparison with NaN never holds)
        // and limit < y ? limit : y, which is LimitAbove.
        v = _mm_add_pd(v, _mm_set_pd(6.0, 0.0));
        v = _mm_min_pd(_mm_set_pd(Ball::kSpeedLimit, std::numeric_limits<double>::quiet_NaN()), v);
    }
    if (!arena.GravityTiles().empty())
    {
        std::int32_t x;
        std::int32_t y;
        const __m128d position = GravityTile::BallPositionPair(ball, x, y);
        GravityTile::ApplyPulls(arena.GravityTilesNear(x, y), position, v);
    }
    ball.SetLimitedSpeed(v);
#else
    double vx = ball.SpeedX();
    double vy = ball.SpeedY();
    // The speed is limited already: adding 0 keeps it in the range, adding 6 can only take
    // it above.
    if (on)
    {
        vx = vx + 0.0;
        vy = Ball::LimitAbove(vy + 6.0);
    }
    if (!arena.GravityTiles().empty())
    {
        std::int32_t x;
        std::int32_t y;
        GravityTile::BallPosition(ball, x, y);
        GravityTile::ApplyPulls(arena.GravityTilesNear(x, y), x, y, vx, vy);
    }
    ball.SetLimitedSpeed(vx, vy);
#endif
}
} // namespace

namespace
{
/// The contacts an update asks for, in their order: the ball's direction, the side of the
/// tile it touches and the straight contacts the direction needs.
struct ContactRule
{
    unsigned direction;
    unsigned side;
    unsigned straight;
};
constexpr ContactRule kContactRules[8] = {{0, 2, 0x1}, {2, 0, 0x4}, {3, 1, 0x8}, {1, 3, 0x2},
                                          {5, 6, 0x9}, {7, 4, 0xC}, {4, 7, 0x3}, {6, 5, 0x6}};

/// The contact of rule `Rule` when the contacts `k` hold it: the touched tile takes it, and
/// the contacts are found again when it may have changed the ball. Inlined into the update
/// once for each rule, so that the touched tile's place and side are known there.
template <unsigned Rule>
[[gnu::always_inline]] inline void TakeContact(Ball& ball, Arena& arena, Ball::Contacts& k)
{
    constexpr ContactRule c = kContactRules[Rule];
    if ((k.straight & c.straight) != c.straight)
        return;
    // As NewContact gives it: a vertical contact's tile, a horizontal one's, or the column
    // of the horizontal one and the row of the vertical one. The vertical tile lies in the
    // ball's column and the horizontal one in its row, so the column is the horizontal
    // tile's whenever the rule asks for a horizontal contact, and the row the vertical
    // tile's whenever it asks for a vertical one.
    const std::int32_t x = c.straight & 0xA ? k.horizontal.x : k.vertical.x;
    const std::int32_t y = c.straight & 0x5 ? k.vertical.y : k.horizontal.y;
    // ProcessNewContact, inlined. A tile that takes no contact leaves the ball as it was,
    // and the contacts with it; a block's contact, the most frequent, is done in place.
    Tile* touched = arena.GetTile(x, y);
    if (!touched)
        return;
    const unsigned hooks = touched->PlainHooks();
    if (hooks & Tile::kNoContact)
        return;
    if (hooks & Tile::kBlockContact)
        static_cast<BlockTile*>(touched)->TakeBlockContact(&ball, int(c.side));
    else
        touched->ProcessNewContact(&ball, int(c.side));
    k = ball.ContactsNow();
}
} // namespace

void ArenaManager::UpdateBall(Ball& ball, Arena& arena)
{
    ball.StorePosition();
    PullBall(ball, arena, itsGravityOn != 0);
    TCoordLong at = ball.Tile();
    Tile* t = arena.GetTile(at.x, at.y);
    if (!t)
        return; // the ball has left the grid and no longer moves
    // Open space moves the ball as Tile::Process does; here, without the call.
    if (t->PlainHooks() & Tile::kPlainMotion)
        ball.UpdatePosition();
    else
        t->Process(&ball);

    // Each contact sees the ball as the one before left it. The contacts that hold are
    // found at once, and found again only after one has been processed, so an update that
    // touches nothing tests each speed component's sign once.
    Ball::Contacts k = ball.ContactsNow();
    if (k.straight)
    {
        TakeContact<0>(ball, arena, k);
        TakeContact<1>(ball, arena, k);
        TakeContact<2>(ball, arena, k);
        TakeContact<3>(ball, arena, k);
        // A corner needs a vertical and a horizontal contact.
        if ((k.straight & 0x5) && (k.straight & 0xA))
        {
            TakeContact<4>(ball, arena, k);
            TakeContact<5>(ball, arena, k);
            TakeContact<6>(ball, arena, k);
            TakeContact<7>(ball, arena, k);
        }
    }

    if (ball.NewTile())
    {
        TCoordLong old = ball.OldTile();
        Tile* left = arena.GetTile(old.x, old.y);
        if (left && !(left->PlainHooks() & Tile::kNoExit))
            left->BallExit();
    }
    if (ball.NewTile())
    {
        TCoordLong now = ball.Tile();
        Tile* entered = arena.GetTile(now.x, now.y);
        if (entered && !(entered->PlainHooks() & Tile::kNoEntry))
            entered->BallEntry();
    }
}

void ArenaManager::Step()
{
    // Only tiles with an animation or a redraw pending, column by column. The continuous
    // animations take their frame from the tick count, so they are visited only on the
    // ticks that change it, and only where something is drawn.
    ++itsTickCount;
    pItsArena->RunTimers(itsDrawn && itsTickCount % TileKinds::kTicksPerFrame == 0);
    if (!itsRunning)
        return;
    // The count is not looked at again: a ball that finishes mid-tick still gets the rest
    // of the tick's updates.
    for (std::int32_t i = 0; i < itsUpdatesPerTick; ++i)
    {
        // Taken once an update: nothing an update calls replaces the ball or the grid.
        Ball& ball = *pItsBall;
        UpdateBall(ball, *pItsArena);
        pItsStats->Speed(long(std::int32_t(ball.TrueSpeed())));
        ++itsUpdatesRolled;
        if (onUpdate)
            onUpdate();
    }
    if (StatsView* view = GetStatsView())
        view->Update();
    itsBallMoved = true;
}

void ArenaManager::Draw(TDC& dc)
{
    if (!dc.Surface())
        return;
    itsDrawn = true;
    // The ball's picture has not moved since the last pass: each tile is drawn under it
    // where it was, and it moves last.
    // A tile outside a zoomed view is not drawn: it may keep the pixels of an earlier layout.
    const TRect drawn = DrawnCells();
    for (const Arena::Redraw& r : pItsArena->TakeRedraws())
    {
        const TCoordLong at = r.tile->ArenaPosition();
        if (!drawn.Contains(TPoint(at.x, at.y)))
            continue;
        if (r.underBall)
            r.tile->RedrawUnderBall(dc);
        else
            r.tile->DrawThySelf(dc);
    }
    if (itsBallMoved)
    {
        itsBallMoved = false;
        UpdateBallImage(dc);
    }
}

void ArenaManager::Timer(TDC& dc)
{
    // A tick that is drawn sees the clock's frames change, as every later one does.
    if (dc.Surface())
        itsDrawn = true;
    Step();
    Draw(dc);
}

void ArenaManager::NoteRedraw(Tile* tile, bool underBall)
{
    if (itsDrawn)
        pItsArena->NoteRedraw(tile, underBall);
}

void ArenaManager::ApplyGravity()
{
    PullBall(*pItsBall, *pItsArena, itsGravityOn != 0);
}

bool ArenaManager::HearsTextMessages() const
{
    StatsView* view = GetStatsView();
    return view && view->ShowsMessages();
}

long ArenaManager::TickCount() const
{
    return itsTickCount;
}

void ArenaManager::StartTicking(Tile* tile)
{
    pItsArena->StartTicking(tile);
}

void ArenaManager::GravityChanged()
{
    pItsArena->GravityChanged();
}

void ArenaManager::ProcessBall()
{
    UpdateBall(*pItsBall, *pItsArena);
}

void ArenaManager::ProcessNewContact(TCoordLong tile, int side)
{
    if (Tile* t = pItsArena->GetTile(tile.x, tile.y))
        t->ProcessNewContact(pItsBall, side);
}

void ArenaManager::SpecialProcessing(TCoordLong pos, TDC& dc)
{
    KeepOneStartAndFinish(pos, [&dc](Tile* block) { block->RedrawUnderBall(dc); });
}

void ArenaManager::SpecialProcessing(TCoordLong pos)
{
    KeepOneStartAndFinish(pos, [this](Tile* block) { NoteRedraw(block, true); });
}

void ArenaManager::KeepOneStartAndFinish(TCoordLong pos, const std::function<void(Tile*)>& show)
{
    Tile* placed = pItsArena->GetTile(pos.x, pos.y);
    if (!placed)
        return;
    for (int type : {int(kStartTile), int(kFinishTile)})
    {
        placed = pItsArena->GetTile(pos.x, pos.y);
        if (!placed || placed->Type() != type)
            continue;
        for (int x = 0; x < pItsArena->Width(); ++x)
            for (int y = 0; y < pItsArena->Height(); ++y)
            {
                if (x == pos.x && y == pos.y)
                    continue;
                Tile* t = pItsArena->GetTile(x, y);
                if (!t || t->Type() != type)
                    continue;
                Tile* block = NewTile(kBlockTile);
                AddTile(x, y, block);
                show(block);
            }
    }
}

void ArenaManager::SuccessfulFinish()
{
    Stop();
    if (StatsView* view = GetStatsView())
        view->Update();
}

void ArenaManager::SendTextMessage(const char* text)
{
    if (StatsView* view = GetStatsView())
    {
        view->PostMessage(text);
        view->Update();
    }
}

// ---- Editing, layout and drawing -----------------------------------------------------------

Tile* ArenaManager::NewTile(int type)
{
    const TileKind* kind = TileKinds::Find(type);
    if (!kind)
        QV_ASSERT(0, "ARENAMAN");
    return kind->make(this, pItsSound);
}

void ArenaManager::AddTile(long x, long y, Tile* tile)
{
    if (onReplace)
        onReplace(x, y);
    tile->ArenaPosition(TCoordLong(std::int32_t(x), std::int32_t(y)));
    TPoint corner = CalculateTilePixelPoint(x, y);
    TPoint size = CalculateTilePixelDimensions();
    tile->SetPixelRect(TRect(corner.x, corner.y, corner.x + size.x, corner.y + size.y));
    pItsArena->AddTile(x, y, tile);
}

void ArenaManager::LoadDefaultTiles()
{
    int w = pItsArena->Width();
    int h = pItsArena->Height();
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            AddTile(x, y, NewTile(kBlockTile));
    for (int x = 1; x <= w - 2; ++x)
        for (int y = 1; y <= h - 2; ++y)
            AddTile(x, y, NewTile(kEmptyTile));
}

void ArenaManager::LButtonDown(TPoint point, TDC& dc)
{
    TCoordLong pos = PixelToTileID(point);
    pItsSound->Play(sgPlace, 0, 0);
    PlaceTile(pos, itsCurrentTileType, true, dc);
}

void ArenaManager::PlaceTile(TCoordLong pos, int type, bool turnSame, TDC& dc)
{
    if (Tile* t = Place(pos, type, turnSame, [&dc, pos, this] { SpecialProcessing(pos, dc); }))
        t->RedrawUnderBall(dc);
}

void ArenaManager::PlaceTile(TCoordLong pos, int type, bool turnSame)
{
    if (Tile* t = Place(pos, type, turnSame, [pos, this] { SpecialProcessing(pos); }))
        NoteRedraw(t, true);
}

Tile* ArenaManager::Place(TCoordLong pos, int type, bool turnSame,
                          const std::function<void()>& keepOne)
{
    Tile* t = pItsArena->GetTile(pos.x, pos.y);
    if (!t)
        return nullptr;
    if (t->Type() == type)
    {
        if (!turnSame)
            return nullptr;
        t->RotateClockwise();
        t->LButtonDown();
        t->StartOrientation(t->CurrentOrientation());
    }
    else
    {
        t = NewTile(type);
        if (!t)
            return nullptr;
        AddTile(pos.x, pos.y, t);
        keepOne();
    }
    return t;
}

void ArenaManager::RButtonDown(TPoint point, TWindow* parent)
{
    TPoint at(0, 0);
    if (pItsHost && !pItsHost->FrameZoomed())
        at = pItsHost->FramePosition();
    TCoordLong pos = PixelToTileID(point);
    if (Tile* t = pItsArena->GetTile(pos.x, pos.y))
        t->PropertiesDialog(parent, at.x, at.y);
}

TCoordLong ArenaManager::PixelToTileID(TPoint point)
{
    if (Squared())
    {
        // Rounded down, so that the margins left of and above the grid are outside it too.
        const TPoint origin = ArenaOrigin();
        const std::int32_t side = SquareSide();
        auto cell = [side](std::int32_t at) { return at >= 0 ? at / side : -1 - (-1 - at) / side; };
        return TCoordLong(cell(std::int32_t(point.x) - origin.x),
                          cell(std::int32_t(point.y) - origin.y));
    }
    // 32-bit products: 16-bit ones pick the wrong tile in wide windows.
    std::int32_t cx = itsPixelSize.cx > 0 ? itsPixelSize.cx : 1;
    std::int32_t cy = itsPixelSize.cy > 0 ? itsPixelSize.cy : 1;
    return TCoordLong(std::int32_t(point.x) * pItsArena->Width() / cx,
                      std::int32_t(point.y) * pItsArena->Height() / cy);
}

TPoint ArenaManager::ArenaToPixel(long tileX, long tileY, long offsetX, long offsetY)
{
    if (!pItsArena->GetTile(tileX, tileY))
        return TPoint(0, 0);
    const TRect r = TileRect(tileX, tileY);
    return TPoint(int(r.left + std::int32_t(offsetX) * (r.right - r.left) / 10000),
                  int(r.top + std::int32_t(offsetY) * (r.bottom - r.top) / 10000));
}

void ArenaManager::SetArenaPixelSize(TSize size)
{
    itsPixelSize = size;
    LayOut();
}

void ArenaManager::SetLayout(Layout layout)
{
    itsLayout = layout;
    LayOut();
}

void ArenaManager::SetZoom(int side, TPoint origin)
{
    itsZoomSide = side > 0 ? side : 0;
    itsZoomOrigin = itsZoomSide > 0 ? origin : TPoint(0, 0);
    LayOut();
}

void ArenaManager::ShowGrid(bool on)
{
    if (itsGridShown == on)
        return;
    itsGridShown = on;
    // The composed arena holds the floor as it was drawn.
    pItsComposed.reset();
}

void ArenaManager::LayOut()
{
    // The tiles may lie elsewhere now: the arena is composed afresh.
    pItsComposed.reset();
    pItsBall->SetPixelDimensions(CalculateBallPixelDimensions());
    if (pItsBackgroundImage)
        pItsBackgroundImage->Resize(itsPixelSize);
    const TSize grid(pItsArena->Width(), pItsArena->Height());
    const TRect all(0, 0, grid.cx, grid.cy);
    // A zoomed grid moved over the same view: a tile that was not near the view before and
    // is not near it now lay outside the view at its last layout and still does (the view
    // has kept its size), so it keeps its pixels. Those near the view before are moved out
    // of it, those near it now into it.
    const bool moved = itsZoomSide > 0 && itsLaidOutView == itsPixelSize && itsLaidOutGrid == grid;
    const TRect before = moved ? itsNearView : all;
    const TRect now = itsZoomSide > 0 ? CellsNearView() : all;
    const TPoint tileSize = CalculateTilePixelDimensions();
    auto layOut = [&](const TRect& cells, const TRect& done)
    {
        for (int x = cells.left; x < cells.right; ++x)
            for (int y = cells.top; y < cells.bottom; ++y)
                if (Tile* t = pItsArena->GetTile(x, y); t && !done.Contains(TPoint(x, y)))
                {
                    TPoint corner = CalculateTilePixelPoint(x, y);
                    t->SetPixelRect(
                        TRect(corner.x, corner.y, corner.x + tileSize.x, corner.y + tileSize.y));
                }
    };
    layOut(now, TRect());
    layOut(before, now);
    itsNearView = now;
    itsLaidOutView = itsPixelSize;
    itsLaidOutGrid = grid;
}

TRect ArenaManager::CellsNearView()
{
    const std::int32_t side = SquareSide();
    const TPoint origin = ArenaOrigin();
    // Rounded down, and a cell more on each side (what overlaps a neighbour, a grid line).
    auto cell = [side](std::int32_t at) { return at >= 0 ? at / side : -1 - (-1 - at) / side; };
    const int x0 = std::max<int>(0, cell(-origin.x) - 1);
    const int y0 = std::max<int>(0, cell(-origin.y) - 1);
    const int x1 = std::min<int>(pItsArena->Width(), cell(itsPixelSize.cx - 1 - origin.x) + 2);
    const int y1 = std::min<int>(pItsArena->Height(), cell(itsPixelSize.cy - 1 - origin.y) + 2);
    if (itsPixelSize.cx <= 0 || itsPixelSize.cy <= 0 || x1 <= x0 || y1 <= y0)
        return TRect();
    return TRect(x0, y0, x1, y1);
}

TRect ArenaManager::DrawnCells() const
{
    const TRect all(0, 0, pItsArena->Width(), pItsArena->Height());
    // An arena of another size has been read since: every tile was placed as it lies now.
    if (itsLaidOutGrid != TSize(all.right, all.bottom))
        return all;
    return itsNearView;
}

TRect ArenaManager::TileRect(long x, long y)
{
    const TPoint corner = CalculateTilePixelPoint(x, y);
    const TPoint size = CalculateTilePixelDimensions();
    return TRect(corner.x, corner.y, corner.x + size.x, corner.y + size.y);
}

int ArenaManager::SquareSide() const
{
    if (itsZoomSide > 0)
        return itsZoomSide;
    const int across = itsPixelSize.cx / pItsArena->Width();
    const int down = itsPixelSize.cy / pItsArena->Height();
    const int side = across < down ? across : down;
    return side > 0 ? side : 1;
}

TPoint ArenaManager::ArenaOrigin() const
{
    if (itsZoomSide > 0)
        return itsZoomOrigin;
    if (itsLayout != Layout::Square)
        return TPoint(0, 0);
    // A view too small for the grid shows its top-left part rather than its middle.
    const std::int32_t side = SquareSide();
    const std::int32_t spareX = itsPixelSize.cx - side * pItsArena->Width();
    const std::int32_t spareY = itsPixelSize.cy - side * pItsArena->Height();
    return TPoint(spareX > 0 ? int(spareX / 2) : 0, spareY > 0 ? int(spareY / 2) : 0);
}

TPoint ArenaManager::CalculateTilePixelPoint(long x, long y)
{
    if (Squared())
    {
        const TPoint origin = ArenaOrigin();
        const std::int32_t side = SquareSide();
        return TPoint(int(origin.x + std::int32_t(x) * side),
                      int(origin.y + std::int32_t(y) * side));
    }
    return TPoint(int(std::int32_t(x) * itsPixelSize.cx / pItsArena->Width()),
                  int(std::int32_t(y) * itsPixelSize.cy / pItsArena->Height()));
}

TPoint ArenaManager::CalculateTilePixelDimensions()
{
    // Square tiles meet exactly; stretched ones overlap by a pixel so that the rounding of
    // their corners leaves no gap.
    if (Squared())
        return TPoint(SquareSide(), SquareSide());
    return TPoint(itsPixelSize.cx / pItsArena->Width() + 1,
                  itsPixelSize.cy / pItsArena->Height() + 1);
}

TPoint ArenaManager::CalculateBallPixelDimensions()
{
    TPoint tile = CalculateTilePixelDimensions();
    return TPoint(int(std::int32_t(tile.x) * 2000 / 10000),
                  int(std::int32_t(tile.y) * 2000 / 10000));
}

/// The arena as a full repaint draws it, without the ball, and what each cell showed then.
struct ArenaManager::ComposedArena
{
    /// What decides a cell's pixels besides the background and its place.
    struct Cell
    {
        int type = 0; ///< 0: no tile
        int appearance = -1;
        unsigned generation = 0;
        bool operator==(const Cell&) const = default;
    };

    TBitmap bitmap{0, 0};
    std::vector<Cell> cells; ///< column order
    /// The size of the last full paint.
    TSize seenSize;

    static Cell Of(Tile* t)
    {
        if (!t)
            return {};
        const PictureSet* pictures = t->Kind().pictures;
        return {t->Type(), t->Appearance(), pictures ? pictures->Generation() : 0u};
    }
};

void ArenaManager::Paint(TDC& dc, int erase, TRect& rect)
{
    if (dc.Surface())
        itsDrawn = true;
    if (!PaintComposed(dc, rect))
    {
        TPoint origin(0, 0);
        DrawBackground(dc, rect, origin);
        DrawTiles(dc, erase, rect);
    }
    ShowBall(dc, &rect);
}

bool ArenaManager::PaintComposed(TDC& dc, const TRect& rect)
{
    const TSize size = itsPixelSize;
    const TPoint extent = CalculateTilePixelDimensions();
    TBitmap* surface = dc.Surface();
    // Tiles of two pixels or more overlap only their neighbours, by one pixel; smaller ones
    // pile up, and are drawn as ever.
    if (!surface || surface->Size() != size || size.cx <= 0 || size.cy <= 0 || extent.x < 2 ||
        extent.y < 2 ||
        !(rect.left <= 0 && rect.top <= 0 && rect.right >= size.cx && rect.bottom >= size.cy))
        return false;
    if (!pItsComposed)
        pItsComposed = std::make_unique<ComposedArena>();
    ComposedArena& c = *pItsComposed;
    const int w = pItsArena->Width(), h = pItsArena->Height();
    const TRect near = DrawnCells();
    TMemoryDC composed(dc);
    if (c.bitmap.Size() != size || c.cells.size() != std::size_t(w) * std::size_t(h))
    {
        // The first full paint at a size (the window coming up, a step of a resize) draws
        // as ever: only a second one shows that the arena is worth keeping composed.
        if (c.seenSize != size)
        {
            c.seenSize = size;
            c.bitmap = TBitmap(0, 0);
            return false;
        }
        c.bitmap = TBitmap(size);
        c.cells.assign(std::size_t(w) * std::size_t(h), {});
        composed.SelectObject(c.bitmap);
        TRect all(0, 0, size.cx, size.cy);
        TPoint origin(0, 0);
        DrawBackground(composed, all, origin);
        DrawTiles(composed, 1, all);
        // Only the cells near the view are seen; a zoomed grid that moves is composed afresh.
        for (int x = near.left; x < near.right; ++x)
            for (int y = near.top; y < near.bottom; ++y)
                c.cells[std::size_t(x) * h + y] = ComposedArena::Of(pItsArena->GetTile(x, y));
    }
    else
    {
        composed.SelectObject(c.bitmap);
        // A cell whose picture has changed is composed again: the background there, then
        // every tile that reaches into it (its neighbours overlap its edges), in column order.
        for (int x = near.left; x < near.right; ++x)
            for (int y = near.top; y < near.bottom; ++y)
            {
                ComposedArena::Cell now = ComposedArena::Of(pItsArena->GetTile(x, y));
                ComposedArena::Cell& was = c.cells[std::size_t(x) * h + y];
                if (now == was)
                    continue;
                was = now;
                const TPoint at = CalculateTilePixelPoint(x, y);
                const TRect cell(at.x, at.y, at.x + extent.x, at.y + extent.y);
                TBitmap part(extent.x, extent.y);
                TMemoryDC partDC(dc);
                partDC.SelectObject(part);
                TRect all(0, 0, size.cx, size.cy);
                TPoint shift(-cell.left, -cell.top);
                DrawBackground(partDC, all, shift);
                for (int nx = std::max(0, x - 1); nx <= std::min(w - 1, x + 1); ++nx)
                    for (int ny = std::max(0, y - 1); ny <= std::min(h - 1, y + 1); ++ny)
                        if (Tile* t = pItsArena->GetTile(nx, ny))
                            if (const TRect r = TileRect(nx, ny); r.Touches(cell))
                                t->LoadAndDrawImage(partDC,
                                                    TPoint(r.left - cell.left, r.top - cell.top));
                composed.BitBlt(cell.left, cell.top, extent.x, extent.y, partDC, 0, 0, SRCCOPY);
                partDC.RestoreBitmap();
            }
    }
    dc.BitBlt(0, 0, size.cx, size.cy, composed, 0, 0, SRCCOPY);
    composed.RestoreBitmap();
    return true;
}

void ArenaManager::DrawBackground(TDC& dc, TRect& rect, TPoint& point)
{
    if (!pItsBackgroundImage)
    {
        std::string path = QVFuncs::ArtPath(kBackgroundPicture);
        pItsBackgroundImage = std::make_unique<Image>(dc, path.c_str(), nullptr);
        pItsBackgroundImage->Resize(itsPixelSize);
    }
    QV_ASSERT(pItsBackgroundImage, "ARENAMAN");
    pItsBackgroundImage->Draw(dc, point, &rect);
    if (itsGridShown)
        EmptyCellGrid::Draw(*this, dc, rect, point);
}

void ArenaManager::DrawTiles(TDC& dc, int erase, TRect& rect)
{
    const TRect drawn = DrawnCells();
    int x0 = drawn.left, y0 = drawn.top, x1 = drawn.right - 1, y1 = drawn.bottom - 1;
    if (Squared() && !rect.IsEmpty())
    {
        // Square tiles meet without overlapping: only the cells under `rect` can meet it (a
        // zoomed grid is mostly outside the view).
        const TCoordLong first = PixelToTileID(TPoint(rect.left, rect.top));
        const TCoordLong last = PixelToTileID(TPoint(rect.right - 1, rect.bottom - 1));
        x0 = std::max<int>(x0, first.x);
        y0 = std::max<int>(y0, first.y);
        x1 = std::min<int>(x1, last.x);
        y1 = std::min<int>(y1, last.y);
    }
    for (int x = x0; x <= x1; ++x)
        for (int y = y0; y <= y1; ++y)
            if (Tile* t = pItsArena->GetTile(x, y))
                t->Paint(dc, erase, rect);
}

void ArenaManager::ResetTiles()
{
    for (int x = 0; x < pItsArena->Width(); ++x)
        for (int y = 0; y < pItsArena->Height(); ++y)
            if (Tile* t = pItsArena->GetTile(x, y))
                t->Reset();
}

namespace
{
TPoint BallPixel(ArenaManager& m, const Ball& b)
{
    return m.ArenaToPixel(b.Tile().x, b.Tile().y, long(b.OffsetX()), long(b.OffsetY()));
}
} // namespace

void ArenaManager::ShowBall(TDC& dc, TRect* clip)
{
    TPoint p = BallPixel(*this, *pItsBall);
    if (clip && (p.x < clip->left || p.x >= clip->right || p.y < clip->top || p.y >= clip->bottom))
        return;
    pItsBall->Show(dc, &p);
}

void ArenaManager::UpdateBallImage(TDC& dc)
{
    TPoint p = BallPixel(*this, *pItsBall);
    if (TrailsOn())
        pItsBall->Show(dc, &p);
    else
        pItsBall->Move(dc, p);
}

void ArenaManager::HideBall(TDC& dc)
{
    pItsBall->Hide(dc);
}

int ArenaManager::TrailsOn()
{
    return pItsHost && pItsHost->TrailsOn() ? 1 : 0;
}

void ArenaManager::DisplayStatusDialog(TWindow* parent)
{
    if (!pItsHost)
        return;
    pItsHost->ShowStatsView(parent);
    pItsStats->DirtyAll();
    if (StatsView* view = GetStatsView())
        view->Update();
}
