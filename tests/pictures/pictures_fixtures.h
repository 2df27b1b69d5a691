// SPDX-License-Identifier: MIT
// Small picture files built byte by byte, so each test shows the one field
// that matters.
#pragma once

#include <QByteArray>
#include <QColor>
#include <QRect>
#include <QString>
#include <functional>

namespace fixtures {

inline void put16(QByteArray &b, int v) { b.append(char(v & 0xff)).append(char((v >> 8) & 0xff)); }
inline void put32(QByteArray &b, qint64 v)
{
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xff));
}
inline void putColor(QByteArray &b, QRgb c)
{
    b.append(char(qRed(c))).append(char(qGreen(c))).append(char(qBlue(c))).append(char(0));
}

using PixelFn = std::function<QRgb(int x, int y)>;

// BITMAPINFOHEADER and 24-bit rows; a negative height stores rows top-down.
inline QByteArray dib24(int width, int height, const PixelFn &pixel, int headerHeight = 0)
{
    QByteArray b;
    put32(b, 40);
    put32(b, width);
    put32(b, headerHeight ? headerHeight : height);
    put16(b, 1);
    put16(b, 24);
    put32(b, 0);
    put32(b, 0);
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 0);
    put32(b, 0);
    const int rows = std::abs(height);
    const int stride = (width * 3 + 3) / 4 * 4;
    for (int r = 0; r < rows; ++r) {
        const int y = height > 0 ? rows - 1 - r : r;
        QByteArray row;
        for (int x = 0; x < width; ++x) {
            const QRgb c = pixel(x, y);
            row.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
        }
        row.resize(stride, '\0');
        b += row;
    }
    return b;
}

inline QByteArray bmpFile(const QByteArray &dib)
{
    QByteArray b("BM");
    put32(b, 14 + dib.size());
    put32(b, 0);
    put32(b, 14 + 40);
    return b + dib;
}

inline QByteArray bmp24(int width, int height, const PixelFn &pixel) { return bmpFile(dib24(width, height, pixel)); }

// The file header, BITMAPINFOHEADER and colour table (black, white, then
// black) of a sound width x height bitmap: bmpPixelBytes() bytes of pixels
// follow.
inline qint64 bmpPixelBytes(qint64 width, qint64 height, int bitCount)
{
    return (width * bitCount + 31) / 32 * 4 * height;
}
inline QByteArray bmpHeader(qint64 width, qint64 height, int bitCount)
{
    const int colors = bitCount <= 8 ? 1 << bitCount : 0;
    QByteArray b("BM");
    put32(b, 14 + 40 + 4 * colors + bmpPixelBytes(width, height, bitCount));
    put32(b, 0);
    put32(b, 14 + 40 + 4 * colors);
    put32(b, 40);
    put32(b, width);
    put32(b, height);
    put16(b, 1);
    put16(b, bitCount);
    b.append(24, '\0');
    for (int i = 0; i < colors; ++i)
        putColor(b, i == 1 ? 0xffffffff : 0xff000000);
    return b;
}

// A bitmap header that claims width x height but carries no pixels.
inline QByteArray bmpClaiming(qint64 width, qint64 height)
{
    QByteArray dib;
    put32(dib, 40);
    put32(dib, width);
    put32(dib, height);
    put16(dib, 1);
    put16(dib, 24);
    dib.append(24, '\0');
    return bmpFile(dib);
}

// A one-image icon: 24-bit colours and the AND mask (true = transparent).
inline QByteArray ico24(int size, const PixelFn &pixel, const std::function<bool(int, int)> &masked)
{
    QByteArray image = dib24(size, size, pixel, size * 2);
    const int maskStride = (size + 31) / 32 * 4;
    for (int r = 0; r < size; ++r) {
        const int y = size - 1 - r;
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < size; ++x)
            if (masked(x, y))
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        image += row;
    }
    QByteArray b;
    put16(b, 0);
    put16(b, 1);
    put16(b, 1);
    b.append(char(size)).append(char(size)).append(char(0)).append(char(0));
    put16(b, 1);
    put16(b, 24);
    put32(b, image.size());
    put32(b, 22);
    return b + image;
}

// A one-image icon holding a PNG, as newer icons keep their large images.
inline QByteArray icoHolding(const QByteArray &png, int size)
{
    QByteArray b;
    put16(b, 0);
    put16(b, 1);
    put16(b, 1);
    b.append(char(size)).append(char(size)).append(char(0)).append(char(0));
    put16(b, 1);
    put16(b, 32);
    put32(b, png.size());
    put32(b, 22);
    return b + png;
}

// Enhanced metafile: records appended one by one, header written last.
class Emf {
public:
    Emf &rec(int type, const QByteArray &params)
    {
        put32(body, type);
        put32(body, 8 + params.size());
        body += params;
        ++count;
        return *this;
    }
    template <typename... Ints> Emf &recInts(int type, Ints... values)
    {
        QByteArray p;
        (put32(p, values), ...);
        return rec(type, p);
    }
    // frame in 0.01 mm; the reference device is 96 dpi (100 mm = 378 px).
    QByteArray finish(const QRect &frame, int handles = 8) const
    {
        QByteArray h;
        put32(h, 1);
        put32(h, 108);
        for (int v : {0, 0, 100, 100})
            put32(h, v);
        for (int v : {frame.left(), frame.top(), frame.right(), frame.bottom()})
            put32(h, v);
        put32(h, 0x464D4520);
        put32(h, 0x10000);
        put32(h, 108 + body.size() + 20);
        put32(h, count + 2);
        put16(h, handles);
        put16(h, 0);
        put32(h, 0);
        put32(h, 0);
        put32(h, 0);
        put32(h, 378);
        put32(h, 378);
        put32(h, 100);
        put32(h, 100);
        put32(h, 0);
        put32(h, 0);
        put32(h, 0);
        put32(h, 100000);
        put32(h, 100000);
        QByteArray eof;
        put32(eof, 14);
        put32(eof, 20);
        put32(eof, 0);
        put32(eof, 16);
        put32(eof, 20);
        return h + body + eof;
    }

    QByteArray body;
    int count = 0;
};

// Windows metafile, with a placeable header when unitsPerInch > 0.
class Wmf {
public:
    template <typename... Shorts> Wmf &rec(int function, Shorts... values)
    {
        QByteArray p;
        (put16(p, values), ...);
        return raw(function, p);
    }
    Wmf &raw(int function, const QByteArray &params)
    {
        put32(body, 3 + params.size() / 2);
        put16(body, function);
        body += params;
        return *this;
    }
    QByteArray finish(const QRect &box, int unitsPerInch, int objects = 4) const
    {
        QByteArray b;
        if (unitsPerInch > 0) {
            put32(b, qint64(0x9AC6CDD7));
            put16(b, 0);
            for (int v : {box.left(), box.top(), box.left() + box.width(), box.top() + box.height()})
                put16(b, v);
            put16(b, unitsPerInch);
            put32(b, 0);
            put16(b, 0);
        }
        put16(b, 1);
        put16(b, 9);
        put16(b, 0x300);
        put32(b, 9 + body.size() / 2 + 3);
        put16(b, objects);
        put32(b, 0);
        put16(b, 0);
        b += body;
        put32(b, 3);
        put16(b, 0);
        return b;
    }

    QByteArray body;
};

} // namespace fixtures
