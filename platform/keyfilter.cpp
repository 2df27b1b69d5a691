// SPDX-License-Identifier: MIT
#include "platform/keyfilter.h"

#include "platform/guard.h"

#include <QKeyEvent>
#include <QLineEdit>

namespace arkelo {

namespace {

class KeyPressFilter : public QObject {
public:
    KeyPressFilter(QLineEdit *field, KeyPressHandler handler)
        : QObject(field), m_field(field), m_handler(std::move(handler))
    {
    }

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
    QLineEdit *m_field;
    KeyPressHandler m_handler;
};

} // namespace

QChar typedCharacter(const QKeyEvent *key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QChar(13);
    case Qt::Key_Backspace:
        return QChar(8);
    case Qt::Key_Escape:
        return QChar(27);
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        return QChar(); // focus movement, never a character here
    default:
        break;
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

} // namespace arkelo
