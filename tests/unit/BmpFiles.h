#pragma once

// Writes small Windows BMP files for the drawing tests (the game's own art may not be
// built when the tests run).

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace bmpfiles
{
template <class Bytes> void Put16(Bytes& b, std::uint32_t v)
{
    b.push_back(typename Bytes::value_type(v & 0xFF));
    b.push_back(typename Bytes::value_type((v >> 8) & 0xFF));
}
template <class Bytes> void Put32(Bytes& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

/// The 54 bytes of a BMP file's headers: the file header and a 40-byte information header
/// for `width` × `height` (negative: rows top-down) pixels of `bits`, `compression` (0 none,
/// 1 RLE8, 2 RLE4), `imageSize` pixel bytes, a table of `used` colours, the pixels at
/// `pixelsAt` in a file of `fileSize` bytes.
inline std::string Headers(std::uint32_t fileSize, std::uint32_t pixelsAt, std::int32_t width,
                           std::int32_t height, int bits, std::uint32_t compression,
                           std::uint32_t imageSize, std::uint32_t used)
{
    std::string b = "BM";
    Put32(b, fileSize);
    Put32(b, 0);
    Put32(b, pixelsAt);
    Put32(b, 40);
    Put32(b, std::uint32_t(width));
    Put32(b, std::uint32_t(height));
    Put16(b, 1);
    Put16(b, std::uint32_t(bits));
    Put32(b, compression);
    Put32(b, imageSize);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, used);
    Put32(b, 0);
    return b;
}

/// A paletted BMP of `bits` (1 or 8) per pixel; `index` holds one colour-table index per
/// pixel, top row first; `palette` holds 0x00RRGGBB colours.
inline void WritePaletted(const std::filesystem::path& path, int width, int height, int bits,
                          const std::vector<std::uint32_t>& palette,
                          const std::vector<std::uint8_t>& index)
{
    const int stride = ((width * bits + 31) / 32) * 4;
    const std::uint32_t offset = 14 + 40 + 4 * std::uint32_t(palette.size());
    const std::string headers =
        Headers(offset + std::uint32_t(stride * height), offset, width, height, bits, 0,
                std::uint32_t(stride * height), std::uint32_t(palette.size()));
    std::vector<std::uint8_t> b(headers.begin(), headers.end());
    for (std::uint32_t c : palette)
        Put32(b, c & 0xFFFFFF); // blue, green, red, 0 in file order
    for (int y = height - 1; y >= 0; --y)
    {
        std::vector<std::uint8_t> row(std::size_t(stride), 0);
        for (int x = 0; x < width; ++x)
        {
            std::uint8_t i = index[std::size_t(y) * width + x];
            if (bits == 8)
                row[std::size_t(x)] = i;
            else if (i)
                row[std::size_t(x / 8)] |= std::uint8_t(0x80 >> (x % 8));
        }
        b.insert(b.end(), row.begin(), row.end());
    }
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(b.data(), 1, b.size(), f);
    std::fclose(f);
}

/// The bytes of a BMP file of `bits` per pixel with `compression` (1 RLE8, 2 RLE4) whose
/// headers claim `width` × `height` pixels, with the colour table `palette` (0x00RRGGBB)
/// and `data` as its pixel bytes, stored as they are.
inline std::string Encoded(int bits, std::uint32_t compression, int width, int height,
                           const std::vector<std::uint32_t>& palette, const std::string& data)
{
    const std::uint32_t offset = 14 + 40 + 4 * std::uint32_t(palette.size());
    std::string b = Headers(offset + std::uint32_t(data.size()), offset, width, height, bits,
                            compression, std::uint32_t(data.size()), std::uint32_t(palette.size()));
    for (std::uint32_t c : palette)
        Put32(b, c & 0xFFFFFF);
    return b + data;
}

/// A picture of 338 bytes whose headers claim 127 x 131136 pixels of 4-bit runs.
inline std::string HugeRle4()
{
    std::string runs;
    for (int i = 0; i < 110; ++i)
        runs += "\xFF\x12";
    return Encoded(4, 2, 127, 131136, std::vector<std::uint32_t>(16, 0x808080), runs);
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

/// A fresh temporary directory for one test, removed with the object.
class TempDir
{
public:
    TempDir()
    {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "quorvin-test-XXXXXX").string();
        itsPath = mkdtemp(pattern.data());
    }
    ~TempDir() { std::filesystem::remove_all(itsPath); }
    const std::filesystem::path& Path() const { return itsPath; }
    std::string File(const char* name) const { return (itsPath / name).string(); }

private:
    std::filesystem::path itsPath;
};
} // namespace bmpfiles
