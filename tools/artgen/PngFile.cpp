/*
 * Serialises a raster as a PNG held in memory. The pixels are first laid out as raw rows, then
 * wrapped in a zlib stream of stored blocks, and that stream becomes the one IDAT chunk between
 * IHDR and IEND. Chunk adds the length and checksum that PNG requires around each part.
 */
#include "PngFile.h"

#include "DetMath.h"

#include <array>
#include <string>

namespace
{
// Returns the running value without the final inversion, which Chunk applies, so a result can be
// passed back in as crc to continue over more data.
std::uint32_t Crc(const std::uint8_t* data, std::size_t n, std::uint32_t crc = 0xFFFFFFFFu)
{
    for (std::size_t i = 0; i < n; ++i)
    {
        crc ^= data[i];
        for (int k = 0; k < 8; ++k)
            crc = (crc & 1) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
    }
    return crc;
}

void PutBe32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    for (int s = 24; s >= 0; s -= 8)
        b.push_back(std::uint8_t(v >> s));
}

void Chunk(std::vector<std::uint8_t>& out, const char* type, const std::vector<std::uint8_t>& data)
{
    // The length counts the data alone, while the checksum also covers the four type bytes; hence
    // the separate body.
    PutBe32(out, std::uint32_t(data.size()));
    std::vector<std::uint8_t> body;
    for (int i = 0; i < 4; ++i)
        body.push_back(std::uint8_t(type[i]));
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    PutBe32(out, Crc(body.data(), body.size()) ^ 0xFFFFFFFFu);
}
} // namespace

std::vector<std::uint8_t> PngFile::Rgba(const Raster& r)
{
    std::vector<std::uint8_t> raw;
    for (int y = 0; y < r.Height(); ++y)
    {
        raw.push_back(0); // filter: none
        for (int x = 0; x < r.Width(); ++x)
        {
            std::uint32_t rgb = r.Packed(x, y);
            raw.push_back(std::uint8_t(rgb >> 16));
            raw.push_back(std::uint8_t(rgb >> 8));
            raw.push_back(std::uint8_t(rgb));
            raw.push_back(std::uint8_t(DetMath::Clamp(r.Alpha(x, y), 0.0, 1.0) * 255.0 + 0.5));
        }
    }

    std::vector<std::uint8_t> z{0x78, 0x01};
    std::size_t pos = 0;
    // A stored block holds at most 65535 bytes, so 70000 bytes become blocks of 65535 and 4465.
    // The loop body runs at least once because even empty data needs a final block.
    do
    {
        std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0);
        // Length, then its complement, both low byte first: 300 is written as 2C 01 D3 FE.
        z.push_back(std::uint8_t(n));
        z.push_back(std::uint8_t(n >> 8));
        z.push_back(std::uint8_t(~n));
        z.push_back(std::uint8_t(~n >> 8));
        z.insert(z.end(), raw.begin() + long(pos), raw.begin() + long(pos + n));
        pos += n;
    } while (pos < raw.size());
    // Adler-32 of the uncompressed bytes, which closes the zlib stream, high byte first.
    std::uint32_t a = 1;
    std::uint32_t b = 0;
    for (std::uint8_t v : raw)
    {
        a = (a + v) % 65521;
        b = (b + a) % 65521;
    }
    PutBe32(z, (b << 16) | a);

    std::vector<std::uint8_t> out{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<std::uint8_t> header;
    PutBe32(header, std::uint32_t(r.Width()));
    PutBe32(header, std::uint32_t(r.Height()));
    header.insert(header.end(), {8, 6, 0, 0, 0}); // 8-bit RGBA
    Chunk(out, "IHDR", header);
    Chunk(out, "IDAT", z);
    Chunk(out, "IEND", {});
    return out;
}
