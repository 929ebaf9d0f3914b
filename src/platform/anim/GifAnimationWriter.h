#pragma once

#include "platform/AnimationWriter.h"
#include "platform/TBitmap.h"
#include "platform/anim/GifPalette.h"
#include "platform/anim/SpillFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// Animated GIF through giflib. The frames are kept as the pixels that changed from the
/// frame before, written as they come to a temporary file that goes with the writer (it is
/// removed from its folder at once), so the memory a recording takes does not grow with its
/// length; Write chooses the one palette for the whole animation from all of them (counted
/// as they came), then reads the changes back in order and stores each frame after the first as the
/// smallest rectangle that holds its changes, with the unchanged pixels in it transparent
/// (the frame before stays underneath). Durations go into the file's hundredths of a
/// second by rounding the running time, so that a 55 ms frame rate keeps its pace
/// (6, 5, 6, 5 … hundredths). A frame longer than the format's 655.35 s is followed by
/// frames of one see-through pixel that carry the rest of its time.
class GifAnimationWriter : public AnimationWriter
{
public:
    /// The application extension's identifier and code that hold the text (SetText).
    static constexpr char kTextApplication[] = "QUORVIN1RUN";

    const char* Extension() const override { return ".gif"; }
    bool AddFrame(const TBitmap& frame, int durationMs, std::string& whyNot) override;
    bool Write(const std::string& path, std::string& whyNot) override;

    /// The whole file, as Write would write it.
    bool Encode(std::string& bytes, std::string& whyNot);

private:
    /// Pixels that changed from the frame before: runs of consecutive positions (row-major
    /// index, length), their new colours in order.
    struct Change
    {
        std::vector<std::uint32_t> runs;
        std::vector<std::uint32_t> colours;
        long startMs = 0;
    };

    /// Appends `change` to the file of changes (made at the first); false with the reason.
    bool Keep(const Change& change, std::string& whyNot);
    /// Encodes the whole file into `sink` (the encoder's output, see the source).
    bool EncodeTo(void* sink, std::string& whyNot);
    /// Reads the next change from the file of changes into `change`; false at its end.
    bool Next(Change& change);

    std::optional<TBitmap> itsFirst;
    std::optional<TBitmap> itsLast; ///< what the animation shows now, after every change
    /// The frames after the first, in order.
    SpillFile itsChanges;
    std::size_t itsChangeCount = 0;
    long itsEndMs = 0;
    GifPalette itsPalette;
};
