// SPDX-License-Identifier: MIT
#include "platform/window.h"

#include "platform/keyboard.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QWidget>

namespace arkelo {

void setupWindow(QWidget *window, const QString &caption, QSize client, Border border)
{
    window->setWindowTitle(caption);
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                            | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
    if (border == Border::Sizeable)
        flags |= Qt::WindowMaximizeButtonHint;
    window->setWindowFlags(flags);
    QSize outer = client;
    if (auto *main = qobject_cast<QMainWindow *>(window)) {
        // A status bar lies along the bottom edge of the client area, inside
        // it; the central widget has the rest.
        QSize central = client;
        if (auto *status = main->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly))
            central.rheight() -=
                status->minimumHeight() == status->maximumHeight() ? status->height() : status->sizeHint().height();
        if (QWidget *widget = main->centralWidget()) {
            if (border == Border::Fixed)
                widget->setFixedSize(central);
            else
                widget->resize(central);
        }
        if (QWidget *menu = main->menuWidget()) {
            // Menus speak in the desktop's menu font, not in the window's.
            menu->setFont(QApplication::font("QMenuBar"));
            if (auto *bar = qobject_cast<QMenuBar *>(menu))
                cycleMenuLetters(bar);
            outer.rheight() += menu->sizeHint().height();
        }
    }
    // A label shows its whole text: where the substitute face is wider than
    // the one the window was laid out for, the label grows to the right, as
    // a classic label sizes itself to its text.
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->wordWrap() || label->textFormat() == Qt::RichText)
            continue;
        const int needed = label->sizeHint().width();
        if (needed > label->width())
            label->resize(needed, label->height());
    }
    enterPressesFocusedButton(window);
    if (border == Border::Fixed)
        window->setFixedSize(outer);
    else
        window->resize(outer);
    centreOnScreen(window);
}

void centreOnScreen(QWidget *window)
{
    QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    window->move(area.center() - QPoint(window->width() / 2, window->height() / 2));
}

} // namespace arkelo
