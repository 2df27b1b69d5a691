// SPDX-License-Identifier: MIT
#include "platform/window.h"

#include <QApplication>
#include <QGuiApplication>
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
    Qt::WindowFlags flags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint;
    if (border == Border::Sizeable)
        flags |= Qt::WindowMaximizeButtonHint;
    window->setWindowFlags(flags);
    QSize outer = client;
    if (auto *main = qobject_cast<QMainWindow *>(window)) {
        if (QWidget *central = main->centralWidget()) {
            if (border == Border::Fixed)
                central->setFixedSize(client);
            else
                central->resize(client);
        }
        if (QWidget *menu = main->menuWidget()) {
            // Menus speak in the desktop's menu font, not in the window's.
            menu->setFont(QApplication::font("QMenuBar"));
            outer.rheight() += menu->sizeHint().height();
        }
        if (auto *status = main->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly))
            outer.rheight() += status->sizeHint().height();
    }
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
