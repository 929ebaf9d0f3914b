#pragma once

#include "platform/TBitmap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// A device-independent bitmap read from a BMP file: its size, its colour table and its
/// pixels as 0x00RRGGBB, row 0 at the top. A file that cannot be read leaves the bitmap
/// empty with an error text that says why. The file's headers are checked here; the
/// installed PictureCodec decodes the pixels.
class TDib
{
public:
    /// The largest picture read: far beyond any the game draws, so that a header claiming
    /// a huge size is refused before any work is done for it.
    static constexpr int kMaxSide = 4096;
    static constexpr long long kMaxPixels = 16'000'000;
    /// The longest file read: such a picture's pixels at 32 bits, with room to spare for the
    /// headers, a colour table and a gap before the pixels.
    static constexpr long long kMaxFileBytes = kMaxPixels * 4 + 1024 * 1024;

    /// When the pixels are decoded.
    enum class Pixels
    {
        Now,
        /// By DecodePixels, where the installed codec can tell from the file that decoding
        /// it will not fail (now otherwise): the file is refused, or not, as with Now.
        WhenAsked,
    };

    /// Reads the BMP file at `path` (a full path). Anything that is not a readable Windows
    /// BMP (no "BM" signature, a damaged header, cut-off pixels, a size no one could draw,
    /// more than kMaxSide pixels a side or kMaxPixels in all, a file longer than kMaxFileBytes)
    /// is refused.
    explicit TDib(const char* path, Pixels when = Pixels::Now);
    /// Reads a BMP file held whole in `file`, with the same checks as a file on disk.
    static TDib FromBytes(std::string_view file, Pixels when = Pixels::Now);

    /// Reads and decodes the BMP file at `path` if it is of the plain kind the installed
    /// codec is sure of (PictureCodec::Decodes): that decoding is our own code alone, so this
    /// may run on any thread. Nothing for any other file, read or refused.
    static std::optional<TDib> ReadPlain(const char* path);

    /// Decodes the pixels that a file read with Pixels::WhenAsked holds back, if any: the
    /// colour table, Pixel and Row are there only then.
    void DecodePixels();
    /// True unless the pixels are held back.
    bool HasPixels() const { return itsHeldBack.empty(); }

    /// True when the file was read.
    bool IsOK() const { return itsError.empty(); }
    /// Why the file could not be read; empty when it was.
    const std::string& Error() const { return itsError; }

    int Width() const { return itsWidth; }
    int Height() const { return itsHeight; }
    /// True for a one-bit (two-colour) file.
    bool IsMonochrome() const { return itsBitsPerPixel == 1; }

    /// The colour table as 0x00RRGGBB; empty for files without one. Its order need not be
    /// the file's: compare colours, never indices.
    const std::vector<std::uint32_t>& Colors() const { return itsColors; }
    int NumColors() const { return int(itsColors.size()); }

    /// Pixel at (x, y) as 0x00RRGGBB; the position must lie inside the bitmap.
    std::uint32_t Pixel(int x, int y) const { return itsPixels.Pixel(x, y); }
    /// Start of row y (Width() pixels).
    const std::uint32_t* Row(int y) const { return itsPixels.Row(y); }
    /// Gives the pixels away (for a bitmap to take over without a copy); the bitmap is then
    /// 0 × 0 and has no pixels.
    TBitmap TakePixels();

private:
    TDib() = default;
    /// Checks the headers of the whole file `file` and decodes its pixels; true, with the
    /// pixels not decoded, when `when` and the codec let them wait (the caller keeps the
    /// file in itsHeldBack).
    bool Decode(std::string_view file, Pixels when);
    /// Checks the headers of `file`, taking its size; false, with the reason, if refused.
    bool CheckHeaders(std::string_view file);
    /// Decodes the pixels of `file`, whose headers have been checked.
    void DecodeChecked(std::string_view file);

    int itsWidth = 0;
    int itsHeight = 0;
    int itsBitsPerPixel = 0;
    std::vector<std::uint32_t> itsColors;
    TBitmap itsPixels{0, 0};
    std::string itsError;
    /// The file whose pixels are held back; empty when there are none.
    std::string itsHeldBack;
};
