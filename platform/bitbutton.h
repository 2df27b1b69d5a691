// SPDX-License-Identifier: MIT
// A push button with a picture (glyph) below its caption. The colour of the
// glyph's lower-left pixel is drawn as transparent.
#pragma once

#include <QImage>
#include <QPushButton>

namespace arkelo {

class BitButton : public QPushButton {
    Q_OBJECT
public:
    explicit BitButton(QWidget *parent = nullptr);

    void setGlyph(const QImage &glyph);
    const QImage &glyph() const { return m_glyph; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_glyph;  // as given
    QPixmap m_shown; // with its transparent colour taken out
};

} // namespace arkelo
