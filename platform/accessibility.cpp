// SPDX-License-Identifier: MIT
#include "platform/accessibility.h"

#include "platform/accessibletext.h"
#include "platform/textarea.h"

#include <QAbstractSpinBox>
#include <QAccessibleValueInterface>
#include <QAccessibleWidget>
#include <QDialog>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QValidator>
#include <QWidget>

#include <cmath>
#include <type_traits>

namespace arkelo {

namespace {

// ---------------------------------------------------------------------------
// One-line fields.

// Where the text of a line edit starts, in the field's own pixels. The field
// keeps its layout (alignment, scrolling) to itself; it tells which caret
// position lies nearest a point, so the start is found from there: the
// first character's middle is where the nearest position turns from 0 to 1.
qreal lineTextStart(QLineEdit *edit, const QString &shown)
{
    if (shown.isEmpty())
        return 0;
    const int y = edit->height() / 2;
    int lo = -edit->width();
    int hi = 2 * edit->width();
    if (edit->cursorPositionAt(QPoint(hi, y)) < 1)
        return 0;
    while (hi - lo > 1) {
        const int mid = lo + (hi - lo) / 2;
        (edit->cursorPositionAt(QPoint(mid, y)) >= 1 ? hi : lo) = mid;
    }
    const QFontMetricsF metrics(edit->font());
    return hi - metrics.horizontalAdvance(shown.left(1)) / 2;
}

class LineEditAccessible : public EditableTextAccessible {
public:
    explicit LineEditAccessible(QLineEdit *edit) : EditableTextAccessible(edit, QAccessible::EditableText) {}

    QLineEdit *edit() const { return static_cast<QLineEdit *>(widget()); }

    QString text(QAccessible::Text t) const override
    {
        QString s = t == QAccessible::Value ? edit()->displayText() : QString();
        if (s.isEmpty())
            s = QAccessibleWidget::text(t);
        if (s.isEmpty() && t == QAccessible::Description)
            s = edit()->placeholderText();
        return s;
    }

    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t != QAccessible::Value) {
            QAccessibleWidget::setText(t, text);
            return;
        }
        QString candidate = text;
        int pos = 0;
        if (edit()->validator() && edit()->validator()->validate(candidate, pos) != QValidator::Acceptable)
            return;
        edit()->setText(candidate);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = true;
        s.readOnly = edit()->isReadOnly();
        s.passwordEdit = edit()->echoMode() != QLineEdit::Normal;
        s.selectableText = true;
        return s;
    }

    // QAccessibleTextInterface
    void selection(int index, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (index == 0 && edit()->hasSelectedText()) {
            *startOffset = edit()->selectionStart();
            *endOffset = edit()->selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->hasSelectedText() ? 1 : 0; }
    void removeSelection(int index) override
    {
        if (index == 0)
            edit()->deselect();
    }
    void setSelection(int index, int startOffset, int endOffset) override
    {
        if (index == 0)
            edit()->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit()->cursorPosition(); }
    void setCursorPosition(int position) override { edit()->setCursorPosition(position); }
    QString text(int startOffset, int endOffset) const override
    {
        const QString shown = edit()->displayText();
        if (endOffset < 0 || endOffset > shown.size())
            endOffset = int(shown.size());
        if (startOffset < 0 || startOffset > endOffset)
            return QString();
        return shown.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(edit()->displayText().size()); }
    QRect characterRect(int offset) const override
    {
        const QString shown = edit()->displayText();
        if (offset < 0 || offset >= shown.size())
            return QRect();
        const QFontMetricsF metrics(edit()->font());
        const qreal x = lineTextStart(edit(), shown) + metrics.horizontalAdvance(shown.left(offset));
        const qreal w = metrics.horizontalAdvance(shown.mid(offset, 1));
        const qreal h = metrics.height();
        const QRect local(int(std::floor(x)), int((edit()->height() - h) / 2), int(std::ceil(w)), int(std::ceil(h)));
        return QRect(edit()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return edit()->cursorPositionAt(edit()->mapFromGlobal(point));
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        edit()->setCursorPosition(endIndex);
        edit()->setCursorPosition(startIndex);
    }
    using QAccessibleWidget::text;

    // QAccessibleEditableTextInterface
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        QString t = edit()->text();
        if (startOffset < 0 || startOffset > endOffset || endOffset > t.size())
            return;
        edit()->setText(t.replace(startOffset, endOffset - startOffset, text));
    }
};

// ---------------------------------------------------------------------------
// Spin boxes: their text is their field's, their value the number shown.

class SpinBoxAccessible : public EditableTextAccessible, public QAccessibleValueInterface {
public:
    explicit SpinBoxAccessible(QAbstractSpinBox *box) : EditableTextAccessible(box, QAccessible::SpinBox) {}

    QAbstractSpinBox *box() const { return static_cast<QAbstractSpinBox *>(widget()); }
    // The field inside: the spin box keeps its getter to itself.
    LineEditAccessible *field() const
    {
        auto *edit = box()->findChild<QLineEdit *>(QString(), Qt::FindDirectChildrenOnly);
        return edit ? static_cast<LineEditAccessible *>(QAccessible::queryAccessibleInterface(edit)) : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->text();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value) {
            if (LineEditAccessible *f = field())
                f->setText(t, text);
            return;
        }
        QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !box()->isReadOnly();
        s.readOnly = box()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface *>(this);
        return EditableTextAccessible::interface_cast(type);
    }

    QStringList actionNames() const override
    {
        return QAccessibleWidget::actionNames()
               << QAccessibleActionInterface::increaseAction() << QAccessibleActionInterface::decreaseAction();
    }
    void doAction(const QString &name) override
    {
        if (name == QAccessibleActionInterface::increaseAction())
            box()->stepUp();
        else if (name == QAccessibleActionInterface::decreaseAction())
            box()->stepDown();
        else
            QAccessibleWidget::doAction(name);
    }

    // QAccessibleValueInterface: the box's "value" property where it has
    // one, else the number its text reads as.
    QVariant currentValue() const override
    {
        const QVariant v = box()->property("value");
        if (v.isValid())
            return v;
        bool ok = false;
        const double d = box()->locale().toDouble(box()->text().trimmed(), &ok);
        return ok ? QVariant(d) : QVariant(0.0);
    }
    void setCurrentValue(const QVariant &value) override { box()->setProperty("value", value); }
    QVariant maximumValue() const override { return box()->property("maximum"); }
    QVariant minimumValue() const override { return box()->property("minimum"); }
    QVariant minimumStepSize() const override
    {
        const QVariant step = box()->property("singleStep");
        return step.isValid() ? step : QVariant(1);
    }

    // QAccessibleTextInterface and QAccessibleEditableTextInterface: the field's.
    void selection(int index, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        if (LineEditAccessible *f = field())
            f->selection(index, startOffset, endOffset);
    }
    int selectionCount() const override { return field() ? field()->selectionCount() : 0; }
    void addSelection(int startOffset, int endOffset) override
    {
        if (LineEditAccessible *f = field())
            f->addSelection(startOffset, endOffset);
    }
    void removeSelection(int index) override
    {
        if (LineEditAccessible *f = field())
            f->removeSelection(index);
    }
    void setSelection(int index, int startOffset, int endOffset) override
    {
        if (LineEditAccessible *f = field())
            f->setSelection(index, startOffset, endOffset);
    }
    int cursorPosition() const override { return field() ? field()->cursorPosition() : 0; }
    void setCursorPosition(int position) override
    {
        if (LineEditAccessible *f = field())
            f->setCursorPosition(position);
    }
    QString text(int startOffset, int endOffset) const override
    {
        return field() ? field()->text(startOffset, endOffset) : QString();
    }
    int characterCount() const override { return field() ? field()->characterCount() : 0; }
    QRect characterRect(int offset) const override { return field() ? field()->characterRect(offset) : QRect(); }
    int offsetAtPoint(const QPoint &point) const override { return field() ? field()->offsetAtPoint(point) : -1; }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        if (LineEditAccessible *f = field())
            f->scrollToSubstring(startIndex, endIndex);
    }
    using QAccessibleWidget::text;
    void deleteText(int startOffset, int endOffset) override
    {
        if (LineEditAccessible *f = field())
            f->deleteText(startOffset, endOffset);
    }
    void insertText(int offset, const QString &text) override
    {
        if (LineEditAccessible *f = field())
            f->insertText(offset, text);
    }
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (LineEditAccessible *f = field())
            f->replaceText(startOffset, endOffset, text);
    }
};

// ---------------------------------------------------------------------------
// Text areas (plain and rich): the document is the text.

// The format of a stretch of a document as a reader names it.
QString formatAttributes(const QTextCharFormat &format)
{
    QStringList parts;
    const QFont font = format.font();
    parts << QStringLiteral("font-family:\"%1\"").arg(font.family());
    if (font.pointSizeF() > 0)
        parts << QStringLiteral("font-size:%1pt").arg(font.pointSizeF());
    parts << QStringLiteral("font-weight:%1").arg(font.bold() ? QStringLiteral("bold") : QStringLiteral("normal"));
    if (font.italic())
        parts << QStringLiteral("font-style:italic");
    if (font.underline())
        parts << QStringLiteral("text-underline-type:single");
    if (format.hasProperty(QTextFormat::ForegroundBrush)) {
        const QColor c = format.foreground().color();
        parts << QStringLiteral("color:rgb(%1,%2,%3)").arg(c.red()).arg(c.green()).arg(c.blue());
    }
    return parts.join(QLatin1Char(';'));
}

template <class Edit> class TextAreaAccessible : public EditableTextAccessible {
public:
    explicit TextAreaAccessible(Edit *edit) : EditableTextAccessible(edit, QAccessible::EditableText) {}

    Edit *edit() const { return static_cast<Edit *>(widget()); }
    QTextDocument *document() const { return edit()->document(); }
    QTextCursor cursorAt(int offset) const
    {
        QTextCursor c(document());
        c.setPosition(qBound(0, offset, characterCount()));
        return c;
    }
    // The stretch of one format (a fragment, or a block's closing break)
    // that holds the offset, and how a reader names that format.
    QPair<int, int> pieceAt(int offset) const
    {
        const QTextBlock block = document()->findBlock(offset);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            if (offset >= f.position() && offset < f.position() + f.length())
                return {f.position(), f.position() + f.length()};
        }
        return {offset, offset + 1};
    }
    QString formatAt(int offset) const { return formatAttributes(cursorAt(offset + 1).charFormat()); }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return edit()->toPlainText();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text t, const QString &text) override
    {
        if (t == QAccessible::Value && !edit()->isReadOnly())
            edit()->setPlainText(text);
        else if (t != QAccessible::Value)
            QAccessibleWidget::setText(t, text);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.editable = !edit()->isReadOnly();
        s.readOnly = edit()->isReadOnly();
        s.multiLine = true;
        s.selectableText = true;
        return s;
    }

    // QAccessibleTextInterface
    void selection(int index, int *startOffset, int *endOffset) const override
    {
        *startOffset = *endOffset = 0;
        const QTextCursor c = edit()->textCursor();
        if (index == 0 && c.hasSelection()) {
            *startOffset = c.selectionStart();
            *endOffset = c.selectionEnd();
        }
    }
    int selectionCount() const override { return edit()->textCursor().hasSelection() ? 1 : 0; }
    void removeSelection(int index) override
    {
        if (index != 0)
            return;
        QTextCursor c = edit()->textCursor();
        c.clearSelection();
        edit()->setTextCursor(c);
    }
    void setSelection(int index, int startOffset, int endOffset) override
    {
        if (index != 0)
            return;
        QTextCursor c = cursorAt(startOffset);
        c.setPosition(qBound(0, endOffset, characterCount()), QTextCursor::KeepAnchor);
        edit()->setTextCursor(c);
    }
    int cursorPosition() const override { return edit()->textCursor().position(); }
    void setCursorPosition(int position) override { edit()->setTextCursor(cursorAt(position)); }
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = edit()->toPlainText();
        if (endOffset < 0 || endOffset > all.size())
            endOffset = int(all.size());
        if (startOffset < 0 || startOffset > endOffset)
            return QString();
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return document()->characterCount() - 1; }
    QRect characterRect(int offset) const override
    {
        if (offset < 0 || offset >= characterCount())
            return QRect();
        const QTextCursor c = cursorAt(offset);
        QRect r = edit()->cursorRect(c);
        QTextCursor next = c;
        next.movePosition(QTextCursor::NextCharacter);
        const QRect after = edit()->cursorRect(next);
        r.setWidth(after.top() == r.top() && after.left() > r.left() ? after.left() - r.left() : 1);
        return QRect(edit()->viewport()->mapToGlobal(r.topLeft()), r.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = edit()->viewport()->mapFromGlobal(point);
        if (!edit()->viewport()->rect().contains(local))
            return -1;
        return edit()->cursorForPosition(local).position();
    }
    void scrollToSubstring(int startIndex, int endIndex) override
    {
        QTextCursor c = cursorAt(endIndex);
        edit()->setTextCursor(c);
        edit()->ensureCursorVisible();
        c.setPosition(qBound(0, startIndex, characterCount()));
        edit()->setTextCursor(c);
        edit()->ensureCursorVisible();
    }
    using QAccessibleWidget::text;

    // Plain text has one format; in rich text a run is the longest stretch
    // around the offset in one format.
    QString attributes(int offset, int *startOffset, int *endOffset) const override
    {
        if constexpr (std::is_same_v<Edit, QPlainTextEdit>) {
            return AccessibleText::attributes(offset, startOffset, endOffset);
        } else {
            const int length = characterCount();
            if (offset < 0 || offset > length || length == 0)
                return AccessibleText::attributes(offset, startOffset, endOffset);
            const int at = offset == length ? length - 1 : offset;
            const QString format = formatAt(at);
            int start = at;
            while (start > 0) {
                const QPair<int, int> piece = pieceAt(start - 1);
                if (formatAt(piece.first) != format)
                    break;
                start = piece.first;
            }
            int end = pieceAt(at).second;
            while (end < length) {
                const QPair<int, int> piece = pieceAt(end);
                if (formatAt(piece.first) != format)
                    break;
                end = piece.second;
            }
            *startOffset = start;
            *endOffset = end;
            return format;
        }
    }

    // QAccessibleEditableTextInterface
    void replaceText(int startOffset, int endOffset, const QString &text) override
    {
        if (edit()->isReadOnly() || startOffset < 0 || startOffset > endOffset || endOffset > characterCount())
            return;
        QTextCursor c = cursorAt(startOffset);
        c.setPosition(endOffset, QTextCursor::KeepAnchor);
        c.insertText(text);
    }
};

// ---------------------------------------------------------------------------
// A window's notifications: a hidden child whose name is the latest one.

class Announcer : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
};

class AnnouncerAccessible : public QAccessibleWidget {
public:
    explicit AnnouncerAccessible(QWidget *widget) : QAccessibleWidget(widget, QAccessible::Notification) {}
};

// ---------------------------------------------------------------------------

QAccessibleInterface *windowFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    if (!widget)
        return nullptr;
    if (auto *edit = qobject_cast<QLineEdit *>(widget))
        return new LineEditAccessible(edit);
    if (qobject_cast<Announcer *>(widget))
        return new AnnouncerAccessible(widget);
    if (auto *box = qobject_cast<QAbstractSpinBox *>(widget))
        return new SpinBoxAccessible(box);
    if (auto *area = qobject_cast<TextArea *>(widget))
        return textAreaAccessible(area);
    if (auto *area = qobject_cast<QPlainTextEdit *>(widget))
        return new TextAreaAccessible<QPlainTextEdit>(area);
    if (auto *area = qobject_cast<QTextEdit *>(widget))
        return new TextAreaAccessible<QTextEdit>(area);
    // Top-level windows that are neither main windows nor dialogs report the
    // window role; main windows and dialogs have interfaces of their own;
    // popups, menus and tool tips are no windows of this kind.
    if (widget->windowType() != Qt::Window || qobject_cast<QMainWindow *>(widget) || qobject_cast<QDialog *>(widget))
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void installAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(windowFactory);
}

void announce(QWidget *window, const QString &text)
{
    auto *voice = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly);
    if (!voice) {
        voice = new Announcer(window);
        voice->hide();
    }
    voice->setAccessibleName(text);
    // A reader speaks a notification when it is shown.
    QAccessibleEvent shown(voice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

} // namespace arkelo

#include "accessibility.moc"
