#include "platform/qt/image/QtPictureCodec.h"

#include "platform/TBitmap.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>

#include <algorithm>

namespace
{
// Rows converted to 32 bits at a time: a decode holds little more than the reader's
// picture and the result.
constexpr int kStripRows = 64;
} // namespace

bool QtPictureCodec::DecodeBmp(std::string_view file, int width, int height, DecodedPicture& out,
                               std::string& why)
{
    QByteArray bytes = QByteArray::fromRawData(file.data(), qsizetype(file.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    reader.setAutoDetectImageFormat(false);
    // The reader makes a BMP file into a picture of at most 4 bytes a pixel; anything it
    // would allocate beyond that for the size the headers claim is refused.
    const qint64 bytesNeeded = 4 * qint64(width) * height;
    reader.setAllocationLimit(int(bytesNeeded / (1024 * 1024)) + 1);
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
    out.pixels.resize(std::size_t(width) * std::size_t(height));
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
            std::uint32_t* dst = out.pixels.data() + std::size_t(top + y) * width;
            for (int x = 0; x < width; ++x)
                dst[x] = src[x] & 0x00FFFFFFu;
        }
    }
    return true;
}

bool QtPictureCodec::EncodePng(const TBitmap& bitmap, std::string& png, std::string& why)
{
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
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
        why = writer.errorString().toStdString();
        return false;
    }
    png.assign(bytes.constData(), std::size_t(bytes.size()));
    return true;
}
