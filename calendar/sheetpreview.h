// SPDX-License-Identifier: MIT
// The settings window's half-scale preview of the sheet and the rule for
// moving its elements by dragging.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

namespace arkelo {

class SheetPreview {
public:
    static constexpr int Width = 260;
    static constexpr int Height = 250;

    SheetPreview();

    // Image1: white until first drawn on, and made only then.
    QImage &background();
    const QImage &background() const;
    QColor PreviewFill{255, 255, 255};
    QString titleText = QStringLiteral("Tammikuu 2003"); // Label1
    QFont titleFont;
    QPoint titlePos{77, 4};
    QPoint gridPos{8, 40}; // Panel1
    QSize gridSize{248, 105};
    QPoint picturePos{8, 148}; // Panel2
    QSize pictureSize{245, 97};
    bool pictureShown = false;
    QPoint GrabOffset;

    // Where a dragged element's corner lands: the pointer's point on the
    // preview less the point where the element was grabbed.
    QPoint dropPosition(const QPoint &previewPoint) const { return previewPoint - GrabOffset; }
    // An element of this size may lie there only wholly inside the preview,
    // at least one pixel from every edge.
    static bool accepts(const QPoint &position, const QSize &size);

private:
    mutable QImage m_background;
};

// The preview title's point size for a title font: half the font's size in
// points, rounded down (never below 1, the smallest size a font can have).
int previewPointSize(const QFont &titleFont, int logicalDpi);

// The black lines along the preview's right and bottom edges after tiling.
void drawPreviewEdges(QImage &preview);

} // namespace arkelo
