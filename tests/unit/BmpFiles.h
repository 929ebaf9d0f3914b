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
inline void Put16(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    b.push_back(std::uint8_t(v));
    b.push_back(std::uint8_t(v >> 8));
}
inline void Put32(std::vector<std::uint8_t>& b, std::uint32_t v)
{
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

/// A paletted BMP of `bits` (1 or 8) per pixel; `index` holds one colour-table index per
/// pixel, top row first; `palette` holds 0x00RRGGBB colours.
inline void WritePaletted(const std::filesystem::path& path, int width, int height, int bits,
                          const std::vector<std::uint32_t>& palette,
                          const std::vector<std::uint8_t>& index)
{
    const int stride = ((width * bits + 31) / 32) * 4;
    const std::uint32_t offset = 14 + 40 + 4 * std::uint32_t(palette.size());
    std::vector<std::uint8_t> b;
    b.push_back('B');
    b.push_back('M');
    Put32(b, offset + std::uint32_t(stride * height));
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, 40);
    Put32(b, std::uint32_t(width));
    Put32(b, std::uint32_t(height));
    Put16(b, 1);
    Put16(b, std::uint32_t(bits));
    Put32(b, 0);
    Put32(b, std::uint32_t(stride * height));
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, std::uint32_t(palette.size()));
    Put32(b, 0);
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
    std::vector<std::uint8_t> b = {'B', 'M'};
    Put32(b, offset + std::uint32_t(data.size()));
    Put32(b, 0);
    Put32(b, offset);
    Put32(b, 40);
    Put32(b, std::uint32_t(width));
    Put32(b, std::uint32_t(height));
    Put16(b, 1);
    Put16(b, std::uint32_t(bits));
    Put32(b, compression);
    Put32(b, std::uint32_t(data.size()));
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, std::uint32_t(palette.size()));
    Put32(b, 0);
    for (std::uint32_t c : palette)
        Put32(b, c & 0xFFFFFF);
    return std::string(b.begin(), b.end()) + data;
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
