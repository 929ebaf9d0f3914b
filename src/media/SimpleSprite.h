#pragma once

#include "ball/BallSprite.h"
#include "media/Image.h"

#include <memory>

/// An Image that remembers the background under it, so that it can be shown, moved and
/// erased over a surface without redrawing the surface. Every change reaches the screen
/// in one transfer, so the sprite never flickers.
class SimpleSprite : public Image, public BallSprite
{
public:
    SimpleSprite(TDC& dc, const char* bitmapPath, const char* maskPath, TPoint position);
    /// A sprite of `picture` with the mask `mask` (none when null), both read already.
    SimpleSprite(TDC& dc, const TDib& picture, const TDib* mask, TPoint position);
    /// A sprite for the ball, at (0, 0): the ball's sprite maker.
    static BallSprite* MakeForBall(TDC& dc, const char* bitmapPath, const char* maskPath);
    ~SimpleSprite() override;

    void LoadBitmaps(TDC& dc, const char* bitmapPath, const char* maskPath) override;
    /// Saves the background at itsPosition + offset, then draws the picture there.
    void Draw(TDC& dc, TPoint offset, TRect* clip) override;
    void Resize(TSize size) override;
    void RestoreSize();

    /// New work (twice the size) and background (the size) bitmaps.
    void SetBitmaps();
    void Position(TPoint p) override { itsPosition = p; }
    TPoint Position() const { return itsPosition; }
    TPoint Offset(TPoint delta)
    {
        itsPosition += delta;
        return itsPosition;
    }

    /// Composes the sprite over the screen off screen and copies it once.
    void Show(TDC& dc) override;
    /// Puts the saved background back at itsPosition + offset.
    void Erase(TDC& dc, TPoint offset) override;
    /// Keeps what lies at itsPosition + offset, for Erase.
    void SaveBackground(TDC& dc, TPoint offset);
    /// Moves the sprite to `newPosition`, writing the screen once.
    void Move(TDC& dc, TPoint newPosition) override;

private:
    /// Copies the screen at itsPosition + offset into the saved background (`save`), or back.
    void CopyBackground(TDC& dc, TPoint offset, bool save);

    std::unique_ptr<TBitmap> pItsWorkBitmap;
    std::unique_ptr<TBitmap> pItsBackground;
    TPoint itsPosition;
};
