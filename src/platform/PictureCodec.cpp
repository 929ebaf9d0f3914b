#include "platform/PictureCodec.h"

#include "platform/Assert.h"

#include <string>

namespace
{
PictureCodec* sgCodec = nullptr;
}

bool PictureSizeAllowed(long long width, long long height, std::string& why)
{
    if (width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
        width * height <= kMaxPicturePixels)
        return true;
    why = "a picture of " + std::to_string(width) + " x " + std::to_string(height) +
          " pixels is not made: a picture is 1 to " + std::to_string(kMaxPictureSide) +
          " pixels a side and at most 7680 x 4320 (" + std::to_string(kMaxPicturePixels) +
          ") pixels in all";
    return false;
}

std::string OutOfMemoryFor(long long width, long long height)
{
    const long long mb = (width * height * 4 + (1 << 20) - 1) >> 20;
    return "out of memory: a picture of " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels needs " + std::to_string(mb) +
           " MB for each copy of it, and the system would not give that much";
}

void SetPictureCodec(PictureCodec* codec)
{
    sgCodec = codec;
}

PictureCodec& GetPictureCodec()
{
    QV_ASSERT(sgCodec, "PICCODEC");
    return *sgCodec;
}

bool HasPictureCodec()
{
    return sgCodec != nullptr;
}
