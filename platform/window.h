// SPDX-License-Identifier: MIT
// Window set-up shared by the forms: fixed borders, client sizes, centring.
#pragma once

#include <QCursor>
#include <QGuiApplication>
#include <QSize>
#include <QString>

class QWidget;
class QMainWindow;

namespace arkelo {

enum class Border { Fixed, Sizeable };

// Caption, a client area of the given size (below any menu bar, a status bar
// included), a border with system menu and minimise box only, centred on
// the screen.
void setupWindow(QWidget *window, const QString &caption, QSize client, Border border = Border::Fixed);

// Puts the window in the middle of its screen's available area.
void centreOnScreen(QWidget *window);

// The wait cursor for as long as the work takes.
class BusyCursor {
public:
    BusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor &) = delete;
    BusyCursor &operator=(const BusyCursor &) = delete;
};

} // namespace arkelo
