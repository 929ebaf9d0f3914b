#pragma once

#include "platform/AnimationWriter.h"
#include "platform/TBitmap.h"
#include "platform/TRect.h"

#include <optional>
#include <string>
#include <string_view>

struct WebPMux;

/// Lossless animated WebP through libwebp: every pixel of every frame is kept exactly. The
/// first frame is stored whole; each later one as the rectangle that holds its changes
/// (its corner moved to even coordinates, as the format asks), its unchanged pixels
/// transparent and blended over the frame before. Each frame is encoded as it comes, so
/// only the encoded file stays in memory.
class WebpAnimationWriter : public AnimationWriter
{
public:
    /// `effort` 0 (fastest) to 9 (smallest): libwebp's lossless preset level.
    explicit WebpAnimationWriter(int effort = 3);
    ~WebpAnimationWriter() override;
    WebpAnimationWriter(const WebpAnimationWriter&) = delete;
    WebpAnimationWriter& operator=(const WebpAnimationWriter&) = delete;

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
    /// Hands the frame waiting for its full duration to the muxer.
    bool PushPending(std::string& whyNot);

    int itsEffort;
    WebPMux* pItsMux = nullptr;
    std::optional<TBitmap> itsLast; ///< what the animation shows now
    /// The last frame encoded, not yet handed over: a repeated picture lengthens it.
    std::string itsPending;
    TRect itsPendingRect;
    bool itsPendingBlends = false;
    long itsPendingMs = 0;
};
