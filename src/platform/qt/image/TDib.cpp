#include "platform/TDib.h"

#include "platform/FileService.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace
{
std::uint32_t Read16(const unsigned char* p)
{
    return std::uint32_t(p[0] | (p[1] << 8));
}
std::uint32_t Read32(const unsigned char* p)
{
    return Read16(p) | (Read16(p + 2) << 16);
}

// Largest picture we agree to hold: far beyond any arena, small enough to allocate.
constexpr long long kMaxPixels = 64LL * 1024 * 1024;
// Largest file read: the most pixels at 32 bits each, and room for headers and colours.
constexpr std::size_t kMaxFileBytes = std::size_t(kMaxPixels) * 4 + (1u << 20);
} // namespace

TDib::TDib(const char* path)
{
    // Read once, without waiting on a pipe or a device in the picture's place.
    std::string bytes;
    if (!FileService::ReadRegularFile(path ? path : "", kMaxFileBytes, bytes, itsError))
        return;
    QByteArray data = QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size()));
    // Check the headers ourselves first: the decoder would take other formats by their
    // content, and its messages do not say what is wrong with a bitmap file.
    QByteArray head = data.left(34);
    const qint64 fileSize = data.size();
    const auto* h = reinterpret_cast<const unsigned char*>(head.constData());
    if (head.size() < 26 || h[0] != 'B' || h[1] != 'M')
    {
        itsError = "it is not a Windows bitmap (BMP) file";
        return;
    }
    const std::uint32_t headerSize = Read32(h + 14);
    int bits = 0;
    std::uint32_t compression = 0;
    long long width = 0, height = 0;
    if (headerSize == 12)
    {
        width = Read16(h + 18);
        height = Read16(h + 20);
        bits = int(Read16(h + 24));
    }
    else if (headerSize >= 16 && headerSize <= 124 && head.size() >= 30)
    {
        width = std::int32_t(Read32(h + 18));
        height = std::int32_t(Read32(h + 22));
        bits = int(Read16(h + 28));
        if (headerSize >= 20 && head.size() >= 34)
            compression = Read32(h + 30);
    }
    else
    {
        itsError = "its bitmap header is damaged";
        return;
    }
    if (bits == 0)
    {
        itsError = "its pixels are stored as an embedded JPEG or PNG picture";
        return;
    }
    if (bits != 1 && bits != 2 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
    {
        itsError = "it has " + std::to_string(bits) + " bits per pixel, which is not supported";
        return;
    }
    if (height < 0)
        height = -height;
    if (width <= 0 || height <= 0 || width * height > kMaxPixels)
    {
        itsError = "its size of " + std::to_string(width) + " x " + std::to_string(height) +
                   " pixels is not usable";
        return;
    }
    const std::uint64_t pixelsAt = Read32(h + 10);
    if (pixelsAt >= std::uint64_t(fileSize))
    {
        itsError = "the file ends before its pixels";
        return;
    }
    // The decoder fills a cut-off picture up silently; a picture drawn half from nothing
    // is a damaged installation, so say so.
    const std::uint64_t stride = ((std::uint64_t(width) * bits + 31) / 32) * 4;
    if (compression == 0 && pixelsAt + stride * std::uint64_t(height) > std::uint64_t(fileSize))
    {
        itsError = "the file ends before its last row of pixels";
        return;
    }

    QBuffer file(&data);
    file.open(QIODevice::ReadOnly);
    QImageReader reader(&file, "bmp");
    reader.setAutoDetectImageFormat(false);
    QImage image = reader.read();
    if (image.isNull())
    {
        itsError = "its contents cannot be decoded (" + reader.errorString().toStdString() + ")";
        return;
    }
    itsBitsPerPixel = bits;
    itsWidth = image.width();
    itsHeight = image.height();
    for (QRgb c : image.colorTable())
        itsColors.push_back(std::uint32_t(c) & 0x00FFFFFFu);
    QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    itsPixels.resize(std::size_t(itsWidth) * std::size_t(itsHeight));
    for (int y = 0; y < itsHeight; ++y)
    {
        const auto* src = reinterpret_cast<const std::uint32_t*>(rgb.constScanLine(y));
        std::uint32_t* dst = itsPixels.data() + std::size_t(y) * itsWidth;
        for (int x = 0; x < itsWidth; ++x)
            dst[x] = src[x] & 0x00FFFFFFu;
    }
}
