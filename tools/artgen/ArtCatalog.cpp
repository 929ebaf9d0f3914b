/*
 * Draws the game's pictures, masks, buttons and sounds from code and writes them to disk. One
 * table of tile recipes drives the output: WriteAll renders and saves each row, Entries lists the
 * same names for the manifest, and WriteSheet lays the rows out for viewing. Tile pictures pass
 * from TileArt through a shared-mask step and the quantizer to the BMP writer. WriteScene bypasses
 * the table and stamps its own small arena. Whatever is written ends in Save, whose false result
 * stops the caller at once.
 */
#include "ArtCatalog.h"

#include "BmpFile.h"
#include "ButtonArt.h"
#include "PngFile.h"
#include "Quantizer.h"
#include "SoundArt.h"
#include "TileArt.h"
#include "WavFile.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <thread>

namespace
{
using K = TileArt::Kind;

// One tile picture to draw. Several rows may name the same mask; the first of them in table order
// defines its shape and the later ones are bent to fit it.
struct TileRecipe
{
    std::string name;
    std::string mask;
    K kind;
    int orientation;
    // Its meaning depends on the kind: an animation step for the straight trough, the i/o variant
    // (0 or 1) for start and finish, the mode 1 to 3 for a turn mark.
    int frame;
};

const int kBackgroundWidth = 800;
const int kBackgroundHeight = 600;

// Row order matters: it decides which picture supplies a shared mask, the order of the manifest
// and the place of each tile on the sheet. Inserting a row before others that use its mask changes
// that mask.
std::vector<TileRecipe> TileRecipes()
{
    std::vector<TileRecipe> r;
    r.push_back({"block8.bmp", "block1.bmp", K::Block, 0, 0});
    const char* upper[4] = {"U", "R", "D", "L"};
    const char* lower[4] = {"u", "r", "d", "l"};
    // Up and down share one mask, right and left the other: the channel looks
    // the same turned half way round.
    for (int o = 0; o < 4; ++o)
        for (int f = 0; f < 4; ++f)
            r.push_back({std::string("Strai8") + upper[o] + std::to_string(f) + ".bmp",
                         std::string("Strai1") + upper[o % 2] + ".bmp", K::Straight, o, f});
    for (int o = 0; o < 4; ++o)
        r.push_back({std::string("Elbow8") + lower[o] + ".bmp",
                     std::string("Elbow1") + lower[o] + ".bmp", K::Elbow, o, 0});
    for (int o = 0; o < 2; ++o)
        r.push_back({std::string("DElbow8") + lower[o] + ".bmp",
                     std::string("DElbow1") + lower[o] + ".bmp", K::DoubleElbow, o, 0});
    for (int o = 0; o < 4; ++o)
        r.push_back({std::string("Tee8") + lower[o] + ".bmp",
                     std::string("Tee1") + lower[o] + ".bmp", K::Tee, o, 0});
    r.push_back({"Cross8.bmp", "Cross1.bmp", K::Cross, 0, 0});
    for (int o = 0; o < 4; ++o)
        r.push_back({std::string("RampUp8") + upper[o] + ".bmp",
                     std::string("RampUp1") + upper[o] + ".bmp", K::RampUp, o, 0});
    for (int o = 0; o < 4; ++o)
        r.push_back({std::string("RampDn8") + upper[o] + ".bmp",
                     std::string("RampDn1") + upper[o] + ".bmp", K::RampDown, o, 0});
    // Only the fourth letter is a capital, so neither table above fits here. All eight start
    // pictures share Start1.bmp, which therefore takes its shape from the first, Start8iu.bmp.
    const char* startSide[4] = {"u", "r", "d", "L"};
    for (int io = 0; io < 2; ++io)
        for (int o = 0; o < 4; ++o)
            r.push_back({std::string("Start8") + (io ? "o" : "i") + startSide[o] + ".bmp",
                         "Start1.bmp", K::Start, o, io});
    // Here the side comes before the i/o letter and the 8 comes last, the reverse of the start
    // names: o = 1 with io = 1 gives Fini_ro8.bmp, where the start picture is Start8or.bmp.
    for (int io = 0; io < 2; ++io)
        for (int o = 0; o < 4; ++o)
            r.push_back({std::string("Fini_") + lower[o] + (io ? "o" : "i") + "8.bmp",
                         "Finish1.bmp", K::Finish, o, io});
    r.push_back({"bumperi8.bmp", "bumperi1.bmp", K::Bumper, 0, 0});
    r.push_back({"bumpero8.bmp", "bumpero1.bmp", K::Bumper, 0, 1});
    r.push_back({"Gravity8.bmp", "Gravity1.bmp", K::Gravity, 0, 0});
    r.push_back({"GravPsh8.bmp", "GravPsh1.bmp", K::Gravity, 0, 1});
    // The frame number stands directly before the closing 8 or 1, so frame 1 gives WormHo18.bmp
    // with mask WormHo11.bmp. Each frame has a mask of its own.
    for (int f = 1; f <= 3; ++f)
        r.push_back({"WormHo" + std::to_string(f) + "8.bmp", "WormHo" + std::to_string(f) + "1.bmp",
                     K::WormHole, 0, f});
    r.push_back({"ball8.bmp", "ball1.bmp", K::Ball, 0, 0});
    // The marks drawn over a trough that turns itself after each pass, by its mode:
    // a half turn, a quarter clockwise, a quarter anticlockwise.
    const char* turns[3] = {"H", "C", "A"};
    // Modes count from 1 and the letters from 0, hence mode - 1; mode 2 gives TurnC8.bmp.
    for (int mode = 1; mode <= 3; ++mode)
        r.push_back({std::string("Turn") + turns[mode - 1] + "8.bmp",
                     std::string("Turn") + turns[mode - 1] + "1.bmp", K::TurnMark, 0, mode});
    return r;
}

// Each id is both the argument to ButtonArt::Button and the stem of the file name, so WriteAll and
// Entries must both take the ids from here to agree.
std::vector<int> ButtonIds()
{
    std::vector<int> ids;
    for (int id = 300; id <= 313; ++id)
        ids.push_back(id);
    ids.push_back(206);
    for (int id = 400; id <= 414; ++id)
        ids.push_back(id);
    for (int id = 431; id <= 433; ++id)
        ids.push_back(id);
    for (int id = 24331; id <= 24333; ++id)
        ids.push_back(id);
    return ids;
}

// Each name serves as the key given to SoundArt::Samples and as the output file name, so renaming
// one changes both.
const char* kWaves[] = {"blockbnc.wav", "boing.wav",  "troubnc.wav",  "troulip.wav",
                        "place.wav",    "Bell.wav",   "WormHole.wav", "Finish.wav",
                        "start.wav",    "bumper.wav", "Booster.wav"};

// Replaces any existing file at the path. The directory must already exist, because opening a
// stream does not create it.
bool Save(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    // Closing before the test flushes the buffer, so a failure that appears only then, such as a
    // full disk, is still reported.
    out.close();
    if (!out)
    {
        std::cerr << "quorvin-artgen: cannot write " << path << "\n";
        return false;
    }
    return true;
}

// Makes `picture` follow a mask shared with another picture: transparent
// (and black) wherever the mask is, opaque wherever the mask is. An opaque
// pixel the picture itself left empty borrows its nearest drawn neighbour.
int Conform(Raster& picture, const Raster& mask)
{
    int changed = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
        {
            // Only pixels where the two disagree are touched, so a picture that already fits its
            // mask keeps its colours and the count stays 0.
            if (picture.Opaque(x, y) == mask.Opaque(x, y))
                continue;
            ++changed;
            if (!mask.Opaque(x, y))
            {
                picture.Alpha(x, y) = 0.0;
                picture.Colour(x, y) = Rgb{};
                continue;
            }
            // Dark grey remains when no opaque pixel lies within three pixels in either direction.
            Rgb c{0.2, 0.2, 0.2};
            // The square grows from radius 1 to 3, so the first hit comes from the nearest ring;
            // within a ring the topmost, then leftmost, wins. The picture is changed in place, so
            // a pixel filled earlier can lend its colour to a later one.
            for (int r = 1; r < 4; ++r)
                for (int dy = -r; dy <= r; ++dy)
                    for (int dx = -r; dx <= r; ++dx)
                    {
                        int nx = x + dx, ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < picture.Width() && ny < picture.Height() &&
                            picture.Opaque(nx, ny))
                        {
                            c = picture.Colour(nx, ny);
                            // These values end all three loops at once: r = 4 fails r < 4 after
                            // its increment, and 99 exceeds the radius for both dy and dx.
                            r = 4;
                            dy = dx = 99;
                        }
                    }
            picture.Colour(x, y) = c;
            picture.Alpha(x, y) = 1.0;
        }
    return changed;
}

// Draws `picture` (binary alpha) at (x0, y0) scaled to `w` × `h` by nearest
// neighbour, as the game does: the mask clears, the picture fills in.
void Stamp(Raster& dst, const Raster& picture, int x0, int y0, int w, int h)
{
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
        {
            // Integer division rounds down, so the source column stays inside the picture: 100
            // pixels drawn 40 wide map x = 39 to 97.
            int sx = x * picture.Width() / w;
            int sy = y * picture.Height() / h;
            int tx = x0 + x, ty = y0 + y;
            // Clips to the destination, so a stamp may hang over an edge, and skips transparent
            // source pixels so that what lies beneath shows through.
            if (tx < 0 || ty < 0 || tx >= dst.Width() || ty >= dst.Height() ||
                !picture.Opaque(sx, sy))
                continue;
            dst.Colour(tx, ty) = picture.Colour(sx, sy);
            dst.Alpha(tx, ty) = 1.0;
        }
}

// Every tile picture, rendered on a few threads; each picture depends on
// nothing but its recipe, so the result does not depend on the threads.
std::vector<Raster> RenderAll(const std::vector<TileRecipe>& recipes)
{
    // The slots exist before the threads start and the vector never grows, so each thread can
    // write its own element without a lock.
    std::vector<Raster> out(recipes.size(), Raster(0, 0));
    std::atomic<std::size_t> next{0};
    auto work = [&]()
    {
        // The atomic increment hands each index to one thread only. Each thread stops when it
        // draws an index past the end.
        for (std::size_t i = next++; i < recipes.size(); i = next++)
            out[i] = TileArt::Picture(recipes[i].kind, recipes[i].orientation, recipes[i].frame);
    };
    // hardware_concurrency may return 0 when the count is unknown; the outer max then still gives
    // one thread.
    unsigned n = std::max(1u, std::min(4u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned k = 0; k < n; ++k)
        threads.emplace_back(work);
    // The workers hold references to out, next and recipes, so all must finish before this
    // function returns.
    for (std::thread& t : threads)
        t.join();
    return out;
}

// The background at its file size, as the game loads it.
Raster BackgroundPicture()
{
    return TileArt::Background(kBackgroundWidth, kBackgroundHeight);
}

// Turns palette entries, read as 0xRRGGBB, back into colours from 0 to 1. Every pixel comes out
// opaque, so a caller that needs transparency must restore the alpha itself.
Raster FromIndexed(const IndexedPicture& p)
{
    Raster r(p.width, p.height);
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x)
        {
            std::uint32_t c =
                p.palette[p.indices[std::size_t(y) * std::size_t(p.width) + std::size_t(x)]];
            r.Colour(x, y) =
                Rgb{((c >> 16) & 0xFF) / 255.0, ((c >> 8) & 0xFF) / 255.0, (c & 0xFF) / 255.0};
            r.Alpha(x, y) = 1.0;
        }
    return r;
}
} // namespace

std::vector<ArtCatalog::Entry> ArtCatalog::Entries()
{
    std::vector<Entry> e;
    std::map<std::string, bool> masks;
    for (const TileRecipe& t : TileRecipes())
    {
        e.push_back({Type::Picture, t.name, t.mask});
        masks[t.mask] = true;
    }
    // The flag is cleared on first use, so a shared mask is listed once, at its first place in
    // recipe order.
    for (const TileRecipe& t : TileRecipes())
        if (masks[t.mask])
        {
            e.push_back({Type::Mask, t.mask, ""});
            masks[t.mask] = false;
        }
    e.push_back({Type::Opaque, "backgrou.bmp", ""});
    e.push_back({Type::Opaque, "quorvin16.bmp", ""});
    for (int id : ButtonIds())
        e.push_back({Type::Button, std::to_string(id) + ".bmp", ""});
    e.push_back({Type::Png, "quorvin.png", ""});
    for (const char* w : kWaves)
        e.push_back({Type::Wave, w, ""});
    return e;
}

// Stops at the first failed write and leaves the files already saved in place, but without having
// written a new manifest.
bool ArtCatalog::WriteAll(const std::string& directory)
{
    // An empty directory stays empty, so the names resolve against the current directory instead
    // of the root.
    const std::string dir =
        directory.empty() || directory.back() == '/' ? directory : directory + "/";
    std::vector<TileRecipe> recipes = TileRecipes();
    std::vector<Raster> pictures = RenderAll(recipes);
    std::map<std::string, Raster> masks;
    for (std::size_t i = 0; i < recipes.size(); ++i)
    {
        const TileRecipe& t = recipes[i];
        Raster& picture = pictures[i];
        auto it = masks.find(t.mask);
        if (it == masks.end())
        {
            // The mask is copied from the first picture that names it, which needs no conforming.
            // Strai8U0.bmp thus sets Strai1U.bmp, and the other three U frames and all four D
            // frames must follow it.
            masks.emplace(t.mask, picture);
            if (!Save(dir + t.mask, BmpFile::Mask1(picture)))
                return false;
        }
        else if (int n = Conform(picture, it->second); n > 0)
            std::cerr << "quorvin-artgen: " << t.name << ": " << n << " pixels follow " << t.mask
                      << "\n";
        // Saved after Conform, so the colours written already match the mask on disk.
        if (!Save(dir + t.name, BmpFile::Indexed8(Quantizer::Quantize(picture, false))))
            return false;
    }
    if (!Save(dir + "backgrou.bmp",
              BmpFile::Indexed8(Quantizer::Quantize(BackgroundPicture(), true))))
        return false;
    if (!Save(dir + "quorvin16.bmp",
              BmpFile::Indexed8(Quantizer::Quantize(ButtonArt::Icon(16, true), false))))
        return false;
    for (int id : ButtonIds())
        if (!Save(dir + std::to_string(id) + ".bmp",
                  BmpFile::Indexed8(Quantizer::Quantize(ButtonArt::Button(id), false))))
            return false;
    if (!Save(dir + "quorvin.png", PngFile::Rgba(ButtonArt::Icon(256, false))))
        return false;
    for (const char* w : kWaves)
        if (!Save(dir + w, WavFile::Pcm16Mono(SoundArt::Samples(w), SoundArt::kRate)))
            return false;

    // The manifest comes last: the build takes its presence as "all written".
    std::string text;
    // Indexed by the numeric value of Entry's type, so the order must match the enumerators of
    // Type.
    const char* typeNames[] = {"picture", "mask", "opaque", "button", "png", "wave"};
    // One line per file: type, name and, for tile pictures, the mask, as in "picture Strai8D0.bmp
    // Strai1U.bmp".
    for (const Entry& e : Entries())
        text += std::string(typeNames[int(e.type)]) + " " + e.name +
                (e.mask.empty() ? "" : " " + e.mask) + "\n";
    return Save(dir + kManifest, std::vector<std::uint8_t>(text.begin(), text.end()));
}

bool ArtCatalog::WriteSheet(const std::string& path, int cell)
{
    std::vector<TileRecipe> recipes = TileRecipes();
    const int columns = 8;
    const int gap = std::max(2, cell / 16);
    // Rounds up so that a partly filled last row gets its space: 63 recipes give (63 + 7) / 8 = 8
    // rows.
    int rows = int((recipes.size() + columns - 1) / columns);
    Raster sheet(columns * (cell + gap) + gap, rows * (cell + gap) + gap);
    for (int y = 0; y < sheet.Height(); ++y)
        for (int x = 0; x < sheet.Width(); ++x)
        {
            sheet.Colour(x, y) = Rgb{0.55, 0.55, 0.55};
            sheet.Alpha(x, y) = 1.0;
        }
    // Passing through the quantizer and back shows the colours the saved file will have, not the
    // ones first rendered.
    Raster background = FromIndexed(Quantizer::Quantize(BackgroundPicture(), true));
    std::vector<Raster> shapes = RenderAll(recipes);
    for (std::size_t i = 0; i < recipes.size(); ++i)
    {
        const TileRecipe& t = recipes[i];
        int x0 = gap + int(i % columns) * (cell + gap);
        int y0 = gap + int(i / columns) * (cell + gap);
        Stamp(sheet, background, x0, y0, cell, cell);
        // Used as rendered, without Conform, so the sheet shows each picture's own outline even
        // where its saved file follows a shared mask.
        const Raster& shape = shapes[i];
        Raster picture = FromIndexed(Quantizer::Quantize(shape, false));
        // FromIndexed made every pixel opaque; without the original alpha, Stamp would cover the
        // background with the whole square.
        for (int y = 0; y < picture.Height(); ++y)
            for (int x = 0; x < picture.Width(); ++x)
                picture.Alpha(x, y) = shape.Alpha(x, y);
        // The ball is drawn at a fifth of the cell, with two fifths left on each side to centre
        // it.
        if (t.kind == K::Ball)
            Stamp(sheet, picture, x0 + cell * 2 / 5, y0 + cell * 2 / 5, cell / 5, cell / 5);
        else
            Stamp(sheet, picture, x0, y0, cell, cell);
    }
    return Save(path, BmpFile::Rgb24(sheet));
}

bool ArtCatalog::WriteScene(const std::string& path, int tile)
{
    // A 13 × 9 arena: a border of blocks and a little run through the middle.
    const int w = 13, h = 9;
    struct Cell
    {
        int x, y;
        K kind;
        int orientation, frame;
    };
    std::vector<Cell> cells;
    for (int x = 0; x < w; ++x)
    {
        cells.push_back({x, 0, K::Block, 0, 0});
        cells.push_back({x, h - 1, K::Block, 0, 0});
    }
    // Starts at 1 and stops before the last row because the loop above has already placed the
    // corners.
    for (int y = 1; y < h - 1; ++y)
    {
        cells.push_back({0, y, K::Block, 0, 0});
        cells.push_back({w - 1, y, K::Block, 0, 0});
    }
    const Cell inner[] = {
        {11, 1, K::Start, 3, 1},    {10, 1, K::Straight, 1, 0}, {9, 1, K::Elbow, 2, 0},
        {9, 2, K::Straight, 0, 2},  {9, 3, K::Tee, 0, 0},       {8, 3, K::RampUp, 2, 0},
        {10, 3, K::RampDown, 0, 0}, {7, 3, K::Cross, 0, 0},     {6, 3, K::DoubleElbow, 0, 0},
        {5, 3, K::Elbow, 1, 0},     {5, 4, K::Straight, 0, 0},  {5, 5, K::Bumper, 0, 1},
        {3, 5, K::Gravity, 0, 0},   {7, 6, K::WormHole, 0, 2},  {2, 7, K::Finish, 0, 0},
        {3, 2, K::Bumper, 0, 0},    {10, 6, K::WormHole, 0, 1}, {11, 7, K::Finish, 0, 1},
        {1, 1, K::Block, 0, 0},     {6, 6, K::Straight, 1, 0},  {8, 6, K::Straight, 3, 3}};
    cells.insert(cells.end(), std::begin(inner), std::end(inner));
    Raster scene(w * tile, h * tile);
    Raster background = FromIndexed(Quantizer::Quantize(BackgroundPicture(), true));
    Stamp(scene, background, 0, 0, scene.Width(), scene.Height());
    // Drawn in list order, so a later cell covers an earlier one at the same position. These
    // pictures skip the quantizer, unlike those on the sheet.
    for (const Cell& c : cells)
        Stamp(scene, TileArt::Picture(c.kind, c.orientation, c.frame), c.x * tile, c.y * tile, tile,
              tile);
    Raster ball = TileArt::Picture(K::Ball, 0, 0);
    // A tile of 64 gives a ball of 12; below 5 the size is 0 and Stamp draws nothing.
    int b = tile / 5;
    // Stamped after the tiles so the balls lie on top: this one over the straight trough at (9,
    // 2), the next on bare background at (4, 5).
    Stamp(scene, ball, 9 * tile + tile / 2 - b / 2, 2 * tile + tile / 3, b, b);
    Stamp(scene, ball, 4 * tile + tile / 2 - b / 2, 5 * tile + tile / 2, b, b);
    return Save(path, BmpFile::Rgb24(scene));
}
