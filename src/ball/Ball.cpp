/*
 * Carries a ball position over into the neighbouring tile when an offset leaves its tile, and
 * draws the ball through a sprite made on first use. The header's inline position code calls in
 * here only for the rare crossing. Drawing takes a centre point, turns it into a top left corner
 * and passes that to the sprite, which stays null while no maker is set.
 */
#include "ball/Ball.h"

#include "ball/Debug.h"
#include "ball/QVFuncs.h"
#include "platform/Assert.h"
#include "platform/TDC.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace
{
/// One axis of NormalizePosition: only an offset outside 0 … 10000 moves the ball.
void NormalizeAxis(std::int32_t& tile, double& offset)
{
    if (offset >= 0 && offset < 10000)
        return;
    // Tile 3 with offset 10250.7 gives 40250, so tile 4 and offset 250; the fraction is lost only
    // on a crossing. Division truncates toward zero, so a total of -5 stays in tile 0 with offset
    // -5.
    auto total = Ball::WholeUnits(double(tile) * 10000 + offset);
    tile = total / 10000;
    offset = total % 10000;
}
} // namespace

Ball::Ball(double speedX, double speedY, long tileX, long tileY, double offsetX, double offsetY,
           const void* /*sound*/)
    : itsSpeed(Limit(speedX), Limit(speedY)), itsTile(std::int32_t(tileX), std::int32_t(tileY)),
      itsOffset(offsetX, offsetY)
{
    SetPixelDimensions(TPoint(0, 0));
}

Ball::~Ball() = default;

void Ball::MoveToOffsetsTile()
{
    NormalizeAxis(itsTile.x, itsOffset.x);
    NormalizeAxis(itsTile.y, itsOffset.y);
}

void Ball::BadDirection()
{
    QV_ASSERT(0, "BALL");
}

void Ball::SetPixelDimensions(TPoint size)
{
    // Kept even without a sprite, because CreateSprite sizes the new one from it.
    itsPixelDimensions = size;
    if (pItsSprite)
        pItsSprite->Resize(TSize(size.x, size.y));
}

TPoint Ball::CornerFor(TPoint centre, TPoint size)
{
    // Halves are whole pixels: a width of 15 puts the corner 7 left of the centre.
    return TPoint(centre.x - size.x / 2, centre.y - size.y / 2);
}

void Ball::CreateSprite(TDC& dc, TPoint position)
{
    if (!itsSpriteMaker)
        return;
    std::string picture = QVFuncs::ArtPath("ball8.bmp");
    std::string mask = QVFuncs::ArtPath("ball1.bmp");
    // The ball owns the sprite the maker returns.
    pItsSprite.reset(itsSpriteMaker(dc, picture.c_str(), mask.c_str()));
    pItsSprite->Position(position);
    pItsSprite->Resize(TSize(itsPixelDimensions.x, itsPixelDimensions.y));
}

void Ball::Show(TDC& dc, TPoint* point)
{
    if (!dc.Surface())
        return;
    if (!pItsSprite)
        CreateSprite(dc, point ? CornerFor(*point, itsPixelDimensions) : TPoint(0, 0));
    else if (point)
        pItsSprite->Position(CornerFor(*point, itsPixelDimensions));
    if (pItsSprite)
        pItsSprite->Show(dc);
}

void Ball::Move(TDC& dc, TPoint point)
{
    if (!dc.Surface())
        return;
    if (pItsSprite)
    {
        pItsSprite->Move(dc, CornerFor(point, itsPixelDimensions));
        return;
    }
    CreateSprite(dc, CornerFor(point, itsPixelDimensions));
    if (pItsSprite)
        pItsSprite->Show(dc);
}

void Ball::Hide(TDC& dc)
{
    if (pItsSprite && dc.Surface())
        pItsSprite->Erase(dc, TPoint(0, 0));
}

void Ball::BugMe(const char* title) const
{
    char buf[256];
    // Every call overwrites the same buffer, so a text must be used before the next pair is
    // formatted.
    auto pair = [&](double a, double b)
    {
        std::snprintf(buf, sizeof buf, "%ld, %ld", long(WholeUnits(a)), long(WholeUnits(b)));
        return buf;
    };
    bug("---- Ball Info ----", title ? title : "");
    bug("Speed X, Y      = ", pair(itsSpeed.x, itsSpeed.y));
    bug("Offset X, Y     = ", pair(itsOffset.x, itsOffset.y));
    bug("Tile X, Y       = ", pair(itsTile.x, itsTile.y));
    bug("Old Speed X, Y  = ", pair(itsOldSpeed.x, itsOldSpeed.y));
    bug("Old Offset X, Y = ", pair(itsOldOffset.x, itsOldOffset.y));
    bug("Old Tile X, Y   = ", pair(itsOldTile.x, itsOldTile.y));
    bug("", "");
}
