#pragma once

// Stand-in picture files for tests that draw: small one-colour 8-bit pictures and all-opaque
// 1-bit masks, written into a fresh folder that the program takes as its own for as long as
// the object lives.

#include "ball/QVFuncs.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include <unistd.h>

class StandInArt
{
public:
    StandInArt()
    {
        char dir[] = "/tmp/quorvin-art-XXXXXX";
        if (mkdtemp(dir))
            itsDir = dir;
        itsOldExe = QVFuncs::ExeDirectory() + "quorvin_tests";
        QVFuncs::StoreExePath((itsDir + "/quorvin_tests").c_str());
    }
    ~StandInArt()
    {
        for (const std::string& f : itsFiles)
            std::remove(f.c_str());
        rmdir(itsDir.c_str());
        QVFuncs::StoreExePath(itsOldExe.c_str());
    }
    StandInArt(const StandInArt&) = delete;
    StandInArt& operator=(const StandInArt&) = delete;

    /// An 8-bit picture of w × h pixels, all of colour `rgb` (0xRRGGBB).
    void Picture(const std::string& name, std::uint32_t rgb, int w = 4, int h = 4)
    {
        std::vector<std::uint32_t> palette(256, 0);
        palette[1] = rgb;
        int stride = (w + 3) / 4 * 4;
        std::vector<std::uint8_t> rows(std::size_t(stride) * h, 0);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                rows[std::size_t(y) * stride + x] = 1;
        Write(name, w, h, 8, palette, rows);
    }
    /// A 1-bit mask of w × h pixels, opaque (black) everywhere, or transparent (white)
    /// everywhere.
    void Mask(const std::string& name, int w = 4, int h = 4, bool opaque = true)
    {
        std::vector<std::uint32_t> palette = {0x000000, 0xFFFFFF};
        int stride = ((w + 31) / 32) * 4;
        std::vector<std::uint8_t> rows(std::size_t(stride) * h, opaque ? 0x00 : 0xFF);
        Write(name, w, h, 1, palette, rows);
    }

private:
    static void Put16(std::vector<std::uint8_t>& b, std::uint32_t v)
    {
        b.push_back(std::uint8_t(v));
        b.push_back(std::uint8_t(v >> 8));
    }
    static void Put32(std::vector<std::uint8_t>& b, std::uint32_t v)
    {
        Put16(b, v & 0xFFFF);
        Put16(b, v >> 16);
    }
    void Write(const std::string& name, int w, int h, int bits,
               const std::vector<std::uint32_t>& palette, const std::vector<std::uint8_t>& rows)
    {
        std::uint32_t offset = 14 + 40 + std::uint32_t(palette.size()) * 4;
        std::vector<std::uint8_t> b;
        b.push_back('B');
        b.push_back('M');
        Put32(b, offset + std::uint32_t(rows.size()));
        Put32(b, 0);
        Put32(b, offset);
        Put32(b, 40);
        Put32(b, std::uint32_t(w));
        Put32(b, std::uint32_t(h));
        Put16(b, 1);
        Put16(b, std::uint32_t(bits));
        Put32(b, 0);
        Put32(b, std::uint32_t(rows.size()));
        Put32(b, 2835);
        Put32(b, 2835);
        Put32(b, std::uint32_t(palette.size()));
        Put32(b, 0);
        for (std::uint32_t c : palette)
        {
            b.push_back(std::uint8_t(c));       // blue
            b.push_back(std::uint8_t(c >> 8));  // green
            b.push_back(std::uint8_t(c >> 16)); // red
            b.push_back(0);
        }
        b.insert(b.end(), rows.begin(), rows.end());
        std::string path = itsDir + "/" + name;
        if (FILE* f = std::fopen(path.c_str(), "wb"))
        {
            std::fwrite(b.data(), 1, b.size(), f);
            std::fclose(f);
            itsFiles.push_back(path);
        }
    }

    std::string itsDir;
    std::string itsOldExe;
    std::vector<std::string> itsFiles;
};

/// Stand-ins for the background, the ball and every trough picture and mask; each colour
/// picture gets a colour of its own, returned by file name. The turn marks drawn over a
/// self-turning trough are transparent, so that a trough shows its own colour.
inline std::map<std::string, std::uint32_t> WriteTroughArt(StandInArt& art)
{
    std::vector<std::string> pictures = {"backgrou.bmp", "ball8.bmp", "Cross8.bmp", "DElbow8u.bmp",
                                         "DElbow8r.bmp"};
    std::vector<std::string> masks = {"ball1.bmp",    "Cross1.bmp",  "DElbow1u.bmp",
                                      "DElbow1r.bmp", "Strai1U.bmp", "Strai1R.bmp"};
    for (const char* o : {"U", "R", "D", "L"})
    {
        for (int frame = 0; frame < 4; ++frame)
            pictures.push_back(std::string("Strai8") + o + char('0' + frame) + ".bmp");
        pictures.push_back(std::string("RampUp8") + o + ".bmp");
        masks.push_back(std::string("RampUp1") + o + ".bmp");
        pictures.push_back(std::string("RampDn8") + o + ".bmp");
        masks.push_back(std::string("RampDn1") + o + ".bmp");
    }
    for (const char* o : {"u", "r", "d", "l"})
        for (const char* kind : {"Elbow", "Tee"})
        {
            pictures.push_back(std::string(kind) + "8" + o + ".bmp");
            masks.push_back(std::string(kind) + "1" + o + ".bmp");
        }
    std::map<std::string, std::uint32_t> colours;
    std::uint32_t colour = 0x402010;
    for (const std::string& p : pictures)
    {
        colour += 0x000307;
        art.Picture(p, colour);
        colours[p] = colour;
    }
    for (const std::string& m : masks)
        art.Mask(m);
    for (const char* turn : {"H", "C", "A"})
    {
        art.Picture(std::string("Turn") + turn + "8.bmp", 0);
        art.Mask(std::string("Turn") + turn + "1.bmp", 4, 4, false);
    }
    return colours;
}
