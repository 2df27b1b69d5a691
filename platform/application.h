// SPDX-License-Identifier: MIT
#pragma once

#include <QApplication>

namespace arkelo {

// The application object: any error a window's event handler lets through
// ends at the general error report instead of unwinding the event loop.
class Application : public QApplication {
    Q_OBJECT
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

} // namespace arkelo
