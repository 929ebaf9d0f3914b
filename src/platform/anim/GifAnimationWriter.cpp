/*
 * Turns pictures of equal size into a looping GIF that may carry a text. AddFrame keeps the first
 * picture whole and, for later ones, the pixels that changed, counting colours for one shared
 * palette. Encode and Write both lead to EncodeTo, which builds the palette, reads the changes
 * back in order and writes each as a rectangle around the indices that differ. giflib hands its
 * output to a Sink, which leads to a string or a file descriptor. Frames are added before
 * encoding, since the palette and the running time come from all of them.
 */
#include "platform/anim/GifAnimationWriter.h"

#include "platform/FileService.h"

#include <gif_lib.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace
{
/// Where the encoder's bytes go: a string, or a file through a buffer of its own.
struct Sink
{
    // When set, the output goes straight to this string, and `fd` and `buffer` stay unused.
    std::string* bytes = nullptr;
    int fd = -1;
    std::string buffer;
    bool failed = false;
    int error = 0; ///< errno of the write that failed

    // After a failed write nothing more is written, and the first error is kept for the message.
    // The buffer is emptied either way, so it cannot grow after a failure. With a string as the
    // target this does nothing and returns true.
    bool Flush()
    {
        if (fd >= 0 && !failed && !buffer.empty() && !FileService::WriteAll(fd, buffer))
        {
            failed = true;
            error = errno;
        }
        buffer.clear();
        return !failed;
    }
};

// giflib's write callback. File output is gathered until 65536 bytes are waiting, then flushed;
// returning 0 instead of `length` tells giflib that the write failed.
int AppendBytes(GifFileType* gif, const GifByteType* data, int length)
{
    auto* sink = static_cast<Sink*>(gif->UserData);
    std::string& to = sink->bytes ? *sink->bytes : sink->buffer;
    to.append(reinterpret_cast<const char*>(data), std::size_t(length));
    if (!sink->bytes && sink->buffer.size() >= (1u << 16) && !sink->Flush())
        return 0;
    return length;
}

/// The longest a GIF frame can last, in hundredths of a second.
constexpr long kMaxDelay = 0xFFFF;

/// The running time in hundredths of a second, rounded.
long Hundredths(long ms)
{
    // Callers round points in time and subtract, rather than rounding durations, so the errors do
    // not add up: times 0, 33, 66 and 100 ms become 0, 3, 7 and 10, giving delays of 3, 4 and 3.
    return (ms + 5) / 10;
}

/// The smallest power of two (2 or more) that holds `count` entries, and its bit count.
int MapSize(int count, int& bits)
{
    // Starts at one bit, so the map has at least 2 entries: a count of 101 gives 7 bits and 128
    // entries, and 256 gives 8 bits and 256.
    bits = 1;
    while ((1 << bits) < count)
        ++bits;
    return 1 << bits;
}
} // namespace

// Appends one record: the start time and the two lengths, then the runs, then the colours. Next
// must read in the same order and with the same types. The count goes up only once the whole
// record is stored, and EncodeTo relies on it to know how many to expect.
bool GifAnimationWriter::Keep(const Change& change, std::string& whyNot)
{
    const std::int64_t header[3] = {change.startMs, std::int64_t(change.runs.size()),
                                    std::int64_t(change.colours.size())};
    if (!itsChanges.Append(header, sizeof header, whyNot) ||
        !itsChanges.Append(change.runs.data(), change.runs.size() * sizeof(std::uint32_t),
                           whyNot) ||
        !itsChanges.Append(change.colours.data(), change.colours.size() * sizeof(std::uint32_t),
                           whyNot))
        return false;
    ++itsChangeCount;
    return true;
}

bool GifAnimationWriter::Next(Change& change)
{
    // The lengths are checked before they size the vectors, as a negative one would turn into a
    // huge size.
    std::int64_t header[3] = {};
    if (!itsChanges.Read(header, sizeof header) || header[1] < 0 || header[2] < 0)
        return false;
    change.startMs = long(header[0]);
    change.runs.resize(std::size_t(header[1]));
    change.colours.resize(std::size_t(header[2]));
    return itsChanges.Read(change.runs.data(), change.runs.size() * sizeof(std::uint32_t)) &&
           itsChanges.Read(change.colours.data(), change.colours.size() * sizeof(std::uint32_t));
}

bool GifAnimationWriter::AddFrame(const TBitmap& frame, int durationMs, std::string& whyNot)
{
    if (durationMs < 1)
    {
        whyNot = "a frame must last at least a millisecond";
        return false;
    }
    if (!itsFirst)
    {
        // GIF stores width and height in 16 bits each. The limit also keeps every pixel offset
        // used below within 32 bits.
        if (frame.Width() < 1 || frame.Height() < 1 || frame.Width() > 65535 ||
            frame.Height() > 65535)
        {
            whyNot = "a GIF picture is 1 to 65535 pixels wide and high";
            return false;
        }
        // itsFirst stays as it is for the encoder, while itsLast is brought up to date with every
        // later frame and serves for the comparison.
        itsFirst = frame;
        itsLast = frame;
        const std::uint32_t* p = frame.Bits();
        const std::size_t n = std::size_t(frame.Width()) * std::size_t(frame.Height());
        // Counts each stretch of equal pixels with one call instead of one call per pixel.
        for (std::size_t i = 0; i < n;)
        {
            std::size_t j = i + 1;
            while (j < n && p[j] == p[i])
                ++j;
            itsPalette.Count(p[i], j - i);
            i = j;
        }
        itsEndMs = durationMs;
        return true;
    }
    if (frame.Width() != itsFirst->Width() || frame.Height() != itsFirst->Height())
    {
        whyNot = "every frame must have the size of the first";
        return false;
    }

    Change change;
    // A change stores no end: it lasts until the next change starts, or until itsEndMs if it is
    // the last.
    change.startMs = itsEndMs;
    const int width = frame.Width();
    for (int y = 0; y < frame.Height(); ++y)
    {
        std::uint32_t* shown = itsLast->Row(y);
        const std::uint32_t* now = frame.Row(y);
        // Most of the work is saved here when a row is unchanged.
        if (std::memcmp(shown, now, std::size_t(width) * sizeof *now) == 0)
            continue;
        // Runs are stored as pairs of offset in the whole picture and length: in a picture 100
        // wide, changed pixels 5 to 7 of row 2 become 205 and 3. Their colours follow one another
        // in `colours`, without gaps.
        const std::uint32_t rowStart = std::uint32_t(y) * std::uint32_t(width);
        for (int x = 0; x < width; ++x)
        {
            if (shown[x] == now[x])
                continue;
            int end = x;
            while (end < width && shown[end] != now[end])
            {
                change.colours.push_back(now[end]);
                itsPalette.Count(now[end]);
                // Updated in place, so the next frame is compared with this one.
                shown[end] = now[end];
                ++end;
            }
            change.runs.push_back(rowStart + std::uint32_t(x));
            change.runs.push_back(std::uint32_t(end - x));
            // The pixel at `end` is unchanged or past the row, so the loop's own step may skip it.
            x = end;
        }
    }
    // Nothing new to see: the frame before stays up longer.
    if (!change.runs.empty() && !Keep(change, whyNot))
        return false;
    // Time moves on even when no change was stored. With three frames of 40 ms, the second like
    // the first, the only change starts at 80 and the first picture lasts 80 ms.
    itsEndMs += durationMs;
    return true;
}

// After a failure `bytes` may hold the beginning of a picture.
bool GifAnimationWriter::Encode(std::string& bytes, std::string& whyNot)
{
    bytes.clear();
    Sink sink;
    sink.bytes = &bytes;
    return EncodeTo(&sink, whyNot);
}

// `to` must point to a Sink, a type known only in this source, which is why it is passed untyped.
bool GifAnimationWriter::EncodeTo(void* to, std::string& whyNot)
{
    Sink& sink = *static_cast<Sink*>(to);
    if (!itsFirst)
    {
        whyNot = "an animation needs at least one frame";
        return false;
    }
    const int width = itsFirst->Width();
    const int height = itsFirst->Height();

    // One entry stays free for the transparent pixels of the later frames.
    itsPalette.Build(255);
    const std::vector<std::uint32_t>& colours = itsPalette.Colours();
    // The index just past the palette's colours, so no real colour shares it; the map size
    // therefore counts one entry more.
    const int transparent = int(colours.size());
    int bits = 0;
    const int mapSize = MapSize(transparent + 1, bits);
    std::vector<GifColorType> entries(std::size_t(mapSize), GifColorType{0, 0, 0});
    // Colours are split as 0xRRGGBB: 0x336699 gives 0x33, 0x66 and 0x99. Entries past the colours
    // stay black.
    for (std::size_t i = 0; i < colours.size(); ++i)
        entries[i] = {GifByteType(colours[i] >> 16), GifByteType(colours[i] >> 8),
                      GifByteType(colours[i])};

    int error = 0;
    GifFileType* gif = EGifOpen(&sink, AppendBytes, &error);
    if (!gif)
    {
        whyNot = std::string("GIF encoder: ") + GifErrorString(error);
        return false;
    }
    // Prefers the system's reason when the sink failed, as giflib knows only that a write did not
    // succeed. The message is made before EGifCloseFile, which frees `gif`.
    auto fail = [&]()
    {
        whyNot = sink.failed ? std::string(std::strerror(sink.error))
                             : std::string("GIF encoder: ") + GifErrorString(gif->Error);
        EGifCloseFile(gif, nullptr);
        return false;
    };
    // The extensions written below need GIF89a. This has to come before EGifPutScreenDesc, which
    // writes the signature.
    EGifSetGifVersion(gif, true);
    ColorMapObject* map = GifMakeMapObject(mapSize, entries.data());
    if (!map)
    {
        EGifCloseFile(gif, nullptr);
        whyNot = "GIF encoder: out of memory";
        return false;
    }
    const int described = EGifPutScreenDesc(gif, width, height, bits, 0, map);
    // giflib has made its own copy of the map, so it is freed here whether or not the call
    // succeeded.
    GifFreeMapObject(map);
    if (described != GIF_OK)
        return fail();

    // Loop for ever.
    static const GifByteType kLoop[3] = {1, 0, 0};
    if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
        EGifPutExtensionBlock(gif, 11, "NETSCAPE2.0") != GIF_OK ||
        EGifPutExtensionBlock(gif, 3, kLoop) != GIF_OK || EGifPutExtensionTrailer(gif) != GIF_OK)
        return fail();
    // The text, in sub-blocks of at most 255 bytes; readers that do not know the
    // application pass over it.
    if (!Text().empty())
    {
        // GifText looks for this same 11-byte name, so writer and reader must keep sharing the
        // constant.
        if (EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) != GIF_OK ||
            EGifPutExtensionBlock(gif, 11, kTextApplication) != GIF_OK)
            return fail();
        // A text of 600 bytes goes out as blocks of 255, 255 and 90.
        for (std::size_t at = 0; at < Text().size(); at += 255)
        {
            const std::size_t n = std::min<std::size_t>(255, Text().size() - at);
            if (EGifPutExtensionBlock(gif, int(n), Text().data() + at) != GIF_OK)
                return fail();
        }
        if (EGifPutExtensionTrailer(gif) != GIF_OK)
            return fail();
    }

    // The indices the animation shows now; the frames' pixels are mapped through the palette
    // one run at a time.
    std::vector<GifPixelType> shown(std::size_t(width) * std::size_t(height));
    {
        // AddFrame refused empty pictures, so p[0] exists. The last index is remembered, and the
        // palette is asked only where the colour changes.
        const std::uint32_t* p = itsFirst->Bits();
        std::uint32_t last = p[0];
        GifPixelType index = itsPalette.IndexOf(last);
        for (std::size_t i = 0; i < shown.size(); ++i)
        {
            if (p[i] != last)
            {
                last = p[i];
                index = itsPalette.IndexOf(last);
            }
            shown[i] = index;
        }
    }

    auto putImage = [&](int left, int top, int w, int h, long delay, bool withTransparency,
                        const GifPixelType* pixels)
    {
        GraphicsControlBlock control{};
        // The picture stays in place after its time, which is what lets the transparent pixels of
        // the next one show it.
        control.DisposalMode = DISPOSE_DO_NOT;
        control.UserInputFlag = false;
        control.DelayTime = int(delay);
        control.TransparentColor = withTransparency ? transparent : NO_TRANSPARENT_COLOR;
        GifByteType extension[4];
        const std::size_t length = EGifGCBToExtension(&control, extension);
        if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, int(length), extension) != GIF_OK ||
            EGifPutImageDesc(gif, left, top, w, h, false, nullptr) != GIF_OK)
            return false;
        // `pixels` holds `h` rows of `w` indices without padding.
        for (int y = 0; y < h; ++y)
            if (EGifPutLine(gif, const_cast<GifPixelType*>(pixels + std::size_t(y) * w), w) !=
                GIF_OK)
                return false;
        return true;
    };
    auto putFrame = [&](int left, int top, int w, int h, long startMs, long endMs,
                        bool withTransparency, const GifPixelType* pixels)
    {
        // A GIF frame lasts at most 655.35 s: a longer one is followed by frames of one
        // see-through pixel that carry the rest of its time, so it keeps its length.
        long delay = Hundredths(endMs) - Hundredths(startMs);
        if (!putImage(left, top, w, h, std::min(delay, kMaxDelay), withTransparency, pixels))
            return false;
        const GifPixelType see = GifPixelType(transparent);
        // For 1000 seconds the delay is 100000: the picture takes 65535 and one extra frame the
        // remaining 34465.
        for (delay -= kMaxDelay; delay > 0; delay -= kMaxDelay)
            if (!putImage(0, 0, 1, 1, std::min(delay, kMaxDelay), true, &see))
                return false;
        return true;
    };

    // The changes are read back in order, each with the next one's start, where it ends.
    if (!itsChanges.Rewind(whyNot))
    {
        EGifCloseFile(gif, nullptr);
        return false;
    }
    Change change;
    Change next;
    std::size_t read = 0;
    // One change is read ahead throughout, because the end of each picture is the start of the
    // next. `read` counts the successful reads.
    bool more = itsChangeCount > 0 && Next(next);
    read += more;
    const long firstEnd = more ? next.startMs : itsEndMs;
    if (!putFrame(0, 0, width, height, 0, firstEnd, false, shown.data()))
        return fail();

    std::vector<GifPixelType> rect;
    while (more)
    {
        std::swap(change, next);
        more = read < itsChangeCount && Next(next);
        read += more;
        const long endMs = more ? next.startMs : itsEndMs;
        // Map the changed pixels and find the rectangle of the indices that differ.
        int left = width, top = height, right = -1, bottom = -1;
        // Runs on through all runs of the change, matching the way AddFrame laid the colours end
        // to end.
        std::size_t c = 0;
        std::vector<std::pair<std::uint32_t, GifPixelType>> changed;
        changed.reserve(change.colours.size());
        for (std::size_t r = 0; r < change.runs.size(); r += 2)
        {
            std::uint32_t last = ~0u;
            GifPixelType index = 0;
            for (std::uint32_t k = 0; k < change.runs[r + 1]; ++k, ++c)
            {
                const std::uint32_t at = change.runs[r] + k;
                if (change.colours[c] != last)
                {
                    last = change.colours[c];
                    index = itsPalette.IndexOf(last);
                }
                // Different colours can share a palette index; such a pixel looks the same as
                // before and is left out of the rectangle.
                if (shown[at] == index)
                    continue;
                changed.push_back({at, index});
                const int x = int(at % std::uint32_t(width));
                const int y = int(at / std::uint32_t(width));
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (changed.empty())
        {
            // The palette made the change invisible: one transparent pixel keeps the time.
            left = top = right = bottom = 0;
        }
        // Both edges are inclusive, hence the 1: columns 5 to 7 make a width of 3.
        const int w = right - left + 1;
        const int h = bottom - top + 1;
        // Pixels inside the rectangle that did not change stay transparent and keep showing what
        // is below.
        rect.assign(std::size_t(w) * std::size_t(h), GifPixelType(transparent));
        for (const auto& [at, index] : changed)
        {
            const int x = int(at % std::uint32_t(width)) - left;
            const int y = int(at / std::uint32_t(width)) - top;
            rect[std::size_t(y) * w + x] = index;
            // Keeps `shown` equal to what a viewer sees, against which the next change is
            // compared.
            shown[at] = index;
        }
        if (!putFrame(left, top, w, h, change.startMs, endMs, true, rect.data()))
            return fail();
    }
    // A failed read ends the loop just as the last change does; the count tells the two apart.
    if (read != itsChangeCount)
    {
        EGifCloseFile(gif, nullptr);
        whyNot = "the frames kept could not be read back";
        return false;
    }

    // Closing writes the GIF's terminator, so it can still fail. `gif` is gone afterwards, and the
    // reason comes through `error`.
    if (EGifCloseFile(gif, &error) != GIF_OK)
    {
        whyNot = sink.failed ? std::string(std::strerror(sink.error))
                             : std::string("GIF encoder: ") + GifErrorString(error);
        return false;
    }
    // Writes what is still waiting below the 65536-byte threshold; without it a file would lose
    // its end.
    if (!sink.Flush())
    {
        whyNot = std::strerror(sink.error);
        return false;
    }
    return true;
}

bool GifAnimationWriter::Write(const std::string& path, std::string& whyNot)
{
    // Tested before WriteAtomically is called, so no file is begun for an empty animation.
    if (!itsFirst)
    {
        whyNot = "an animation needs at least one frame";
        return false;
    }
    // Written to the file as it is encoded: the file is never held whole in memory.
    return FileService::WriteAtomically(
        path,
        [this](int fd, std::string& why)
        {
            Sink sink;
            sink.fd = fd;
            return EncodeTo(&sink, why);
        },
        whyNot);
}
