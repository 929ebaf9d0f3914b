#pragma once

#include "platform/TPoint.h"
#include "platform/TRect.h"
#include "platform/TSize.h"

#include <memory>
#include <string>

class TBitmap;
class TDC;
class TDib;

/// A picture from a bitmap file with an optional one-bit transparency mask (white
/// transparent, black opaque; transparent pixels are black in the picture), scaled to any
/// size by nearest neighbour and drawn with the mask (AND, then OR) or opaque. A picture
/// without a mask is stretched from the file-size bitmap when it is drawn whole onto a surface
/// that holds it; its copy at the drawn size is made only for the first drawing of a part of
/// it (or for Bitmap()).
class Image
{
public:
    /// Loads the picture `bitmapPath` and, unless null, the mask `maskPath` (full paths).
    Image(TDC& dc, const char* bitmapPath, const char* maskPath);
    /// The picture `picture` with the mask `mask` (none when null), both read already.
    Image(TDC& dc, const TDib& picture, const TDib* mask);
    /// The same, taking over the pixels of `picture`, which is left empty.
    Image(TDC& dc, TDib&& picture, const TDib* mask);
    /// Loads the picture `bitmapPath` with a copy of `mask`, a mask decoded before (for
    /// pictures that share one mask file, which is then read once).
    Image(TDC& dc, const char* bitmapPath, const TBitmap& mask);
    virtual ~Image();
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    /// Ends the program over the picture file at `path`, which is there but cannot be read
    /// (`why`): an installation fault like a missing file, so the player learns which file
    /// and where. The box comes from the message loop, after the paint that found the fault
    /// has returned (see ReportAndEnd); until then the picture draws nothing.
    static void RefusePicture(const char* path, const std::string& why);

    /// The size at which the image is drawn now.
    virtual TSize Size();
    /// (Re)loads both files; the image is then at file size.
    virtual void LoadBitmaps(TDC& dc, const char* bitmapPath, const char* maskPath);
    /// Draws the image with its top-left corner at `position`; with `clip`, only the part
    /// inside `clip` (which lies within the image).
    virtual void Draw(TDC& dc, TPoint position, TRect* clip);
    /// Scales the image to `size`, always starting from the file-size bitmaps.
    virtual void Resize(TSize size);

    void DeleteBitmaps();
    /// Back to the file-size bitmaps.
    void RestoreSize();

    /// The picture at the size it is drawn at (made now if it is not yet).
    const TBitmap* Bitmap() const;
    const TBitmap* Mask() const { return pItsSizedMask; }
    const TBitmap* FileBitmap() const { return pItsBitmap.get(); }
    const TBitmap* FileMask() const { return pItsMask.get(); }

protected:
    /// The file-size bitmaps made from `picture` and `mask` (none when null).
    void MakeBitmaps(TDC& dc, const TDib& picture, const TDib* mask);
    /// The same, taking over the pixels of `picture`.
    void MakeBitmaps(TDC& dc, TDib&& picture, const TDib* mask);

    /// The size the image is drawn at (that of the file-size bitmap when it is not scaled).
    TSize itsSize;

    std::unique_ptr<TBitmap> pItsBitmap;
    std::unique_ptr<TBitmap> pItsMask;
    /// The picture and mask at the drawn size: the file-size ones, or the scaled copies.
    mutable TBitmap* pItsSizedMask = nullptr;
    /// Null while a picture without a mask is scaled but its scaled copy is not yet made.
    mutable TBitmap* pItsSizedBitmap = nullptr;
    /// The scaled copies, while the image is drawn at another size than the file's.
    mutable std::unique_ptr<TBitmap> pItsScaledBitmap;
    mutable std::unique_ptr<TBitmap> pItsScaledMask;

private:
    /// Makes pItsSizedBitmap (and pItsSizedMask) at itsSize from the file-size bitmaps.
    void MakeSizedBitmaps() const;
};
