// SPDX-License-Identifier: MIT
// Replays the drawing calls of a metafile onto a QPainter, keeping the
// device context (mapping, objects, colours, clip, path) as GDI does.
#include "calendar/pictures/metafile.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cmath>

namespace arkelo::pictures {

namespace {

// Replays the records of a Metafile in file order. play makes a Player for one call, and step
// hands a record to the handler of its family, which changes the device context dc or draws with
// it. Figures go from logical units through the world and page transforms to the reference device,
// then by deviceToTarget onto the painter. Between BeginPath and EndPath they gather in path, in
// device units, and are painted or made a clip later. A clip change only raises clipVersion;
// applyClip must run before painting to bring the painter into line.
enum { MM_TEXT = 1, MM_LOMETRIC, MM_HIMETRIC, MM_LOENGLISH, MM_HIENGLISH, MM_TWIPS, MM_ISOTROPIC, MM_ANISOTROPIC };
// The mode number stored in a clip record is compared with these values directly, so their order
// is fixed.
enum { RGN_AND = 1, RGN_OR, RGN_XOR, RGN_DIFF, RGN_COPY };
constexpr int kOpaque = 2;
constexpr int kBlackOnWhite = 1; // the stretch mode a device context starts with
constexpr int kHalftone = 4;
constexpr qreal kGlyphSize = 256;      // glyph outlines are made at this size, then scaled
// Boolean operations on paths get slow as elements add up, and the result of one clip call is the
// input of the next.
constexpr int kMaxClipElements = 4000; // a clip more complex than this becomes its bounds

// Holds what SaveDC stores and RestoreDC brings back, copied as a whole. The recorded path and the
// object table live in Player instead, so a restore leaves them alone. windowExt starts at 1 by 1
// and SetWindowExt ignores zeros, because pageTransform divides by it.
struct DC {
    int mapMode = MM_TEXT;
    QPointF windowOrg, viewportOrg;
    QSizeF windowExt{1, 1}, viewportExt{1, 1};
    QTransform world;
    PenDesc pen;
    BrushDesc brush;
    FontDesc font;
    QColor textColor = Qt::black;
    QColor bkColor = Qt::white;
    int bkMode = kOpaque;
    uint32_t textAlign = 0;
    int fillMode = 1;
    int stretchMode = kBlackOnWhite;
    int arcDirection = 1; // counter-clockwise
    qreal miterLimit = 10;
    bool hasClip = false;
    QPainterPath clip; // device units
    QPointF current;   // logical units
};

// The parametric angle (Qt's arc angle) of the point where the ray from the
// centre of box through p meets the ellipse.
qreal arcAngle(const QRectF &box, const QPointF &p)
{
    // Dividing by the radii turns the ellipse into a unit circle, and the minus turns downward y
    // into Qt's counter-clockwise angles. In a box from (0, 0) to (200, 100) the point (100, 0)
    // gives atan2(1, 0), which is 90 degrees, the top.
    const QPointF c = box.center();
    const qreal rx = box.width() / 2, ry = box.height() / 2;
    // A flat box has no usable angle, and the division below would be by zero.
    if (rx <= 0 || ry <= 0)
        return 0;
    return qRadiansToDegrees(std::atan2(-(p.y() - c.y()) / ry, (p.x() - c.x()) / rx));
}

// Lives for one play call and refers to the Metafile and the painter without owning them, so both
// must outlast it. The constructor saves the painter's state and the destructor restores it.
// Between records that one saved level stays open, and applyClip swaps it for a fresh one when the
// clip changes.
class Player {
public:
    Player(const Metafile &m, QPainter &painter, const QRectF &target) : m(m), p(painter)
    {
        base = painter.transform();
        const QRectF &f = m.frame;
        // Later setTransform calls replace the painter's transform outright, so the caller's own
        // is folded in here as the last step. With a frame at (100, 50) of 400 by 200 and a target
        // at (0, 0) of 200 by 100, the device point (300, 150) lands on (100, 50) before base.
        // play has already turned away a frame with zero width or height.
        deviceToTarget = QTransform::fromTranslate(-f.x(), -f.y())
                         * QTransform::fromScale(target.width() / f.width(), target.height() / f.height())
                         * QTransform::fromTranslate(target.x(), target.y()) * base;
        if (!m.enhanced) {
            // A Windows metafile's window is fitted to the picture frame.
            dc.mapMode = MM_ANISOTROPIC;
            // These are starting values only; window and viewport records in the file replace them
            // as they are replayed.
            dc.windowOrg = m.initialWindow.topLeft();
            dc.windowExt = m.initialWindow.size();
            dc.viewportOrg = m.frame.topLeft();
            dc.viewportExt = m.frame.size();
        }
        dc.pen.classic = true;
        dc.font.face = QStringLiteral("Liberation Sans");
        // Empty slots are null, which select takes as nothing to do. Slot 0 exists even for an
        // empty table and stays null, since CreateObject wants a handle above 0.
        objects.assign(size_t(std::max(m.handleCount, 1)), nullptr);
        p.save();
        setHints();
    }
    ~Player() { p.restore(); }

    void run()
    {
        for (const Record &rec : m.records)
            step(rec);
    }

private:
    void setHints()
    {
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::SmoothPixmapTransform, true);
    }

    // Logical units to the reference device, as the page and world transforms say.
    QTransform pageTransform() const
    {
        qreal sx = 1, sy = 1;
        const QSizeF mm = m.deviceUnitsPerMm;
        // The fixed modes multiply the device units in a millimetre by the size of one logical
        // unit in millimetres, such as 0.254 for a hundredth of an inch. At 4 device units per
        // millimetre, 100 units of MM_LOMETRIC make 40. Their y scale is negative because y grows
        // upwards in these modes.
        switch (dc.mapMode) {
        case MM_LOMETRIC:
            sx = mm.width() * 0.1;
            sy = -mm.height() * 0.1;
            break;
        case MM_HIMETRIC:
            sx = mm.width() * 0.01;
            sy = -mm.height() * 0.01;
            break;
        case MM_LOENGLISH:
            sx = mm.width() * 0.254;
            sy = -mm.height() * 0.254;
            break;
        case MM_HIENGLISH:
            sx = mm.width() * 0.0254;
            sy = -mm.height() * 0.0254;
            break;
        case MM_TWIPS:
            sx = mm.width() * 25.4 / 1440;
            sy = -mm.height() * 25.4 / 1440;
            break;
        case MM_ISOTROPIC:
        case MM_ANISOTROPIC:
            sx = dc.viewportExt.width() / dc.windowExt.width();
            sy = dc.viewportExt.height() / dc.windowExt.height();
            if (dc.mapMode == MM_ISOTROPIC) {
                // A window of 1000 by 500 on a viewport of 500 by 500 gives scales 0.5 and 1, and
                // the smaller one, 0.5, serves both axes so that shapes keep their proportions.
                // copysign keeps the mirroring that a negative extent asks for.
                const qreal s = std::min(std::abs(sx), std::abs(sy));
                sx = std::copysign(s, sx);
                sy = std::copysign(s, sy);
            }
            break;
        // MM_TEXT keeps both scales at 1 and ignores the extents, but the two origins below still
        // count.
        default: break;
        }
        // The offsets make the window origin land on the viewport origin. With a scale of 2,
        // window origin 10 and viewport origin 5, the offset is -15 and x = 30 becomes 45.
        return QTransform(sx, 0, 0, sy, dc.viewportOrg.x() - dc.windowOrg.x() * sx,
                          dc.viewportOrg.y() - dc.windowOrg.y() * sy);
    }
    // Qt applies the left factor of a product first, so a point meets the world transform, then
    // the page transform, and in full() the way to the target last.
    QTransform logicalToDevice() const { return dc.world * pageTransform(); }
    QTransform full() const { return logicalToDevice() * deviceToTarget; }

    void applyClip()
    {
        // Comparing versions spares a run of figures under one clip the cost of a restore and a
        // new clip path for each figure.
        if (appliedClip == clipVersion)
            return;
        // Back to the caller's own clip, then narrow it.
        p.restore();
        // Clips are only ever intersected here, so widening one means going back to the caller's
        // state first. The new save keeps the level that the destructor will restore. The restore
        // also brought back the caller's hints and transform, which is why the hints are set again
        // and why drawing code sets its transform after applyClip, not before.
        p.save();
        setHints();
        if (dc.hasClip) {
            // Qt reads a clip path through the transform in force when it is set. dc.clip is in
            // device units, so deviceToTarget must be in place now; later transforms do not move
            // the clip.
            p.setTransform(deviceToTarget);
            p.setClipPath(dc.clip, Qt::IntersectClip);
        }
        appliedClip = clipVersion;
    }

    QPen makePen(const QTransform &xf) const
    {
        const PenDesc &d = dc.pen;
        // Wide dashed pens stay dashed: exporters write them meaning dashes.
        const uint32_t style = d.style & 0xf;
        if (style == 5)
            return Qt::NoPen;
        QPen pen(d.color);
        // The root of the determinant is the mean scale of both axes: 4 across and 1 down give 2.
        const qreal scale = std::sqrt(std::abs(xf.determinant()));
        const bool geometric = d.classic || (d.style & 0xf0000) == 0x10000;
        const bool thin = !geometric || d.width <= 0 || !(d.width * scale >= 1);
        if (thin) {
            pen.setWidthF(1);
            pen.setCosmetic(true);
        } else {
            pen.setWidthF(d.width);
        }
        switch (style) {
        case 1: pen.setStyle(Qt::DashLine); break;
        case 2: pen.setStyle(Qt::DotLine); break;
        case 3: pen.setStyle(Qt::DashDotLine); break;
        case 4: pen.setStyle(Qt::DashDotDotLine); break;
        case 7: {
            QVector<qreal> pattern;
            // Qt measures dashes in pen widths. A dash of 12 with a pen 3 wide becomes 4. A thin
            // pen is one target unit wide, or 1 / scale in logical units, so at scale 2 the same
            // dash becomes 24. The clamp keeps zero or huge entries within what can be stroked.
            const qreal unit = thin ? 1 / std::max(scale, 1e-9) : d.width;
            for (qreal v : d.dashes)
                pattern.append(std::clamp(v / unit, 0.05, 1000.0));
            // Qt wants an even number of entries, dash and gap in turn. Doubling an odd list keeps
            // that rhythm, so a, b, c is repeated as a, b, c, a, b, c.
            if (pattern.size() % 2)
                pattern += pattern;
            if (!pattern.isEmpty())
                pen.setDashPattern(pattern);
            break;
        }
        default: break;
        }
        if (d.classic) {
            pen.setCapStyle((d.style & 0xf00) == 0x200   ? Qt::FlatCap
                            : (d.style & 0xf00) == 0x100 ? Qt::SquareCap
                                                         : Qt::RoundCap);
        } else {
            switch (d.style & 0xf00) {
            case 0x100: pen.setCapStyle(Qt::SquareCap); break;
            case 0x200: pen.setCapStyle(Qt::FlatCap); break;
            default: pen.setCapStyle(Qt::RoundCap); break;
            }
        }
        switch (d.style & 0xf000) {
        case 0x1000: pen.setJoinStyle(Qt::BevelJoin); break;
        case 0x2000: pen.setJoinStyle(Qt::MiterJoin); break;
        default: pen.setJoinStyle(Qt::RoundJoin); break;
        }
        // GDI measures a miter from the inner to the outer corner, Qt from the join point, which
        // is half as far. The default of 10 becomes 5.
        pen.setMiterLimit(std::max(dc.miterLimit / 2, 0.5));
        return pen;
    }

    QBrush makeBrush(const QTransform &xf) const
    {
        const BrushDesc &d = dc.brush;
        switch (d.style) {
        case 1: return Qt::NoBrush;
        case 2: {
            static const Qt::BrushStyle hatches[] = {Qt::HorPattern,   Qt::VerPattern,   Qt::FDiagPattern,
                                                     Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
            // The table is indexed by the hatch number of the brush; a number of 6 or more fills
            // solid in the brush colour.
            QBrush brush(d.color, d.hatch < 6 ? hatches[d.hatch] : Qt::SolidPattern);
            // The painter's transform also applies to brushes, and the inverse cancels it. When xf
            // has no inverse, Qt hands back the identity.
            brush.setTransform(xf.inverted()); // hatches keep to device pixels
            return brush;
        }
        case 3:
        case 5:
        case 6:
            // A pattern brush without an image still fills, in its plain colour.
            if (!d.pattern.isNull()) {
                QBrush brush(d.pattern);
                brush.setTransform(xf.inverted());
                return brush;
            }
            return QBrush(d.color);
        default: return QBrush(d.color);
        }
    }

    // Fills and outlines a figure given in logical units (or adds it to the
    // path being recorded).
    void draw(QPainterPath shape, bool fill, bool stroke)
    {
        // Inside the bracket fill and stroke are ignored, as the later path call decides on them.
        // Clearing figureOpen makes the next connected call start afresh at the current position
        // instead of running on from the end of this shape.
        if (inPath) {
            path.addPath(logicalToDevice().map(shape));
            figureOpen = false;
            return;
        }
        drawWith(shape, logicalToDevice() * deviceToTarget, fill, stroke);
    }
    void drawWith(QPainterPath shape, const QTransform &xf, bool fill, bool stroke)
    {
        // This must come before setTransform, because a changed clip restores the painter and
        // loses its transform.
        applyClip();
        p.setTransform(xf);
        shape.setFillRule(dc.fillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
        if (fill && dc.brush.style != 1) {
            // Hatch lines leave gaps, so in opaque mode the figure is first filled with the
            // background colour.
            if (dc.brush.style == 2 && dc.bkMode == kOpaque)
                p.fillPath(shape, dc.bkColor);
            p.fillPath(shape, makeBrush(xf));
        }
        if (stroke) {
            const QPen pen = makePen(xf);
            if (pen.style() != Qt::NoPen)
                p.strokePath(shape, pen);
        }
    }
    // The recorded path is in device units; the pen is in logical ones.
    void drawRecordedPath(bool fill, bool stroke)
    {
        // Taking the path back to logical units lets full() stretch the pen as it does for other
        // figures: 3 across and 1 down makes upright strokes three times as thick as level ones.
        // The transform used is the one in force now, not the one the path was recorded under.
        // Without an inverse the path is drawn from device units, and the pen width counts in
        // those.
        bool invertible = false;
        const QTransform toLogical = logicalToDevice().inverted(&invertible);
        if (invertible)
            drawWith(toLogical.map(path), full(), fill, stroke);
        else
            drawWith(path, deviceToTarget, fill, stroke);
    }

    // The index is used as given; MetafileBuilder sets first and count from the points it appends.
    QPointF point(uint32_t i) const { return m.points[i]; }

    // Starts a figure at the current position for calls that continue it.
    void continueFigure(QPainterPath &shape)
    {
        // In a path the moveTo is written once for a figure, so several LineTo records in a row
        // form one outline that can be closed and filled. Outside a path each call builds a shape
        // of its own from the current position.
        if (inPath) {
            if (!figureOpen) {
                path.moveTo(logicalToDevice().map(dc.current));
                figureOpen = true;
            }
        } else {
            shape.moveTo(dc.current);
        }
    }
    void lineTo(QPainterPath &shape, const QPointF &to)
    {
        // Inside a path the point skips shape and is mapped with the transform of this moment, so
        // a mapping change between two calls affects only the later points. cubicTo does the same.
        if (inPath)
            path.lineTo(logicalToDevice().map(to));
        else
            shape.lineTo(to);
    }
    void cubicTo(QPainterPath &shape, const QPointF &c1, const QPointF &c2, const QPointF &to)
    {
        if (inPath) {
            const QTransform xf = logicalToDevice();
            path.cubicTo(xf.map(c1), xf.map(c2), xf.map(to));
        } else {
            shape.cubicTo(c1, c2, to);
        }
    }
    void finishConnected(const QPainterPath &shape)
    {
        // In a path the points are already recorded. Calling draw there would clear figureOpen and
        // split the outline.
        if (!inPath)
            draw(shape, false, true);
    }

    void arc(const Record &rec)
    {
        const QRectF box = QRectF(QPointF(rec.r[0], rec.r[1]), QPointF(rec.r[2], rec.r[3])).normalized();
        const QPointF start(rec.r[4], rec.r[5]), end(rec.r[6], rec.r[7]);
        const qreal a1 = arcAngle(box, start);
        const qreal a2 = arcAngle(box, end);
        // The direction holds on the device; a mirroring transform turns it.
        bool counterClockwise = dc.arcDirection != 2;
        // The modes whose y grows upwards, such as MM_LOMETRIC, bring in a negative factor and so
        // usually end up here.
        if (full().determinant() < 0)
            counterClockwise = !counterClockwise;
        // From 30 to 300 degrees the difference is 270: counter-clockwise keeps it, clockwise
        // turns it into -90. Equal angles give a whole turn, 360 or -360. Both angles come from
        // atan2, so the loops run a step or two at most.
        qreal sweep = a2 - a1;
        if (counterClockwise) {
            while (sweep <= 0)
                sweep += 360;
            while (sweep > 360)
                sweep -= 360;
        } else {
            while (sweep >= 0)
                sweep -= 360;
            while (sweep < -360)
                sweep += 360;
        }
        QPainterPath shape;
        switch (rec.op) {
        case Op::Arc:
            shape.arcMoveTo(box, a1);
            shape.arcTo(box, a1, sweep);
            draw(shape, false, true);
            break;
        case Op::Chord:
            shape.arcMoveTo(box, a1);
            shape.arcTo(box, a1, sweep);
            shape.closeSubpath();
            draw(shape, true, true);
            break;
        case Op::Pie:
            shape.moveTo(box.center());
            shape.arcTo(box, a1, sweep);
            shape.closeSubpath();
            draw(shape, true, true);
            break;
        default: { // ArcTo: a line to the arc's start, the arc, and the position moves to its end
            // The arc is built on its own first, because the connecting line needs the arc's start
            // point. connectPath then joins it on without a new moveTo, so line and arc stay one
            // figure.
            QPainterPath arcShape;
            arcShape.arcMoveTo(box, a1);
            const QPointF arcStart = arcShape.currentPosition();
            arcShape.arcTo(box, a1, sweep);
            continueFigure(shape);
            lineTo(shape, arcStart);
            if (inPath) {
                path.connectPath(logicalToDevice().map(arcShape));
            } else {
                shape.connectPath(arcShape);
                draw(shape, false, true);
            }
            // The position is taken from arcShape, which is in logical units; path holds device
            // units.
            dc.current = arcShape.currentPosition();
            break;
        }
        }
    }

    void angleArc(const Record &rec)
    {
        const QPointF c(rec.r[0], rec.r[1]);
        const qreal radius = rec.r[2];
        const QRectF box(c.x() - radius, c.y() - radius, 2 * radius, 2 * radius);
        // More than one turn would only draw over itself, so a sweep of 450 is cut to 360. Start
        // angle and sweep are already in degrees as Qt counts them.
        const qreal sweep = std::clamp(rec.r[4], -360.0, 360.0);
        QPainterPath arcShape;
        arcShape.arcMoveTo(box, rec.r[3]);
        const QPointF arcStart = arcShape.currentPosition();
        arcShape.arcTo(box, rec.r[3], sweep);
        QPainterPath shape;
        continueFigure(shape);
        lineTo(shape, arcStart);
        if (inPath) {
            path.connectPath(logicalToDevice().map(arcShape));
        } else {
            shape.connectPath(arcShape);
            draw(shape, false, true);
        }
        dc.current = arcShape.currentPosition();
    }

    void polyDraw(const Record &rec)
    {
        QPainterPath shape;
        continueFigure(shape);
        // The types run parallel to the points. The lowest bit says that the figure closes and the
        // other bits give the kind, so type 5 is a curve point, 4, that also closes.
        const auto *types = m.ints.data() + rec.i0;
        for (uint32_t i = 0; i < rec.count; ++i) {
            const QPointF pt = point(rec.first + i);
            const int type = types[i] & ~1;
            if (type == 6) { // PT_MOVETO
                if (inPath)
                    path.moveTo(logicalToDevice().map(pt));
                else
                    shape.moveTo(pt);
            } else if (type == 4 && i + 2 < rec.count) { // PT_BEZIERTO, three points
                cubicTo(shape, pt, point(rec.first + i + 1), point(rec.first + i + 2));
                // Now i stands on the curve's last point, so that point's close bit is the one
                // read below.
                i += 2;
            } else {
                lineTo(shape, pt);
            }
            if (types[i] & 1) { // PT_CLOSEFIGURE
                if (inPath)
                    path.closeSubpath();
                else
                    shape.closeSubpath();
            }
            dc.current = point(rec.first + std::min(i, rec.count - 1));
        }
        finishConnected(shape);
    }

    void polyPoly(const Record &rec, bool closed)
    {
        // All figures share one shape so that the fill rule can cut inner ones out of outer ones.
        // i0 finds the first count in ints and i1 is the number of figures: counts 3 and 4
        // starting at point 10 give points 10 to 12 and 13 to 16.
        QPainterPath shape;
        uint32_t at = rec.first;
        for (int k = 0; k < rec.i1; ++k) {
            const uint32_t n = uint32_t(m.ints[size_t(rec.i0 + k)]);
            if (n >= 2) {
                shape.moveTo(point(at));
                for (uint32_t i = 1; i < n; ++i)
                    shape.lineTo(point(at + i));
                if (closed)
                    shape.closeSubpath();
            }
            // A figure of fewer than two points draws nothing, but its points are still stepped
            // over so that later figures stay aligned.
            at += n;
        }
        draw(shape, closed, true);
    }

    // Escapement turns the text; the font's height is in logical units.
    void text(const Record &rec)
    {
        const TextRun &run = m.texts[rec.first];
        const FontDesc &f = dc.font;
        const uint32_t options = uint32_t(rec.i0);
        const QRectF box = QRectF(QPointF(rec.r[2], rec.r[3]), QPointF(rec.r[4], rec.r[5])).normalized();
        if ((options & 0x2) && !inPath && !box.isEmpty()) { // ETO_OPAQUE
            QPainterPath back;
            back.addRect(box);
            applyClip();
            p.setTransform(full());
            p.fillPath(back, dc.bkColor);
        }
        if (run.text.isEmpty())
            return;

        QFont font(f.face.isEmpty() ? QStringLiteral("Liberation Sans") : f.face);
        // Outlines are made at one large unhinted size and scaled afterwards, so letter shapes and
        // widths do not depend on the size of the output.
        font.setPixelSize(int(kGlyphSize));
        font.setWeight(QFont::Weight(std::clamp(f.weight > 0 ? f.weight : 400, 1, 1000)));
        font.setItalic(f.italic);
        font.setUnderline(f.underline);
        font.setStrikeOut(f.strikeOut);
        font.setHintingPreference(QFont::PreferNoHinting);
        const QFontMetricsF fm(font);
        // A negative height is the em size itself. A positive one is the cell height and is
        // converted: if ascent and descent are 230 and 70 at glyph size 256, a height of 30 gives
        // an em of 25.6. Height 0 keeps 12 logical units.
        qreal em = 12;
        if (f.height < 0)
            em = -f.height;
        else if (f.height > 0 && fm.ascent() + fm.descent() > 0)
            em = f.height * kGlyphSize / (fm.ascent() + fm.descent());
        const qreal k = em / kGlyphSize;
        // The font's width asks for an average character width. If the face has 8 at this size and
        // 12 is wanted, the glyphs are stretched by 1.5.
        qreal stretch = 1;
        if (f.width > 0 && fm.averageCharWidth() > 0)
            stretch = std::clamp(f.width / (fm.averageCharWidth() * k), 0.01, 100.0);
        const QTransform glyphScale = QTransform::fromScale(k * stretch, k);

        QPainterPath glyphs;
        qreal advance = 0;
        // Placing characters by the recorded advances keeps the file's layout even when another
        // face stands in. dx needs one entry for each UTF-16 unit of the text.
        if (!run.dx.isEmpty()) {
            const QString &s = run.text;
            for (int i = 0; i < s.size(); ++i) {
                // A surrogate pair must be outlined as one character, while both of its advances
                // still count.
                int len = 1;
                if (s[i].isHighSurrogate() && i + 1 < s.size() && s[i + 1].isLowSurrogate())
                    len = 2;
                QPainterPath g;
                g.addText(0, 0, font, s.mid(i, len));
                glyphs.addPath(glyphScale.map(g).translated(advance, 0));
                for (int j = 0; j < len; ++j)
                    advance += run.dx[i + j];
                i += len - 1;
            }
        } else {
            QPainterPath g;
            g.addText(0, 0, font, run.text);
            glyphs = glyphScale.map(g);
            advance = fm.horizontalAdvance(run.text) * k * stretch;
        }
        // The outlines start at the baseline's left end, and ox and oy shift them so that the
        // aligned point falls on the reference. Centred text 90 wide starts at -45; top-aligned
        // text has its baseline one ascent below the reference.
        const qreal ascent = fm.ascent() * k, descent = fm.descent() * k;
        qreal ox = 0, oy = 0;
        switch (dc.textAlign & 6) {
        case 6: ox = -advance / 2; break; // TA_CENTER
        case 2: ox = -advance; break;     // TA_RIGHT
        default: break;
        }
        switch (dc.textAlign & 24) {
        case 24: oy = 0; break;       // TA_BASELINE
        case 8: oy = -descent; break; // TA_BOTTOM
        default: oy = ascent; break;  // TA_TOP
        }
        glyphs.translate(ox, oy);
        // The low bit makes text start at the current position and move it. The reference is read
        // before the move, and centred text leaves the position where it was.
        const bool updateCurrent = dc.textAlign & 1;
        const QPointF reference = updateCurrent ? dc.current : QPointF(rec.r[0], rec.r[1]);
        if (updateCurrent) {
            if ((dc.textAlign & 6) == 0)
                dc.current.rx() += advance;
            else if ((dc.textAlign & 6) == 2)
                dc.current.rx() -= advance;
        }

        // Old-style text stays upright whatever the mapping; advanced
        // graphics mode turns it with the world transform.
        const QTransform ld = logicalToDevice();
        const QTransform page = pageTransform();
        // linear collects turn and scale without any shift. An escapement of 900 turns the text 90
        // degrees counter-clockwise; Qt's rotate goes the other way on a y-down surface, hence the
        // minus.
        QTransform linear = QTransform().rotate(-(f.escapement / 10.0)); // no int negation: any 32-bit angle
        if (rec.i1 == 2) {
            // The world matrix is used whole here, so it may turn or mirror the letters. The page
            // scales enter by magnitude only, so a mode with upward y does not flip them.
            const QTransform &w = dc.world;
            linear = linear * QTransform(w.m11(), w.m12(), w.m21(), w.m22(), 0, 0)
                     * QTransform::fromScale(std::abs(page.m11()), std::abs(page.m22()));
        } else {
            // Only the lengths of the mapped axes are used. They cannot be negative, so a turning
            // or mirroring map resizes the text but leaves it upright.
            linear = linear * QTransform::fromScale(std::hypot(ld.m11(), ld.m12()), std::hypot(ld.m21(), ld.m22()));
        }
        // Only the reference point goes through the complete mapping; the glyphs are hung on it in
        // device units.
        const QPointF origin = ld.map(reference);
        const QTransform glyphToDevice = linear * QTransform::fromTranslate(origin.x(), origin.y());

        if (inPath) {
            path.addPath(glyphToDevice.map(glyphs));
            figureOpen = false;
            return;
        }
        applyClip();
        const bool clipped = (options & 0x4) && !box.isEmpty(); // ETO_CLIPPED
        // The text rectangle gets a saved level of its own, so the restore at the end removes it
        // and leaves the clip that applyClip keeps track of.
        if (clipped) {
            p.save();
            p.setTransform(full());
            p.setClipRect(box, Qt::IntersectClip);
        }
        p.setTransform(glyphToDevice * deviceToTarget);
        // This background covers the cell of the text, from ascent to descent over the whole
        // advance. It is left out when the opaque option asks for the rectangle instead.
        if (dc.bkMode == kOpaque && !(options & 0x2))
            p.fillRect(QRectF(ox, oy - ascent, advance, ascent + descent), dc.bkColor);
        // Neighbouring glyph outlines can overlap, and the odd-even rule would leave holes there.
        glyphs.setFillRule(Qt::WindingFill);
        p.fillPath(glyphs, dc.textColor);
        if (clipped)
            p.restore();
    }

    void bitmap(const Record &rec)
    {
        if (inPath)
            return;
        const QImage &image = m.images[rec.first];
        const QRectF source(rec.r[4], rec.r[5], rec.r[6], rec.r[7]);
        if (source.width() == 0 || source.height() == 0 || rec.r[2] == 0 || rec.r[3] == 0)
            return;
        QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
        // A raster operation that is not listed is drawn as a plain copy of the source.
        switch (uint32_t(rec.i0)) {
        case 0x00AA0029: return; // leaves the destination
        case 0x008800C6: mode = QPainter::RasterOp_SourceAndDestination; break;
        case 0x00EE0086: mode = QPainter::RasterOp_SourceOrDestination; break;
        case 0x00660046: mode = QPainter::RasterOp_SourceXorDestination; break;
        default: break;
        }
        applyClip();
        // A unit square stretched to the destination mirrors as GDI does
        // for negative sizes.
        p.setTransform(QTransform(rec.r[2], 0, 0, rec.r[3], rec.r[0], rec.r[1]) * full());
        p.setCompositionMode(mode);
        // Only the halftone mode blends neighbouring source pixels; the
        // others repeat or drop whole pixels, so a stretched bitmap keeps
        // its hard edges.
        const bool halftone = dc.stretchMode == kHalftone;
        p.setRenderHint(QPainter::SmoothPixmapTransform, halftone);
        p.setRenderHint(QPainter::Antialiasing, halftone);
        p.drawImage(QRectF(0, 0, 1, 1), image, source.normalized());
        // applyClip sets the hints only after a clip change, so hints and composition mode are put
        // back here for the next figure.
        setHints();
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
    }

    void patBlt(const Record &rec)
    {
        if (inPath)
            return;
        QPainterPath shape;
        shape.addRect(QRectF(rec.r[0], rec.r[1], rec.r[2], rec.r[3]).normalized());
        applyClip();
        p.setTransform(full());
        // Any other operation code paints nothing.
        switch (uint32_t(rec.i0)) {
        case 0x00F00021: p.fillPath(shape, makeBrush(full())); break; // PATCOPY
        case 0x00000042: p.fillPath(shape, Qt::black); break;         // BLACKNESS
        case 0x00FF0062: p.fillPath(shape, Qt::white); break;         // WHITENESS
        default: break;
        }
    }

    QPainterPath everything() const
    {
        // Stands for the absence of a clip where a region has to be added to or taken from
        // something. A path needs finite edges, so a very large rectangle serves.
        QPainterPath all;
        all.addRect(QRectF(-1e9, -1e9, 2e9, 2e9));
        return all;
    }
    void combineClip(QPainterPath region, int mode)
    {
        const QPainterPath current = dc.hasClip ? dc.clip : everything();
        switch (mode) {
        // Without a clip the region itself is the answer, which saves intersecting it with the
        // huge rectangle.
        case RGN_AND: dc.clip = dc.hasClip ? current.intersected(region) : region; break;
        case RGN_OR: dc.clip = current.united(region); break;
        case RGN_XOR: dc.clip = current.united(region).subtracted(current.intersected(region)); break;
        case RGN_DIFF: dc.clip = current.subtracted(region); break;
        case RGN_COPY: dc.clip = region; break;
        // An unknown mode leaves the clip and its version as they were.
        default: return;
        }
        // The bounding box contains the whole clip, so this may show more than the file asked for
        // but never hides what should be seen.
        if (dc.clip.elementCount() > kMaxClipElements) {
            QPainterPath bounds;
            bounds.addRect(dc.clip.boundingRect());
            dc.clip = bounds;
        }
        dc.hasClip = true;
        ++clipVersion;
    }
    QPainterPath logicalRect(const Record &rec) const
    {
        QPainterPath shape;
        // The rectangle is mapped as a polygon because a turning or shearing transform makes it a
        // slanted figure. The result is in device units, so later mapping changes do not move the
        // clip.
        shape.addPolygon(logicalToDevice().map(
            QPolygonF(QRectF(QPointF(rec.r[0], rec.r[1]), QPointF(rec.r[2], rec.r[3])).normalized())));
        shape.closeSubpath();
        return shape;
    }

    void select(uint32_t handle)
    {
        // With the flag set, the rest of the handle is the stock number: 0x80000005 selects stock
        // object 5, the empty brush.
        if (handle & kStockFlag) {
            stock(handle & ~kStockFlag);
            return;
        }
        if (handle >= objects.size() || !objects[handle])
            return;
        // The description is copied into dc, so deleting or replacing the handle later does not
        // change what is selected. An empty or unknown handle leaves the selection alone.
        const GdiObject &o = *objects[handle];
        switch (o.kind) {
        case GdiObject::Pen: dc.pen = o.pen; break;
        case GdiObject::Brush: dc.brush = o.brush; break;
        case GdiObject::Font: dc.font = o.font; break;
        default: break;
        }
    }
    void stock(uint32_t n)
    {
        static const int grays[] = {255, 192, 128, 64, 0};
        // Numbers 0 to 4 index the greys from white to black, and 18 is a white brush. Numbers
        // that match no branch here change nothing.
        if (n <= 4 || n == 18) {
            dc.brush = BrushDesc();
            dc.brush.color = n == 18 ? QColor(Qt::white) : QColor(grays[n], grays[n], grays[n]);
        } else if (n == 5) {
            dc.brush = BrushDesc();
            dc.brush.style = 1;
        } else if (n == 6 || n == 7 || n == 8 || n == 19) {
            dc.pen = PenDesc();
            dc.pen.classic = true;
            dc.pen.color = n == 6 ? Qt::white : Qt::black;
            if (n == 8)
                dc.pen.style = 5;
        } else if (n >= 10 && n <= 17 && n != 15) {
            // A fresh FontDesc has height 0, which text draws with an em of 12 logical units.
            dc.font = FontDesc();
            dc.font.face =
                (n == 10 || n == 11 || n == 16) ? QStringLiteral("Liberation Mono") : QStringLiteral("Liberation Sans");
        }
    }

    void restoreDC(int n)
    {
        // A negative n counts back from the newest saved state and a positive one up from the
        // oldest. With three states saved, -1 gives index 2 and 1 gives index 0. Zero or a number
        // out of range is ignored.
        const int size = int(saved.size());
        int keep = -1;
        if (n < 0 && -n <= size)
            keep = size + n;
        else if (n > 0 && n <= size)
            keep = n - 1;
        if (keep < 0)
            return;
        // keep is both the index to restore and the new size, so the restored state and those
        // saved after it are gone.
        dc = saved[size_t(keep)];
        saved.resize(size_t(keep));
        // The clip came back with dc, so the painter's clip must be rebuilt before the next
        // drawing.
        ++clipVersion;
    }

    // Each call goes to the handler of its family; the compiler names a
    // call left out of this table.
    void step(const Record &rec)
    {
        switch (rec.op) {
        case Op::SetMapMode:
        case Op::SetWindowOrg:
        case Op::SetWindowExt:
        case Op::SetViewportOrg:
        case Op::SetViewportExt:
        case Op::OffsetWindowOrg:
        case Op::OffsetViewportOrg:
        case Op::ScaleWindowExt:
        case Op::ScaleViewportExt:
        case Op::SetWorldTransform:
        case Op::ModifyWorldTransform: transformCall(rec); break;
        case Op::SaveDC:
        case Op::RestoreDC:
        case Op::SetBkMode:
        case Op::SetStretchBltMode:
        case Op::SetBkColor:
        case Op::SetTextColor:
        case Op::SetTextAlign:
        case Op::SetPolyFillMode:
        case Op::SetArcDirection:
        case Op::SetMiterLimit: stateCall(rec); break;
        case Op::CreateObject:
        case Op::SelectObject:
        case Op::DeleteObject: objectCall(rec); break;
        case Op::MoveTo:
        case Op::LineTo:
        case Op::Polyline:
        case Op::PolylineTo:
        case Op::Polygon:
        case Op::PolyBezier:
        case Op::PolyBezierTo:
        case Op::PolyPolygon:
        case Op::PolyPolyline:
        case Op::PolyDraw:
        case Op::Rectangle:
        case Op::RoundRect:
        case Op::Ellipse:
        case Op::Arc:
        case Op::ArcTo:
        case Op::Chord:
        case Op::Pie:
        case Op::AngleArc:
        case Op::SetPixel:
        case Op::Text:
        case Op::Bitmap:
        case Op::PatBlt: drawingCall(rec); break;
        case Op::BeginPath:
        case Op::EndPath:
        case Op::CloseFigure:
        case Op::FillPath:
        case Op::StrokePath:
        case Op::StrokeAndFillPath:
        case Op::AbortPath: pathCall(rec); break;
        case Op::SelectClipPath:
        case Op::IntersectClipRect:
        case Op::ExcludeClipRect:
        case Op::SelectClipRects: clipCall(rec); break;
        }
    }

    // Mapping mode, window, viewport and world transform.
    void transformCall(const Record &rec)
    {
        const QPointF pt(rec.r[0], rec.r[1]);
        switch (rec.op) {
        case Op::SetMapMode:
            if (rec.i0 >= MM_TEXT && rec.i0 <= MM_ANISOTROPIC)
                dc.mapMode = rec.i0;
            break;
        case Op::SetWindowOrg: dc.windowOrg = pt; break;
        case Op::SetViewportOrg: dc.viewportOrg = pt; break;
        case Op::OffsetWindowOrg: dc.windowOrg += pt; break;
        case Op::OffsetViewportOrg: dc.viewportOrg += pt; break;
        case Op::SetWindowExt:
            // A zero extent is ignored because it would make pageTransform divide by zero or
            // flatten the drawing. The extents are stored in any mapping mode but only take effect
            // in the isotropic and anisotropic ones.
            if (pt.x() != 0 && pt.y() != 0)
                dc.windowExt = QSizeF(pt.x(), pt.y());
            break;
        case Op::SetViewportExt:
            if (pt.x() != 0 && pt.y() != 0)
                dc.viewportExt = QSizeF(pt.x(), pt.y());
            break;
        case Op::ScaleWindowExt:
        case Op::ScaleViewportExt: {
            // The four values are two fractions, one for each axis: an extent of 100 with 3 and 2
            // becomes 150. Zero numerators are refused too, since they would leave a zero extent.
            if (rec.r[1] == 0 || rec.r[3] == 0 || rec.r[0] == 0 || rec.r[2] == 0)
                break;
            QSizeF &ext = rec.op == Op::ScaleWindowExt ? dc.windowExt : dc.viewportExt;
            ext = QSizeF(ext.width() * rec.r[0] / rec.r[1], ext.height() * rec.r[2] / rec.r[3]);
            break;
        }
        case Op::SetWorldTransform:
        case Op::ModifyWorldTransform: {
            const QTransform xf(rec.r[0], rec.r[1], rec.r[2], rec.r[3], rec.r[4], rec.r[5]);
            // Both calls share this switch, and i0 picks the effect. Mode 2 puts xf before the
            // present transform and mode 3 after it: with a doubling xf and a present shift of 10,
            // x = 5 becomes 20 in mode 2 and 30 in mode 3.
            switch (rec.i0) {
            case 1: dc.world = QTransform(); break;
            case 2: dc.world = xf * dc.world; break;
            case 3: dc.world = dc.world * xf; break;
            case 4: dc.world = xf; break;
            default: break;
            }
            break;
        }
        default: break;
        }
    }

    // The saved contexts and the modes and colours drawing reads.
    void stateCall(const Record &rec)
    {
        switch (rec.op) {
        case Op::SaveDC:
            // Beyond the limit a save is dropped without an error, which bounds the memory held by
            // saved contexts.
            if (saved.size() < size_t(kMaxSavedStates))
                saved.push_back(dc);
            break;
        case Op::RestoreDC: restoreDC(rec.i0); break;
        case Op::SetBkMode: dc.bkMode = rec.i0; break;
        // The colour travels in i0 as a QRgb, and fromRgb ignores its alpha bits.
        case Op::SetBkColor: dc.bkColor = QColor::fromRgb(QRgb(rec.i0)); break;
        case Op::SetTextColor: dc.textColor = QColor::fromRgb(QRgb(rec.i0)); break;
        case Op::SetTextAlign: dc.textAlign = uint32_t(rec.i0); break;
        case Op::SetPolyFillMode: dc.fillMode = rec.i0; break;
        case Op::SetStretchBltMode: dc.stretchMode = rec.i0; break;
        case Op::SetArcDirection: dc.arcDirection = rec.i0; break;
        case Op::SetMiterLimit: dc.miterLimit = rec.r[0]; break;
        default: break;
        }
    }

    void objectCall(const Record &rec)
    {
        switch (rec.op) {
        case Op::CreateObject:
            // The table stores pointers into m.objects, which does not change during a replay. A
            // handle outside the table is ignored, and one in use is simply overwritten.
            if (rec.i0 > 0 && size_t(rec.i0) < objects.size())
                objects[size_t(rec.i0)] = &m.objects[rec.first];
            break;
        case Op::SelectObject: select(uint32_t(rec.i0)); break;
        case Op::DeleteObject:
            // Only the slot is emptied; the object belongs to the Metafile, and dc holds its own
            // copy if it was selected.
            if (rec.i0 > 0 && size_t(rec.i0) < objects.size())
                objects[size_t(rec.i0)] = nullptr;
            break;
        default: break;
        }
    }

    void drawingCall(const Record &rec)
    {
        switch (rec.op) {
        case Op::MoveTo:
            // Nothing is added to an open path yet. continueFigure writes the moveTo when a
            // connected call follows, so several moves in a row leave no empty figures.
            dc.current = QPointF(rec.r[0], rec.r[1]);
            figureOpen = false;
            break;
        case Op::LineTo: lineTo(rec); break;
        case Op::Polyline:
        case Op::Polygon: polyline(rec, rec.op == Op::Polygon); break;
        case Op::PolylineTo: polylineTo(rec); break;
        case Op::PolyBezier: polyBezier(rec); break;
        case Op::PolyBezierTo: polyBezierTo(rec); break;
        case Op::PolyPolygon: polyPoly(rec, true); break;
        case Op::PolyPolyline: polyPoly(rec, false); break;
        case Op::PolyDraw: polyDraw(rec); break;
        case Op::Rectangle:
        case Op::Ellipse:
        case Op::RoundRect: boxShape(rec); break;
        case Op::Arc:
        case Op::ArcTo:
        case Op::Chord:
        case Op::Pie: arc(rec); break;
        case Op::AngleArc: angleArc(rec); break;
        case Op::SetPixel: setPixel(rec); break;
        case Op::Text: text(rec); break;
        case Op::Bitmap: bitmap(rec); break;
        case Op::PatBlt: patBlt(rec); break;
        default: break;
        }
    }

    void lineTo(const Record &rec)
    {
        const QPointF pt(rec.r[0], rec.r[1]);
        QPainterPath shape;
        continueFigure(shape);
        lineTo(shape, pt);
        finishConnected(shape);
        // The position moves last, because continueFigure starts the line from the old one.
        dc.current = pt;
    }
    void polyline(const Record &rec, bool closed)
    {
        // Unlike PolylineTo, this neither reads nor moves the current position.
        if (rec.count < 2)
            return;
        QPainterPath shape;
        shape.moveTo(point(rec.first));
        for (uint32_t i = 1; i < rec.count; ++i)
            shape.lineTo(point(rec.first + i));
        if (closed)
            shape.closeSubpath();
        draw(shape, closed, true);
    }
    void polylineTo(const Record &rec)
    {
        if (rec.count == 0)
            return;
        QPainterPath shape;
        continueFigure(shape);
        for (uint32_t i = 0; i < rec.count; ++i)
            lineTo(shape, point(rec.first + i));
        finishConnected(shape);
        dc.current = point(rec.first + rec.count - 1);
    }
    void polyBezier(const Record &rec)
    {
        // One start point is followed by three points for each curve, so 7 points make two curves.
        // Points left over at the end are ignored: 9 points still make two.
        if (rec.count < 4)
            return;
        QPainterPath shape;
        shape.moveTo(point(rec.first));
        for (uint32_t i = 1; i + 2 < rec.count; i += 3)
            shape.cubicTo(point(rec.first + i), point(rec.first + i + 1), point(rec.first + i + 2));
        draw(shape, false, true);
    }
    void polyBezierTo(const Record &rec)
    {
        if (rec.count < 3)
            return;
        QPainterPath shape;
        continueFigure(shape);
        uint32_t i = 0;
        for (; i + 2 < rec.count; i += 3)
            cubicTo(shape, point(rec.first + i), point(rec.first + i + 1), point(rec.first + i + 2));
        finishConnected(shape);
        // After the loop i is just past the last whole curve. With 7 points it stops at 6, and the
        // position becomes point 5.
        dc.current = point(rec.first + i - 1);
    }
    // Rectangle, Ellipse and RoundRect: a figure filled and outlined in its box.
    void boxShape(const Record &rec)
    {
        const QRectF box = QRectF(QPointF(rec.r[0], rec.r[1]), QPointF(rec.r[2], rec.r[3])).normalized();
        QPainterPath shape;
        // For RoundRect, r[4] and r[5] are the full width and height of the corner ellipse, so a
        // value of 20 becomes a radius of 10.
        if (rec.op == Op::Rectangle)
            shape.addRect(box);
        else if (rec.op == Op::Ellipse)
            shape.addEllipse(box);
        else
            shape.addRoundedRect(box, std::abs(rec.r[4]) / 2, std::abs(rec.r[5]) / 2);
        draw(shape, true, true);
    }
    void setPixel(const Record &rec)
    {
        if (inPath)
            return;
        applyClip();
        // The point is mapped by hand and the transform reset so that exactly one target pixel is
        // filled at any scale: (10.7, 4.2) fills the pixel at (10, 4). The other drawing handlers
        // set their own transform, so the reset does not reach them.
        const QPointF at = full().map(QPointF(rec.r[0], rec.r[1]));
        p.resetTransform();
        p.fillRect(QRectF(std::floor(at.x()), std::floor(at.y()), 1, 1), QColor::fromRgb(QRgb(rec.i0)));
    }

    // The path bracket; figures drawn inside it go to the path.
    void pathCall(const Record &rec)
    {
        switch (rec.op) {
        case Op::BeginPath:
            inPath = true;
            path = QPainterPath();
            figureOpen = false;
            break;
        // The path is kept after the bracket closes, for a fill, stroke or clip call to use.
        case Op::EndPath: inPath = false; break;
        case Op::AbortPath:
            inPath = false;
            path = QPainterPath();
            break;
        case Op::CloseFigure:
            if (inPath) {
                path.closeSubpath();
                figureOpen = false;
            }
            break;
        case Op::FillPath:
        case Op::StrokePath:
        case Op::StrokeAndFillPath:
            if (inPath)
                break; // GDI refuses these inside the bracket
            // Testing for the op that leaves a part out lets StrokeAndFillPath pass both tests.
            // The path is used up afterwards, so a second call finds it empty.
            drawRecordedPath(rec.op != Op::StrokePath, rec.op != Op::FillPath);
            path = QPainterPath();
            break;
        default: break;
        }
    }

    void clipCall(const Record &rec)
    {
        switch (rec.op) {
        case Op::SelectClipPath: clipToPath(rec.i0); break;
        case Op::IntersectClipRect: combineClip(logicalRect(rec), RGN_AND); break;
        case Op::ExcludeClipRect: combineClip(logicalRect(rec), RGN_DIFF); break;
        case Op::SelectClipRects: clipToRects(rec); break;
        default: break;
        }
    }
    void clipToPath(int mode)
    {
        if (inPath)
            return;
        // The rule has to be set before simplified, which uses it to decide what lies inside.
        path.setFillRule(dc.fillMode == 2 ? Qt::WindingFill : Qt::OddEvenFill);
        // The limit is checked before simplifying because that step is itself costly for a large
        // path.
        if (path.elementCount() > kMaxClipElements) {
            QPainterPath bounds;
            bounds.addRect(path.boundingRect());
            path = bounds;
        }
        combineClip(path.simplified(), mode);
        path = QPainterPath();
    }
    void clipToRects(const Record &rec)
    {
        if (rec.count == 0) {
            // An empty list in copy mode removes the file's clip and leaves only the caller's own.
            // In the other modes an empty list changes nothing.
            if (rec.i0 == RGN_COPY) {
                dc.hasClip = false;
                dc.clip = QPainterPath();
                ++clipVersion;
            }
            return;
        }
        QPainterPath region;
        // With the winding rule overlapping rectangles join; with the odd-even rule their overlap
        // would fall out of the clip.
        region.setFillRule(Qt::WindingFill);
        // Two points make one rectangle, so count / 2 is the number of rectangles. Above 256 their
        // common bounds are used, to keep the path work small. The points go in unmapped, as they
        // are taken to be device units already.
        if (rec.count / 2 > 256) {
            QRectF bounds;
            for (uint32_t i = 0; i + 1 < rec.count; i += 2)
                bounds |= QRectF(point(rec.first + i), point(rec.first + i + 1)).normalized();
            region.addRect(bounds);
        } else {
            for (uint32_t i = 0; i + 1 < rec.count; i += 2)
                region.addRect(QRectF(point(rec.first + i), point(rec.first + i + 1)).normalized());
            region = region.simplified();
        }
        combineClip(region, rec.i0);
    }

    const Metafile &m;
    QPainter &p;
    QTransform base;
    QTransform deviceToTarget;
    DC dc;
    // Oldest state first; restoreDC relies on this order.
    std::vector<DC> saved;
    std::vector<const GdiObject *> objects;
    QPainterPath path; // device units
    bool inPath = false;
    // True while the last figure in path can be continued from the current position without a new
    // moveTo.
    bool figureOpen = false;
    // Raised at each clip change and compared with appliedClip. Both start equal, since a new
    // context has no clip to apply.
    int clipVersion = 0;
    int appliedClip = 0;
};

} // namespace

void Metafile::play(QPainter &painter, const QRectF &target) const
{
    // The constructor divides by the frame's width and height, so zero must be stopped here. A
    // negative frame size passes, while isEmpty also refuses a target with a negative size.
    if (!painter.isActive() || frame.width() == 0 || frame.height() == 0 || target.isEmpty())
        return;
    // The temporary Player ends with this statement, so the painter has its old state back before
    // play returns, even if run throws.
    Player(*this, painter, target).run();
}

} // namespace arkelo::pictures
