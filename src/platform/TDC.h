#pragma once

#include "platform/TBitmap.h"
#include "platform/TPoint.h"
#include "platform/TRect.h"

/// Raster operations of BitBlt and StretchBlt.
enum TRop
{
    SRCCOPY,  ///< destination := source
    SRCAND,   ///< destination := source AND destination
    SRCPAINT, ///< destination := source OR destination
};

/// Stretch modes; only colour-on-colour (rows and columns dropped or repeated) exists.
enum TStretchMode
{
    COLORONCOLOR = 3,
};

/// A device context: draws into the bitmap selected into it. Drawing outside the bitmap
/// is clipped; a context with no bitmap draws nothing.
class TDC
{
public:
    TDC() = default;
    /// A context drawing into `surface` (not owned).
    explicit TDC(TBitmap& surface) : pItsSurface(&surface) {}
    virtual ~TDC() = default;
    TDC(const TDC&) = delete;
    TDC& operator=(const TDC&) = delete;

    /// Selects `bitmap` (not owned) as the drawing surface; RestoreBitmap selects the
    /// previous one again.
    void SelectObject(TBitmap& bitmap);
    void RestoreBitmap();
    void RestoreObjects() { RestoreBitmap(); }
    TBitmap* Surface() const { return pItsSurface; }

    /// Copies w × h pixels from (sx, sy) of `src` to (x, y) of this context with `rop`.
    bool BitBlt(int x, int y, int w, int h, const TDC& src, int sx, int sy, TRop rop = SRCCOPY);
    bool BitBlt(const TRect& dst, const TDC& src, TPoint srcPos, TRop rop = SRCCOPY)
    {
        return BitBlt(dst.left, dst.top, dst.Width(), dst.Height(), src, srcPos.x, srcPos.y, rop);
    }
    /// Stretches the sw × sh source rectangle onto the w × h destination rectangle by
    /// nearest neighbour (colour-on-colour): no colour is ever blended.
    bool StretchBlt(int x, int y, int w, int h, const TDC& src, int sx, int sy, int sw, int sh,
                    TRop rop = SRCCOPY);
    void SetStretchBltMode(TStretchMode mode) { itsStretchMode = mode; }

    /// Marks a rectangle of the surface as changed, for surfaces shown by a window.
    virtual void Invalidate(const TRect&) {}

private:
    TBitmap* pItsSurface = nullptr;
    TBitmap* pItsPrevious = nullptr;
    TStretchMode itsStretchMode = COLORONCOLOR;
};

/// A memory device context, optionally compatible with another one (all our surfaces
/// are 32-bit, so compatibility only matters for the caller's reading).
class TMemoryDC : public TDC
{
public:
    TMemoryDC() = default;
    explicit TMemoryDC(const TDC&) {}
};
