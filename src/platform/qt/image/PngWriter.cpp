/*
 * Copies a bitmap row by row into a QImage and writes it as a PNG file; on failure whyNot receives
 * Qt's message.
 */
#include "platform/PngWriter.h"

#include "platform/TBitmap.h"

#include <QImage>
#include <QImageWriter>
#include <QString>

bool SaveBitmapAsPng(const TBitmap& bitmap, const std::string& path, std::string& whyNot)
{
    QImage image(bitmap.Width(), bitmap.Height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.Height(); ++y)
    {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        const std::uint32_t* src = bitmap.Row(y);
        // Format_RGB32 expects 0xFF in the top byte: 0x00102030 becomes 0xFF102030.
        for (int x = 0; x < bitmap.Width(); ++x)
            row[x] = 0xFF000000u | src[x];
    }
    QImageWriter writer(QString::fromStdString(path), "png");
    if (writer.write(image))
        return true;
    whyNot = writer.errorString().toStdString();
    return false;
}
