// SPDX-License-Identifier: MIT
#include "platform/keyboard.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QWidget>

namespace arkelo {

namespace {

bool isEnter(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    return (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && mods == Qt::NoModifier;
}

// Sits on a window: Enter that a focused button did not take itself (a
// button in a window, or one that is not the dialog's default) presses it.
class EnterFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (!isEnter(key))
            return false;
        auto *window = static_cast<QWidget *>(watched);
        auto *button = qobject_cast<QPushButton *>(window->focusWidget());
        if (!button || !button->isEnabled() || !button->isVisible() || button->window() != window)
            return false;
        if (event->type() == QEvent::ShortcutOverride) {
            // Enter is the button's, not a shortcut's.
            event->accept();
            return true;
        }
        button->click();
        return true;
    }
};

// The access letter of a text ("&Muunna" gives 'm'), or a null character.
QChar accessLetter(const QString &text)
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(text);
    if (mnemonic.isEmpty())
        return QChar();
    return QKeySequence(mnemonic[0].key()).toString().toLower().at(0);
}

class MenuLetterFilter : public QObject {
public:
    explicit MenuLetterFilter(QMenuBar *bar) : QObject(bar), m_bar(bar) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers mods = key->modifiers() & ~Qt::KeypadModifier;
        if ((mods != Qt::NoModifier && mods != Qt::AltModifier) || key->text().size() != 1)
            return false;
        const QChar letter = key->text().at(0).toLower();
        if (!letter.isLetterOrNumber())
            return false;
        auto *menu = static_cast<QMenu *>(watched);
        // The open menu's own items come first.
        for (QAction *item : menu->actions())
            if (item->isVisible() && item->isEnabled() && accessLetter(item->text()) == letter)
                return false;
        const QList<QAction *> bar = m_bar->actions();
        const qsizetype current = bar.indexOf(menu->menuAction());
        if (current < 0)
            return false;
        for (qsizetype step = 1; step < bar.size(); ++step) {
            QAction *next = bar.at((current + step) % bar.size());
            if (next->isVisible() && next->isEnabled() && accessLetter(next->text()) == letter) {
                m_bar->setActiveAction(next);
                return true;
            }
        }
        return false;
    }

private:
    QMenuBar *m_bar;
};

} // namespace

void enterPressesFocusedButton(QWidget *window) { window->installEventFilter(new EnterFilter(window)); }

void cycleMenuLetters(QMenuBar *bar)
{
    auto *filter = new MenuLetterFilter(bar);
    for (QAction *action : bar->actions())
        if (QMenu *menu = action->menu())
            menu->installEventFilter(filter);
}

} // namespace arkelo
