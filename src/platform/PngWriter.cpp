#include "platform/PngWriter.h"

#include "platform/FileService.h"
#include "platform/PictureCodec.h"

#include <string>

bool SaveBitmapAsPng(const TBitmap& bitmap, const std::string& path, std::string& whyNot)
{
    std::string png;
    if (!GetPictureCodec().EncodePng(bitmap, png, whyNot))
        return false;
    // Half a picture is worse than none: the file is replaced whole or not at all.
    if (FileService::WriteAtomically(path, png, whyNot))
        return true;
    whyNot = "cannot be written: " + whyNot;
    return false;
}
