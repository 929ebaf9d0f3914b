#pragma once

#include "platform/TBitmap.h"
#include "platform/TPoint.h"
#include "platform/TRect.h"

class TPalette;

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
/// is clipped; a context with no bitmap draws nothing. Every transfer tells Invalidate
/// which part of the surface it wrote.
class TDC
{
public:
    TDC() = default;
    /// A context drawing into `surface` (not owned).
    explicit TDC(TBitmap& surface) : pItsSurface(&surface), pItsOriginal(&surface) {}
    virtual ~TDC() = default;
    TDC(const TDC&) = delete;
    TDC& operator=(const TDC&) = delete;

    /// Selects `bitmap` (not owned) as the drawing surface. RestoreBitmap selects the
    /// surface the context had before its first selection again, however many bitmaps
    /// were selected in between.
    void SelectObject(TBitmap& bitmap);
    void RestoreBitmap();
    /// Selects `palette` (not owned) as the context's palette; with `forceBackground`
    /// false it is a foreground palette. RestorePalette selects the one before.
    void SelectObject(const TPalette& palette, bool forceBackground = false);
    /// Maps the selected palette onto the device; our 32-bit surfaces need no mapping,
    /// so no entry changes and 0 is returned.
    unsigned RealizePalette() { return 0; }
    void RestorePalette();
    TBitmap* Surface() const { return pItsSurface; }

    /// Copies w × h pixels from (sx, sy) of `src` to (x, y) of this context with `rop`,
    /// clipped to both surfaces. Source and destination may be the same surface, also
    /// overlapping. Returns false when either context has no surface or the size is empty.
    bool BitBlt(int x, int y, int w, int h, const TDC& src, int sx, int sy, TRop rop = SRCCOPY);
    bool BitBlt(const TRect& dst, const TDC& src, TPoint srcPos, TRop rop = SRCCOPY)
    {
        return BitBlt(dst.left, dst.top, dst.Width(), dst.Height(), src, srcPos.x, srcPos.y, rop);
    }
    /// A masked picture in one pass: destination := (destination AND mask) OR picture, the
    /// same as a SRCAND transfer of `mask` followed by a SRCPAINT transfer of `picture`
    /// from `srcPos`. Both sources must be of one size. Returns false as BitBlt does.
    bool MaskedBlt(const TRect& dst, const TDC& picture, const TDC& mask, TPoint srcPos);
    /// Stretches the sw × sh source rectangle onto the w × h destination rectangle by
    /// nearest neighbour (colour-on-colour): destination pixel (i, j) takes source pixel
    /// (sx + i·sw/w, sy + j·sh/h), rounded down; no colour is ever blended. Source and
    /// destination must be different surfaces.
    bool StretchBlt(int x, int y, int w, int h, const TDC& src, int sx, int sy, int sw, int sh,
                    TRop rop = SRCCOPY);
    void SetStretchBltMode(TStretchMode mode) { itsStretchMode = mode; }

    /// Called after every transfer with the rectangle of the surface that it wrote
    /// (never empty), for surfaces shown by a window.
    virtual void Invalidate(const TRect&) {}

private:
    TBitmap* pItsSurface = nullptr;
    TBitmap* pItsOriginal = nullptr;
    bool itsHasOriginal = false;
    const TPalette* pItsPalette = nullptr;
    const TPalette* pItsPreviousPalette = nullptr;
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
