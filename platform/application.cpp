// SPDX-License-Identifier: MIT
#include "platform/application.h"

#include "platform/guard.h"

namespace arkelo {

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event)
{
    bool result = false;
    runGuarded([&] { result = QApplication::notify(receiver, event); });
    return result;
}

} // namespace arkelo
