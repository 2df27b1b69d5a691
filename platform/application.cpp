// SPDX-License-Identifier: MIT
#include "platform/application.h"

#include "platform/guard.h"

#include <exception>

namespace arkelo {

Application::Application(int &argc, char **argv) : QApplication(argc, argv) {}

bool Application::notify(QObject *receiver, QEvent *event)
{
    // Every event passes here: no allocation on the way through.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception &) {
        reportCurrentError();
    }
    return false;
}

} // namespace arkelo
