#include "platform/PngWriter.h"

#include "platform/AtomicFile.h"
#include "platform/PictureCodec.h"

#include <cstring>

bool SaveBitmapAsPng(const TBitmap& bitmap, const std::string& path, std::string& whyNot)
{
    std::string png;
    if (!GetPictureCodec().EncodePng(bitmap, png, whyNot))
        return false;
    // Half a picture is worse than none: the file is replaced whole or not at all.
    if (const int error = AtomicFile::Replace(path, png))
    {
        whyNot = std::string("cannot be written: ") + std::strerror(error);
        return false;
    }
    return true;
}
