// SPDX-License-Identifier: MIT
#include "calendar/sheetpreview.h"

#include "calendar/calendarsheet.h"

#include <QPainter>
#include <cmath>

namespace arkelo {

SheetPreview::SheetPreview() : titleFont(sansFont(16)) {}

const QImage &SheetPreview::background() const
{
    if (m_background.isNull())
        m_background = blankRaster(Width, Height);
    return m_background;
}

QImage &SheetPreview::background() { return const_cast<QImage &>(std::as_const(*this).background()); }

bool SheetPreview::accepts(const QPoint &position, const QSize &size)
{
    return position.x() > 0 && position.y() > 0 && position.x() + size.width() < Width
           && position.y() + size.height() < Height;
}

int previewPointSize(const QFont &titleFont, int logicalDpi)
{
    qreal points = titleFont.pointSizeF();
    if (points <= 0 && logicalDpi > 0)
        points = titleFont.pixelSize() * 72.0 / logicalDpi;
    const int half = static_cast<int>(std::floor(points)) / 2;
    return half < 1 ? 1 : half;
}

void drawPreviewEdges(QImage &preview)
{
    QPainter painter(&preview);
    painter.fillRect(QRect(SheetPreview::Width - 1, 0, 1, SheetPreview::Height - 1), Qt::black);
    painter.fillRect(QRect(0, SheetPreview::Height - 1, SheetPreview::Width - 1, 1), Qt::black);
}

} // namespace arkelo
