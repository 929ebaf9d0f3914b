#pragma once

#include "platform/AnimationWriter.h"
#include "platform/TBitmap.h"
#include "platform/TRect.h"
#include "platform/anim/SpillFile.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

/// Lossless animated WebP through libwebp: every pixel of every frame is kept exactly. The
/// first frame is stored whole; each later one as the rectangle that holds its changes
/// (its corner moved to even coordinates, as the format asks), its unchanged pixels
/// transparent and blended over the frame before. Each frame is encoded as it comes and
/// kept, as the file's chunk, in a temporary file that goes with the writer (see SpillFile);
/// Write puts the container around them straight into the file, so the memory a recording
/// takes does not grow with its length.
class WebpAnimationWriter : public AnimationWriter
{
public:
    /// `effort` 0 (fastest) to 9 (smallest): libwebp's lossless preset level.
    explicit WebpAnimationWriter(int effort = 3);

    const char* Extension() const override { return ".webp"; }
    bool AddFrame(const TBitmap& frame, int durationMs, std::string& whyNot) override;
    bool Write(const std::string& path, std::string& whyNot) override;

    /// The whole file, as Write would write it.
    bool Encode(std::string& bytes, std::string& whyNot);

    /// The XMP packet that carries `text` (SetText): one property, "run" in the namespace
    /// kXmpNamespace, its characters escaped for XML.
    static std::string XmpPacket(const std::string& text);
    /// The text of XmpPacket's packet `xmp`; false when it holds none.
    static bool TextOfXmp(std::string_view xmp, std::string& text);
    static constexpr const char* kXmpNamespace = "urn:quorvin:run:1";

private:
    /// Adds the frame waiting for its full duration to the frames kept, as an ANMF chunk.
    bool PushPending(std::string& whyNot);
    /// The whole file, handed to `out` part by part (false from `out` gives up).
    bool Assemble(const std::function<bool(std::string_view)>& out, std::string& whyNot);

    int itsEffort;
    /// The animation's frames, as the chunks of the file, in order.
    SpillFile itsFrames;
    /// Some frame uses the alpha channel.
    bool itsAnyAlpha = false;
    std::optional<TBitmap> itsLast; ///< what the animation shows now
    /// The last frame encoded, not yet handed over: a repeated picture lengthens it.
    std::string itsPending;
    TRect itsPendingRect;
    bool itsPendingBlends = false;
    long itsPendingMs = 0;
};
