// SPDX-License-Identifier: MIT
#include "platform/keyboard.h"

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QShortcutEvent>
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

// Opens a menu of the bar as its access letter does, its first item chosen.
void openMenu(QMenuBar *bar, QAction *menuAction)
{
    bar->setActiveAction(menuAction);
    QMenu *menu = menuAction->menu();
    if (!menu || !menu->isVisible())
        return;
    for (QAction *item : menu->actions()) {
        if (item->isVisible() && item->isEnabled() && !item->isSeparator()) {
            menu->setActiveAction(item);
            break;
        }
    }
}

class MenuLetterFilter : public QObject {
public:
    explicit MenuLetterFilter(QMenuBar *bar) : QObject(bar), m_bar(bar) {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_bar)
            return event->type() == QEvent::Shortcut && sharedLetter(static_cast<QShortcutEvent *>(event));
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
                openMenu(m_bar, next);
                return true;
            }
        }
        return false;
    }

private:
    // Alt and a letter that several menus of the bar share: the toolkit
    // takes turns between them from one press to the next, for the whole
    // run, so the letter would open the other menu every other time. A
    // press starts at the first of them; with one of them open, it moves on
    // to the next, round the bar.
    bool sharedLetter(const QShortcutEvent *event)
    {
        if (!event->isAmbiguous() || event->key().isEmpty())
            return false;
        const QChar letter = QChar(uint(event->key()[0].key())).toLower();
        const QList<QAction *> bar = m_bar->actions();
        QAction *open = m_bar->activeAction();
        const qsizetype from = open && open->menu() && open->menu()->isVisible() ? bar.indexOf(open) + 1 : 0;
        for (qsizetype step = 0; step < bar.size(); ++step) {
            QAction *action = bar.at((from + step) % bar.size());
            if (action->isVisible() && action->isEnabled() && accessLetter(action->text()) == letter) {
                openMenu(m_bar, action);
                return true;
            }
        }
        return false;
    }

    QMenuBar *m_bar;
};

class TabFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab)
            || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
            return false;
        const bool forward = key->key() == Qt::Key_Tab && !(key->modifiers() & Qt::ShiftModifier);
        auto *area = static_cast<QWidget *>(watched);
        for (QWidget *w = step(area, forward); w && w != area; w = step(w, forward)) {
            if (w->window() == area->window() && w->isVisible() && w->isEnabled()
                && (w->focusPolicy() & Qt::TabFocus) == Qt::TabFocus) {
                w->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
                break;
            }
        }
        return true;
    }

private:
    static QWidget *step(QWidget *w, bool forward)
    {
        return forward ? w->nextInFocusChain() : w->previousInFocusChain();
    }
};

} // namespace

void tabMovesFocusOnly(QWidget *textArea) { textArea->installEventFilter(new TabFilter(textArea)); }

void enterPressesFocusedButton(QWidget *window) { window->installEventFilter(new EnterFilter(window)); }

void cycleMenuLetters(QMenuBar *bar)
{
    auto *filter = new MenuLetterFilter(bar);
    bar->installEventFilter(filter);
    for (QAction *action : bar->actions())
        if (QMenu *menu = action->menu())
            menu->installEventFilter(filter);
}

} // namespace arkelo
