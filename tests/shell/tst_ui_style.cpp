// SPDX-License-Identifier: MIT
// The program's style draws like the desktop's own, and building a menu bar
// reads no image file (which would load every image format plugin).
#include "shell/style.h"

#include <QApplication>
#include <QFile>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QtTest>

class TestStyle : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void menuBarLoadsNoImagePlugin();
    void extensionIconsMatchTheBaseStyle_data();
    void extensionIconsMatchTheBaseStyle();
};

static bool imagePluginLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return false;
    return maps.readAll().contains("/imageformats/");
}

void TestStyle::initTestCase()
{
    const QString name = QApplication::style()->name();
    const QPalette palette = QApplication::palette();
    arkelo::installStyle();
    // The desktop's style and colours stay.
    auto *proxy = qobject_cast<QProxyStyle *>(QApplication::style());
    QVERIFY(proxy);
    QCOMPARE(proxy->baseStyle()->name(), name);
    QCOMPARE(QApplication::palette(), palette);
}

void TestStyle::menuBarLoadsNoImagePlugin()
{
    QVERIFY(!imagePluginLoaded());
    QWidget window;
    auto *bar = new QMenuBar(&window);
    bar->addMenu(QStringLiteral("&Tiedosto"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!imagePluginLoaded());
}

void TestStyle::extensionIconsMatchTheBaseStyle_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("size");
    QTest::addColumn<qreal>("dpr");
    for (int which :
         {int(QStyle::SP_ToolBarHorizontalExtensionButton), int(QStyle::SP_ToolBarVerticalExtensionButton)}) {
        QTest::addRow("%d at 16", which) << which << 16 << 1.0;
        QTest::addRow("%d at 8", which) << which << 8 << 1.0;
        QTest::addRow("%d at 16, dpr 2", which) << which << 16 << 2.0;
    }
}

void TestStyle::extensionIconsMatchTheBaseStyle()
{
    QFETCH(int, which);
    QFETCH(int, size);
    QFETCH(qreal, dpr);
    auto *proxy = qobject_cast<QProxyStyle *>(QApplication::style());
    QVERIFY(proxy);
    const auto sp = QStyle::StandardPixmap(which);
    const QIcon deferred = proxy->standardIcon(sp);
    const QIcon original = proxy->baseStyle()->standardIcon(sp);
    QVERIFY(!deferred.isNull());
    QCOMPARE(deferred.actualSize(QSize(size, size)), original.actualSize(QSize(size, size)));
    QCOMPARE(deferred.availableSizes(), original.availableSizes());
    const QPixmap a = deferred.pixmap(QSize(size, size), dpr);
    const QPixmap b = original.pixmap(QSize(size, size), dpr);
    QCOMPARE(a.devicePixelRatio(), b.devicePixelRatio());
    QCOMPARE(a.toImage(), b.toImage());
    // Painted into a button's rectangle, as a tool button does.
    QImage painted[2];
    const QIcon *icons[2] = {&deferred, &original};
    for (int i = 0; i < 2; ++i) {
        painted[i] = QImage(QSize(24, 24) * dpr, QImage::Format_ARGB32_Premultiplied);
        painted[i].setDevicePixelRatio(dpr);
        painted[i].fill(Qt::transparent);
        QPainter painter(&painted[i]);
        icons[i]->paint(&painter, QRect(4, 4, size, size));
    }
    QCOMPARE(painted[0], painted[1]);
}

QTEST_MAIN(TestStyle)
#include "tst_ui_style.moc"
