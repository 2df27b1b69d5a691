// SPDX-License-Identifier: MIT
#include "calendar/pictures/rasters.h"

#include "calendar/pictures/bytereader.h"
#include "calendar/pictures/picture.h"
#include "platform/errors.h"

#include <QBuffer>
#include <QImageReader>
#include <QtEndian>

#include <limits>

namespace arkelo::pictures {

namespace {

constexpr qint64 kMaxSide = qint64(1) << 20;

// What a BITMAPINFOHEADER (or the old BITMAPCOREHEADER) says about the
// pixels that follow it.
struct DibHeader {
    qint64 headerSize = 0;
    qint64 width = 0;
    qint64 height = 0; // rows, always positive
    int bitCount = 0;
    uint32_t compression = 0;
    qint64 tableBytes = 0;  // colour table and bit-field masks after the header
    qint64 pixelBytes = -1; // the whole pixel array, when uncompressed
    bool bottomUp = true;
    bool tooLarge = false; // more pixels than the readers take (see readDibHeader)
};

bool uncompressed(uint32_t compression)
{
    return compression == 0 || compression == 3 || compression == 6; // RGB, BITFIELDS, ALPHABITFIELDS
}

qint64 rowBytes(qint64 width, int bitCount) { return (width * bitCount + 31) / 32 * 4; }

// icon: icons count the colour rows and the mask rows in one height.
// allowLarge: a header that claims more pixels than the readers take is
// returned marked tooLarge instead of refused, so that a sound file can be
// told from a broken one.
DibHeader readDibHeader(ByteReader r, bool icon = false, bool allowLarge = false)
{
    DibHeader h;
    h.headerSize = r.u32();
    int entryBytes = 4;
    qint64 colorsUsed = 0;
    if (h.headerSize == 12) {
        h.width = r.u16();
        h.height = r.u16();
        r.u16(); // planes
        h.bitCount = r.u16();
        entryBytes = 3;
    } else if (h.headerSize >= 40 && h.headerSize <= 4096) {
        h.width = r.i32();
        const qint64 height = r.i32();
        h.height = height < 0 ? -height : height;
        h.bottomUp = height >= 0;
        r.u16(); // planes
        h.bitCount = r.u16();
        h.compression = r.u32();
        r.skip(12); // image size, resolution
        colorsUsed = r.u32();
        r.seek(h.headerSize); // the whole header must be there
    } else {
        throw OutOfRange();
    }
    if (icon)
        h.height /= 2;
    switch (h.bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: break;
    default: throw OutOfRange(); // 0 means JPEG/PNG inside, which no reader here takes
    }
    if (h.width < 0)
        throw OutOfRange();
    h.tooLarge = h.width > kMaxSide || h.height > kMaxSide || h.width * h.height > kMaxPixels;
    if (h.tooLarge && !allowLarge)
        throw OutOfRange();
    if (h.bitCount <= 8) {
        const qint64 full = qint64(1) << h.bitCount;
        h.tableBytes = (colorsUsed > 0 && colorsUsed < full ? colorsUsed : full) * entryBytes;
    } else {
        if (colorsUsed > 65536)
            throw OutOfRange();
        h.tableBytes = colorsUsed * entryBytes;
    }
    if (h.headerSize == 40 && h.compression == 3)
        h.tableBytes += 12;
    else if (h.headerSize == 40 && h.compression == 6)
        h.tableBytes += 16;
    if (uncompressed(h.compression)) {
        // Up to 2^31 rows of up to 2^33 bytes: more than any file holds.
        const qint64 row = rowBytes(h.width, h.bitCount);
        h.pixelBytes = h.height > 0 && row > std::numeric_limits<qint64>::max() / h.height
                           ? std::numeric_limits<qint64>::max()
                           : row * h.height;
    }
    return h;
}

QImage decodeWithQt(QIODevice *device, const char *format)
{
    // The readers' own limits bound every picture they pass on (kMaxPixels,
    // at most 8 bytes a pixel for a PNG of 16-bit channels); the toolkit's
    // smaller default would refuse sound pictures within them as broken.
    static const bool limited = [] {
        QImageReader::setAllocationLimit(int(kMaxPixels * 8 / (1024 * 1024)));
        return true;
    }();
    Q_UNUSED(limited);
    QImageReader reader(device, format);
    reader.setAutoDetectImageFormat(false);
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    // Qt keeps a colour table as short as the file's while pixels may index
    // past it, and drawing then reads outside the table. Indices beyond the
    // file's colours show black.
    if (image.format() == QImage::Format_Indexed8 || image.format() == QImage::Format_Mono
        || image.format() == QImage::Format_MonoLSB) {
        QList<QRgb> table = image.colorTable();
        const qsizetype full = image.format() == QImage::Format_Indexed8 ? 256 : 2;
        while (table.size() < full)
            table.append(qRgb(0, 0, 0));
        image.setColorTable(table);
        image = image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    }
    return image;
}

QImage decodeWithQt(const QByteArray &bytes, const char *format)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return decodeWithQt(&buffer, format);
}

PictureError bitmapInvalid() { return PictureError(QStringLiteral("Bitmap image is not valid")); }

// A bitmap file's header, checked against the file's size: throws
// OutOfRange for a broken file, and the too-large refusal for a sound one
// that holds more pixels than the readers take.
DibHeader checkBitmapHeader(ByteReader r, qint64 fileSize)
{
    if (r.u8() != 'B' || r.u8() != 'M')
        throw OutOfRange();
    r.skip(8); // file size (often wrong), reserved
    const qint64 pixelsAt = r.u32();
    const DibHeader h = readDibHeader(r.slice(14, r.size() - 14), false, true);
    // Qt fills a short pixel array with whatever memory held: refuse it.
    if (h.pixelBytes >= 0 && (pixelsAt < 14 + h.headerSize || h.pixelBytes > fileSize - pixelsAt))
        throw OutOfRange();
    // A compressed one must at least start inside the file.
    if (h.tooLarge && (pixelsAt < 14 + h.headerSize || pixelsAt >= fileSize))
        throw OutOfRange();
    if (h.tooLarge)
        throw PictureTooLargeError(pictureTooLargeText());
    return h;
}
PictureError iconInvalid() { return PictureError(QStringLiteral("Icon image is not valid")); }

} // namespace

Raster readBitmapFile(QIODevice &file, qint64 fileSize)
{
    // The header, colour table and masks lie in the first few kilobytes;
    // the pixels are decoded from the file itself, never held twice.
    DibHeader h;
    try {
        const QByteArray head = file.read(64 * 1024);
        h = checkBitmapHeader(ByteReader(head), fileSize);
    } catch (const OutOfRange &) {
        throw bitmapInvalid();
    }
    Raster result;
    result.size = QSize(int(h.width), int(h.height));
    if (result.size.isEmpty())
        return result;
    if (!file.seek(0))
        throw bitmapInvalid();
    result.image = decodeWithQt(&file, "bmp");
    if (result.image.isNull() || result.image.size() != result.size)
        throw bitmapInvalid();
    return result;
}

Raster readBitmapFile(const QByteArray &file)
{
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    return readBitmapFile(buffer, file.size());
}

namespace {

// Windows draws a 16/24-bit icon through its AND mask; Qt leaves the mask
// out for these depths (and for 32-bit icons whose alpha is all zero).
void applyAndMask(QImage &image, const ByteReader &mask, qint64 width, qint64 height)
{
    const qint64 stride = rowBytes(width, 1);
    image = image.convertToFormat(QImage::Format_ARGB32);
    for (qint64 y = 0; y < height; ++y) {
        // Rows are stored bottom-up.
        const auto *row = reinterpret_cast<const unsigned char *>(mask.data()) + (height - 1 - y) * stride;
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(int(y)));
        for (qint64 x = 0; x < width; ++x) {
            if (row[x / 8] & (0x80 >> (x % 8)))
                line[x] = 0;
        }
    }
}

bool alphaAllZero(const QImage &image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 0)
                return false;
    }
    return true;
}

} // namespace

Raster readIconFile(const QByteArray &file)
{
    Raster result;
    DibHeader h;
    ByteReader mask;
    QByteArray png; // newer icons keep large images as PNG, which Qt's icon reader skips
    try {
        ByteReader r(file);
        const uint16_t reserved = r.u16();
        const uint16_t type = r.u16();
        const uint16_t count = r.u16();
        if (reserved != 0 || (type != 1 && type != 2) || count == 0)
            throw OutOfRange();
        r.skip(8); // width, height, colours, reserved, planes, bit count
        const qint64 bytes = r.u32();
        const qint64 offset = r.u32();
        ByteReader image = r.slice(offset, bytes);
        static const char pngSignature[] = "\x89PNG\r\n\x1a\n";
        if (image.size() >= 8 && memcmp(image.data(), pngSignature, 8) == 0) {
            png = QByteArray(image.data(), image.size());
            image.seek(16); // IHDR width and height
            h.width = qFromBigEndian<quint32>(image.u32());
            h.height = qFromBigEndian<quint32>(image.u32());
            if (h.width > kMaxSide || h.height > kMaxSide || h.width * h.height > kMaxPixels)
                throw OutOfRange();
        } else {
            h = readDibHeader(image, true);
            if (h.pixelBytes < 0)
                throw OutOfRange();
            const qint64 maskAt = h.headerSize + h.tableBytes + h.pixelBytes;
            const qint64 maskBytes = rowBytes(h.width, 1) * h.height;
            if (h.bitCount < 32 || maskAt + maskBytes <= image.size())
                mask = image.slice(maskAt, maskBytes);
            else
                image.slice(0, maskAt); // a 32-bit icon may do without the mask, not without colours
        }
    } catch (const OutOfRange &) {
        throw iconInvalid();
    }
    result.size = QSize(int(h.width), int(h.height));
    if (result.size.isEmpty())
        return result;
    result.image = png.isEmpty() ? decodeWithQt(file, "ico") : decodeWithQt(png, "png");
    if (result.image.isNull() || result.image.size() != result.size)
        throw iconInvalid();
    if (png.isEmpty() && mask.size() > 0 && (h.bitCount < 32 || alphaAllZero(result.image))) {
        if (h.bitCount == 32) {
            result.image = result.image.convertToFormat(QImage::Format_ARGB32);
            for (int y = 0; y < result.image.height(); ++y) {
                auto *line = reinterpret_cast<QRgb *>(result.image.scanLine(y));
                for (int x = 0; x < result.image.width(); ++x)
                    line[x] |= 0xff000000u;
            }
        }
        applyAndMask(result.image, mask, h.width, h.height);
    }
    return result;
}

QImage decodeDib(ByteReader info, ByteReader bits, bool *bottomUp)
{
    const DibHeader h = readDibHeader(info);
    if (bottomUp)
        *bottomUp = h.bottomUp;
    if (h.headerSize + h.tableBytes > info.size())
        throw OutOfRange();
    if (h.pixelBytes >= 0 && h.pixelBytes > bits.size())
        throw OutOfRange();
    if (h.width == 0 || h.height == 0)
        return QImage();
    // Give Qt the file it knows: a file header, then the info, then the bits.
    const qint64 infoBytes = h.headerSize + h.tableBytes;
    const qint64 bitBytes = h.pixelBytes >= 0 ? h.pixelBytes : bits.size();
    QByteArray file;
    file.reserve(qsizetype(14 + infoBytes + bitBytes));
    const auto put32 = [&file](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            file.append(char((v >> (8 * i)) & 0xff));
    };
    file.append("BM", 2);
    put32(uint32_t(14 + infoBytes + bitBytes));
    put32(0);
    put32(uint32_t(14 + infoBytes));
    file.append(info.data(), qsizetype(infoBytes));
    file.append(bits.data(), qsizetype(bitBytes));
    QImage image = decodeWithQt(file, "bmp");
    if (image.size() != QSize(int(h.width), int(h.height)))
        return QImage();
    return image;
}

QImage decodePackedDib(ByteReader dib, bool *bottomUp)
{
    const DibHeader h = readDibHeader(dib);
    const qint64 infoBytes = h.headerSize + h.tableBytes;
    return decodeDib(dib.slice(0, infoBytes), dib.slice(infoBytes, dib.size() - infoBytes), bottomUp);
}

} // namespace arkelo::pictures
