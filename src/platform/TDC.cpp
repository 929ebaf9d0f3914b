/*
 * Copies blocks of 32-bit pixels between the bitmaps selected into two contexts: plainly, through
 * a mask or stretched. A transfer first refuses missing surfaces and empty sizes with false, then
 * clips, writes row by row and at last passes the written rectangle to Invalidate. When clipping
 * leaves nothing to write, it still returns true, but Invalidate is not called. Bitmaps and
 * palettes are held as bare pointers, so they must outlive their selection.
 */
#include "platform/TDC.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
// Combines one row of n pixels; the caller has already clipped n and both pointers, and nothing is
// checked here.
void CombineRow(std::uint32_t* d, const std::uint32_t* s, int n, TRop rop)
{
    switch (rop)
    {
    case SRCCOPY:
        // When both rows lie in one surface they may overlap sideways, which memcpy would not
        // allow.
        std::memmove(d, s, std::size_t(n) * sizeof(std::uint32_t));
        break;
    case SRCAND:
        for (int i = 0; i < n; ++i)
            d[i] &= s[i];
        break;
    case SRCPAINT:
        for (int i = 0; i < n; ++i)
            d[i] |= s[i];
        break;
    }
}
} // namespace

void TDC::SelectObject(TBitmap& bitmap)
{
    // Only the first selection saves the surface: after selecting A and then B, RestoreBitmap goes
    // back to what was there before A.
    if (!itsHasOriginal)
    {
        pItsOriginal = pItsSurface;
        itsHasOriginal = true;
    }
    pItsSurface = &bitmap;
}

void TDC::RestoreBitmap()
{
    if (!itsHasOriginal)
        return;
    pItsSurface = pItsOriginal;
    // The next selection saves its surface afresh, and a second restore in a row does nothing.
    itsHasOriginal = false;
}

void TDC::SelectObject(const TPalette& palette, bool)
{
    // One step is remembered: a further selection overwrites it, and RestorePalette leaves null
    // behind, so a second restore in a row selects no palette.
    pItsPreviousPalette = pItsPalette;
    pItsPalette = &palette;
}

void TDC::RestorePalette()
{
    pItsPalette = pItsPreviousPalette;
    pItsPreviousPalette = nullptr;
}

bool TDC::BitBlt(int x, int y, int w, int h, const TDC& src, int sx, int sy, TRop rop)
{
    TBitmap* dst = pItsSurface;
    const TBitmap* from = src.pItsSurface;
    if (!dst || !from || w <= 0 || h <= 0)
        return false;
    // Clip against both bitmaps, moving source and destination together; 64-bit sums so
    // that far-away coordinates cannot wrap around.
    long long x0 = std::max({0LL, (long long)x, (long long)x - sx});
    long long y0 = std::max({0LL, (long long)y, (long long)y - sy});
    long long x1 =
        std::min({(long long)x + w, (long long)dst->Width(), (long long)x - sx + from->Width()});
    long long y1 =
        std::min({(long long)y + h, (long long)dst->Height(), (long long)y - sy + from->Height()});
    if (x1 <= x0 || y1 <= y0)
        return true;
    const int n = int(x1 - x0);
    // The source start moves by as much as clipping moved the destination. With x = -5, w = 10 and
    // sx = 3, x0 becomes 0 and sx0 = 0 + 5 + 3 = 8, so the five columns lost on the left are
    // skipped in the source as well.
    const int dx = int(x0), sx0 = int(x0 - x + sx);
    // Within one surface a downward move must run from the bottom row up, or it would
    // read rows it has already written.
    const bool upward = dst == from && y > sy;
    for (long long i = 0; i < y1 - y0; ++i)
    {
        int row = int(upward ? y1 - 1 - i : y0 + i);
        CombineRow(dst->Row(row) + dx, from->Row(row - y + sy) + sx0, n, rop);
    }
    Invalidate(TRect(dx, int(y0), int(x1), int(y1)));
    return true;
}

bool TDC::MaskedBlt(const TRect& dstRect, const TDC& picture, const TDC& mask, TPoint srcPos)
{
    TBitmap* dst = pItsSurface;
    const TBitmap* pic = picture.pItsSurface;
    const TBitmap* m = mask.pItsSurface;
    const int x = dstRect.left, y = dstRect.top, w = dstRect.Width(), h = dstRect.Height();
    if (!dst || !pic || !m || w <= 0 || h <= 0)
        return false;
    // Clipped as BitBlt clips each transfer; the sources are of one size, so both clip alike.
    const int sx = srcPos.x, sy = srcPos.y;
    long long x0 = std::max({0LL, (long long)x, (long long)x - sx});
    long long y0 = std::max({0LL, (long long)y, (long long)y - sy});
    // Only the picture's size bounds the area; the mask is read at the same positions and so must
    // reach as far.
    long long x1 =
        std::min({(long long)x + w, (long long)dst->Width(), (long long)x - sx + pic->Width()});
    long long y1 =
        std::min({(long long)y + h, (long long)dst->Height(), (long long)y - sy + pic->Height()});
    if (x1 <= x0 || y1 <= y0)
        return true;
    const int n = int(x1 - x0);
    const int dx = int(x0), sx0 = int(x0 - x + sx);
    for (long long row = y0; row < y1; ++row)
    {
        std::uint32_t* d = dst->Row(int(row)) + dx;
        const std::uint32_t* p = pic->Row(int(row - y + sy)) + sx0;
        const std::uint32_t* k = m->Row(int(row - y + sy)) + sx0;
        // A mask pixel with all bits set and a picture pixel of 0 keep the destination; a mask
        // pixel of 0 replaces it with the picture's.
        for (int i = 0; i < n; ++i)
            d[i] = (d[i] & k[i]) | p[i];
    }
    Invalidate(TRect(dx, int(y0), int(x1), int(y1)));
    return true;
}

bool TDC::StretchBlt(int x, int y, int w, int h, const TDC& src, int sx, int sy, int sw, int sh,
                     TRop rop)
{
    TBitmap* dst = pItsSurface;
    const TBitmap* from = src.pItsSurface;
    if (!dst || !from || w <= 0 || h <= 0 || sw <= 0 || sh <= 0)
        return false;
    if (w == sw && h == sh)
        return BitBlt(x, y, w, h, src, sx, sy, rop);
    // Destination columns that fall on the destination and whose source column lies in
    // the source, with the source column of each (the map is the same for every row).
    const int c0 = std::max(0, x), c1 = std::min(x + w, dst->Width());
    std::vector<int> columns;
    int first = -1;
    for (int col = c0; col < c1; ++col)
    {
        // The product is taken in 64 bits before dividing. With x = 0, sx = 0, w = 5 and sw = 3,
        // columns 0 to 4 take source columns 0, 0, 1, 1, 2.
        int scol = sx + int((long long)(col - x) * sw / w);
        if (scol < 0 || scol >= from->Width())
        {
            if (first >= 0)
                break; // the mapping only grows: no later column comes back in
            continue;
        }
        if (first < 0)
            first = col;
        columns.push_back(scol);
    }
    if (columns.empty())
        return true;
    const int n = int(columns.size());
    int top = -1, bottom = -1;
    int lastSourceRow = -1;
    for (int row = std::max(0, y); row < std::min(y + h, dst->Height()); ++row)
    {
        int srow = sy + int((long long)(row - y) * sh / h);
        if (srow < 0 || srow >= from->Height())
            continue;
        std::uint32_t* d = dst->Row(row) + first;
        // When enlarging, neighbouring rows often share a source row; the row just written then
        // already holds the result and is copied whole.
        if (rop == SRCCOPY && srow == lastSourceRow)
            std::memcpy(d, dst->Row(row - 1) + first, std::size_t(n) * sizeof(std::uint32_t));
        else
        {
            const std::uint32_t* s = from->Row(srow);
            switch (rop)
            {
            case SRCCOPY:
                for (int i = 0; i < n; ++i)
                    d[i] = s[columns[i]];
                break;
            case SRCAND:
                for (int i = 0; i < n; ++i)
                    d[i] &= s[columns[i]];
                break;
            case SRCPAINT:
                for (int i = 0; i < n; ++i)
                    d[i] |= s[columns[i]];
                break;
            }
        }
        // SRCAND and SRCPAINT depend on what each destination row held before, so their rows
        // cannot be reused; -1 matches no source row.
        lastSourceRow = rop == SRCCOPY ? srow : -1;
        if (top < 0)
            top = row;
        bottom = row + 1;
    }
    // top is still -1 when no row had its source row inside the source; nothing was written then.
    if (top >= 0)
        Invalidate(TRect(first, top, first + n, bottom));
    return true;
}
