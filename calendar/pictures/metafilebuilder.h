// SPDX-License-Identifier: MIT
// What both metafile readers share: appending calls to a Metafile within
// the limits, and reading colours and point lists through the ByteReader.
#pragma once

#include "calendar/pictures/bytereader.h"
#include "calendar/pictures/metafile.h"

namespace arkelo::pictures {

class MetafileBuilder {
public:
    explicit MetafileBuilder(Metafile &m) : m(m) {}

    Record &add(Op op)
    {
        if (m.records.size() >= size_t(kMaxRecords))
            throw OutOfRange();
        Record rec;
        rec.op = op;
        m.records.push_back(rec);
        return m.records.back();
    }
    Record &add(Op op, std::initializer_list<qreal> values)
    {
        Record &rec = add(op);
        int i = 0;
        for (qreal v : values)
            rec.r[i++] = v;
        return rec;
    }

    // n points of 16 or 32 bits each, checked against the bytes left before
    // anything is allocated.
    void readPoints(ByteReader &r, qint64 n, bool wide, Record &rec)
    {
        const qint64 bytes = wide ? 8 : 4;
        if (n < 0 || n > r.remaining() / bytes || qint64(m.points.size()) + n > kMaxPoints)
            throw OutOfRange();
        rec.first = uint32_t(m.points.size());
        rec.count = uint32_t(n);
        for (qint64 i = 0; i < n; ++i) {
            const qreal x = wide ? r.i32() : r.i16();
            const qreal y = wide ? r.i32() : r.i16();
            m.points.emplace_back(x, y);
        }
    }
    void addPoint(Record &rec, const QPointF &p)
    {
        if (qint64(m.points.size()) >= kMaxPoints)
            throw OutOfRange();
        if (rec.count == 0)
            rec.first = uint32_t(m.points.size());
        m.points.push_back(p);
        ++rec.count;
    }
    uint32_t addInts(const std::vector<int32_t> &values)
    {
        if (qint64(m.ints.size()) + qint64(values.size()) > kMaxPoints)
            throw OutOfRange();
        const auto first = uint32_t(m.ints.size());
        m.ints.insert(m.ints.end(), values.begin(), values.end());
        return first;
    }
    uint32_t addObject(GdiObject object)
    {
        if (m.objects.size() >= size_t(kMaxRecords))
            throw OutOfRange();
        m.objects.push_back(std::move(object));
        return uint32_t(m.objects.size() - 1);
    }
    uint32_t addText(TextRun run)
    {
        textChars += run.text.size();
        if (textChars > kMaxTextChars)
            throw OutOfRange();
        m.texts.push_back(std::move(run));
        return uint32_t(m.texts.size() - 1);
    }
    uint32_t addImage(const QImage &image)
    {
        imagePixels += qint64(image.width()) * image.height();
        if (imagePixels > kMaxImagePixels)
            throw OutOfRange();
        m.images.push_back(image);
        return uint32_t(m.images.size() - 1);
    }

    static QColor colorRef(ByteReader &r)
    {
        const int red = r.u8();
        const int green = r.u8();
        const int blue = r.u8();
        r.u8(); // flags: palette entries are taken as plain colours
        return QColor(red, green, blue);
    }

    // LOGPEN, LOGBRUSH and LOGFONT hold the same fields in both formats:
    // 16-bit integers and an 8-bit face name in .wmf (wide false), 32-bit
    // integers and a UTF-16 face name in .emf.
    static GdiObject logPen(ByteReader &r, bool wide)
    {
        GdiObject pen;
        pen.kind = GdiObject::Pen;
        pen.pen.style = wide ? r.u32() : r.u16();
        pen.pen.classic = true;
        pen.pen.width = integer(r, wide);
        r.skip(wide ? 4 : 2); // the width point's unused y
        pen.pen.color = colorRef(r);
        return pen;
    }
    static GdiObject logBrush(ByteReader &r, bool wide)
    {
        GdiObject brush;
        brush.kind = GdiObject::Brush;
        brush.brush.style = wide ? r.u32() : r.u16();
        brush.brush.color = colorRef(r);
        brush.brush.hatch = wide ? r.u32() : r.u16();
        return brush;
    }
    static GdiObject logFont(ByteReader &r, bool wide)
    {
        GdiObject font;
        font.kind = GdiObject::Font;
        FontDesc &f = font.font;
        f.height = integer(r, wide);
        f.width = integer(r, wide);
        f.escapement = integer(r, wide);
        integer(r, wide); // orientation
        f.weight = integer(r, wide);
        f.italic = r.u8();
        f.underline = r.u8();
        f.strikeOut = r.u8();
        f.charset = r.u8();
        r.skip(4); // precision, quality, pitch
        const int charBytes = wide ? 2 : 1;
        QByteArray ansi;
        for (int i = 0; i < 32 && r.remaining() >= charBytes; ++i) {
            const char16_t c = wide ? r.u16() : r.u8();
            if (c == 0)
                break;
            if (wide)
                f.face.append(QChar(c));
            else
                ansi.append(char(c));
        }
        if (!wide)
            f.face = decodeAnsi(ansi, f.charset);
        return font;
    }

    Metafile &m;

private:
    static int32_t integer(ByteReader &r, bool wide) { return wide ? r.i32() : r.i16(); }

    // All bitmaps of one file together, as much as one bitmap file may hold.
    static constexpr qint64 kMaxImagePixels = qint64(64) * 1024 * 1024;
    qint64 textChars = 0;
    qint64 imagePixels = 0;
};

} // namespace arkelo::pictures
