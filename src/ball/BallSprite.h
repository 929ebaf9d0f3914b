#pragma once

#include "platform/TPoint.h"
#include "platform/TSize.h"

class TDC;

/// The ball's picture on a surface: shown, moved and erased without redrawing what lies
/// under it. The drawing layer implements it; the ball asks its maker for one when it is
/// first drawn.
class BallSprite
{
public:
    virtual ~BallSprite() = default;
    /// Sets the top-left corner, in pixels, without drawing.
    virtual void Position(TPoint corner) = 0;
    /// Sets the picture's size in pixels.
    virtual void Resize(TSize size) = 0;
    /// Draws the picture at its corner, keeping what lies under it.
    virtual void Show(TDC& dc) = 0;
    /// Moves the drawn picture so that its corner is `corner`.
    virtual void Move(TDC& dc, TPoint corner) = 0;
    /// Puts back what lay under the picture.
    virtual void Erase(TDC& dc, TPoint offset) = 0;
};

/// Makes the ball's sprite from its picture and mask files, for drawing on `dc`; owned by
/// the caller.
using BallSpriteMaker = BallSprite* (*)(TDC& dc, const char* picture, const char* mask);
