#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>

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

    /// Text the file carries beside its pictures, which viewers pass over (a code that
    /// proves the run shown): in a GIF an application extension named "QUORVIN1" with the
    /// code "RUN", in a WebP an XMP packet. Set before Write; empty (the default) writes
    /// none. ReadAnimationText gives it back.
    void SetText(std::string text) { itsText = std::move(text); }
    const std::string& Text() const { return itsText; }

private:
    std::string itsText;
};

/// A writer for the format that `path`'s extension names, in any letter case: ".gif"
/// (animated GIF, one palette for the whole animation) or ".webp" (lossless animated
/// WebP). Null for any other name, with the reason in `whyNot`. Implemented by the
/// encoder backend (platform/anim).
std::unique_ptr<AnimationWriter> NewAnimationWriter(const std::string& path, std::string& whyNot);

/// Whether `bytes` begin as a GIF or a WebP file does.
bool IsAnimationFile(std::string_view bytes);
/// The text (AnimationWriter::SetText) that the GIF or WebP file `bytes` carries. False with
/// the reason (and `text` untouched) when the bytes are neither, are damaged, or carry no
/// text. Implemented by the encoder backend (platform/anim).
bool ReadAnimationText(std::string_view bytes, std::string& text, std::string& whyNot);
