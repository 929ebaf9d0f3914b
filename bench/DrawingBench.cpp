// Drawing costs at the largest window we expect: a 3840 × 2160 arena of 13 × 9 tiles.

#include "../tests/unit/BmpFiles.h"

#include "media/Image.h"
#include "media/SimpleSprite.h"
#include "platform/TBitmap.h"
#include "platform/TDC.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace
{
constexpr int kWidth = 3840, kHeight = 2160, kColumns = 13, kRows = 9;
// Whole-number division gives 295 × 240, and adding 1 makes 296 × 241. Columns start 295 or 296
// pixels apart (0, 295, 590, 886), so a width of 295 would leave gaps.
const TSize kTile(kWidth / kColumns + 1, kHeight / kRows + 1);

/// Picture files written once for all benchmarks: a 64 × 64 masked tile, a background.
struct Pictures
{
    Pictures()
    {
        std::vector<std::uint32_t> palette;
        // Entries 254 and 255 exceed 24 bits, so the mask wraps them back into the colour range.
        for (int i = 0; i < 256; ++i)
            palette.push_back(std::uint32_t(i * 0x010307) & 0xFFFFFF);
        std::vector<std::uint8_t> pic(64 * 64), mask(64 * 64), back(320 * 180);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
            {
                // A disc of radius 28 around (32, 32); the strict comparison leaves (60, 32)
                // outside.
                bool opaque = (x - 32) * (x - 32) + (y - 32) * (y - 32) < 28 * 28;
                // Opaque pixels use indices 1 to 255, which keeps index 0 for the surroundings.
                pic[std::size_t(y * 64 + x)] = opaque ? std::uint8_t(1 + (x + y) % 255) : 0;
                // Inverse of opacity: 0 selects black inside the disc and 1 selects white around
                // it.
                mask[std::size_t(y * 64 + x)] = opaque ? 0 : 1;
            }
        for (std::size_t i = 0; i < back.size(); ++i)
            back[i] = std::uint8_t(i % 251);
        bmpfiles::WritePaletted(dir.Path() / "tile8.bmp", 64, 64, 8, palette, pic);
        bmpfiles::WritePaletted(dir.Path() / "tile1.bmp", 64, 64, 1, {0, 0xFFFFFF}, mask);
        bmpfiles::WritePaletted(dir.Path() / "backgrou.bmp", 320, 180, 8, palette, back);
    }
    bmpfiles::TempDir dir;
};

Pictures& Files()
{
    // Built on the first call and kept until the program exits, so the directory outlives the
    // benchmarks. They call this before their timed loops, which keeps file writing out of the
    // figures.
    static Pictures files;
    return files;
}

void BM_DrawArena(benchmark::State& state)
{
    TBitmap screen(kWidth, kHeight);
    TDC dc(screen);
    Image background(dc, Files().dir.File("backgrou.bmp").c_str(), nullptr);
    background.Resize(TSize(kWidth, kHeight));
    Image tile(dc, Files().dir.File("tile8.bmp").c_str(), Files().dir.File("tile1.bmp").c_str());
    tile.Resize(kTile);
    for (auto _ : state)
    {
        // The background covers the last frame before the 117 tiles go on top, so each iteration
        // is a full repaint.
        background.Draw(dc, TPoint(0, 0), nullptr);
        for (int c = 0; c < kColumns; ++c)
            for (int r = 0; r < kRows; ++r)
                tile.Draw(dc, TPoint(c * kWidth / kColumns, r * kHeight / kRows), nullptr);
        benchmark::DoNotOptimize(screen.Bits());
    }
}
BENCHMARK(BM_DrawArena)->Unit(benchmark::kMillisecond);

void BM_MaskedTile(benchmark::State& state)
{
    TBitmap screen(kWidth, kHeight);
    TDC dc(screen);
    Image tile(dc, Files().dir.File("tile8.bmp").c_str(), Files().dir.File("tile1.bmp").c_str());
    tile.Resize(kTile);
    for (auto _ : state)
    {
        // The tile ends at (1296, 941), well inside the surface, so no part of it falls off the
        // edge.
        tile.Draw(dc, TPoint(1000, 700), nullptr);
        benchmark::DoNotOptimize(screen.Bits());
    }
}
BENCHMARK(BM_MaskedTile)->Unit(benchmark::kMicrosecond);

void BM_SpriteMove(benchmark::State& state)
{
    TBitmap screen(kWidth, kHeight);
    TDC dc(screen);
    SimpleSprite ball(dc, Files().dir.File("tile8.bmp").c_str(),
                      Files().dir.File("tile1.bmp").c_str(), TPoint(1000, 700));
    // The ball is about half a tile across.
    ball.Resize(TSize(kTile.cx / 2, kTile.cx / 2));
    ball.Show(dc);
    int step = 0;
    for (auto _ : state)
    {
        // Alternates between (1000, 700) and (1007, 705). The shift is far smaller than the
        // 148-pixel ball, so old and new places overlap.
        ball.Move(dc, TPoint(1000 + (step & 1) * 7, 700 + (step & 1) * 5));
        ++step;
        benchmark::DoNotOptimize(screen.Bits());
    }
}
BENCHMARK(BM_SpriteMove)->Unit(benchmark::kMicrosecond);

void BM_ResizeTile(benchmark::State& state)
{
    TBitmap screen(1, 1);
    TDC dc(screen);
    Image tile(dc, Files().dir.File("tile8.bmp").c_str(), Files().dir.File("tile1.bmp").c_str());
    // Widths alternate between 297 and 296, so no call asks for the size set by the one before.
    int step = 0;
    for (auto _ : state)
        tile.Resize(TSize(kTile.cx + (++step & 1), kTile.cy));
}
BENCHMARK(BM_ResizeTile)->Unit(benchmark::kMicrosecond);
} // namespace
