// SPDX-License-Identifier: MIT
// Enhanced metafile records into drawing calls.
#include "calendar/pictures/metafilebuilder.h"
#include "calendar/pictures/rasters.h"

#include <QtMath>
#include <cmath>

namespace arkelo::pictures {

namespace {

// Record types as they stand in the file. The underlying type is uint32_t so that a type read with
// u32() compares without a sign conversion, whatever value the file holds. EMR_HEADER and EMR_EOF
// are dealt with in read(); the others are case labels in the family methods of EmfReader, so a
// new type needs both a value here and a case there.
enum : uint32_t {
    EMR_HEADER = 1,
    EMR_POLYBEZIER = 2,
    EMR_POLYGON = 3,
    EMR_POLYLINE = 4,
    EMR_POLYBEZIERTO = 5,
    EMR_POLYLINETO = 6,
    EMR_POLYPOLYLINE = 7,
    EMR_POLYPOLYGON = 8,
    EMR_SETWINDOWEXTEX = 9,
    EMR_SETWINDOWORGEX = 10,
    EMR_SETVIEWPORTEXTEX = 11,
    EMR_SETVIEWPORTORGEX = 12,
    EMR_EOF = 14,
    EMR_SETPIXELV = 15,
    EMR_SETMAPMODE = 17,
    EMR_SETBKMODE = 18,
    EMR_SETPOLYFILLMODE = 19,
    EMR_SETSTRETCHBLTMODE = 21,
    EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24,
    EMR_SETBKCOLOR = 25,
    EMR_MOVETOEX = 27,
    EMR_EXCLUDECLIPRECT = 29,
    EMR_INTERSECTCLIPRECT = 30,
    EMR_SCALEVIEWPORTEXTEX = 31,
    EMR_SCALEWINDOWEXTEX = 32,
    EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34,
    EMR_SETWORLDTRANSFORM = 35,
    EMR_MODIFYWORLDTRANSFORM = 36,
    EMR_SELECTOBJECT = 37,
    EMR_CREATEPEN = 38,
    EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40,
    EMR_ANGLEARC = 41,
    EMR_ELLIPSE = 42,
    EMR_RECTANGLE = 43,
    EMR_ROUNDRECT = 44,
    EMR_ARC = 45,
    EMR_CHORD = 46,
    EMR_PIE = 47,
    EMR_CREATEPALETTE = 49,
    EMR_LINETO = 54,
    EMR_ARCTO = 55,
    EMR_POLYDRAW = 56,
    EMR_SETARCDIRECTION = 57,
    EMR_SETMITERLIMIT = 58,
    EMR_BEGINPATH = 59,
    EMR_ENDPATH = 60,
    EMR_CLOSEFIGURE = 61,
    EMR_FILLPATH = 62,
    EMR_STROKEANDFILLPATH = 63,
    EMR_STROKEPATH = 64,
    EMR_SELECTCLIPPATH = 67,
    EMR_ABORTPATH = 68,
    EMR_EXTSELECTCLIPRGN = 75,
    EMR_BITBLT = 76,
    EMR_STRETCHBLT = 77,
    EMR_SETDIBITSTODEVICE = 80,
    EMR_STRETCHDIBITS = 81,
    EMR_EXTCREATEFONTINDIRECTW = 82,
    EMR_EXTTEXTOUTA = 83,
    EMR_EXTTEXTOUTW = 84,
    EMR_POLYBEZIER16 = 85,
    EMR_POLYGON16 = 86,
    EMR_POLYLINE16 = 87,
    EMR_POLYBEZIERTO16 = 88,
    EMR_POLYLINETO16 = 89,
    EMR_POLYPOLYLINE16 = 90,
    EMR_POLYPOLYGON16 = 91,
    EMR_POLYDRAW16 = 92,
    EMR_CREATEMONOBRUSH = 93,
    EMR_CREATEDIBPATTERNBRUSHPT = 94,
    EMR_EXTCREATEPEN = 95,
    EMR_ALPHABLEND = 114,
};

// The file holds the bytes 20 45 4D 46, a space and "EMF", which a little-endian read turns into
// 0x464D4520.
constexpr uint32_t kEmfSignature = 0x464D4520; // " EMF"
// Upper limit in pixels for either side of the natural size, which keeps the rounding to int in
// read() within range.
constexpr qreal kMaxNaturalSide = 1000000;

// Lets a float from the file through only if it is a real number. An infinity or NaN would spread
// through each coordinate it is multiplied with, so it refuses the file like a field out of range.
qreal finite(float v)
{
    if (!std::isfinite(v))
        throw OutOfRange();
    return v;
}

// Reads four 32-bit edges. Each goes into its own statement because the order in which function
// arguments are evaluated is not fixed, and the reads must follow the file. The rectangle is not
// normalised: swapped edges give a negative width or height, and the corners come out as they were
// written.
QRectF readRectL(ByteReader &r)
{
    const qreal left = r.i32();
    const qreal top = r.i32();
    const qreal right = r.i32();
    const qreal bottom = r.i32();
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// Takes 24 bytes: the four matrix factors, then the shift. Declarators separated by commas are
// evaluated from left to right, so the reads keep the order of the file, which they need not do as
// constructor arguments.
QTransform readXform(ByteReader &r)
{
    const qreal m11 = finite(r.f32()), m12 = finite(r.f32());
    const qreal m21 = finite(r.f32()), m22 = finite(r.f32());
    const qreal dx = finite(r.f32()), dy = finite(r.f32());
    return QTransform(m11, m12, m21, m22, dx, dy);
}

// Walks the file once. read() checks the header, sets the device scale, frame and natural size,
// then cuts out one record at a time and hands it to record(), which tries the families in turn.
// Their methods turn the fields into drawing records through the builder. Nothing is drawn here:
// handles and modes are noted as numbers, in file order. A broken length or count throws
// OutOfRange from wherever it is found, and nothing in this class catches it.
class EmfReader {
public:
    // The m inside both pairs of parentheses is the parameter, so b may be initialised before the
    // member m, as the order of declaration demands.
    EmfReader(Metafile &m) : b(m), m(m) {}

    void read(const QByteArray &file, qreal dpiX, qreal dpiY)
    {
        ByteReader all(file);
        if (all.u32() != EMR_HEADER)
            throw OutOfRange();
        const qint64 headerSize = all.u32();
        // 88 bytes is the shortest header, enough for all fields up to the size in millimetres.
        // The size comes from the file, so it is also held against the bytes that are there.
        if (headerSize < 88 || headerSize > all.size())
            throw OutOfRange();
        // A reader of the header alone, so that no header field can be taken from the records that
        // follow. The seek passes the type and size already read.
        ByteReader h = all.slice(0, headerSize);
        h.seek(8);
        readRectL(h); // bounds, in device units: the frame below is what counts
        const QRectF frame = readRectL(h);
        if (h.u32() != kEmfSignature)
            throw OutOfRange();
        h.skip(12); // version, bytes, records
        const qint64 handles = h.u16();
        h.u16();
        const qint64 descriptionChars = h.u32();
        const qint64 descriptionAt = h.u32();
        h.u32(); // palette entries
        const qreal devW = h.i32(), devH = h.i32();
        qreal mmW = h.i32(), mmH = h.i32();
        // A header of 108 bytes or more may hold the device size in micrometres, which is finer
        // than whole millimetres: 344200 gives 344.2 mm where the older field can only say 344.
        if (headerSize >= 108) {
            const qint64 pixelFormatBytes = h.u32();
            const qint64 pixelFormatAt = h.u32();
            h.u32(); // OpenGL
            const qreal umW = h.i32(), umH = h.i32();
            // The header size also counts the description text and the pixel format, so 108 bytes
            // alone do not prove that the micrometre fields exist. If either block starts before
            // byte 108, it occupies their place and the bytes read above are part of it. The
            // millimetres then stay in force.
            const bool extended =
                (descriptionChars == 0 || descriptionAt >= 108) && (pixelFormatBytes == 0 || pixelFormatAt >= 108);
            if (extended && umW > 0 && umH > 0) {
                mmW = umW / 1000;
                mmH = umH / 1000;
            }
        }
        // The device sizes are divisors just below or scale the frame, so zero and negative ones
        // are refused. The handle count includes the reserved handle 0, hence the one above
        // kMaxObjects.
        if (devW <= 0 || devH <= 0 || mmW <= 0 || mmH <= 0 || handles > kMaxObjects + 1)
            throw OutOfRange();
        // Must be set before the first record is read, because create() checks handles against it.
        m.handleCount = int(handles);
        // Device units per millimetre, for example 1920 units over 480 mm give 4. A frame 2540
        // wide, which is 25.4 mm, then becomes 2540 * 4 / 100 = 101.6 device units.
        m.deviceUnitsPerMm = QSizeF(devW / mmW, devH / mmH);
        // The frame is in 0.01 mm, both edges inside.
        m.frame = QRectF(
            frame.left() * m.deviceUnitsPerMm.width() / 100, frame.top() * m.deviceUnitsPerMm.height() / 100,
            frame.width() * m.deviceUnitsPerMm.width() / 100, frame.height() * m.deviceUnitsPerMm.height() / 100);
        // An inch is 2540 hundredths of a millimetre, so a frame 2540 wide at 96 dots per inch is
        // 96 pixels. The absolute value lets a frame with swapped edges keep its size.
        const qreal w = std::abs(frame.width()) * dpiX / 2540;
        const qreal h2 = std::abs(frame.height()) * dpiY / 2540;
        // Written as a negated "within the limit" so that a NaN, for which each comparison is
        // false, is refused too. The test must come before qRound, whose result has to fit an int.
        if (!(w <= kMaxNaturalSide && h2 <= kMaxNaturalSide))
            throw OutOfRange();
        m.m_size = QSize(qRound(w), qRound(h2));

        // Records begin right after the header, including its description. The loop ends at
        // EMR_EOF or exactly at the end of the file, so a file without the closing record is
        // accepted and bytes after that record are ignored.
        qint64 at = headerSize;
        while (at < all.size()) {
            // With fewer than 8 bytes left the slice is shorter, and one of the two reads below
            // throws.
            ByteReader head = all.slice(at, std::min<qint64>(8, all.size() - at));
            const uint32_t type = head.u32();
            const qint64 size = head.u32();
            // A record counts its own 8 bytes of type and size. The lower bound also makes the
            // loop advance: a size of 0 would read the same record for ever.
            if (size < 8 || size > all.size() - at)
                throw OutOfRange();
            ByteReader rec = all.slice(at, size);
            at += size;
            if (type == EMR_EOF)
                break;
            record(type, rec);
        }
    }

private:
    // Offers the record to one family after another. This works because a family that does not
    // know the type returns false before reading, so r still stands at the first field for the
    // next one. Offsets stored in a record count from its type field, 8 bytes before r begins,
    // which is why some methods also need whole.
    void record(uint32_t type, ByteReader whole)
    {
        ByteReader r = whole.slice(8, whole.size() - 8);
        // A record of none of these families changes nothing visible here,
        // or no one writes it.
        if (!transformRecord(type, r) && !stateRecord(type, r) && !objectRecord(type, whole, r) && !pathRecord(type)
            && !clipRecord(type, r))
            drawingRecord(type, whole, r);
    }

    // Mapping mode, window, viewport and world transform.
    bool transformRecord(uint32_t type, ByteReader &r)
    {
        switch (type) {
        case EMR_SETWINDOWEXTEX: pair(Op::SetWindowExt, r); break;
        case EMR_SETWINDOWORGEX: pair(Op::SetWindowOrg, r); break;
        case EMR_SETVIEWPORTEXTEX: pair(Op::SetViewportExt, r); break;
        case EMR_SETVIEWPORTORGEX: pair(Op::SetViewportOrg, r); break;
        case EMR_SETMAPMODE: b.add(Op::SetMapMode).i0 = r.i32(); break;
        case EMR_SCALEVIEWPORTEXTEX:
        case EMR_SCALEWINDOWEXTEX: {
            // The file gives x numerator, x denominator, y numerator, y denominator, and they are
            // passed on in that order.
            const qreal xNum = r.i32(), xDen = r.i32(), yNum = r.i32(), yDen = r.i32();
            b.add(type == EMR_SCALEWINDOWEXTEX ? Op::ScaleWindowExt : Op::ScaleViewportExt, {xNum, xDen, yNum, yDen});
            break;
        }
        // This record has no mode field, so a constant fills the place that a modifying record
        // reads from the file.
        case EMR_SETWORLDTRANSFORM: transform(Op::SetWorldTransform, readXform(r), 4); break;
        case EMR_MODIFYWORLDTRANSFORM: {
            // The matrix precedes the mode in the record. Reading it in its own statement fixes
            // that order; as two arguments of one call the reads could be swapped.
            const QTransform xf = readXform(r);
            transform(Op::ModifyWorldTransform, xf, r.i32());
            break;
        }
        default: return false;
        }
        return true;
    }

    // Saved contexts, modes and colours.
    bool stateRecord(uint32_t type, ByteReader &r)
    {
        switch (type) {
        case EMR_SAVEDC: b.add(Op::SaveDC); break;
        case EMR_RESTOREDC: b.add(Op::RestoreDC).i0 = r.i32(); break;
        case EMR_SETBKMODE: b.add(Op::SetBkMode).i0 = r.i32(); break;
        case EMR_SETPOLYFILLMODE: b.add(Op::SetPolyFillMode).i0 = r.i32(); break;
        case EMR_SETSTRETCHBLTMODE: b.add(Op::SetStretchBltMode).i0 = r.i32(); break;
        case EMR_SETTEXTALIGN: b.add(Op::SetTextAlign).i0 = r.i32(); break;
        case EMR_SETARCDIRECTION: b.add(Op::SetArcDirection).i0 = r.i32(); break;
        // The colour's 32 bits are kept in a signed field. Only the bit pattern counts, so an
        // opaque colour shows there as a negative number.
        case EMR_SETTEXTCOLOR: b.add(Op::SetTextColor).i0 = int32_t(MetafileBuilder::colorRef(r).rgb()); break;
        case EMR_SETBKCOLOR: b.add(Op::SetBkColor).i0 = int32_t(MetafileBuilder::colorRef(r).rgb()); break;
        case EMR_SETMITERLIMIT: {
            // Written as a float by some programs and as an integer by others.
            const uint32_t raw = r.u32();
            float f;
            memcpy(&f, &raw, sizeof f);
            // Small raw values are integers: 10 means a limit of 10. The float 10.0 has the bits
            // 0x41200000, far above 0xffff, and is taken as a float. A result below 1 or not
            // finite adds no record, so the limit in force remains.
            const qreal limit = raw > 0xffff ? qreal(f) : qreal(raw);
            if (std::isfinite(limit) && limit >= 1)
                b.add(Op::SetMiterLimit, {limit});
            break;
        }
        default: return false;
        }
        return true;
    }

    // Creates, selects and deletes the numbered objects. In the creating cases the handle comes
    // first in the record and is read in its own statement, before the helper reads the rest from
    // the same reader.
    bool objectRecord(uint32_t type, const ByteReader &whole, ByteReader &r)
    {
        switch (type) {
        // Stock objects are selected by a handle with the top bit set, so they arrive in i0 as
        // negative numbers while table handles stay positive.
        case EMR_SELECTOBJECT: b.add(Op::SelectObject).i0 = int32_t(r.u32()); break;
        case EMR_DELETEOBJECT: b.add(Op::DeleteObject).i0 = int32_t(r.u32()); break;
        case EMR_CREATEPEN: {
            const uint32_t handle = r.u32();
            create(handle, MetafileBuilder::logPen(r, true));
            break;
        }
        case EMR_EXTCREATEPEN: extCreatePen(r); break;
        case EMR_CREATEBRUSHINDIRECT: {
            const uint32_t handle = r.u32();
            create(handle, MetafileBuilder::logBrush(r, true));
            break;
        }
        case EMR_CREATEMONOBRUSH:
        case EMR_CREATEDIBPATTERNBRUSHPT: {
            const uint32_t handle = r.u32();
            r.u32(); // colour usage
            // Offsets and lengths of the bitmap header and of the pixels, both counted from the
            // start of the record. They must be cut from whole; slice() refuses a range that
            // leaves the record.
            const qint64 bmiAt = r.u32(), bmiBytes = r.u32(), bitsAt = r.u32(), bitsBytes = r.u32();
            GdiObject brush;
            brush.kind = GdiObject::Brush;
            brush.brush.style = 3;
            brush.brush.color = Qt::black;
            brush.brush.pattern = decodeDib(whole.slice(bmiAt, bmiBytes), whole.slice(bitsAt, bitsBytes));
            create(handle, std::move(brush));
            break;
        }
        case EMR_CREATEPALETTE: {
            const uint32_t handle = r.u32();
            // The palette's colours are not read. An empty object still occupies the handle, so
            // that later records naming it refer to something that was created.
            create(handle, GdiObject());
            break;
        }
        case EMR_EXTCREATEFONTINDIRECTW: {
            const uint32_t handle = r.u32();
            create(handle, MetafileBuilder::logFont(r, true));
            break;
        }
        default: return false;
        }
        return true;
    }
    // The extended pen has its own layout: handle, pattern bitmap, style, width, brush and then a
    // list of dash lengths.
    void extCreatePen(ByteReader &r)
    {
        const uint32_t handle = r.u32();
        r.skip(16); // a pattern bitmap: drawn with the pen's colour instead
        GdiObject pen;
        pen.kind = GdiObject::Pen;
        pen.pen.style = r.u32();
        pen.pen.width = r.u32();
        const uint32_t brushStyle = r.u32();
        pen.pen.color = MetafileBuilder::colorRef(r);
        r.u32(); // hatch
        const qint64 entries = r.u32();
        // Each dash length takes 4 bytes, so a count beyond what the record can hold is refused
        // before the loop. The check applies to pens of other styles too, though their entries are
        // not used.
        if (entries > r.remaining() / 4)
            throw OutOfRange();
        // The low four bits are the line style, and only style 7 brings its own dash lengths. At
        // most 64 are kept; further ones are dropped without refusing the file.
        if ((pen.pen.style & 0xf) == 7) {
            for (qint64 i = 0; i < entries && i < 64; ++i)
                pen.pen.dashes.append(r.u32());
        }
        // Only the low four bits are replaced, so the other style flags survive: 0x00010002
        // becomes 0x00010005.
        if (brushStyle == 1) // BS_NULL: the pen draws nothing
            pen.pen.style = (pen.pen.style & ~0xfu) | 5;
        create(handle, std::move(pen));
    }

    // The path bracket and what is done with the path.
    bool pathRecord(uint32_t type)
    {
        // None of these records needs a field: the bounds that some of them carry are left unread,
        // which is why the method takes no reader.
        switch (type) {
        case EMR_BEGINPATH: b.add(Op::BeginPath); break;
        case EMR_ENDPATH: b.add(Op::EndPath); break;
        case EMR_CLOSEFIGURE: b.add(Op::CloseFigure); break;
        case EMR_FILLPATH: b.add(Op::FillPath); break;
        case EMR_STROKEPATH: b.add(Op::StrokePath); break;
        case EMR_STROKEANDFILLPATH: b.add(Op::StrokeAndFillPath); break;
        case EMR_ABORTPATH: b.add(Op::AbortPath); break;
        default: return false;
        }
        return true;
    }

    bool clipRecord(uint32_t type, ByteReader &r)
    {
        switch (type) {
        case EMR_EXCLUDECLIPRECT: rect(Op::ExcludeClipRect, r); break;
        case EMR_INTERSECTCLIPRECT: rect(Op::IntersectClipRect, r); break;
        case EMR_SELECTCLIPPATH: b.add(Op::SelectClipPath).i0 = r.i32(); break;
        case EMR_EXTSELECTCLIPRGN: clipRegion(r); break;
        default: return false;
        }
        return true;
    }

    // Lines, curves, shapes, text and bitmaps.
    void drawingRecord(uint32_t type, const ByteReader &whole, ByteReader &r)
    {
        // The last argument of the point readers tells 32-bit coordinates (true) from the 16-bit
        // ones of the records whose names end in 16. Both forms yield the same operation, so
        // nothing later has to tell them apart.
        switch (type) {
        case EMR_POLYBEZIER: poly(Op::PolyBezier, r, true); break;
        case EMR_POLYGON: poly(Op::Polygon, r, true); break;
        case EMR_POLYLINE: poly(Op::Polyline, r, true); break;
        case EMR_POLYBEZIERTO: poly(Op::PolyBezierTo, r, true); break;
        case EMR_POLYLINETO: poly(Op::PolylineTo, r, true); break;
        case EMR_POLYBEZIER16: poly(Op::PolyBezier, r, false); break;
        case EMR_POLYGON16: poly(Op::Polygon, r, false); break;
        case EMR_POLYLINE16: poly(Op::Polyline, r, false); break;
        case EMR_POLYBEZIERTO16: poly(Op::PolyBezierTo, r, false); break;
        case EMR_POLYLINETO16: poly(Op::PolylineTo, r, false); break;
        case EMR_POLYPOLYLINE: polyPoly(Op::PolyPolyline, r, true); break;
        case EMR_POLYPOLYGON: polyPoly(Op::PolyPolygon, r, true); break;
        case EMR_POLYPOLYLINE16: polyPoly(Op::PolyPolyline, r, false); break;
        case EMR_POLYPOLYGON16: polyPoly(Op::PolyPolygon, r, false); break;
        case EMR_POLYDRAW: polyDraw(r, true); break;
        case EMR_POLYDRAW16: polyDraw(r, false); break;
        case EMR_MOVETOEX: pair(Op::MoveTo, r); break;
        case EMR_LINETO: pair(Op::LineTo, r); break;
        case EMR_SETPIXELV: {
            // The position precedes the colour in the record, so pair() has to run first.
            Record &rec = pair(Op::SetPixel, r);
            rec.i0 = int32_t(MetafileBuilder::colorRef(r).rgb());
            break;
        }
        case EMR_ANGLEARC: {
            // The radius is unsigned in the file, unlike the centre, and the two angles are floats
            // that must be finite.
            const qreal x = r.i32(), y = r.i32(), radius = r.u32();
            const qreal start = finite(r.f32()), sweep = finite(r.f32());
            b.add(Op::AngleArc, {x, y, radius, start, sweep});
            break;
        }
        case EMR_ELLIPSE: rect(Op::Ellipse, r); break;
        case EMR_RECTANGLE: rect(Op::Rectangle, r); break;
        case EMR_ROUNDRECT: {
            Record &rec = rect(Op::RoundRect, r);
            // The first four values are the box; the corner ellipse's width and height follow it.
            rec.r[4] = r.i32();
            rec.r[5] = r.i32();
            break;
        }
        case EMR_ARC: arc(Op::Arc, r); break;
        case EMR_ARCTO: arc(Op::ArcTo, r); break;
        case EMR_CHORD: arc(Op::Chord, r); break;
        case EMR_PIE: arc(Op::Pie, r); break;
        case EMR_EXTTEXTOUTA:
        case EMR_EXTTEXTOUTW: text(whole, r, type == EMR_EXTTEXTOUTW); break;
        case EMR_BITBLT:
        case EMR_STRETCHBLT:
        case EMR_ALPHABLEND: blt(type, whole, r); break;
        case EMR_STRETCHDIBITS:
        case EMR_SETDIBITSTODEVICE: dibits(type, whole, r); break;
        default: break;
        }
    }

    Record &pair(Op op, ByteReader &r)
    {
        const qreal x = r.i32();
        const qreal y = r.i32();
        return b.add(op, {x, y});
    }
    Record &rect(Op op, ByteReader &r)
    {
        const QRectF box = readRectL(r);
        return b.add(op, {box.left(), box.top(), box.right(), box.bottom()});
    }
    // The box fills r[0] to r[3]; the points that give the start and the end of the arc follow as
    // r[4] to r[7].
    void arc(Op op, ByteReader &r)
    {
        Record &rec = rect(op, r);
        for (int i = 4; i < 8; ++i)
            rec.r[i] = r.i32();
    }
    void transform(Op op, const QTransform &xf, int mode)
    {
        Record &rec = b.add(op, {xf.m11(), xf.m12(), xf.m21(), xf.m22(), xf.dx(), xf.dy()});
        rec.i0 = mode;
    }
    // Handle 0 is reserved, so with a handle count of 5 the handles 1 to 4 are usable. A refused
    // handle adds neither object nor record, and reading goes on with the next record.
    void create(uint32_t handle, GdiObject object)
    {
        // GDI refuses a handle outside the table; so do we, quietly.
        if (handle == 0 || handle >= uint32_t(m.handleCount))
            return;
        Record &rec = b.add(Op::CreateObject);
        rec.i0 = int32_t(handle);
        rec.first = b.addObject(std::move(object));
    }
    void poly(Op op, ByteReader &r, bool wide)
    {
        r.skip(16); // bounds
        const qint64 n = r.u32();
        Record &rec = b.add(op);
        b.readPoints(r, n, wide, rec);
    }
    void polyPoly(Op op, ByteReader &r, bool wide)
    {
        // After the bounds come the number of figures, the total of their points, one count per
        // figure and then all points in a row.
        r.skip(16);
        const qint64 polys = r.u32();
        const qint64 total = r.u32();
        // Checked before reserve(), so that a false count cannot ask for more memory than the
        // record's own size justifies.
        if (polys > r.remaining() / 4)
            throw OutOfRange();
        std::vector<int32_t> counts;
        counts.reserve(size_t(polys));
        qint64 sum = 0;
        for (qint64 i = 0; i < polys; ++i) {
            const qint64 n = r.u32();
            sum += n;
            // The counts must add up to the total exactly. With a total of 7, counts of 3 and 4
            // pass, 3 and 5 stop here, and 3 and 3 are refused after the loop. Stopping at once
            // also keeps the sum small.
            if (sum > total)
                throw OutOfRange();
            counts.push_back(int32_t(n));
        }
        if (sum != total)
            throw OutOfRange();
        Record &rec = b.add(op);
        b.readPoints(r, total, wide, rec);
        // i0 tells where the counts are stored and i1 how many there are; together they split the
        // common row of points into figures again.
        rec.i0 = int32_t(b.addInts(counts));
        rec.i1 = int32_t(polys);
    }
    void polyDraw(ByteReader &r, bool wide)
    {
        r.skip(16);
        const qint64 n = r.u32();
        Record &rec = b.add(Op::PolyDraw);
        b.readPoints(r, n, wide, rec);
        // The type bytes, one per point, follow the points, so the check is made only once the
        // points have been read.
        if (n > r.remaining())
            throw OutOfRange();
        // The bytes are widened to int32_t because they are stored in the same way as the counts
        // of polyPoly().
        std::vector<int32_t> types;
        types.reserve(size_t(n));
        for (qint64 i = 0; i < n; ++i)
            types.push_back(r.u8());
        rec.i0 = int32_t(b.addInts(types));
    }
    void clipRegion(ByteReader &r)
    {
        const qint64 bytes = r.u32();
        const int32_t mode = r.i32();
        // The record is added before the size is looked at, so a region without data still leaves
        // its mode behind with no rectangles.
        Record &rec = b.add(Op::SelectClipRects);
        rec.i0 = mode;
        if (bytes == 0)
            return; // with RGN_COPY: back to no clipping
        ByteReader data = r.take(bytes);
        data.skip(8); // header size, type
        const qint64 n = data.u32();
        data.skip(20); // region size, bounds
        // Each rectangle takes 16 bytes. The count is checked against the region's own data, not
        // against the whole record.
        if (n > data.remaining() / 16)
            throw OutOfRange();
        for (qint64 i = 0; i < n; ++i) {
            const QRectF box = readRectL(data);
            // A rectangle is stored as two points, top left and bottom right, so n rectangles give
            // 2n points and the pairs must stay together.
            b.addPoint(rec, box.topLeft());
            b.addPoint(rec, box.bottomRight());
        }
    }
    void text(const ByteReader &whole, ByteReader &r, bool wide)
    {
        r.skip(16); // bounds
        const int32_t graphicsMode = r.i32();
        r.skip(8); // scales of the old graphics mode
        const qreal x = r.i32(), y = r.i32();
        const qint64 chars = r.u32();
        const qint64 stringAt = r.u32();
        const uint32_t options = r.u32();
        const QRectF box = readRectL(r);
        const qint64 dxAt = r.u32();
        // The limit comes before the string is sliced and the text resized, as both depend on this
        // count.
        if (chars > kMaxTextChars)
            throw OutOfRange();
        TextRun run;
        // The string's offset counts from the start of the record, and a wide character takes two
        // bytes: 5 characters are 10 bytes wide and 5 in the ANSI form.
        ByteReader s = whole.slice(stringAt, chars * (wide ? 2 : 1));
        if (wide) {
            run.text.resize(chars);
            for (qint64 i = 0; i < chars; ++i)
                run.text[i] = QChar(char16_t(s.u16()));
        } else {
            run.text = decodeAnsi(s.bytes(chars), 0);
        }
        // Some writers leave the advances out; the text is still drawn.
        const bool pdy = options & 0x2000;
        // Advances are given per character of the file. If decoding ANSI bytes yields a different
        // number of characters, they no longer match one to one and are left out. An offset of 0
        // means that none were written.
        if (dxAt != 0 && chars > 0 && run.text.size() == chars) {
            // With pdy each character has a horizontal and a vertical advance, so 3 characters
            // take 24 bytes instead of 12. The vertical one is read only to step past it.
            ByteReader dx = whole.slice(dxAt, chars * 4 * (pdy ? 2 : 1));
            for (qint64 i = 0; i < chars; ++i) {
                run.dx.append(dx.i32());
                if (pdy)
                    dx.i32();
            }
        }
        Record &rec = b.add(Op::Text, {x, y, box.left(), box.top(), box.right(), box.bottom()});
        rec.i0 = int32_t(options);
        rec.i1 = graphicsMode;
        rec.first = b.addText(std::move(run));
    }
    void blt(uint32_t type, const ByteReader &whole, ByteReader &r)
    {
        r.skip(16);
        const qreal x = r.i32(), y = r.i32(), w = r.i32(), h = r.i32();
        const uint32_t rop = r.u32();
        const qreal xSrc = r.i32(), ySrc = r.i32();
        // The source transform is not used, but its 24 bytes must be passed to reach the fields
        // behind it. A factor that is not finite still refuses the file.
        readXform(r);
        r.u32(); // background colour
        r.u32(); // usage
        const qint64 bmiAt = r.u32(), bmiBytes = r.u32(), bitsAt = r.u32(), bitsBytes = r.u32();
        // A plain bit block copy has no source size in its record, so it equals the destination
        // size. The stretching and blending forms carry theirs at the end.
        qreal wSrc = w, hSrc = h;
        if (type != EMR_BITBLT) {
            wSrc = r.i32();
            hSrc = r.i32();
        }
        // Without a source bitmap the operation works on the destination area alone and is
        // recorded as a pattern fill. A blend has nothing to draw in that case.
        if (bmiBytes == 0) {
            if (type == EMR_ALPHABLEND)
                return;
            Record &rec = b.add(Op::PatBlt, {x, y, w, h});
            rec.i0 = int32_t(rop);
            return;
        }
        // In a blend record the field read as rop holds the blend function, not a raster
        // operation, so the plain copy code is passed in its place.
        bitmap(whole, bmiAt, bmiBytes, bitsAt, bitsBytes, {x, y, w, h}, {xSrc, ySrc, wSrc, hSrc},
               type == EMR_ALPHABLEND ? 0x00CC0020u : rop);
    }
    void dibits(uint32_t type, const ByteReader &whole, ByteReader &r)
    {
        r.skip(16);
        const qreal x = r.i32(), y = r.i32(), xSrc = r.i32(), ySrc = r.i32();
        const qreal wSrc = r.i32(), hSrc = r.i32();
        const qint64 bmiAt = r.u32(), bmiBytes = r.u32(), bitsAt = r.u32(), bitsBytes = r.u32();
        r.u32(); // usage
        // Setting bits to the device does not scale, so the destination is as large as the source.
        // Only the stretching form has a raster operation and a destination size of its own,
        // stored in that order.
        qreal w = wSrc, h = hSrc;
        uint32_t rop = 0x00CC0020;
        if (type == EMR_STRETCHDIBITS) {
            rop = r.u32();
            w = r.i32();
            h = r.i32();
        }
        if (bmiBytes == 0)
            return;
        bitmap(whole, bmiAt, bmiBytes, bitsAt, bitsBytes, {x, y, w, h}, {xSrc, ySrc, wSrc, hSrc}, rop);
    }
    // Common end of blt() and dibits(). The destination goes to r[0] to r[3] and the source to
    // r[4] to r[7], so both lists must hold x, y, width and height in that order.
    void bitmap(const ByteReader &whole, qint64 bmiAt, qint64 bmiBytes, qint64 bitsAt, qint64 bitsBytes,
                std::initializer_list<qreal> dest, std::initializer_list<qreal> source, uint32_t rop)
    {
        // decodeDib() reports here how the rows were stored. For a bottom-up image of 100 rows, a
        // source y of 10 with a height of 30 becomes 100 - 10 - 30 = 60, counted from the top.
        bool bottomUp = true;
        const QImage image = decodeDib(whole.slice(bmiAt, bmiBytes), whole.slice(bitsAt, bitsBytes), &bottomUp);
        if (image.isNull())
            return; // a compression Qt does not read: leave the area as it is
        Record &rec = b.add(Op::Bitmap);
        int i = 0;
        for (qreal v : dest)
            rec.r[i++] = v;
        for (qreal v : source)
            rec.r[i++] = v;
        // Source rows of a bottom-up DIB count from the bottom.
        if (bottomUp)
            rec.r[5] = image.height() - rec.r[5] - rec.r[7];
        rec.i0 = int32_t(rop);
        rec.first = b.addImage(image);
    }

    MetafileBuilder b;
    Metafile &m;
};

} // namespace

// Fills out from the bytes of an enhanced metafile; the resolution only affects the natural size
// in pixels. OutOfRange passes through to the caller, and out may then be partly filled, so it
// should be used only after a normal return.
void readEnhancedMetafile(const QByteArray &file, Metafile &out, qreal dpiX, qreal dpiY)
{
    out.enhanced = true;
    EmfReader(out).read(file, dpiX, dpiY);
}

} // namespace arkelo::pictures
