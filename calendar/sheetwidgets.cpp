// SPDX-License-Identifier: MIT
#include "calendar/sheetwidgets.h"

#include "calendar/calendarsheet.h"
#include "calendar/pictures/picture.h"

#include <QPainter>

namespace arkelo {

RasterView::RasterView(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void RasterView::setRaster(const QImage *raster)
{
    setRaster([raster]() -> const QImage & { return *raster; });
}

void RasterView::setRaster(std::function<const QImage &()> source)
{
    m_source = std::move(source);
    update();
}

void RasterView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_source)
        painter.drawImage(QPoint(0, 0), m_source());
    else
        painter.fillRect(rect(), Qt::white);
}

TitleLabel::TitleLabel(QWidget *parent) : QLabel(parent)
{
    setMargin(0);
    setIndent(0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TitleLabel::setTitle(const QString &text, const QFont &font, const QColor &color)
{
    setText(text);
    // Kept apart from the widget's font, which would inherit the window's
    // bold face where the title font says nothing.
    m_font = font;
    m_color = color;
    resize(titleSize(font, text));
    update();
}

void TitleLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    drawTitle(painter, QPoint(0, 0), text(), m_font, m_color);
}

PictureView::PictureView(QWidget *parent) : QWidget(parent) {}

void PictureView::setPicture(const Picture *picture)
{
    m_picture = picture;
    update();
}

void PictureView::paintEvent(QPaintEvent *)
{
    if (!m_picture)
        return;
    QPainter painter(this);
    m_picture->draw(painter, QPoint(0, 0));
}

PlaceholderPanel::PlaceholderPanel(QWidget *parent) : QLabel(parent) { setAlignment(Qt::AlignCenter); }

void PlaceholderPanel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect r = rect();
    const QColor shadow(128, 128, 128);
    const QColor light(255, 255, 255);
    painter.fillRect(r, light);
    const auto bevel = [&](const QRect &b, const QColor &topLeft, const QColor &bottomRight) {
        painter.fillRect(QRect(b.left(), b.top(), b.width(), 1), topLeft);
        painter.fillRect(QRect(b.left(), b.top(), 1, b.height()), topLeft);
        painter.fillRect(QRect(b.left(), b.bottom(), b.width(), 1), bottomRight);
        painter.fillRect(QRect(b.right(), b.top(), 1, b.height()), bottomRight);
    };
    bevel(r, shadow, light);                        // lowered outer
    bevel(r.adjusted(1, 1, -1, -1), light, shadow); // raised inner
    painter.setPen(palette().color(QPalette::WindowText));
    painter.setFont(font());
    painter.drawText(r, Qt::AlignCenter, text());
}

} // namespace arkelo
