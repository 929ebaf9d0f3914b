#pragma once

#include <memory>
#include <string>

class TBitmap;

/// Encodes a sequence of pictures of one size as an animated picture that loops forever,
/// and writes it to a file as a whole or not at all. Frames are shown one after the other,
/// each for its own duration; a frame that shows exactly what the frame before it shows
/// is not stored again but lengthens that frame.
///
/// Use: AddFrame for each picture, then Write. A writer that is destroyed without Write
/// leaves nothing on disk.
class AnimationWriter
{
public:
    virtual ~AnimationWriter() = default;

    /// The picture's file name extension, lower case, with its dot (".gif").
    virtual const char* Extension() const = 0;
    /// Adds `frame`, shown for `durationMs` milliseconds (1 or more). Every frame has the
    /// size of the first. False with the reason in `whyNot` when the encoder refuses.
    virtual bool AddFrame(const TBitmap& frame, int durationMs, std::string& whyNot) = 0;
    /// Finishes the animation and replaces the file `path` with it atomically. False with
    /// the reason in `whyNot` when there is no frame, the encoder fails or the file cannot
    /// be written (the old file, if any, is then untouched).
    virtual bool Write(const std::string& path, std::string& whyNot) = 0;
};

/// A writer for the format that `path`'s extension names, in any letter case: ".gif"
/// (animated GIF, one palette for the whole animation) or ".webp" (lossless animated
/// WebP). Null for any other name, with the reason in `whyNot`. Implemented by the
/// encoder backend (platform/anim).
std::unique_ptr<AnimationWriter> NewAnimationWriter(const std::string& path, std::string& whyNot);
