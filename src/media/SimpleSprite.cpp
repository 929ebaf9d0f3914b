/*
 * Paints a picture over a surface while keeping a copy of what it covers, so that it can be taken
 * off again. Draw saves that copy before painting, and Erase puts it back at the same place. Show,
 * and Move when the old and new places touch, compose in the work bitmap before writing to the
 * surface.
 */
#include "media/SimpleSprite.h"

#include "platform/TBitmap.h"
#include "platform/TDC.h"

SimpleSprite::SimpleSprite(TDC& dc, const char* bitmapPath, const char* maskPath, TPoint position)
    : Image(dc, bitmapPath, maskPath), itsPosition(position)
{
    SetBitmaps();
}

SimpleSprite::SimpleSprite(TDC& dc, const TDib& picture, const TDib* mask, TPoint position)
    : Image(dc, picture, mask), itsPosition(position)
{
    SetBitmaps();
}

BallSprite* SimpleSprite::MakeForBall(TDC& dc, const char* bitmapPath, const char* maskPath)
{
    return new SimpleSprite(dc, bitmapPath, maskPath, TPoint(0, 0));
}

SimpleSprite::~SimpleSprite() = default;

void SimpleSprite::LoadBitmaps(TDC& dc, const char* bitmapPath, const char* maskPath)
{
    Image::LoadBitmaps(dc, bitmapPath, maskPath);
    SetBitmaps();
}

void SimpleSprite::Resize(TSize size)
{
    Image::Resize(size);
    SetBitmaps();
}

void SimpleSprite::RestoreSize()
{
    Image::RestoreSize();
    SetBitmaps();
}

// The saved background is lost here, so a sprite on a surface has to be erased before a resize or
// reload. Until the next Draw or SaveBackground, Erase has nothing of that surface to put back.
void SimpleSprite::SetBitmaps()
{
    const TSize size = Size();
    pItsWorkBitmap.reset();
    pItsBackground.reset();
    pItsWorkBitmap = std::make_unique<TBitmap>(2 * size.cx, 2 * size.cy);
    pItsBackground = std::make_unique<TBitmap>(size);
}

void SimpleSprite::SaveBackground(TDC& dc, TPoint offset)
{
    CopyBackground(dc, offset, true);
}

void SimpleSprite::Draw(TDC& dc, TPoint offset, TRect* clip)
{
    // Saving must come first, or the copy would contain the sprite itself.
    SaveBackground(dc, offset);
    Image::Draw(dc, itsPosition + offset, clip);
}

void SimpleSprite::Erase(TDC& dc, TPoint offset)
{
    CopyBackground(dc, offset, false);
}

void SimpleSprite::CopyBackground(TDC& dc, TPoint offset, bool save)
{
    if (!pItsBackground)
        return;
    const TSize size = Size();
    const TPoint at = itsPosition + offset;
    TMemoryDC backgroundDC(dc);
    backgroundDC.SelectObject(*pItsBackground);
    if (save)
        backgroundDC.BitBlt(0, 0, size.cx, size.cy, dc, at.x, at.y, SRCCOPY);
    else
        dc.BitBlt(at.x, at.y, size.cx, size.cy, backgroundDC, 0, 0, SRCCOPY);
    backgroundDC.RestoreBitmap();
}

void SimpleSprite::Show(TDC& dc)
{
    if (!pItsWorkBitmap)
        return;
    const TSize size = Size();
    TMemoryDC workDC(dc);
    workDC.SelectObject(*pItsWorkBitmap);
    workDC.BitBlt(0, 0, size.cx, size.cy, dc, itsPosition.x, itsPosition.y, SRCCOPY);
    // The negated position cancels itsPosition, so the sprite lands at (0, 0) of the work bitmap:
    // (30, 40) + (-30, -40). The background is saved from there too, before the sprite is painted
    // on it.
    Draw(workDC, -itsPosition, nullptr);
    dc.BitBlt(itsPosition.x, itsPosition.y, size.cx, size.cy, workDC, 0, 0, SRCCOPY);
    workDC.RestoreBitmap();
}

void SimpleSprite::Move(TDC& dc, TPoint newPosition)
{
    if (!pItsWorkBitmap)
        return;
    const TSize size = Size();
    const TRect oldRect(itsPosition, size);
    const TRect newRect(newPosition, size);
    if (!oldRect.Touches(newRect))
    {
        Erase(dc, TPoint(0, 0));
        Position(newPosition);
        Show(dc);
        return;
    }
    // Both places fit in the work bitmap (at most twice the sprite each way): erase and
    // redraw there, then put the union on the screen in one transfer.
    const TRect both = oldRect.Union(newRect);
    // Shifts surface coordinates so that the union starts at (0, 0). A 10 by 10 sprite going from
    // (20, 20) to (24, 23) has a union of 14 by 13; it is erased at (0, 0) and redrawn at (4, 3).
    const TPoint toWork = -both.TopLeft();
    TMemoryDC workDC(dc);
    workDC.SelectObject(*pItsWorkBitmap);
    workDC.BitBlt(0, 0, both.Width(), both.Height(), dc, both.left, both.top, SRCCOPY);
    // Erase works from itsPosition, so it has to run before the new position is stored.
    Erase(workDC, toWork);
    itsPosition = newPosition;
    Draw(workDC, toWork, nullptr);
    dc.BitBlt(both.left, both.top, both.Width(), both.Height(), workDC, 0, 0, SRCCOPY);
    workDC.RestoreBitmap();
}
