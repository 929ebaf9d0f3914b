#include "media/Image.h"

#include "platform/MessageBox.h"
#include "platform/TBitmap.h"
#include "platform/TDC.h"
#include "platform/TDib.h"
#include "platform/TPalette.h"

#include <algorithm>
#include <cstdlib>
#include <string>

void Image::RefusePicture(const char* path, const std::string& why)
{
    std::string full = path ? path : "";
    std::string::size_type cut = full.rfind('/');
    std::string name = cut == std::string::npos ? full : full.substr(cut + 1);
    std::string dir =
        cut == std::string::npos ? std::string("the current folder") : full.substr(0, cut + 1);
    ReportAndEnd("The picture file \"" + name + "\" in " + dir + " cannot be read: " + why +
                     ".\n\nQuorvin cannot go on without it; please reinstall the game.",
                 "Damaged Picture", 3);
}

Image::Image(TDC& dc, const char* bitmapPath, const char* maskPath)
{
    LoadBitmaps(dc, bitmapPath, maskPath);
}

Image::Image(TDC& dc, const char* bitmapPath, const TBitmap& mask)
{
    LoadBitmaps(dc, bitmapPath, nullptr);
    pItsMask = std::make_unique<TBitmap>(mask);
    pItsSizedMask = pItsMask.get();
}

Image::~Image()
{
    DeleteBitmaps();
}

TSize Image::Size()
{
    return pItsBitmap ? itsSize : TSize();
}

const TBitmap* Image::Bitmap() const
{
    if (!pItsSizedBitmap && pItsBitmap)
        MakeSizedBitmaps();
    return pItsSizedBitmap;
}

Image::Image(TDC& dc, const TDib& picture, const TDib* mask)
{
    MakeBitmaps(dc, picture, mask);
}

Image::Image(TDC& dc, TDib&& picture, const TDib* mask)
{
    MakeBitmaps(dc, std::move(picture), mask);
}

void Image::LoadBitmaps(TDC& dc, const char* bitmapPath, const char* maskPath)
{
    DeleteBitmaps();
    TDib dib(bitmapPath);
    if (!dib.IsOK())
    {
        RefusePicture(bitmapPath, dib.Error());
        return;
    }
    if (!maskPath)
    {
        MakeBitmaps(dc, std::move(dib), nullptr);
        return;
    }
    TDib mask(maskPath);
    if (!mask.IsOK())
    {
        RefusePicture(maskPath, mask.Error());
        return;
    }
    MakeBitmaps(dc, std::move(dib), &mask);
}

void Image::MakeBitmaps(TDC& dc, const TDib& picture, const TDib* mask)
{
    MakeBitmaps(dc, TDib(picture), mask);
}

void Image::MakeBitmaps(TDC& dc, TDib&& picture, const TDib* mask)
{
    DeleteBitmaps();
    TPalette palette(picture);
    dc.SelectObject(palette, false);
    dc.RealizePalette();
    dc.RestorePalette();
    pItsBitmap = std::make_unique<TBitmap>(std::move(picture), &palette);
    if (mask)
        pItsMask = std::make_unique<TBitmap>(*mask, kMonochromeBitmap);
    pItsSizedBitmap = pItsBitmap.get();
    pItsSizedMask = pItsMask.get();
    itsSize = pItsBitmap->Size();
}

void Image::DeleteBitmaps()
{
    RestoreSize();
    pItsBitmap.reset();
    pItsMask.reset();
    pItsSizedBitmap = pItsSizedMask = nullptr;
    itsSize = TSize();
}

void Image::RestoreSize()
{
    pItsScaledBitmap.reset();
    pItsScaledMask.reset();
    pItsSizedBitmap = pItsBitmap.get();
    pItsSizedMask = pItsMask.get();
    itsSize = pItsBitmap ? pItsBitmap->Size() : TSize();
}

void Image::Resize(TSize size)
{
    if (Size() == size || !pItsBitmap)
        return;
    RestoreSize();
    // Back at file size there is nothing to scale: keep no copy.
    if (itsSize == size)
        return;
    itsSize = TSize(std::max(size.cx, 0), std::max(size.cy, 0));
    pItsSizedBitmap = nullptr;
    // A picture without a mask is mostly drawn whole (the arena's background), and then
    // stretched straight onto the surface: a copy of its size would cost as much again.
    if (pItsMask)
        MakeSizedBitmaps();
}

void Image::MakeSizedBitmaps() const
{
    const TSize fileSize = pItsBitmap->Size();
    TMemoryDC fileDC;
    fileDC.SelectObject(*pItsBitmap);
    TMemoryDC sizedDC(static_cast<TDC&>(fileDC));
    sizedDC.SetStretchBltMode(COLORONCOLOR);
    pItsScaledBitmap = std::make_unique<TBitmap>(itsSize);
    pItsSizedBitmap = pItsScaledBitmap.get();
    sizedDC.SelectObject(*pItsSizedBitmap);
    sizedDC.StretchBlt(0, 0, itsSize.cx, itsSize.cy, fileDC, 0, 0, fileSize.cx, fileSize.cy,
                       SRCCOPY);
    if (pItsMask)
    {
        fileDC.RestoreBitmap();
        pItsScaledMask = std::make_unique<TBitmap>(itsSize);
        pItsSizedMask = pItsScaledMask.get();
        fileDC.SelectObject(*pItsMask);
        sizedDC.SelectObject(*pItsSizedMask);
        const TSize maskSize = pItsMask->Size();
        sizedDC.StretchBlt(0, 0, itsSize.cx, itsSize.cy, fileDC, 0, 0, maskSize.cx, maskSize.cy,
                           SRCCOPY);
    }
    fileDC.RestoreBitmap();
    sizedDC.RestoreBitmap();
}

void Image::Draw(TDC& dc, TPoint position, TRect* clip)
{
    if (!pItsBitmap)
        return;
    TRect target = clip ? *clip : TRect(position, Size());
    TPoint source(target.left - position.x, target.top - position.y);
    TMemoryDC pictureDC(dc);
    if (!pItsSizedBitmap)
    {
        // Scaled and without a mask. Drawn whole onto a surface that holds all of it (the
        // window's, the arena composed), it is stretched there from the file-size bitmap: the
        // same pixels as its scaled copy. A part of it (a tile's cell) is copied from the
        // scaled copy, made now: cheaper than stretching it at every drawing.
        const TBitmap* surface = dc.Surface();
        const TRect image(position, itsSize);
        if (surface && image.left >= 0 && image.top >= 0 && image.right <= surface->Width() &&
            image.bottom <= surface->Height() && target.Intersection(image) == image)
        {
            pictureDC.SelectObject(*pItsBitmap);
            const TSize fileSize = pItsBitmap->Size();
            dc.StretchBlt(position.x, position.y, itsSize.cx, itsSize.cy, pictureDC, 0, 0,
                          fileSize.cx, fileSize.cy, SRCCOPY);
            pictureDC.RestoreBitmap();
            return;
        }
        MakeSizedBitmaps();
    }
    pictureDC.SelectObject(*pItsSizedBitmap);
    if (pItsSizedMask)
    {
        TMemoryDC maskDC(dc);
        maskDC.SelectObject(*pItsSizedMask);
        // Clear the opaque part to black, then paint the picture into it; where the mask
        // is white the picture is black and the background stays. Both in one pass when
        // picture and mask are of one size (then both transfers clip alike).
        if (pItsSizedMask->Size() == pItsSizedBitmap->Size())
            dc.MaskedBlt(target, pictureDC, maskDC, source);
        else
        {
            dc.BitBlt(target, maskDC, source, SRCAND);
            dc.BitBlt(target, pictureDC, source, SRCPAINT);
        }
        maskDC.RestoreBitmap();
    }
    else
        dc.BitBlt(target, pictureDC, source, SRCCOPY);
    pictureDC.RestoreBitmap();
}
