// SPDX-License-Identifier: MIT
#include "platform/keyfilter.h"

#include "platform/guard.h"
#include "platform/pastefilter.h"
#include "platform/platform.h"

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace arkelo {

namespace {

class KeyPressFilter : public QObject {
public:
    KeyPressFilter(QLineEdit *field, KeyPressHandler handler)
        : QObject(field), m_field(field), m_handler(std::move(handler))
    {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_field)
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            // Leave Ctrl and Alt combinations to the menus' shortcuts.
            auto *key = static_cast<QKeyEvent *>(event);
            if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
                return true;
            return false;
        }
        if (event->type() == QEvent::InputMethod)
            return inputMethod(static_cast<QInputMethodEvent *>(event));
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        QChar typed = typedCharacter(key);
        if (typed.isNull())
            return false; // arrows, Delete and the like: not characters
        QChar result;
        if (!runGuarded([&] { result = m_handler(typed); }))
            return true;
        if (result.isNull())
            return true;
        if (result == typed)
            return false; // the field inserts it (or acts on the control key) itself
        m_field->insert(QString(result));
        return true;
    }

private:
    // An input method's committed text is typed: each character passes the
    // handler as a key press would, so no route of typing escapes the
    // field's rules. The composing (preedit) part stays the field's own.
    bool inputMethod(QInputMethodEvent *event)
    {
        if (m_forwarding || event->commitString().isEmpty() || m_field->isReadOnly())
            return false;
        // A line field types the first line of it only.
        const QString commit = firstLine(event->commitString());
        const QString preedit = event->preeditString();
        const QList<QInputMethodEvent::Attribute> attributes = event->attributes();
        // First the old composition goes (and whatever the commit replaces) ...
        QInputMethodEvent clear;
        clear.setCommitString(QString(), event->replacementStart(), event->replacementLength());
        forward(&clear);
        // ... then the committed characters are typed one by one ...
        for (const QChar c : commit) {
            if (c.unicode() < 32 || c.unicode() == 127)
                continue; // a commit carries no editing keys
            QChar result;
            if (!runGuarded([&] { result = m_handler(c); }))
                break;
            if (!result.isNull())
                m_field->insert(QString(result));
        }
        // ... and a new composition, if any, shows at the caret.
        if (!preedit.isEmpty()) {
            QInputMethodEvent compose(preedit, attributes);
            forward(&compose);
        }
        event->accept();
        return true;
    }

    void forward(QInputMethodEvent *event)
    {
        m_forwarding = true;
        QCoreApplication::sendEvent(m_field, event);
        m_forwarding = false;
    }

    QLineEdit *m_field;
    KeyPressHandler m_handler;
    bool m_forwarding = false;
};

} // namespace

QChar typedCharacter(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return QChar(13);
    case Qt::Key_Backspace: return QChar(8);
    case Qt::Key_Escape: return QChar(27);
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return QChar(); // focus movement, never a character here
    case Qt::Key_Delete: return QChar();  // an editing key, though X delivers it as the text 0x7F
    default: break;
    }
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
        return QChar(); // shortcuts, handled by the menus
    const QString text = key->text();
    return text.size() == 1 ? text.at(0) : QChar();
}

void installKeyPress(QLineEdit *field, KeyPressHandler handler)
{
    field->installEventFilter(new KeyPressFilter(field, std::move(handler)));
}

namespace {

QChar numberKeyPress(const QLineEdit *field, NumberKeys kind, RefusedKey refused, QChar key)
{
    const bool separator = key == QLatin1Char(',') || key == QLatin1Char('.');
    if (separator && kind == NumberKeys::WholeNumbers)
        return QChar();
    if (key == QLatin1Char(','))
        key = QLatin1Char('.');
    if (refused(key))
        return QChar();
    if (key == QLatin1Char('.') && field->text().contains(QLatin1Char('.'))) {
        platform().beep();
        return QChar();
    }
    return key;
}

} // namespace

void installNumberKeyPress(QLineEdit *field, NumberKeys kind, RefusedKey refused)
{
    installKeyPress(field, [field, kind, refused](QChar c) { return numberKeyPress(field, kind, refused, c); });
}

} // namespace arkelo
