#include "platform/anim/WebpAnimationWriter.h"

#include "platform/FileService.h"

#include <webp/encode.h>
#include <webp/mux.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
/// The rectangle of the pixels that differ between two pictures of one size; empty when
/// none does.
TRect Changed(const TBitmap& before, const TBitmap& now)
{
    const int width = now.Width();
    int left = width, top = now.Height(), right = 0, bottom = 0;
    for (int y = 0; y < now.Height(); ++y)
    {
        const std::uint32_t* a = before.Row(y);
        const std::uint32_t* b = now.Row(y);
        if (std::memcmp(a, b, std::size_t(width) * sizeof *a) == 0)
            continue;
        int first = 0;
        while (a[first] == b[first])
            ++first;
        int last = width - 1;
        while (a[last] == b[last])
            --last;
        left = std::min(left, first);
        right = std::max(right, last + 1);
        top = std::min(top, y);
        bottom = y + 1;
    }
    return right > left ? TRect(left, top, right, bottom) : TRect();
}

/// Encodes `argb` (width × height, rows packed) losslessly as a WebP image into `bytes`.
bool EncodeImage(const std::vector<std::uint32_t>& argb, int width, int height, int effort,
                 std::string& bytes, std::string& whyNot)
{
    WebPConfig config;
    WebPPicture picture;
    if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, effort) ||
        !WebPPictureInit(&picture))
    {
        whyNot = "WebP encoder: library version mismatch";
        return false;
    }
    picture.use_argb = 1;
    picture.width = width;
    picture.height = height;
    if (!WebPPictureAlloc(&picture))
    {
        whyNot = "WebP encoder: out of memory for a picture of " + std::to_string(width) + " x " +
                 std::to_string(height) + " pixels";
        return false;
    }
    for (int y = 0; y < height; ++y)
        std::copy_n(argb.data() + std::size_t(y) * std::size_t(width), width,
                    picture.argb + std::size_t(y) * std::size_t(picture.argb_stride));
    WebPMemoryWriter memory;
    WebPMemoryWriterInit(&memory);
    picture.writer = WebPMemoryWrite;
    picture.custom_ptr = &memory;
    const bool encoded = WebPEncode(&config, &picture) != 0;
    if (encoded)
        bytes.assign(reinterpret_cast<const char*>(memory.mem), memory.size);
    else
        whyNot = picture.error_code == VP8_ENC_ERROR_OUT_OF_MEMORY ||
                         picture.error_code == VP8_ENC_ERROR_BITSTREAM_OUT_OF_MEMORY
                     ? "WebP encoder: out of memory for a picture of " + std::to_string(width) +
                           " x " + std::to_string(height) + " pixels"
                     : "WebP encoder: error " + std::to_string(int(picture.error_code));
    WebPMemoryWriterClear(&memory);
    WebPPictureFree(&picture);
    return encoded;
}
} // namespace

WebpAnimationWriter::WebpAnimationWriter(int effort) : itsEffort(std::clamp(effort, 0, 9)) {}

WebpAnimationWriter::~WebpAnimationWriter()
{
    if (pItsMux)
        WebPMuxDelete(pItsMux);
}

bool WebpAnimationWriter::PushPending(std::string& whyNot)
{
    if (itsPending.empty())
        return true;
    WebPMuxFrameInfo info;
    std::memset(&info, 0, sizeof info);
    info.bitstream.bytes = reinterpret_cast<const std::uint8_t*>(itsPending.data());
    info.bitstream.size = itsPending.size();
    info.x_offset = itsPendingRect.left;
    info.y_offset = itsPendingRect.top;
    info.duration = int(std::min(itsPendingMs, long((1 << 24) - 1)));
    info.id = WEBP_CHUNK_ANMF;
    info.dispose_method = WEBP_MUX_DISPOSE_NONE;
    info.blend_method = itsPendingBlends ? WEBP_MUX_BLEND : WEBP_MUX_NO_BLEND;
    if (WebPMuxPushFrame(pItsMux, &info, 1) != WEBP_MUX_OK)
    {
        whyNot = "WebP muxer: the frame was refused";
        return false;
    }
    itsPending.clear();
    return true;
}

bool WebpAnimationWriter::AddFrame(const TBitmap& frame, int durationMs, std::string& whyNot)
{
    if (durationMs < 1)
    {
        whyNot = "a frame must last at least a millisecond";
        return false;
    }
    const int width = frame.Width();
    std::vector<std::uint32_t> argb;
    TRect rect;
    const bool first = !itsLast;
    if (first)
    {
        if (width < 1 || frame.Height() < 1 || width > WEBP_MAX_DIMENSION ||
            frame.Height() > WEBP_MAX_DIMENSION)
        {
            whyNot = "a WebP picture is 1 to 16383 pixels wide and high";
            return false;
        }
        pItsMux = WebPMuxNew();
        WebPMuxAnimParams params{0xFFFFFFFFu, 0}; // loop for ever
        if (!pItsMux || WebPMuxSetCanvasSize(pItsMux, width, frame.Height()) != WEBP_MUX_OK ||
            WebPMuxSetAnimationParams(pItsMux, &params) != WEBP_MUX_OK)
        {
            whyNot = "WebP muxer: out of memory";
            return false;
        }
        rect = TRect(0, 0, width, frame.Height());
        argb.resize(std::size_t(width) * std::size_t(frame.Height()));
        for (std::size_t i = 0; i < argb.size(); ++i)
            argb[i] = 0xFF000000u | frame.Bits()[i];
        itsLast = frame;
    }
    else
    {
        if (width != itsLast->Width() || frame.Height() != itsLast->Height())
        {
            whyNot = "every frame must have the size of the first";
            return false;
        }
        rect = Changed(*itsLast, frame);
        if (rect.IsEmpty())
        {
            // Nothing new to see: the frame before stays up longer.
            itsPendingMs += durationMs;
            return true;
        }
        rect.left &= ~1;
        rect.top &= ~1;
        argb.resize(std::size_t(rect.Width()) * std::size_t(rect.Height()));
        std::uint32_t* out = argb.data();
        for (int y = rect.top; y < rect.bottom; ++y)
        {
            std::uint32_t* shown = itsLast->Row(y);
            const std::uint32_t* now = frame.Row(y);
            for (int x = rect.left; x < rect.right; ++x)
            {
                // Unchanged pixels are see-through: the frame before shows there.
                *out++ = shown[x] == now[x] ? 0u : 0xFF000000u | now[x];
                shown[x] = now[x];
            }
        }
    }
    if (!PushPending(whyNot))
        return false;
    // The first frame, whole and opaque, is encoded at the fastest level: there a higher
    // one costs five times the time and saves a few per cent. The later ones are mostly
    // see-through, where a higher level pays; on a large one (changes far apart) at most
    // level 1, which keeps long runs quick.
    const bool large = std::size_t(rect.Width()) * std::size_t(rect.Height()) * 8 >
                       std::size_t(width) * std::size_t(frame.Height());
    const int effort = first ? 0 : large ? std::min(itsEffort, 1) : itsEffort;
    if (!EncodeImage(argb, rect.Width(), rect.Height(), effort, itsPending, whyNot))
        return false;
    itsPendingRect = rect;
    itsPendingBlends =
        std::any_of(argb.begin(), argb.end(), [](std::uint32_t pixel) { return pixel >> 24 == 0; });
    itsPendingMs = durationMs;
    return true;
}

bool WebpAnimationWriter::Encode(std::string& bytes, std::string& whyNot)
{
    if (!itsLast)
    {
        whyNot = "an animation needs at least one frame";
        return false;
    }
    if (!PushPending(whyNot))
        return false;
    if (!Text().empty())
    {
        const std::string xmp = XmpPacket(Text());
        WebPData chunk{reinterpret_cast<const std::uint8_t*>(xmp.data()), xmp.size()};
        if (WebPMuxSetChunk(pItsMux, "XMP ", &chunk, 1) != WEBP_MUX_OK)
        {
            whyNot = "WebP muxer: the text could not be added";
            return false;
        }
    }
    WebPData data;
    WebPDataInit(&data);
    if (WebPMuxAssemble(pItsMux, &data) != WEBP_MUX_OK)
    {
        whyNot = "WebP muxer: the animation could not be assembled";
        return false;
    }
    bytes.assign(reinterpret_cast<const char*>(data.bytes), data.size);
    WebPDataClear(&data);
    return true;
}

bool WebpAnimationWriter::Write(const std::string& path, std::string& whyNot)
{
    std::string bytes;
    if (!Encode(bytes, whyNot))
        return false;
    return FileService::WriteAtomically(path, bytes, whyNot);
}

std::string WebpAnimationWriter::XmpPacket(const std::string& text)
{
    std::string escaped;
    for (char c : text)
        escaped += c == '&' ? "&amp;" : c == '<' ? "&lt;" : c == '>' ? "&gt;" : std::string(1, c);
    return std::string("<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n"
                       "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
                       " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
                       "  <rdf:Description rdf:about=\"\" xmlns:quorvin=\"") +
           kXmpNamespace + "\">\n   <quorvin:run>" + escaped +
           "</quorvin:run>\n  </rdf:Description>\n </rdf:RDF>\n</x:xmpmeta>\n"
           "<?xpacket end=\"r\"?>";
}

bool WebpAnimationWriter::TextOfXmp(std::string_view xmp, std::string& text)
{
    static constexpr std::string_view kOpen = "<quorvin:run>";
    static constexpr std::string_view kClose = "</quorvin:run>";
    const std::size_t open = xmp.find(kOpen);
    if (open == std::string_view::npos)
        return false;
    const std::size_t from = open + kOpen.size();
    const std::size_t close = xmp.find(kClose, from);
    if (close == std::string_view::npos)
        return false;
    std::string out;
    for (std::size_t i = from; i < close; ++i)
    {
        if (xmp[i] != '&')
        {
            out += xmp[i];
            continue;
        }
        const std::string_view rest = xmp.substr(i, close - i);
        const std::pair<std::string_view, char> entities[] = {
            {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
        bool known = false;
        for (const auto& [name, c] : entities)
            if (rest.substr(0, name.size()) == name)
            {
                out += c;
                i += name.size() - 1;
                known = true;
                break;
            }
        if (!known)
            return false;
    }
    text = std::move(out);
    return true;
}
