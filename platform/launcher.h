// SPDX-License-Identifier: MIT
// The launcher as a plain window, for the tools' close rule: the tools do not
// link the shell, and nothing here knows a window class.
#pragma once

class QWidget;

namespace arkelo {

QWidget *launcherWindow();
void setLauncherWindow(QWidget *launcher);
// The close rule of every tool: show the launcher again.
void showLauncher();

} // namespace arkelo
