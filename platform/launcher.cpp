// SPDX-License-Identifier: MIT
#include "platform/launcher.h"

#include <QPointer>
#include <QWidget>

namespace arkelo {

namespace {
QPointer<QWidget> g_launcher;
}

QWidget *launcherWindow() { return g_launcher; }
void setLauncherWindow(QWidget *launcher) { g_launcher = launcher; }

void showLauncher()
{
    if (g_launcher) {
        g_launcher->show();
        g_launcher->raise();
        g_launcher->activateWindow();
    }
}

} // namespace arkelo
