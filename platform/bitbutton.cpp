// SPDX-License-Identifier: MIT
#include "platform/bitbutton.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace arkelo {

BitButton::BitButton(QWidget *parent) : QPushButton(parent) {}

void BitButton::setGlyph(const QImage &glyph)
{
    m_glyph = glyph;
    if (glyph.isNull()) {
        m_shown = QPixmap();
    } else {
        QImage image = glyph.convertToFormat(QImage::Format_ARGB32);
        const QRgb transparent = image.pixel(0, image.height() - 1);
        for (int y = 0; y < image.height(); ++y) {
            auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
            for (int x = 0; x < image.width(); ++x)
                if (line[x] == transparent)
                    line[x] = qRgba(0, 0, 0, 0);
        }
        m_shown = QPixmap::fromImage(image);
        m_shown.setDevicePixelRatio(glyph.devicePixelRatio());
    }
    update();
}

void BitButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear();
    option.icon = QIcon();
    painter.drawControl(QStyle::CE_PushButton, option);

    // Caption above, glyph below, the pair centred on the face.
    const QFontMetrics metrics(font());
    const int spacing = 4;
    // In logical pixels: a glyph painted for a high-density screen carries
    // its device pixel ratio.
    const QSize glyphSize = m_shown.isNull() ? QSize() : m_shown.deviceIndependentSize().toSize();
    const int glyphHeight = glyphSize.height();
    const int total = metrics.height() + (glyphHeight ? spacing + glyphHeight : 0);
    int top = (height() - total) / 2;
    if (isDown())
        top += 1;
    const QRect textRect(0, top, width(), metrics.height());
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    painter.drawText(textRect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextShowMnemonic, text());
    if (!m_shown.isNull())
        painter.drawPixmap((width() - glyphSize.width()) / 2, top + metrics.height() + spacing, m_shown);
}

} // namespace arkelo
