// SPDX-License-Identifier: MIT
#include "platform/forms.h"

#include <QPointer>
#include <QWidget>

TForm1 *Form1 = nullptr;
TForm2 *Form2 = nullptr;
TForm5 *Form5 = nullptr;
TEUROForm1 *EUROForm1 = nullptr;
TEUROForm2 *EUROForm2 = nullptr;
TEUROForm3 *EUROForm3 = nullptr;
TEUROForm4 *EUROForm4 = nullptr;
TForm6 *Form6 = nullptr;
TForm7 *Form7 = nullptr;
TForm8 *Form8 = nullptr;
TForm9 *Form9 = nullptr;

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
