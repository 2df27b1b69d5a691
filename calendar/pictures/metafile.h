// SPDX-License-Identifier: MIT
// Enhanced (.emf) and Windows (.wmf) metafiles. The readers turn every
// record into a call of one small drawing model (the GDI calls both formats
// record), checked whole before anything is drawn; the player replays those
// calls onto a QPainter.
#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QTransform>
#include <QVector>
#include <memory>
#include <vector>

class QPainter;

namespace arkelo::pictures {

// Limits on what one file may make the player hold or do.
constexpr int kMaxRecords = 1000000;
constexpr qint64 kMaxPoints = 4000000;
constexpr int kMaxObjects = 65535;
constexpr int kMaxSavedStates = 1000;
constexpr int kMaxTextChars = 100000; // each character is an outline to build

enum class Op : uint8_t {
    SaveDC,
    RestoreDC,
    SetMapMode,
    SetWindowOrg,
    SetWindowExt,
    SetViewportOrg,
    SetViewportExt,
    OffsetWindowOrg,
    OffsetViewportOrg,
    ScaleWindowExt,
    ScaleViewportExt,
    SetWorldTransform,
    ModifyWorldTransform,
    SetBkMode,
    SetStretchBltMode,
    SetBkColor,
    SetTextColor,
    SetTextAlign,
    SetPolyFillMode,
    SetArcDirection,
    SetMiterLimit,
    CreateObject,
    SelectObject,
    DeleteObject,
    MoveTo,
    LineTo,
    Polyline,
    PolylineTo,
    Polygon,
    PolyBezier,
    PolyBezierTo,
    PolyPolygon,
    PolyPolyline,
    PolyDraw,
    Rectangle,
    RoundRect,
    Ellipse,
    Arc,
    ArcTo,
    Chord,
    Pie,
    AngleArc,
    SetPixel,
    Text,
    Bitmap,
    PatBlt,
    BeginPath,
    EndPath,
    CloseFigure,
    FillPath,
    StrokePath,
    StrokeAndFillPath,
    AbortPath,
    SelectClipPath,
    IntersectClipRect,
    ExcludeClipRect,
    SelectClipRects,
};

// Stock objects are selected by this flag with the stock number.
constexpr uint32_t kStockFlag = 0x80000000u;

struct PenDesc {
    uint32_t style = 0; // PS_* style, end cap, join and type bits
    qreal width = 0;    // logical units; 0 is the thinnest line
    QColor color = Qt::black;
    QVector<qreal> dashes; // user style, logical units
    bool classic = false;  // CreatePen: the width is always in logical units
};

struct BrushDesc {
    uint32_t style = 0; // BS_SOLID, BS_NULL, BS_HATCHED, BS_PATTERN/BS_DIBPATTERN
    QColor color = Qt::white;
    uint32_t hatch = 0;
    QImage pattern;
};

struct FontDesc {
    qreal height = 0; // logical units; < 0 character height, > 0 cell height
    qreal width = 0;
    int escapement = 0; // tenths of a degree, counter-clockwise
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;
    int charset = 0;
    QString face;
};

struct GdiObject {
    enum Kind { Pen, Brush, Font, Other } kind = Other;
    PenDesc pen;
    BrushDesc brush;
    FontDesc font;
};

struct TextRun {
    QString text;
    QVector<qreal> dx; // advance of each character, logical units (may be empty)
};

// One drawing call. Small arguments live here; lists live in the pools of
// the Metafile, found by first/count.
struct Record {
    Op op;
    int32_t i0 = 0;
    int32_t i1 = 0;
    uint32_t first = 0; // index into a pool
    uint32_t count = 0;
    qreal r[8] = {};
};

class Metafile {
public:
    // Throws PictureError("Metafile is not valid").
    static std::shared_ptr<const Metafile> read(const QByteArray &file, bool enhanced, qreal dpiX, qreal dpiY);

    QSize size() const { return m_size; }
    // Draws the figures with the picture frame fitted to target.
    void play(QPainter &painter, const QRectF &target) const;

    // Filled in by the readers.
    bool enhanced = true;
    QSize m_size;
    QRectF frame;                  // the picture's rectangle in device units
    QSizeF deviceUnitsPerMm{1, 1}; // the reference device (fixed mapping modes)
    int handleCount = 0;           // size of the object table
    QRectF initialWindow;          // .wmf: the window the player starts with
    std::vector<Record> records;
    std::vector<QPointF> points;
    std::vector<int32_t> ints; // poly counts, point types, rectangle counts
    std::vector<GdiObject> objects;
    std::vector<TextRun> texts;
    std::vector<QImage> images;
};

// The two record parsers (one per format); each fills a Metafile or throws.
void readEnhancedMetafile(const QByteArray &file, Metafile &out, qreal dpiX, qreal dpiY);
void readWindowsMetafile(const QByteArray &file, Metafile &out, qreal dpiX, qreal dpiY);

// 8-bit text in the code page of a font's character set.
QString decodeAnsi(const QByteArray &bytes, int charset);

} // namespace arkelo::pictures
