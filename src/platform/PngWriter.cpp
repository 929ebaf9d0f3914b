#include "platform/PngWriter.h"

#include "platform/PictureCodec.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

bool SaveBitmapAsPng(const TBitmap& bitmap, const std::string& path, std::string& whyNot)
{
    std::string png;
    if (!GetPictureCodec().EncodePng(bitmap, png, whyNot))
        return false;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
    {
        whyNot = std::string("cannot be written: ") + std::strerror(errno);
        return false;
    }
    bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    int error = errno;
    if (std::fclose(f) != 0 && ok)
    {
        ok = false;
        error = errno;
    }
    if (!ok)
    {
        // Half a picture is worse than none.
        std::remove(path.c_str());
        whyNot = std::string("cannot be written: ") + std::strerror(error);
    }
    return ok;
}
