// Feeds arbitrary bytes to the picture path of the game: the bitmap file reader (its pixels
// decoded at once, and held back until asked for), the colour and monochrome bitmaps made
// from it, and an image and a sprite scaled and drawn with the picture as its own mask. The bytes
// are read in memory, with the checks a file on disk gets.

#include "media/Image.h"
#include "media/SimpleSprite.h"
#include "platform/TBitmap.h"
#include "platform/TDC.h"
#include "platform/TDib.h"
#include "platform/null/RecordingMessageBox.h"
#include "platform/qt/image/QtPictureCodec.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace
{
// A size from one byte of the input: small, so a huge claimed picture is scaled down
// and a tiny one scaled up.
int SizeFrom(std::uint8_t b)
{
    return 1 + b % 97;
}

// True when every pixel of `mask` is black or white (left out of the coverage
// instrumentation: fuzz/coverage-ignore.txt).
bool OnlyBlackAndWhite(const TBitmap& mask)
{
    const std::uint32_t* pixel = mask.Bits();
    for (long i = 0, n = long(mask.Width()) * mask.Height(); i < n; ++i)
        if (pixel[i] != 0 && pixel[i] != 0xFFFFFFu)
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static QtPictureCodec pictures;
    SetPictureCodec(&pictures);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    RecordingMessageBox boxes;
    const TDib dib = TDib::FromBytes(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!dib.IsOK())
    {
        if (dib.Error().empty() || dib.Width() != 0 || dib.Height() != 0)
            std::abort(); // a refusal must say why and leave the bitmap empty
        if (TDib::FromBytes(std::string_view(reinterpret_cast<const char*>(data), size),
                            TDib::Pixels::WhenAsked)
                .Error() != dib.Error())
            std::abort();
        return 0;
    }
    // Held back until asked for, the pixels are decoded alike. (A file the codec is not sure
    // of is decoded at once either way, by the same code: Qt's reader, whose pixels for some
    // damaged files, such as a cut-off 16-bit one, differ from one reading to the next.)
    TDib later = TDib::FromBytes(std::string_view(reinterpret_cast<const char*>(data), size),
                                 TDib::Pixels::WhenAsked);
    const bool heldBack = !later.HasPixels();
    later.DecodePixels();
    if (!later.IsOK() || later.Width() != dib.Width() || later.Height() != dib.Height())
        std::abort();
    if (heldBack)
    {
        if (later.Colors() != dib.Colors())
            std::abort();
        for (int y = 0; y < dib.Height(); ++y)
            for (int x = 0; x < dib.Width(); ++x)
                if (later.Pixel(x, y) != dib.Pixel(x, y))
                    std::abort();
    }
    // The image's file-size bitmaps are the colour and monochrome bitmaps made from it.
    TBitmap screen(64, 48);
    TDC dc(screen);
    Image image(dc, dib, &dib);
    const TBitmap* colour = image.FileBitmap();
    const TBitmap* mono = image.FileMask();
    if (colour->Width() != dib.Width() || colour->Height() != dib.Height() ||
        mono->Width() != dib.Width() || mono->Height() != dib.Height())
        std::abort();
    if (!OnlyBlackAndWhite(*mono))
        std::abort();

    const std::uint8_t a = size > 0 ? data[size - 1] : 0;
    const std::uint8_t b = size > 1 ? data[size - 2] : 0;
    const TSize sized(SizeFrom(a), SizeFrom(b));
    image.Resize(sized);
    if (image.Size() != sized)
        std::abort();
    image.Draw(dc, TPoint(a % 80 - 20, b % 60 - 10), nullptr);
    TRect clip(TPoint(20, 10), TSize(sized.cx / 2, sized.cy / 2));
    image.Draw(dc, TPoint(20, 10), &clip);
    image.Resize(TSize(dib.Width(), dib.Height()) == sized ? TSize(3, 2)
                                                           : image.FileBitmap()->Size());

    SimpleSprite sprite(dc, dib, &dib, TPoint(b % 50, a % 40));
    sprite.Resize(TSize(SizeFrom(b) / 4 + 1, SizeFrom(a) / 4 + 1));
    sprite.Show(dc);
    sprite.Move(dc, TPoint(a % 70 - 10, b % 50 - 5));
    sprite.Erase(dc, TPoint(0, 0));
    return 0;
}
