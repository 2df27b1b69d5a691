// SPDX-License-Identifier: MIT
// The controls the sheet and its preview are made of: a raster view, the
// opaque title label, the user's picture and the preview's placeholders.
#pragma once

#include <QColor>
#include <QLabel>
#include <QWidget>

#include <functional>

namespace arkelo {

class Picture;

// Shows a raster owned elsewhere at its own size; children lie on top.
class RasterView : public QWidget {
    Q_OBJECT
public:
    explicit RasterView(QWidget *parent = nullptr);
    void setRaster(const QImage *raster);
    // A raster made when first drawn: the source is asked at each paint.
    void setRaster(std::function<const QImage &()> source);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::function<const QImage &()> m_source;
};

// The calendar's sheet. It holds no control, yet a keyboard user can reach
// it, and a screen reader reads it as text: the title as its name, every
// line (title, weeks, picture) as its description and as its text.
class SheetView : public RasterView {
    Q_OBJECT
public:
    explicit SheetView(QWidget *parent = nullptr);
    void setTextAlternative(const QString &name, const QStringList &lines);
    QString textAlternative() const { return accessibleDescription(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

// The keyboard's mark on a focused element: a dotted frame, black over
// white so that it shows on any colour.
void drawFocusFrame(QPainter &painter, const QRect &frame);

// An opaque label sized to its text: a white box with the text in the font
// and colour given, drawn exactly as the sheet is composed for printing.
class TitleLabel : public QLabel {
    Q_OBJECT
public:
    explicit TitleLabel(QWidget *parent = nullptr);
    void setTitle(const QString &text, const QFont &font, const QColor &color);
    QColor color() const { return m_color; }
    const QFont &titleFont() const { return m_font; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    QFont m_font;
    QColor m_color{255, 0, 0};
};

// The user's picture, drawn at its natural size; where the picture leaves
// pixels alone, what lies below shows through.
class PictureView : public QWidget {
    Q_OBJECT
public:
    explicit PictureView(QWidget *parent = nullptr);
    void setPicture(const Picture *picture);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Picture *m_picture = nullptr;
};

// A white panel with a raised inner and a lowered outer bevel and its
// caption centred.
class PlaceholderPanel : public QLabel {
    Q_OBJECT
public:
    explicit PlaceholderPanel(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
};

} // namespace arkelo
