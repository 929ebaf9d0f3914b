/*
 * Turns GIF and WebP animations into full-canvas frames in one common pixel form, so that they can
 * be compared with each other and with still pictures from PicturePixels. Decode picks the decoder
 * by file suffix; both decoders fill a DecodedAnimation and report failure through its error text.
 * Callers should look at error first, since frames read before a damaged one are kept.
 */
#pragma once

// Reading the animations back with the formats' own decoders (giflib, libwebp's animation
// decoder) and pictures with QImage, for comparing pixels.

#include <gif_lib.h>
#include <webp/demux.h>

#include <QImage>
#include <QImageReader>
#include <QString>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

/// One frame as a viewer shows it: the whole canvas, 0x00RRGGBB, and how long it stays.
struct DecodedFrame
{
    // Row by row from the top, without padding: the pixel at (x, y) is at y * width + x.
    std::vector<std::uint32_t> pixels;
    int durationMs = 0;
};

struct DecodedAnimation
{
    int width = 0;
    int height = 0;
    // Stays -1 when a GIF carries no loop extension.
    int loopCount = -1; ///< 0: for ever
    std::vector<DecodedFrame> frames;
    std::vector<std::uint32_t> palette; ///< GIF: the global colour table
    std::string error;                  ///< why it could not be read; empty when it was
};

// The whole file as raw bytes; empty when it cannot be opened.
inline std::string FileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

/// Composes every GIF image over the canvas as its disposal says.
inline DecodedAnimation DecodeGif(const std::string& path)
{
    DecodedAnimation a;
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif)
    {
        // With no GIF handle to ask, the reason comes from the out parameter.
        a.error = GifErrorString(error);
        return a;
    }
    if (DGifSlurp(gif) != GIF_OK)
    {
        // Read before the close below, which frees the structure that holds the code.
        a.error = GifErrorString(gif->Error);
        DGifCloseFile(gif, &error);
        return a;
    }
    a.width = gif->SWidth;
    a.height = gif->SHeight;
    // The global table is optional; without one the palette stays empty.
    if (gif->SColorMap)
        for (int i = 0; i < gif->SColorMap->ColorCount; ++i)
        {
            const GifColorType& c = gif->SColorMap->Colors[i];
            a.palette.push_back(std::uint32_t(c.Red) << 16 | std::uint32_t(c.Green) << 8 | c.Blue);
        }
    // giflib keeps extensions that follow the last image here and those that precede an image with
    // that image, so the loop count is looked for in both places.
    for (int i = 0; i < gif->ExtensionBlockCount; ++i)
    {
        const ExtensionBlock& b = gif->ExtensionBlocks[i];
        if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
            std::string(reinterpret_cast<const char*>(b.Bytes), 11) == "NETSCAPE2.0" &&
            i + 1 < gif->ExtensionBlockCount && gif->ExtensionBlocks[i + 1].ByteCount >= 3)
        {
            const GifByteType* sub = gif->ExtensionBlocks[i + 1].Bytes;
            // Byte 0 of the sub-block is its identifier, then comes the count, low byte first: 1,
            // 3, 0 means 3.
            a.loopCount = sub[1] | sub[2] << 8;
        }
    }
    // Starts out as 0, so places no image has painted read as black.
    std::vector<std::uint32_t> canvas(std::size_t(a.width) * a.height, 0);
    for (int f = 0; f < gif->ImageCount; ++f)
    {
        const SavedImage& image = gif->SavedImages[f];
        for (int i = 0; i < image.ExtensionBlockCount; ++i)
        {
            const ExtensionBlock& b = image.ExtensionBlocks[i];
            if (b.Function == APPLICATION_EXT_FUNC_CODE && b.ByteCount == 11 &&
                std::string(reinterpret_cast<const char*>(b.Bytes), 11) == "NETSCAPE2.0" &&
                i + 1 < image.ExtensionBlockCount)
                a.loopCount = image.ExtensionBlocks[i + 1].Bytes[1] |
                              image.ExtensionBlocks[i + 1].Bytes[2] << 8;
        }
        GraphicsControlBlock control{};
        // Kept when an image has no graphics control block. The zero from the initialiser would
        // make colour index 0 transparent instead.
        control.TransparentColor = NO_TRANSPARENT_COLOR;
        DGifSavedExtensionToGCB(gif, f, &control);
        const GifImageDesc& d = image.ImageDesc;
        // An image's own colour table takes precedence over the global one.
        const ColorMapObject* map = d.ColorMap ? d.ColorMap : gif->SColorMap;
        // Taken before painting, for the disposal mode that puts the earlier canvas back.
        std::vector<std::uint32_t> before = canvas;
        for (int y = 0; y < d.Height; ++y)
            for (int x = 0; x < d.Width; ++x)
            {
                const int index = image.RasterBits[std::size_t(y) * d.Width + x];
                if (index == control.TransparentColor)
                    continue;
                // An image may cover just part of the canvas, so its pixels are shifted by its
                // corner and those falling outside are dropped.
                const int cx = d.Left + x, cy = d.Top + y;
                if (cx < 0 || cy < 0 || cx >= a.width || cy >= a.height || index >= map->ColorCount)
                    continue;
                const GifColorType& c = map->Colors[index];
                canvas[std::size_t(cy) * a.width + cx] =
                    std::uint32_t(c.Red) << 16 | std::uint32_t(c.Green) << 8 | c.Blue;
            }
        // Stored before the disposal, which prepares the canvas for the next image and is not part
        // of this one. Delays are in hundredths of a second: 5 becomes 50 ms.
        a.frames.push_back({canvas, control.DelayTime * 10});
        if (control.DisposalMode == DISPOSE_BACKGROUND)
            for (int y = 0; y < d.Height; ++y)
                for (int x = 0; x < d.Width; ++x)
                    canvas[std::size_t(d.Top + y) * a.width + d.Left + x] = 0;
        else if (control.DisposalMode == DISPOSE_PREVIOUS)
            canvas = before;
    }
    DGifCloseFile(gif, &error);
    return a;
}

/// Every frame as libwebp's animation decoder composes it.
inline DecodedAnimation DecodeWebp(const std::string& path)
{
    DecodedAnimation a;
    // The decoder reads from this string without copying it, so it has to live until
    // WebPAnimDecoderDelete.
    const std::string bytes = FileBytes(path);
    WebPData data{reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
    WebPAnimDecoderOptions options;
    // Fails when the header and the linked library disagree on the interface version.
    if (!WebPAnimDecoderOptionsInit(&options))
    {
        a.error = "version mismatch";
        return a;
    }
    options.color_mode = MODE_BGRA; // little-endian words 0xAARRGGBB
    options.use_threads = 0;
    WebPAnimDecoder* decoder = WebPAnimDecoderNew(&data, &options);
    if (!decoder)
    {
        a.error = "not a WebP animation";
        return a;
    }
    WebPAnimInfo info;
    WebPAnimDecoderGetInfo(decoder, &info);
    a.width = int(info.canvas_width);
    a.height = int(info.canvas_height);
    a.loopCount = int(info.loop_count);
    // The decoder gives the time at which each frame ends, counted from the start, so a duration
    // is the difference from the previous end: ends of 40 and 100 give 40 and 60 ms.
    int before = 0;
    while (WebPAnimDecoderHasMoreFrames(decoder))
    {
        std::uint8_t* buffer = nullptr;
        int end = 0;
        if (!WebPAnimDecoderGetNext(decoder, &buffer, &end))
        {
            // Leaves the loop instead of returning, so that the decoder is still deleted; the
            // frames read so far stay in the result.
            a.error = "damaged frame";
            break;
        }
        DecodedFrame frame;
        frame.pixels.resize(std::size_t(a.width) * a.height);
        for (std::size_t i = 0; i < frame.pixels.size(); ++i)
        {
            // The buffer belongs to the decoder and is reused for the next frame, hence the copy.
            // Its bytes run blue, green, red, alpha, and alpha is dropped.
            const std::uint8_t* p = buffer + 4 * i;
            frame.pixels[i] = std::uint32_t(p[2]) << 16 | std::uint32_t(p[1]) << 8 | p[0];
        }
        frame.durationMs = end - before;
        before = end;
        a.frames.push_back(std::move(frame));
    }
    WebPAnimDecoderDelete(decoder);
    return a;
}

// The suffix test is case-sensitive, and whatever does not end in .gif goes to the WebP decoder.
// The length check keeps the subtraction from wrapping on short paths.
inline DecodedAnimation Decode(const std::string& path)
{
    return path.size() >= 4 && path.substr(path.size() - 4) == ".gif" ? DecodeGif(path)
                                                                      : DecodeWebp(path);
}

/// A picture file's pixels, 0x00RRGGBB; empty when it cannot be read.
inline std::vector<std::uint32_t> PicturePixels(const std::string& path, int& width, int& height)
{
    // The reader's allocation limit is one for the whole process, and the game's picture
    // codec lowers it to the size of each bitmap it decodes.
    QImageReader::setAllocationLimit(0);
    QImage image(QString::fromStdString(path));
    std::vector<std::uint32_t> pixels;
    // On this path width and height keep the values the caller gave them.
    if (image.isNull())
        return pixels;
    // One known 32-bit layout lets the rows be read as whole words, whatever the file's own
    // format; the mask below clears the unused top byte, which Qt sets to 0xFF.
    image = image.convertToFormat(QImage::Format_RGB32);
    width = image.width();
    height = image.height();
    for (int y = 0; y < height; ++y)
    {
        const auto* row = reinterpret_cast<const std::uint32_t*>(image.constScanLine(y));
        for (int x = 0; x < width; ++x)
            pixels.push_back(row[x] & 0xFFFFFFu);
    }
    return pixels;
}
