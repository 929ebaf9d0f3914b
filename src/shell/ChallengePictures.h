#pragma once

#include "platform/TBitmap.h"
#include "platform/TSize.h"

#include <cstdint>
#include <memory>
#include <string>

struct SolveSummary;

/// The pictures the challenge windows show, drawn by the program into bitmaps: an arena's
/// thumbnail, the stars earned drawn large, and the histogram of all placements' scores with
/// the player's marked.
class ChallengePictures
{
public:
    /// Gold of an earned star, grey of one not earned.
    static constexpr std::uint32_t kGold = 0xF2C230u;
    static constexpr std::uint32_t kUnearned = 0xC4C8D0u;

    /// The arena of the arena file `arenaFile` painted as the game's view paints it (tiles,
    /// the ball at its start) and scaled down to `size`, each pixel the mean of the pixels
    /// it covers so that thin tiles stay visible. Null when the arena is refused or the
    /// size is empty; needs an installed picture codec (the tiles' pictures).
    static std::shared_ptr<TBitmap> Thumbnail(const std::string& arenaFile, TSize size);

    /// Three five-pointed stars in a row on `background`, the first `earned` (0 to 3) gold
    /// and the others grey, each `size` pixels high (at least 8), their edges smoothed.
    static TBitmap Stars(int earned, int size, std::uint32_t background);

    /// The histogram of `summary`'s bins in a `size` picture on `background`: a bar for each
    /// bin (height by the square root of its count, so that a few placements still show
    /// beside thousands), the bins below `score` blue and the others grey, and a red line
    /// where `score` falls. An empty histogram draws the background only.
    static TBitmap Histogram(const SolveSummary& summary, long long score, TSize size,
                             std::uint32_t background);
    /// The x pixel of `score` on Histogram's picture of width `width`.
    static int HistogramX(const SolveSummary& summary, long long score, int width);
};
