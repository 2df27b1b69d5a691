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
        r.u8();   // flags: palette entries are taken as plain colours
        return QColor(red, green, blue);
    }

    Metafile &m;

private:
    // All bitmaps of one file together, as much as one bitmap file may hold.
    static constexpr qint64 kMaxImagePixels = qint64(64) * 1024 * 1024;
    qint64 textChars = 0;
    qint64 imagePixels = 0;
};

} // namespace arkelo::pictures
