#pragma once

#include "platform/TBitmap.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

/// Pixels decoded from a picture file: colours as 0x00RRGGBB, row 0 at the top.
struct DecodedPicture
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> colors; ///< the colour table; empty for files without one
    TBitmap pixels{0, 0};              ///< width × height colours
};

/// Decodes the platform's bitmap files and encodes pictures for saving. TDib reads the file
/// and checks its headers before it asks; the Qt backend decodes through QImage. Each
/// executable installs the one it uses, so every program that shows a picture shows the
/// same decoder's reading of it.
class PictureCodec
{
public:
    virtual ~PictureCodec() = default;

    /// Decodes the Windows BMP file held whole in `file`, whose headers claim `width` ×
    /// `height` pixels (both at least 1; their product within the limits TDib sets). The
    /// decoder allocates no more than a picture of that size needs and refuses one of
    /// another size. False, with the reason in `why`, when the contents cannot be decoded.
    virtual bool DecodeBmp(std::string_view file, int width, int height, DecodedPicture& out,
                           std::string& why) = 0;

    /// True when DecodeBmp is sure to decode `file` (whose headers claim `width` × `height`
    /// pixels), so that a reader may check a file now and decode it when it is first needed;
    /// false says nothing. The answer costs no more than reading the headers.
    virtual bool Decodes(std::string_view /*file*/, int /*width*/, int /*height*/) { return false; }

    /// Encodes `bitmap` as a PNG file's bytes in `png`; false with the reason in `why`.
    virtual bool EncodePng(const TBitmap& bitmap, std::string& png, std::string& why) = 0;
};

/// Installs the codec in use (not owned; null uninstalls it).
void SetPictureCodec(PictureCodec* codec);
/// The installed codec; decoding a picture with none installed is a programming error.
PictureCodec& GetPictureCodec();
/// Whether a codec is installed.
bool HasPictureCodec();
