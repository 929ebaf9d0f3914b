#include "platform/TDib.h"

#include "platform/LittleEndian.h"

#include "platform/Assert.h"
#include "platform/FileService.h"
#include "platform/PictureCodec.h"
#include "platform/PicturePrefetch.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include <sys/stat.h>

namespace
{

/// Reads the whole file at `path` into `bytes`; a file longer than `limit` bytes is refused
/// unread beyond that, so a huge file costs no more than the largest picture.
bool ReadPictureFile(const char* path, std::size_t limit, std::string& bytes, std::string& why)
{
    // Read once, without waiting on a pipe or a device in the picture's place.
    std::string reason;
    if (FileService::ReadRegularFile(path ? path : "", limit, bytes, reason))
        return true;
    struct stat info;
    if (path && ::stat(path, &info) == 0 && S_ISREG(info.st_mode) &&
        std::uintmax_t(info.st_size) > limit)
        why = "the file is larger than any picture the game can use (more than " +
              std::to_string(limit) + " bytes)";
    else
        why = reason;
    return false;
}
} // namespace

TDib::TDib(const char* path, Pixels when)
{
    // Read already while the program started?
    if (path)
        if (std::optional<TDib> read = PicturePrefetch::Take(path))
        {
            *this = std::move(*read);
            return;
        }
    std::string file;
    if (ReadPictureFile(path, std::size_t(kMaxFileBytes), file, itsError))
    {
        if (Decode(file, when))
            itsHeldBack = std::move(file);
    }
}

TDib TDib::FromBytes(std::string_view file, Pixels when)
{
    TDib dib;
    if (file.size() > std::size_t(kMaxFileBytes))
        dib.itsError = "the file is larger than any picture the game can use (more than " +
                       std::to_string(kMaxFileBytes) + " bytes)";
    else if (dib.Decode(file, when))
        dib.itsHeldBack.assign(file);
    return dib;
}

TBitmap TDib::TakePixels()
{
    itsWidth = itsHeight = itsBitsPerPixel = 0;
    itsColors.clear();
    return std::move(itsPixels);
}

std::optional<TDib> TDib::ReadPlain(const char* path)
{
    TDib dib;
    std::string file;
    if (!ReadPictureFile(path, std::size_t(kMaxFileBytes), file, dib.itsError) ||
        !dib.CheckHeaders(file) || !GetPictureCodec().Decodes(file, dib.itsWidth, dib.itsHeight))
        return std::nullopt;
    dib.DecodeChecked(file);
    if (!dib.IsOK())
        return std::nullopt;
    return dib;
}

void TDib::DecodePixels()
{
    if (itsHeldBack.empty())
        return;
    const std::string file = std::move(itsHeldBack);
    itsHeldBack.clear();
    DecodeChecked(file);
    // The codec said it would decode this file.
    QV_ASSERT(IsOK(), "TDIB");
}

bool TDib::Decode(std::string_view file, Pixels when)
{
    if (!CheckHeaders(file))
        return false;
    if (when == Pixels::WhenAsked && GetPictureCodec().Decodes(file, itsWidth, itsHeight))
        return true;
    DecodeChecked(file);
    return false;
}

bool TDib::CheckHeaders(std::string_view file)
{
    // Check the headers ourselves first: the decoder would take other formats by their
    // content, its messages do not say what is wrong with a bitmap file, and a header that
    // claims a huge size must be refused before anything is allocated for it.
    const auto* h = reinterpret_cast<const unsigned char*>(file.data());
    if (file.size() < 26 || h[0] != 'B' || h[1] != 'M')
    {
        itsError = "it is not a Windows bitmap (BMP) file";
        return false;
    }
    const std::uint32_t headerSize = LittleEndian::Read32(h + 14);
    int bits = 0;
    std::uint32_t compression = 0;
    long long width = 0, height = 0;
    if (headerSize == 12)
    {
        width = LittleEndian::Read16(h + 18);
        height = LittleEndian::Read16(h + 20);
        bits = int(LittleEndian::Read16(h + 24));
    }
    else if (headerSize >= 16 && headerSize <= 124 && file.size() >= 30)
    {
        width = std::int32_t(LittleEndian::Read32(h + 18));
        height = std::int32_t(LittleEndian::Read32(h + 22));
        bits = int(LittleEndian::Read16(h + 28));
        if (headerSize >= 20 && file.size() >= 34)
            compression = LittleEndian::Read32(h + 30);
    }
    else
    {
        itsError = "its bitmap header is damaged";
        return false;
    }
    if (bits == 0)
    {
        itsError = "its pixels are stored as an embedded JPEG or PNG picture";
        return false;
    }
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    {
        itsError = "it has " + std::to_string(bits) + " bits per pixel, which is not supported";
        return false;
    }
    if (height < 0)
        height = -height;
    const std::string size =
        "its size of " + std::to_string(width) + " x " + std::to_string(height) + " pixels";
    if (width <= 0 || height <= 0)
    {
        itsError = size + " is not usable";
        return false;
    }
    // A compressed picture can claim any size in a few bytes; the limits bound what
    // decoding it may cost.
    if (width > kMaxSide || height > kMaxSide || width * height > kMaxPixels)
    {
        itsError = size + " is larger than any picture the game can use (at most " +
                   std::to_string(kMaxSide) + " pixels a side and " + std::to_string(kMaxPixels) +
                   " in all)";
        return false;
    }
    const std::uint64_t pixelsAt = LittleEndian::Read32(h + 10);
    if (pixelsAt >= file.size())
    {
        itsError = "the file ends before its pixels";
        return false;
    }
    // The decoder fills a cut-off picture up silently; a picture drawn half from nothing
    // is a damaged installation, so say so.
    const std::uint64_t stride = ((std::uint64_t(width) * bits + 31) / 32) * 4;
    if (compression == 0 && pixelsAt + stride * std::uint64_t(height) > file.size())
    {
        itsError = "the file ends before its last row of pixels";
        return false;
    }

    itsBitsPerPixel = bits;
    itsWidth = int(width);
    itsHeight = int(height);
    return true;
}

void TDib::DecodeChecked(std::string_view file)
{
    // A bitmap that cannot be decoded is left empty.
    const int width = itsWidth, height = itsHeight, bits = itsBitsPerPixel;
    itsWidth = itsHeight = itsBitsPerPixel = 0;
    DecodedPicture picture;
    std::string why;
    if (!GetPictureCodec().DecodeBmp(file, width, height, picture, why))
    {
        itsError = "its contents cannot be decoded (" + why + ")";
        return;
    }
    QV_ASSERT(picture.width == width && picture.height == height &&
                  picture.pixels.Size() == TSize(width, height),
              "TDIB");
    itsBitsPerPixel = bits;
    itsWidth = picture.width;
    itsHeight = picture.height;
    itsColors = std::move(picture.colors);
    itsPixels = std::move(picture.pixels);
}
