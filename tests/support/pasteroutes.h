// SPDX-License-Identifier: MIT
// The ways a user brings ready-made text into a line field, each driven as
// the user does it: the field's own context menu, Shift+Insert, the middle
// button with the X selection, drag-and-drop, an input method's commit.
#pragma once

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>

namespace arkelo::test {

inline const QStringList &pasteRoutes()
{
    static const QStringList routes{"context menu", "Shift+Insert", "middle button", "drop", "input method"};
    return routes;
}

// Whether the route can run here: offscreen has no X selection.
inline bool pasteRouteAvailable(const QString &route)
{
    return route != QLatin1String("middle button") || QGuiApplication::clipboard()->supportsSelection();
}

// Brings text into the field by the route (at its caret; a drop and the
// middle button at its right end).
inline void pasteBy(const QString &route, QLineEdit *field, const QString &text)
{
    QClipboard *clipboard = QGuiApplication::clipboard();
    const QPoint end(field->width() - 2, field->height() / 2);
    if (route == QLatin1String("context menu")) {
        clipboard->setText(text);
        const QPoint at(4, field->height() / 2);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
        QCoreApplication::sendEvent(field, &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        QVERIFY2(menu, "the field's context menu");
        QAction *paste = nullptr;
        for (QAction *action : menu->actions())
            if (action->text().startsWith(QLineEdit::tr("&Paste")))
                paste = action;
        QVERIFY(paste && paste->isEnabled());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(paste).center());
        QTRY_VERIFY(!menu->isVisible());
    } else if (route == QLatin1String("Shift+Insert")) {
        clipboard->setText(text);
        QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
    } else if (route == QLatin1String("middle button")) {
        clipboard->setText(text, QClipboard::Selection);
        QTest::mouseClick(field, Qt::MiddleButton, {}, end);
    } else if (route == QLatin1String("drop")) {
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(end, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &enter);
        QDropEvent drop(end, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(field, &drop);
        QVERIFY(drop.isAccepted());
    } else if (route == QLatin1String("input method")) {
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(field, &commit);
    } else {
        QFAIL(qPrintable("no route " + route));
    }
}

} // namespace arkelo::test
