// SPDX-License-Identifier: MIT
#include "platform/accessibility.h"

#include <QAccessibleWidget>
#include <QDialog>
#include <QMainWindow>
#include <QWidget>

namespace arkelo {

namespace {

QAccessibleInterface *windowFactory(const QString &, QObject *object)
{
    auto *widget = qobject_cast<QWidget *>(object);
    // Main windows and dialogs have interfaces of their own; popups, menus
    // and tool tips are no windows of this kind.
    if (!widget || widget->windowType() != Qt::Window || qobject_cast<QMainWindow *>(widget)
        || qobject_cast<QDialog *>(widget))
        return nullptr;
    return new QAccessibleWidget(widget, QAccessible::Window);
}

} // namespace

void installAccessibility()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(windowFactory);
}

} // namespace arkelo
