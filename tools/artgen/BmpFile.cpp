/*
 * Encodes rasters and indexed pictures as bitmap files held in a byte vector. Each encoder calls
 * Headers first, then appends exactly the colour table it declared there, then its padded rows.
 * The sizes in the headers are computed in advance, so they are true only if this order and amount
 * of data are kept.
 */
#include "BmpFile.h"

namespace
{
// Low byte first on any machine; bits above the sixteenth are dropped.
void Put16(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}

void Put32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

std::vector<std::uint8_t> Headers(int width, int height, int bits, int colours)
{
    // Rows are rounded up to whole 32-bit words: 22 pixels at 24 bits are 528 bits, so 17 words or
    // 68 bytes.
    std::uint32_t stride = std::uint32_t(((width * bits + 31) / 32) * 4);
    std::uint32_t offset = 14 + 40 + std::uint32_t(colours) * 4;
    std::uint32_t imageSize = stride * std::uint32_t(height);
    std::vector<std::uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    Put32(b, offset + imageSize);
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, 40);
    Put32(b, std::uint32_t(width));
    Put32(b, std::uint32_t(height));
    Put16(b, 1);
    Put16(b, std::uint32_t(bits));
    Put32(b, 0); // no compression
    Put32(b, imageSize);
    Put32(b, 2835); // 72 dpi
    Put32(b, 2835);
    Put32(b, std::uint32_t(colours));
    Put32(b, 0);
    return b;
}

void PutColour(std::vector<std::uint8_t>& b, std::uint32_t rgb)
{
    b.push_back(std::uint8_t(rgb));
    b.push_back(std::uint8_t(rgb >> 8));
    b.push_back(std::uint8_t(rgb >> 16));
    b.push_back(0);
}

void Pad(std::vector<std::uint8_t>& b, std::size_t rowStart)
{
    // Counts from the start of the row, not of the file: pixel data begins at byte 54, 62 or 1078,
    // none of them a multiple of four.
    while ((b.size() - rowStart) % 4 != 0)
        b.push_back(0);
}
} // namespace

std::vector<std::uint8_t> BmpFile::Indexed8(const IndexedPicture& p)
{
    std::vector<std::uint8_t> b = Headers(p.width, p.height, 8, 256);
    for (std::size_t i = 0; i < 256; ++i)
        PutColour(b, i < p.palette.size() ? p.palette[i] : 0);
    for (int y = p.height - 1; y >= 0; --y)
    {
        std::size_t start = b.size();
        for (int x = 0; x < p.width; ++x)
            b.push_back(p.indices[std::size_t(y) * std::size_t(p.width) + std::size_t(x)]);
        Pad(b, start);
    }
    return b;
}

std::vector<std::uint8_t> BmpFile::Mask1(const Raster& r)
{
    std::vector<std::uint8_t> b = Headers(r.Width(), r.Height(), 1, 2);
    // Entry 0 is the opaque colour and entry 1 the transparent one, so the loop sets bits for
    // transparent pixels.
    PutColour(b, 0x000000);
    PutColour(b, 0xFFFFFF);
    for (int y = r.Height() - 1; y >= 0; --y)
    {
        std::size_t start = b.size();
        std::uint8_t byte = 0;
        for (int x = 0; x < r.Width(); ++x)
        {
            if (!r.Opaque(x, y))
                byte |= std::uint8_t(0x80 >> (x % 8));
            // A byte is due after eight pixels or at the end of the row; a 10-pixel row gives two,
            // the second using only its top two bits.
            if (x % 8 == 7 || x == r.Width() - 1)
            {
                b.push_back(byte);
                byte = 0;
            }
        }
        Pad(b, start);
    }
    return b;
}

std::vector<std::uint8_t> BmpFile::Rgb24(const Raster& r)
{
    std::vector<std::uint8_t> b = Headers(r.Width(), r.Height(), 24, 0);
    for (int y = r.Height() - 1; y >= 0; --y)
    {
        std::size_t start = b.size();
        for (int x = 0; x < r.Width(); ++x)
        {
            std::uint32_t rgb = r.Packed(x, y);
            b.push_back(std::uint8_t(rgb));
            b.push_back(std::uint8_t(rgb >> 8));
            b.push_back(std::uint8_t(rgb >> 16));
        }
        Pad(b, start);
    }
    return b;
}
