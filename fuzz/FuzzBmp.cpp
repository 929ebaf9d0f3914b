// Feeds arbitrary bytes to the picture path of the game: the bitmap file reader, the
// colour and monochrome bitmaps made from it, and an image and a sprite scaled and drawn
// with the picture as its own mask.

#include "media/Image.h"
#include "media/SimpleSprite.h"
#include "platform/TBitmap.h"
#include "platform/TDC.h"
#include "platform/TDib.h"
#include "platform/TPalette.h"
#include "platform/null/RecordingMessageBox.h"
#include "platform/qt/image/QtPictureCodec.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace
{
std::string PicturePath()
{
    const char* dir = std::getenv("TMPDIR");
    return std::string(dir && *dir ? dir : "/tmp") + "/quorvin-fuzz-bmp-" +
           std::to_string(getpid()) + ".bmp";
}

bool WriteFile(const std::string& path, const std::uint8_t* data, std::size_t size)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

// A size from one byte of the input: small, so a huge claimed picture is scaled down
// and a tiny one scaled up.
int SizeFrom(std::uint8_t b) { return 1 + b % 97; }
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    static QtPictureCodec pictures;
    SetPictureCodec(&pictures);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::string path = PicturePath();
    if (!WriteFile(path, data, size))
        std::abort();

    RecordingMessageBox boxes;
    TDib dib(path.c_str());
    if (!dib.IsOK())
    {
        if (dib.Error().empty() || dib.Width() != 0 || dib.Height() != 0)
            std::abort(); // a refusal must say why and leave the bitmap empty
        return 0;
    }
    TPalette palette(dib);
    TBitmap colour(dib, &palette);
    TBitmap mono(dib, kMonochromeBitmap);
    if (colour.Width() != dib.Width() || mono.Height() != dib.Height())
        std::abort();
    for (int y = 0; y < mono.Height(); ++y)
        for (int x = 0; x < mono.Width(); ++x)
            if (mono.Pixel(x, y) != 0 && mono.Pixel(x, y) != 0xFFFFFFu)
                std::abort(); // a mask holds black and white only

    const std::uint8_t a = size > 0 ? data[size - 1] : 0;
    const std::uint8_t b = size > 1 ? data[size - 2] : 0;
    TBitmap screen(64, 48);
    TDC dc(screen);
    Image image(dc, path.c_str(), path.c_str());
    const TSize sized(SizeFrom(a), SizeFrom(b));
    image.Resize(sized);
    if (image.Size() != sized)
        std::abort();
    image.Draw(dc, TPoint(a % 80 - 20, b % 60 - 10), nullptr);
    TRect clip(TPoint(20, 10), TSize(sized.cx / 2, sized.cy / 2));
    image.Draw(dc, TPoint(20, 10), &clip);
    image.Resize(TSize(dib.Width(), dib.Height()) == sized ? TSize(3, 2) : image.FileBitmap()->Size());

    SimpleSprite sprite(dc, path.c_str(), path.c_str(), TPoint(b % 50, a % 40));
    sprite.Resize(TSize(SizeFrom(b) / 4 + 1, SizeFrom(a) / 4 + 1));
    sprite.Show(dc);
    sprite.Move(dc, TPoint(a % 70 - 10, b % 50 - 5));
    sprite.Erase(dc, TPoint(0, 0));
    return 0;
}
