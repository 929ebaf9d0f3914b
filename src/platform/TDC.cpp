#include "platform/TDC.h"

#include <algorithm>

void TDC::SelectObject(TBitmap& bitmap)
{
    pItsPrevious = pItsSurface;
    pItsSurface = &bitmap;
}

void TDC::RestoreBitmap()
{
    pItsSurface = pItsPrevious;
    pItsPrevious = nullptr;
}

bool TDC::BitBlt(int x, int y, int w, int h, const TDC& src, int sx, int sy, TRop rop)
{
    TBitmap* dst = pItsSurface;
    const TBitmap* from = src.pItsSurface;
    if (!dst || !from || w <= 0 || h <= 0)
        return false;
    // Clip against both bitmaps, moving source and destination together.
    int x0 = std::max({0, x, x - sx});
    int y0 = std::max({0, y, y - sy});
    int x1 = std::min({x + w, dst->Width(), x - sx + from->Width()});
    int y1 = std::min({y + h, dst->Height(), y - sy + from->Height()});
    if (x1 <= x0 || y1 <= y0)
        return true;
    int n = x1 - x0;
    for (int row = y0; row < y1; ++row)
    {
        std::uint32_t* d = dst->Row(row) + x0;
        const std::uint32_t* s = from->Row(row - y + sy) + (x0 - x + sx);
        switch (rop)
        {
        case SRCCOPY:
            std::copy(s, s + n, d);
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
    for (int row = std::max(0, y); row < std::min(y + h, dst->Height()); ++row)
    {
        int srow = sy + int((long long)(row - y) * sh / h);
        if (srow < 0 || srow >= from->Height())
            continue;
        std::uint32_t* d = dst->Row(row);
        const std::uint32_t* s = from->Row(srow);
        for (int col = std::max(0, x); col < std::min(x + w, dst->Width()); ++col)
        {
            int scol = sx + int((long long)(col - x) * sw / w);
            if (scol < 0 || scol >= from->Width())
                continue;
            switch (rop)
            {
            case SRCCOPY:
                d[col] = s[scol];
                break;
            case SRCAND:
                d[col] &= s[scol];
                break;
            case SRCPAINT:
                d[col] |= s[scol];
                break;
            }
        }
    }
    return true;
}
