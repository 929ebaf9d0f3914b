#include "platform/qt/image/QtPictureCodec.h"

#include "platform/LittleEndian.h"

#include "platform/TBitmap.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

namespace
{
// Rows converted to 32 bits at a time: a decode holds little more than the reader's
// picture and the result.
constexpr int kStripRows = 64;

/// The grey level the reader compares the two colours of a 1-bit picture by.
int Gray(std::uint32_t rgb)
{
    return int((((rgb >> 16) & 0xFF) * 11 + ((rgb >> 8) & 0xFF) * 16 + (rgb & 0xFF) * 5) / 32);
}

/// The file header and the information header of 40 bytes.
constexpr std::size_t kHeaders = 14 + 40;

/// Where the pixels of a plain indexed picture lie, and how.
struct PlainLayout
{
    std::uint32_t bits = 0;
    std::uint64_t pixelsAt = 0;
    std::uint64_t stride = 0;
};

/// The kind of picture the game's art is (an information header of 40 bytes, rows stored
/// bottom-up and uncompressed, 1 or 8 bits a pixel, a colour for every pixel value, the
/// pixels after the colour table and all of them in the file): such a file is decoded
/// straight from its bytes, and nothing in it can stop that. False for every other kind.
bool IsPlainIndexed(std::string_view file, int width, int height, PlainLayout& layout)
{
    const auto* b = reinterpret_cast<const unsigned char*>(file.data());
    if (file.size() < kHeaders || LittleEndian::Read32(b + 14) != 40)
        return false;
    const auto w = std::int32_t(LittleEndian::Read32(b + 18));
    const auto h = std::int32_t(LittleEndian::Read32(b + 22));
    const std::uint32_t bits = LittleEndian::Read16(b + 28);
    if (w != width || h != height || LittleEndian::Read16(b + 26) != 1 ||
        LittleEndian::Read32(b + 30) != 0 || (bits != 1 && bits != 8))
        return false;
    const std::uint32_t colors = 1u << bits;
    const std::uint32_t used = LittleEndian::Read32(b + 46);
    const std::uint64_t pixelsAt = LittleEndian::Read32(b + 10);
    const std::uint64_t stride = ((std::uint64_t(width) * bits + 31) / 32) * 4;
    if ((used != 0 && used != colors) || pixelsAt < kHeaders + 4 * colors ||
        pixelsAt + stride * std::uint64_t(height) > file.size())
        return false;
    layout = {bits, pixelsAt, stride};
    return true;
}

/// Decodes a plain indexed picture (IsPlainIndexed) to what the reader makes of it: it is
/// most of what start-up spends on the first look at an arena. False, with `out` untouched,
/// for every other kind of file.
bool DecodePlainIndexed(std::string_view file, int width, int height, DecodedPicture& out)
{
    PlainLayout layout;
    if (!IsPlainIndexed(file, width, height, layout))
        return false;
    const auto* b = reinterpret_cast<const unsigned char*>(file.data());
    const std::uint32_t bits = layout.bits;
    const std::uint32_t colors = 1u << bits;
    const std::uint64_t pixelsAt = layout.pixelsAt;
    const std::uint64_t stride = layout.stride;

    out.width = width;
    out.height = height;
    out.colors.resize(colors);
    for (std::uint32_t i = 0; i < colors; ++i)
    {
        const unsigned char* quad = b + kHeaders + 4 * i;
        out.colors[i] = std::uint32_t(quad[2]) << 16 | std::uint32_t(quad[1]) << 8 | quad[0];
    }
    out.pixels = TBitmap(width, height);
    const std::uint32_t* table = out.colors.data();
    for (int y = 0; y < height; ++y)
    {
        const unsigned char* row = b + pixelsAt + std::uint64_t(height - 1 - y) * stride;
        std::uint32_t* dst = out.pixels.Row(y);
        if (bits == 8)
            for (int x = 0; x < width; ++x)
                dst[x] = table[row[x]];
        else
            for (int x = 0; x < width; ++x)
                dst[x] = table[(row[x >> 3] >> (7 - (x & 7))) & 1];
    }
    // The reader puts the lighter colour of a 1-bit picture first (and turns the pixel
    // values over to match): the pixels' colours stay, the table's order changes.
    if (bits == 1 && Gray(out.colors[0]) < Gray(out.colors[1]))
        std::swap(out.colors[0], out.colors[1]);
    return true;
}
} // namespace

bool QtPictureCodec::Decodes(std::string_view file, int width, int height)
{
    PlainLayout layout;
    return IsPlainIndexed(file, width, height, layout);
}

bool QtPictureCodec::DecodeBmp(std::string_view file, int width, int height, DecodedPicture& out,
                               std::string& why)
{
    if (DecodePlainIndexed(file, width, height, out))
        return true;
    QByteArray bytes = QByteArray::fromRawData(file.data(), qsizetype(file.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    // The reader makes a BMP file into a picture of at most 4 bytes a pixel; anything it
    // would allocate beyond that for the size the headers claim is refused. The limit is
    // every reader's, so the one before is put back: a picture Qt reads later (an icon, a
    // picture in the help) is not held to this one's size.
    const qint64 bytesNeeded = 4 * qint64(width) * height;
    struct Limit
    {
        const int before = QImageReader::allocationLimit();
        ~Limit() { QImageReader::setAllocationLimit(before); }
    } limit;
    QImageReader::setAllocationLimit(int(bytesNeeded / (1024 * 1024)) + 1);
    const QSize claimed(width, height);
    const QSize size = reader.size();
    if (size.isValid() && size != claimed)
    {
        why = "its headers give two sizes";
        return false;
    }
    // A compressed picture may skip pixels (to the next line, across, or to the end), and
    // the reader leaves those as it finds them: hand it a picture of colour-table entry 0
    // everywhere, as a new bitmap holds, or they would be whatever the memory held before.
    QImage image;
    if (const QImage::Format format = reader.imageFormat();
        size.isValid() && format != QImage::Format_Invalid)
    {
        image = QImage(claimed, format);
        image.fill(0);
    }
    if (!reader.read(&image))
    {
        why = reader.errorString().toStdString();
        return false;
    }
    if (image.size() != claimed)
    {
        why = "its headers give two sizes";
        return false;
    }

    out.width = width;
    out.height = height;
    out.colors.clear();
    for (QRgb c : image.colorTable())
        out.colors.push_back(std::uint32_t(c) & 0x00FFFFFFu);
    out.pixels = TBitmap(width, height);
    for (int top = 0; top < height; top += kStripRows)
    {
        const int rows = std::min(kStripRows, height - top);
        // The strip's rows as they lie in the reader's picture, not copied.
        QImage rowsOfImage(image.constScanLine(top), width, rows, image.bytesPerLine(),
                           image.format());
        rowsOfImage.setColorTable(image.colorTable());
        const QImage strip = rowsOfImage.convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < rows; ++y)
        {
            const auto* src = reinterpret_cast<const std::uint32_t*>(strip.constScanLine(y));
            std::uint32_t* dst = out.pixels.Row(top + y);
            for (int x = 0; x < width; ++x)
                dst[x] = src[x] & 0x00FFFFFFu;
        }
    }
    return true;
}

bool QtPictureCodec::EncodePng(const TBitmap& bitmap, std::string& png, std::string& why)
{
    try
    {
        return EncodePngOrThrow(bitmap, png, why);
    }
    catch (const std::bad_alloc&)
    {
        why = OutOfMemoryFor(bitmap.Width(), bitmap.Height());
        return false;
    }
}

bool QtPictureCodec::EncodePngOrThrow(const TBitmap& bitmap, std::string& png, std::string& why)
{
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
    // Qt gives a null image when it cannot have the memory.
    if (image.isNull())
    {
        why = OutOfMemoryFor(bitmap.Width(), bitmap.Height());
        return false;
    }
    for (int y = 0; y < bitmap.Height(); ++y)
    {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const std::uint32_t* src = bitmap.Row(y);
        for (int x = 0; x < bitmap.Width(); ++x)
            row[x] = 0xFF000000u | src[x];
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image))
    {
        // Into memory, the encoder's only failure of its own is running out of it.
        why = writer.error() == QImageWriter::UnknownError
                  ? OutOfMemoryFor(bitmap.Width(), bitmap.Height())
                  : writer.errorString().toStdString();
        return false;
    }
    png.assign(bytes.constData(), std::size_t(bytes.size()));
    return true;
}
