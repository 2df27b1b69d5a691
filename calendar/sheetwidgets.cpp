// SPDX-License-Identifier: MIT
#include "calendar/sheetwidgets.h"

#include "calendar/calendarsheet.h"
#include "calendar/pictures/picture.h"
#include "platform/accessibletext.h"

#include <QAccessible>
#include <QAccessibleWidget>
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

namespace {

// The sheet as read text. Its text is the widget's description, so the name,
// the description and the text all change with the widget's own setters.
class SheetAccessible : public QAccessibleWidget, public AccessibleText {
public:
    explicit SheetAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Graphic) {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = fullText();
        // An end of -1 (or beyond the text) reads to the end.
        if (endOffset < 0 || endOffset > all.size())
            endOffset = int(all.size());
        if (startOffset < 0 || startOffset > endOffset)
            return QString();
        return all.mid(startOffset, endOffset - startOffset);
    }
    using QAccessibleWidget::text;
    int characterCount() const override { return int(fullText().size()); }
    QRect characterRect(int) const override { return QRect(); }
    int offsetAtPoint(const QPoint &) const override { return -1; }
    void scrollToSubstring(int, int) override {}

private:
    QString fullText() const { return widget()->accessibleDescription(); }
};

// The title and the placeholders. Where they take the focus (the settings'
// preview) they are elements of a picture that the arrow keys move: named by
// what they are (the title with its text), described by where they lie and
// how they move. Elsewhere they are text on the sheet, read as labels are.
class ElementAccessible : public QAccessibleWidget {
public:
    explicit ElementAccessible(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QLabel *label() const { return static_cast<QLabel *>(widget()); }
    bool movable() const { return label()->focusPolicy() & Qt::TabFocus; }

    QAccessible::Role role() const override { return movable() ? QAccessible::Graphic : QAccessible::StaticText; }
    QString text(QAccessible::Text t) const override
    {
        const QString shown = qobject_cast<TitleLabel *>(label()) ? label()->text() : QString();
        switch (t) {
        case QAccessible::Name: {
            const QString name = label()->accessibleName();
            if (name.isEmpty())
                return label()->text();
            return shown.isEmpty() ? name : name + QStringLiteral(": ") + shown;
        }
        case QAccessible::Value: return shown;
        default: return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface *sheetFactory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    if (className == QLatin1String("arkelo::SheetView"))
        return new SheetAccessible(static_cast<QWidget *>(object));
    if (className == QLatin1String("arkelo::TitleLabel") || className == QLatin1String("arkelo::PlaceholderPanel"))
        return new ElementAccessible(static_cast<QLabel *>(object));
    return nullptr;
}

void installSheetAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(sheetFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace

void drawFocusFrame(QPainter &painter, const QRect &frame)
{
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // One pixel of the window's, also on a high-density screen.
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawRect(frame.adjusted(0, 0, -1, -1));
    painter.restore();
}

SheetView::SheetView(QWidget *parent) : RasterView(parent)
{
    installSheetAccessibility();
    // Reached with Tab after the buttons; a click on the sheet leaves the
    // focus where it was.
    setFocusPolicy(Qt::TabFocus);
}

void SheetView::setTextAlternative(const QString &name, const QStringList &lines)
{
    const QString text = lines.join(QLatin1Char('\n'));
    if (accessibleName() != name)
        setAccessibleName(name);
    const QString before = accessibleDescription();
    if (before == text)
        return;
    setAccessibleDescription(text);
    QAccessibleTextUpdateEvent event(this, 0, before, text);
    QAccessible::updateAccessibility(&event);
}

void SheetView::paintEvent(QPaintEvent *event)
{
    RasterView::paintEvent(event);
    if (hasFocus()) {
        QPainter painter(this);
        drawFocusFrame(painter, rect().adjusted(3, 3, -3, -3));
    }
}

void SheetView::focusInEvent(QFocusEvent *event)
{
    RasterView::focusInEvent(event);
    update();
}

void SheetView::focusOutEvent(QFocusEvent *event)
{
    RasterView::focusOutEvent(event);
    update();
}

TitleLabel::TitleLabel(QWidget *parent) : QLabel(parent)
{
    installSheetAccessibility();
    setMargin(0);
    setIndent(0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TitleLabel::setTitle(const QString &text, const QFont &font, const QColor &color)
{
    const bool renamed = text != this->text() && !accessibleName().isEmpty();
    setText(text);
    // A named title is read with its text (the label itself tells only of
    // a change to an unnamed one).
    if (renamed) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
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
    if (hasFocus())
        drawFocusFrame(painter, rect());
}

void TitleLabel::focusInEvent(QFocusEvent *event)
{
    QLabel::focusInEvent(event);
    update();
}

void TitleLabel::focusOutEvent(QFocusEvent *event)
{
    QLabel::focusOutEvent(event);
    update();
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

PlaceholderPanel::PlaceholderPanel(QWidget *parent) : QLabel(parent)
{
    installSheetAccessibility();
    setAlignment(Qt::AlignCenter);
}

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
    if (hasFocus())
        drawFocusFrame(painter, r.adjusted(3, 3, -3, -3));
}

void PlaceholderPanel::focusInEvent(QFocusEvent *event)
{
    QLabel::focusInEvent(event);
    update();
}

void PlaceholderPanel::focusOutEvent(QFocusEvent *event)
{
    QLabel::focusOutEvent(event);
    update();
}

} // namespace arkelo
