// SPDX-License-Identifier: MIT
// Readers for the raster kinds: bitmaps (.bmp, .dib), icons (.ico) and the
// device-independent bitmaps that metafiles carry. Headers are checked
// before Qt decodes anything, so a lying header is refused, not allocated.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>

class QIODevice;

namespace arkelo::pictures {

class ByteReader;

// The most pixels a header may claim: 256 MB at 32 bits a pixel.
constexpr qint64 kMaxPixels = qint64(64) * 1024 * 1024;

struct Raster {
    QImage image; // null when the size is empty
    QSize size;   // the natural size, also for a zero-sized picture
};

// A whole .bmp/.dib file. Throws PictureError("Bitmap image is not valid"),
// or PictureTooLargeError for a sound bitmap with more than kMaxPixels (or
// a side of more than 2^20 pixels). The file is read from its start; only
// its header and its pixels are read, never more than the picture holds.
Raster readBitmapFile(QIODevice &file, qint64 fileSize);
Raster readBitmapFile(const QByteArray &file);

// A whole .ico file: its first image, with the transparency mask applied.
// Throws PictureError("Icon image is not valid").
Raster readIconFile(const QByteArray &file);

// A packed DIB as metafiles store it: the BITMAPINFO and, separately, the
// pixel bits. Returns a null image for one that cannot be decoded (a
// compression Qt does not read) and throws OutOfRange for one that claims
// more than its bytes hold or more than kMaxPixels.
QImage decodeDib(ByteReader info, ByteReader bits, bool *bottomUp = nullptr);

// The same for a packed DIB: the BITMAPINFO with the bits right after it.
QImage decodePackedDib(ByteReader dib, bool *bottomUp = nullptr);

} // namespace arkelo::pictures
