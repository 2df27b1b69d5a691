// SPDX-License-Identifier: MIT
#include "platform/guard.h"

#include "platform/errors.h"
#include "platform/platform.h"

#include <QApplication>
#include <new>

namespace arkelo {

void reportError(const QString &text) { platform().showError(QApplication::activeWindow(), text + QLatin1Char('.')); }

void reportCurrentError()
{
    try {
        throw;
    } catch (const Error &e) {
        reportError(e.text());
    } catch (const std::bad_alloc &) {
        reportError(QStringLiteral("Out of memory"));
    } catch (const std::exception &e) {
        reportError(QString::fromLocal8Bit(e.what()));
    }
}

bool runGuarded(const std::function<void()> &fn)
{
    try {
        fn();
        return true;
    } catch (const std::exception &) {
        reportCurrentError();
    }
    return false;
}

} // namespace arkelo
