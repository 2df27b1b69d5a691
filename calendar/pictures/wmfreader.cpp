// SPDX-License-Identifier: MIT
// Windows metafile records into drawing calls. Objects go to the lowest
// free slot of the table, so the reader keeps the table to name them.
#include "calendar/pictures/metafilebuilder.h"
#include "calendar/pictures/rasters.h"

#include <cmath>
#include <map>

namespace arkelo::pictures {

namespace {

enum : uint16_t {
    META_EOF = 0x0000,
    META_SAVEDC = 0x001E,
    META_SETBKMODE = 0x0102,
    META_SETMAPMODE = 0x0103,
    META_SETPOLYFILLMODE = 0x0106,
    META_SETSTRETCHBLTMODE = 0x0107,
    META_RESTOREDC = 0x0127,
    META_SELECTOBJECT = 0x012D,
    META_SETTEXTALIGN = 0x012E,
    META_DIBCREATEPATTERNBRUSH = 0x0142,
    META_DELETEOBJECT = 0x01F0,
    META_CREATEPATTERNBRUSH = 0x01F9,
    META_SETBKCOLOR = 0x0201,
    META_SETTEXTCOLOR = 0x0209,
    META_SETWINDOWORG = 0x020B,
    META_SETWINDOWEXT = 0x020C,
    META_OFFSETWINDOWORG = 0x020F,
    META_LINETO = 0x0213,
    META_MOVETO = 0x0214,
    META_CREATEPENINDIRECT = 0x02FA,
    META_CREATEFONTINDIRECT = 0x02FB,
    META_CREATEBRUSHINDIRECT = 0x02FC,
    META_POLYGON = 0x0324,
    META_POLYLINE = 0x0325,
    META_SCALEWINDOWEXT = 0x0410,
    META_EXCLUDECLIPRECT = 0x0415,
    META_INTERSECTCLIPRECT = 0x0416,
    META_ELLIPSE = 0x0418,
    META_RECTANGLE = 0x041B,
    META_SETPIXEL = 0x041F,
    META_TEXTOUT = 0x0521,
    META_POLYPOLYGON = 0x0538,
    META_ROUNDRECT = 0x061C,
    META_PATBLT = 0x061D,
    META_CREATEREGION = 0x06FF,
    META_ARC = 0x0817,
    META_PIE = 0x081A,
    META_CHORD = 0x0830,
    META_DIBBITBLT = 0x0940,
    META_EXTTEXTOUT = 0x0A32,
    META_DIBSTRETCHBLT = 0x0B41,
    META_SETDIBTODEV = 0x0D33,
    META_STRETCHDIB = 0x0F43,
    META_CREATEPALETTE = 0x00F7,
};

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr qreal kMaxNaturalSide = 1000000;

class WmfReader {
public:
    explicit WmfReader(Metafile &m) : b(m), m(m) {}

    void read(const QByteArray &file, qreal dpiX, qreal dpiY)
    {
        ByteReader r(file);
        bool placeable = false;
        qreal unitsPerInch = 96;
        QRectF box;
        if (r.u32() == kPlaceableKey) {
            placeable = true;
            r.u16(); // handle
            const qreal left = r.i16(), top = r.i16(), right = r.i16(), bottom = r.i16();
            unitsPerInch = r.u16();
            r.skip(6); // reserved, checksum
            if (unitsPerInch == 0)
                throw OutOfRange();
            box = QRectF(QPointF(left, top), QPointF(right, bottom)).normalized();
        } else {
            r.seek(0);
        }
        const uint16_t type = r.u16();
        const uint16_t headerWords = r.u16();
        const uint16_t version = r.u16();
        r.u32(); // size
        const int objects = r.u16();
        r.u32(); // largest record
        r.u16();
        if ((type != 1 && type != 2) || headerWords != 9 || (version != 0x0100 && version != 0x0300))
            throw OutOfRange();
        m.handleCount = objects + 1; // handle 0 stays unused, as in enhanced files
        slotUsed.assign(size_t(objects), false);

        while (r.remaining() > 0) {
            const qint64 words = r.u32();
            if (words < 3 || words > r.remaining() / 2 + 2)
                throw OutOfRange();
            const uint16_t function = r.u16();
            ByteReader params = r.take((words - 3) * 2);
            if (function == META_EOF)
                break;
            record(function, params, words);
        }

        if (!placeable) {
            // Without a placeable header the window extent tells the size,
            // in the units of the mapping mode the file chose.
            box = firstWindow;
            unitsPerInch = unitsPerInchOf(firstMapMode);
        }
        m.frame = box;
        m.initialWindow = box;
        const qreal w = box.width() * dpiX / unitsPerInch;
        const qreal h = box.height() * dpiY / unitsPerInch;
        if (!(w <= kMaxNaturalSide && h <= kMaxNaturalSide))
            throw OutOfRange();
        m.m_size = QSize(qRound(w), qRound(h));
    }

private:
    static qreal unitsPerInchOf(int mapMode)
    {
        switch (mapMode) {
        case 2: return 254;  // MM_LOMETRIC
        case 3: return 2540; // MM_HIMETRIC
        case 4: return 100;  // MM_LOENGLISH
        case 5: return 1000; // MM_HIENGLISH
        case 6: return 1440; // MM_TWIPS
        default: return 96;  // device pixels of a common screen
        }
    }

    void record(uint16_t function, ByteReader &r, qint64 words)
    {
        // A record of none of these families changes nothing visible here.
        if (!transformRecord(function, r) && !stateRecord(function, r) && !objectRecord(function, r)
            && !clipRecord(function, r))
            drawingRecord(function, r, words);
    }

    // Mapping mode and window; the picture frame is the viewport.
    bool transformRecord(uint16_t function, ByteReader &r)
    {
        switch (function) {
        case META_SETMAPMODE: {
            const int mode = r.u16();
            if (!seenWindowExt)
                firstMapMode = mode;
            break; // the picture frame fixes the mapping; only the window moves
        }
        case META_SETWINDOWORG: {
            const QPointF p = yx(r);
            if (!seenWindowExt)
                firstWindow.moveTopLeft(p);
            b.add(Op::SetWindowOrg, {p.x(), p.y()});
            break;
        }
        case META_SETWINDOWEXT: {
            const QPointF p = yx(r);
            if (!seenWindowExt) {
                firstWindow.setSize(QSizeF(std::abs(p.x()), std::abs(p.y())));
                seenWindowExt = true;
            }
            b.add(Op::SetWindowExt, {p.x(), p.y()});
            break;
        }
        case META_OFFSETWINDOWORG: {
            const QPointF p = yx(r);
            b.add(Op::OffsetWindowOrg, {p.x(), p.y()});
            break;
        }
        case META_SCALEWINDOWEXT: {
            const qreal yDen = r.i16(), yNum = r.i16(), xDen = r.i16(), xNum = r.i16();
            b.add(Op::ScaleWindowExt, {xNum, xDen, yNum, yDen});
            break;
        }
        default: return false;
        }
        return true;
    }

    // Saved contexts, modes and colours.
    bool stateRecord(uint16_t function, ByteReader &r)
    {
        switch (function) {
        case META_SAVEDC: b.add(Op::SaveDC); break;
        case META_RESTOREDC: b.add(Op::RestoreDC).i0 = r.i16(); break;
        case META_SETBKMODE: b.add(Op::SetBkMode).i0 = r.u16(); break;
        case META_SETPOLYFILLMODE: b.add(Op::SetPolyFillMode).i0 = r.u16(); break;
        case META_SETSTRETCHBLTMODE: b.add(Op::SetStretchBltMode).i0 = r.u16(); break;
        case META_SETTEXTALIGN: b.add(Op::SetTextAlign).i0 = r.u16(); break;
        case META_SETBKCOLOR: b.add(Op::SetBkColor).i0 = int32_t(MetafileBuilder::colorRef(r).rgb()); break;
        case META_SETTEXTCOLOR: b.add(Op::SetTextColor).i0 = int32_t(MetafileBuilder::colorRef(r).rgb()); break;
        default: return false;
        }
        return true;
    }

    bool objectRecord(uint16_t function, ByteReader &r)
    {
        switch (function) {
        case META_SELECTOBJECT: selectObject(r.u16()); break;
        case META_DELETEOBJECT: deleteObject(r.u16()); break;
        case META_CREATEPENINDIRECT: create(MetafileBuilder::logPen(r, false)); break;
        case META_CREATEBRUSHINDIRECT: create(MetafileBuilder::logBrush(r, false)); break;
        case META_DIBCREATEPATTERNBRUSH: {
            GdiObject brush;
            brush.kind = GdiObject::Brush;
            brush.brush.style = 3;
            r.u16(); // style
            r.u16(); // colour usage
            brush.brush.color = Qt::black;
            brush.brush.pattern = decodePackedDib(r.take(r.remaining()));
            create(std::move(brush));
            break;
        }
        case META_CREATEFONTINDIRECT: {
            GdiObject font = MetafileBuilder::logFont(r, false);
            const int charset = font.font.charset;
            const int slot = create(std::move(font));
            if (slot >= 0)
                slotIsFont[slot] = charset;
            break;
        }
        case META_CREATEPATTERNBRUSH:
        case META_CREATEPALETTE:
        case META_CREATEREGION:
            create(GdiObject()); // takes a slot, draws nothing here
            break;
        default: return false;
        }
        return true;
    }
    void selectObject(int slot)
    {
        if (slot < int(slotUsed.size()) && slotUsed[size_t(slot)]) {
            b.add(Op::SelectObject).i0 = slot + 1;
            if (slotIsFont.count(slot))
                selectedCharset = slotIsFont[slot];
        }
    }
    void deleteObject(int slot)
    {
        if (slot < int(slotUsed.size()) && slotUsed[size_t(slot)]) {
            slotUsed[size_t(slot)] = false;
            slotIsFont.erase(slot);
            b.add(Op::DeleteObject).i0 = slot + 1;
        }
    }

    bool clipRecord(uint16_t function, ByteReader &r)
    {
        switch (function) {
        case META_EXCLUDECLIPRECT: rect(Op::ExcludeClipRect, r); break;
        case META_INTERSECTCLIPRECT: rect(Op::IntersectClipRect, r); break;
        default: return false;
        }
        return true;
    }

    // Lines, shapes, text and bitmaps.
    void drawingRecord(uint16_t function, ByteReader &r, qint64 words)
    {
        switch (function) {
        case META_LINETO: {
            const QPointF p = yx(r);
            b.add(Op::LineTo, {p.x(), p.y()});
            break;
        }
        case META_MOVETO: {
            const QPointF p = yx(r);
            b.add(Op::MoveTo, {p.x(), p.y()});
            break;
        }
        case META_ELLIPSE: rect(Op::Ellipse, r); break;
        case META_RECTANGLE: rect(Op::Rectangle, r); break;
        case META_ROUNDRECT: {
            const qreal h = r.i16(), w = r.i16();
            Record &rec = rect(Op::RoundRect, r);
            rec.r[4] = w;
            rec.r[5] = h;
            break;
        }
        case META_ARC: arc(Op::Arc, r); break;
        case META_PIE: arc(Op::Pie, r); break;
        case META_CHORD: arc(Op::Chord, r); break;
        case META_SETPIXEL: {
            const QColor c = MetafileBuilder::colorRef(r);
            const QPointF p = yx(r);
            b.add(Op::SetPixel, {p.x(), p.y()}).i0 = int32_t(c.rgb());
            break;
        }
        case META_POLYGON:
        case META_POLYLINE: {
            const qint64 n = r.i16();
            Record &rec = b.add(function == META_POLYGON ? Op::Polygon : Op::Polyline);
            b.readPoints(r, n, false, rec);
            break;
        }
        case META_POLYPOLYGON: polyPolygon(r); break;
        case META_TEXTOUT: textOut(r); break;
        case META_EXTTEXTOUT: extTextOut(r); break;
        case META_PATBLT: {
            const uint32_t rop = r.u32();
            const qreal h = r.i16(), w = r.i16(), y = r.i16(), x = r.i16();
            b.add(Op::PatBlt, {x, y, w, h}).i0 = int32_t(rop);
            break;
        }
        case META_DIBBITBLT:
        case META_DIBSTRETCHBLT:
        case META_STRETCHDIB:
        case META_SETDIBTODEV: bitmap(function, r, words); break;
        default: break;
        }
    }
    void polyPolygon(ByteReader &r)
    {
        const qint64 polys = r.u16();
        std::vector<int32_t> counts;
        qint64 total = 0;
        for (qint64 i = 0; i < polys; ++i) {
            counts.push_back(r.u16());
            total += counts.back();
        }
        Record &rec = b.add(Op::PolyPolygon);
        b.readPoints(r, total, false, rec);
        rec.i0 = int32_t(b.addInts(counts));
        rec.i1 = int32_t(polys);
    }
    void textOut(ByteReader &r)
    {
        const qint64 n = r.i16();
        if (n < 0)
            throw OutOfRange();
        const QByteArray bytes = r.bytes(n);
        r.skip(n & 1);
        const QPointF p = yx(r);
        text(p, 0, QRectF(), bytes, {});
    }
    void extTextOut(ByteReader &r)
    {
        const QPointF p = yx(r);
        const qint64 n = r.i16();
        const uint16_t options = r.u16();
        QRectF box;
        if (options & 0x0006) {
            const qreal left = r.i16(), top = r.i16(), right = r.i16(), bottom = r.i16();
            box = QRectF(QPointF(left, top), QPointF(right, bottom));
        }
        if (n < 0)
            throw OutOfRange();
        const QByteArray bytes = r.bytes(n);
        r.skip(std::min<qint64>(n & 1, r.remaining()));
        QVector<qreal> dx;
        if (r.remaining() >= n * 2)
            for (qint64 i = 0; i < n; ++i)
                dx.append(r.i16());
        text(p, options, box, bytes, dx);
    }

    static QPointF yx(ByteReader &r)
    {
        const qreal y = r.i16();
        const qreal x = r.i16();
        return QPointF(x, y);
    }
    Record &rect(Op op, ByteReader &r)
    {
        const qreal bottom = r.i16(), right = r.i16(), top = r.i16(), left = r.i16();
        return b.add(op, {left, top, right, bottom});
    }
    void arc(Op op, ByteReader &r)
    {
        const QPointF end = yx(r);
        const QPointF start = yx(r);
        Record &rec = rect(op, r);
        rec.r[4] = start.x();
        rec.r[5] = start.y();
        rec.r[6] = end.x();
        rec.r[7] = end.y();
    }
    int create(GdiObject object)
    {
        // GDI puts a new object in the lowest free slot; with none free
        // the creation fails and later selections of it do nothing.
        for (size_t i = 0; i < slotUsed.size(); ++i) {
            if (!slotUsed[i]) {
                slotUsed[i] = true;
                Record &rec = b.add(Op::CreateObject);
                rec.i0 = int32_t(i + 1);
                rec.first = b.addObject(std::move(object));
                return int(i);
            }
        }
        return -1;
    }
    void text(const QPointF &p, uint16_t options, const QRectF &box, const QByteArray &bytes, QVector<qreal> dx)
    {
        TextRun run;
        run.text = decodeAnsi(bytes, selectedCharset);
        // Advances belong to bytes; keep them only where bytes and characters agree.
        if (run.text.size() == dx.size())
            run.dx = std::move(dx);
        Record &rec = b.add(Op::Text, {p.x(), p.y(), box.left(), box.top(), box.right(), box.bottom()});
        rec.i0 = options & 0x0006;
        rec.i1 = 1;
        rec.first = b.addText(std::move(run));
    }
    void bitmap(uint16_t function, ByteReader &r, qint64 words)
    {
        // Without a bitmap the record is a pattern fill of the destination.
        const bool noBitmap = words == (function >> 8) + 3;
        const uint32_t rop = r.u32();
        qreal srcH = 0, srcW = 0, ySrc = 0, xSrc = 0, h = 0, w = 0, y = 0, x = 0;
        if (function == META_SETDIBTODEV) {
            r.u16(); // colour usage
            r.u16(); // scan count
            r.u16(); // start scan
            ySrc = r.i16();
            xSrc = r.i16();
            h = srcH = r.i16();
            w = srcW = r.i16();
            y = r.i16();
            x = r.i16();
        } else if (function == META_STRETCHDIB) {
            r.u16();
            srcH = r.i16();
            srcW = r.i16();
            ySrc = r.i16();
            xSrc = r.i16();
            h = r.i16();
            w = r.i16();
            y = r.i16();
            x = r.i16();
        } else if (function == META_DIBSTRETCHBLT) {
            srcH = r.i16();
            srcW = r.i16();
            ySrc = r.i16();
            xSrc = r.i16();
            if (noBitmap)
                r.u16();
            h = r.i16();
            w = r.i16();
            y = r.i16();
            x = r.i16();
        } else {
            ySrc = r.i16();
            xSrc = r.i16();
            if (noBitmap)
                r.u16();
            h = srcH = r.i16();
            w = srcW = r.i16();
            y = r.i16();
            x = r.i16();
        }
        const uint32_t usedRop = function == META_SETDIBTODEV ? 0x00CC0020u : rop;
        if (noBitmap) {
            b.add(Op::PatBlt, {x, y, w, h}).i0 = int32_t(usedRop);
            return;
        }
        bool bottomUp = true;
        const QImage image = decodePackedDib(r.take(r.remaining()), &bottomUp);
        if (image.isNull())
            return;
        Record &rec = b.add(Op::Bitmap, {x, y, w, h, xSrc, ySrc, srcW, srcH});
        if (bottomUp)
            rec.r[5] = image.height() - ySrc - srcH;
        rec.i0 = int32_t(usedRop);
        rec.first = b.addImage(image);
    }

    MetafileBuilder b;
    Metafile &m;
    std::vector<bool> slotUsed;
    std::map<int, int> slotIsFont; // slot -> character set
    int selectedCharset = 0;
    int firstMapMode = 1;
    bool seenWindowExt = false;
    QRectF firstWindow;
};

} // namespace

void readWindowsMetafile(const QByteArray &file, Metafile &out, qreal dpiX, qreal dpiY)
{
    out.enhanced = false;
    WmfReader(out).read(file, dpiX, dpiY);
}

} // namespace arkelo::pictures
