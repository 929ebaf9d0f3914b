#pragma once

#include "platform/PictureCodec.h"

/// Pictures through QImage (Qt Gui only: no widgets, no application object, no display):
/// the BMP reader and the PNG writer of Qt's image plugins built into Qt Gui.
class QtPictureCodec : public PictureCodec
{
public:
    // PictureCodec
    /// True for the plain kind of picture the game's art is, which is decoded from its bytes.
    bool Decodes(std::string_view file, int width, int height) override;
    bool DecodeBmp(std::string_view file, int width, int height, DecodedPicture& out,
                   std::string& why) override;
    bool EncodePng(const TBitmap& bitmap, std::string& png, std::string& why) override;

private:
    /// EncodePng, whose allocations may throw std::bad_alloc.
    bool EncodePngOrThrow(const TBitmap& bitmap, std::string& png, std::string& why);
};
