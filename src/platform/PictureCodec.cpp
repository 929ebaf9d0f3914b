/*
 * Checks a picture's size and memory needs before it is made, and keeps the one installed codec.
 * The codec is a plain pointer that is never deleted here, so its owner must keep it alive while
 * it is installed.
 */
#include "platform/PictureCodec.h"

#include "platform/Assert.h"

#include <string>
#include <sys/mman.h>

namespace
{
PictureCodec* sgCodec = nullptr;
}

bool PictureSizeAllowed(long long width, long long height, std::string& why)
{
    // The sides are tested first, so the product is formed only from sides within the limit.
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
    // Four bytes a pixel, rounded up: 1000 x 1000 is 4,000,000 bytes, shown as 4 MB.
    const long long mb = (width * height * 4 + (1 << 20) - 1) >> 20;
    return "out of memory: a picture of " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels needs " + std::to_string(mb) +
           " MB for each copy of it, and the system would not give that much";
}

bool RoomForPictures(long long width, long long height, int copies)
{
    const std::size_t bytes = std::size_t(width) * std::size_t(height) * 4 * std::size_t(copies);
    // mmap refuses a length of zero, which would look like a lack of memory.
    if (bytes == 0)
        return true;
    // Address space and, where the system counts it, commitment: not a page is touched.
    void* room = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (room == MAP_FAILED)
        return false;
    ::munmap(room, bytes);
    // Nothing stays reserved, so a later allocation can still fail.
    return true;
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
