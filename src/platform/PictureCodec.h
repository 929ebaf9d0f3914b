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

/// The largest picture the program makes (a render, a recording's frames): at most
/// kMaxPictureSide pixels a side and kMaxPicturePixels in all (7680 × 4320, an 8K screen),
/// so that a mistyped size cannot ask for gigabytes.
constexpr int kMaxPictureSide = 7680;
constexpr long long kMaxPicturePixels = 7680LL * 4320LL;
/// Whether a picture of `width` × `height` pixels may be made; when not, `why` says so,
/// naming the size and the limits.
bool PictureSizeAllowed(long long width, long long height, std::string& why);
/// The reason given when memory runs out for a picture of `width` × `height` pixels.
std::string OutOfMemoryFor(long long width, long long height);
/// Whether the system would give this process room for `copies` pictures of `width` ×
/// `height` pixels at once: asked for before a large picture is begun, so that a process
/// held to less memory says so at the start rather than somewhere inside a codec. Nothing
/// is kept or touched; the room is given back at once.
bool RoomForPictures(long long width, long long height, int copies);

/// Installs the codec in use (not owned; null uninstalls it).
void SetPictureCodec(PictureCodec* codec);
/// The installed codec; decoding a picture with none installed is a programming error.
PictureCodec& GetPictureCodec();
/// Whether a codec is installed.
bool HasPictureCodec();
