// SPDX-License-Identifier: MIT
// Driving a modal window from a test: what runs while it shows.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <functional>

namespace arkelo::test {

// Runs fn once the next modal window shows; a dialog a failed check left
// open is closed, so no test hangs.
inline void whileModal(std::function<void()> fn)
{
    QTimer::singleShot(0, qApp, [fn] {
        QDeadlineTimer deadline(5000);
        while (!QApplication::activeModalWidget() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal)
            QTest::qFail("no modal window showed", __FILE__, __LINE__);
        fn();
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()); dialog && dialog == modal)
            dialog->reject();
    });
}

} // namespace arkelo::test
