#include "platform/anim/WebpAnimationWriter.h"

#include "platform/FileService.h"

#include <webp/encode.h>
#include <webp/mux_types.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
/// The shortest time a piece of a frame is shown: viewers show frames of 10 ms or less
/// for far longer (100 ms), so no piece is shorter than this.
constexpr int kPieceMs = 11;
/// The side of the squares in which changes are looked for.
constexpr int kBlock = 32;

/// Rectangles that together hold every pixel that differs between two pictures of one
/// size, changes far apart in separate rectangles (so that the empty space between them is
/// not encoded), at most `most` of them; none when no pixel differs.
std::vector<TRect> ChangedPieces(const TBitmap& before, const TBitmap& now, int most)
{
    const int width = now.Width();
    const int height = now.Height();
    const int columns = (width + kBlock - 1) / kBlock;
    const int rows = (height + kBlock - 1) / kBlock;
    // The tight rectangle of the changes in each square; empty where none.
    std::vector<TRect> blocks(std::size_t(columns) * std::size_t(rows));
    for (int y = 0; y < height; ++y)
    {
        const std::uint32_t* a = before.Row(y);
        const std::uint32_t* b = now.Row(y);
        if (std::memcmp(a, b, std::size_t(width) * sizeof *a) == 0)
            continue;
        for (int c = 0; c < columns; ++c)
        {
            const int x0 = c * kBlock;
            const int x1 = std::min(width, x0 + kBlock);
            if (std::memcmp(a + x0, b + x0, std::size_t(x1 - x0) * sizeof *a) == 0)
                continue;
            int first = x0;
            while (a[first] == b[first])
                ++first;
            int last = x1 - 1;
            while (a[last] == b[last])
                --last;
            TRect& r = blocks[std::size_t(y / kBlock) * std::size_t(columns) + std::size_t(c)];
            const TRect row(first, y, last + 1, y + 1);
            r = r.IsEmpty() ? row : r.Union(row);
        }
    }
    // Squares with changes that touch (sides or corners) make one piece.
    std::vector<TRect> pieces;
    std::vector<char> seen(blocks.size(), 0);
    std::vector<int> stack;
    for (std::size_t start = 0; start < blocks.size(); ++start)
    {
        if (seen[start] || blocks[start].IsEmpty())
            continue;
        TRect piece = blocks[start];
        seen[start] = 1;
        stack.assign(1, int(start));
        while (!stack.empty())
        {
            const int at = stack.back();
            stack.pop_back();
            const int r = at / columns, c = at % columns;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                {
                    const int nr = r + dr, nc = c + dc;
                    if (nr < 0 || nc < 0 || nr >= rows || nc >= columns)
                        continue;
                    const std::size_t n = std::size_t(nr) * std::size_t(columns) + std::size_t(nc);
                    if (seen[n] || blocks[n].IsEmpty())
                        continue;
                    seen[n] = 1;
                    piece = piece.Union(blocks[n]);
                    stack.push_back(int(n));
                }
        }
        pieces.push_back(piece);
    }
    // Pieces whose joint rectangle costs little more than the two apart are joined (a frame
    // of its own costs its header and the encoder's start), and the closest ones until
    // there are few enough.
    auto area = [](const TRect& r) { return static_cast<long long>(r.Width()) * r.Height(); };
    constexpr long long kFrameCost = 4096;
    for (;;)
    {
        std::size_t bestA = 0, bestB = 0;
        long long bestGrowth = 0;
        bool found = false;
        for (std::size_t a = 0; a < pieces.size(); ++a)
            for (std::size_t b = a + 1; b < pieces.size(); ++b)
            {
                const long long growth =
                    area(pieces[a].Union(pieces[b])) - area(pieces[a]) - area(pieces[b]);
                if (!found || growth < bestGrowth)
                {
                    found = true;
                    bestGrowth = growth;
                    bestA = a;
                    bestB = b;
                }
            }
        if (!found || (bestGrowth > kFrameCost && int(pieces.size()) <= most))
            break;
        pieces[bestA] = pieces[bestA].Union(pieces[bestB]);
        pieces.erase(pieces.begin() + std::ptrdiff_t(bestB));
    }
    return pieces;
}

/// `value`'s lowest `bytes` bytes, least significant first.
void PutLittle(std::string& to, std::uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i)
        to += char((value >> (8 * i)) & 0xFF);
}

/// A RIFF chunk's header: its name and the size of what follows (the pad byte of an odd
/// size not counted).
void PutChunkHeader(std::string& to, const char* name, std::size_t size)
{
    to.append(name, 4);
    PutLittle(to, size, 4);
}

// The flags of the VP8X chunk.
constexpr unsigned kAnimationFlag = 0x02;
constexpr unsigned kXmpFlag = 0x04;
constexpr unsigned kAlphaFlag = 0x10;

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

// The lossless preset accepts levels 0 to 9 and fails on others.
WebpAnimationWriter::WebpAnimationWriter(int effort) : itsEffort(std::clamp(effort, 0, 9)) {}

bool WebpAnimationWriter::PushPending(std::string& whyNot)
{
    if (itsPending.empty())
        return true;
    // The encoder gives a whole file: RIFF, its size and WEBP, then the picture's chunks
    // (for a lossless picture one VP8L chunk), which the frame takes over.
    constexpr std::size_t kFileHeader = 12;
    if (itsPending.size() < kFileHeader + 8 + 5 || itsPending.compare(12, 4, "VP8L") != 0)
    {
        whyNot = "WebP encoder: a frame came out in an unexpected form";
        return false;
    }
    const std::string_view image = std::string_view(itsPending).substr(kFileHeader);
    // The VP8L header after its signature byte: 14 bits of width - 1, 14 of height - 1,
    // then whether the alpha is used.
    const auto* vp8l = reinterpret_cast<const std::uint8_t*>(image.data() + 8);
    const std::uint32_t bits = std::uint32_t(vp8l[1]) | std::uint32_t(vp8l[2]) << 8 |
                               std::uint32_t(vp8l[3]) << 16 | std::uint32_t(vp8l[4]) << 24;
    itsAnyAlpha = itsAnyAlpha || ((bits >> 28) & 1) != 0;
    std::string frame;
    PutChunkHeader(frame, "ANMF", 16 + image.size());
    PutLittle(frame, std::uint32_t(itsPendingRect.left / 2), 3);
    PutLittle(frame, std::uint32_t(itsPendingRect.top / 2), 3);
    PutLittle(frame, std::uint32_t(itsPendingRect.Width() - 1), 3);
    PutLittle(frame, std::uint32_t(itsPendingRect.Height() - 1), 3);
    PutLittle(frame, std::uint32_t(std::min(itsPendingMs, long((1 << 24) - 1))), 3);
    // Disposal none; blending over the frame before, or not at all for an opaque one.
    frame += char(itsPendingBlends ? 0x00 : 0x02);
    frame.append(image);
    // The picture's chunk is padded to an even size already, so the frame's is too.
    if (!itsFrames.Append(frame.data(), frame.size(), whyNot))
        return false;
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
    std::vector<TRect> pieces;
    const bool first = !itsLast;
    if (first)
    {
        if (width < 1 || frame.Height() < 1 || width > WEBP_MAX_DIMENSION ||
            frame.Height() > WEBP_MAX_DIMENSION)
        {
            whyNot = "a WebP picture is 1 to 16383 pixels wide and high";
            return false;
        }
        pieces.assign(1, TRect(0, 0, width, frame.Height()));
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
        pieces = ChangedPieces(*itsLast, frame, std::max(1, durationMs / kPieceMs));
        if (pieces.empty())
        {
            // Nothing new to see: the frame before stays up longer.
            itsPendingMs += durationMs;
            return true;
        }
    }
    if (!PushPending(whyNot))
        return false;
    // A frame of changes far apart is shown as pieces one after the other, each for its
    // share of the frame's time (at least kPieceMs).
    const int count = int(pieces.size());
    for (int i = 0; i < count; ++i)
    {
        TRect rect = pieces[std::size_t(i)];
        if (!first)
        {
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
        // The first frame, whole and opaque, is encoded at the fastest level: there a
        // higher one costs five times the time and saves a few per cent. The later ones are
        // mostly see-through, where a higher level pays; on a large one at most level 1,
        // which keeps long runs quick.
        const bool large = std::size_t(rect.Width()) * std::size_t(rect.Height()) * 8 >
                           std::size_t(width) * std::size_t(frame.Height());
        const int effort = first ? 0 : large ? std::min(itsEffort, 1) : itsEffort;
        if (!EncodeImage(argb, rect.Width(), rect.Height(), effort, itsPending, whyNot))
            return false;
        itsPendingRect = rect;
        itsPendingBlends = std::any_of(argb.begin(), argb.end(),
                                       [](std::uint32_t pixel) { return pixel >> 24 == 0; });
        itsPendingMs = i + 1 < count ? durationMs / count
                                     : durationMs - long(count - 1) * (durationMs / count);
        if (i + 1 < count && !PushPending(whyNot))
            return false;
    }
    return true;
}

bool WebpAnimationWriter::Assemble(const std::function<bool(std::string_view)>& out,
                                   std::string& whyNot)
{
    if (!itsLast)
    {
        whyNot = "an animation needs at least one frame";
        return false;
    }
    if (!PushPending(whyNot) || !itsFrames.Rewind(whyNot))
        return false;
    std::string xmp;
    if (!Text().empty())
    {
        const std::string packet = XmpPacket(Text());
        PutChunkHeader(xmp, "XMP ", packet.size());
        xmp += packet;
        if (packet.size() % 2)
            xmp += '\0';
    }
    std::string head = "RIFF";
    constexpr std::size_t kVp8x = 8 + 10;
    constexpr std::size_t kAnim = 8 + 6;
    PutLittle(head, 4 + kVp8x + kAnim + itsFrames.Size() + xmp.size(), 4);
    head += "WEBP";
    PutChunkHeader(head, "VP8X", 10);
    const unsigned flags =
        kAnimationFlag | (xmp.empty() ? 0u : kXmpFlag) | (itsAnyAlpha ? kAlphaFlag : 0u);
    PutLittle(head, flags, 4);
    PutLittle(head, std::uint32_t(itsLast->Width() - 1), 3);
    PutLittle(head, std::uint32_t(itsLast->Height() - 1), 3);
    PutChunkHeader(head, "ANIM", 6);
    PutLittle(head, 0xFFFFFFFFu, 4); // background: white, opaque
    PutLittle(head, 0, 2);           // loop for ever
    if (!out(head))
        return false;
    std::string block(std::size_t(1) << 16, '\0');
    for (std::size_t left = itsFrames.Size(); left > 0;)
    {
        const std::size_t n = std::min(left, block.size());
        if (!itsFrames.Read(block.data(), n))
        {
            whyNot = "the frames kept could not be read back";
            return false;
        }
        if (!out(std::string_view(block.data(), n)))
            return false;
        left -= n;
    }
    return out(xmp);
}

bool WebpAnimationWriter::Encode(std::string& bytes, std::string& whyNot)
{
    bytes.clear();
    return Assemble(
        [&bytes](std::string_view part)
        {
            bytes += part;
            return true;
        },
        whyNot);
}

bool WebpAnimationWriter::Write(const std::string& path, std::string& whyNot)
{
    if (!itsLast)
    {
        whyNot = "an animation needs at least one frame";
        return false;
    }
    // Written to the file as it is put together: the file is never held whole in memory.
    return FileService::WriteAtomically(
        path,
        [this](int fd, std::string& why) {
            return Assemble([fd](std::string_view part) { return FileService::WriteAll(fd, part); },
                            why);
        },
        whyNot);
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
