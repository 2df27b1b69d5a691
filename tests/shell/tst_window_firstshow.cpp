// SPDX-License-Identifier: MIT
// Every window is created at start, but only the launcher's controls are
// built then; a tool's are built on its first showing, or the first time
// code reaches one, once, and the window is then as designed.
#include "calculator/Unit1.h"
#include "calculator/Unit2.h"
#include "calculator/Unit3.h"
#include "calculator/Unit4.h"
#include "calendar/Unit5.h"
#include "calendar/Unit6.h"
#include "platform/activation.h"
#include "platform/bitbutton.h"
#include "shell/forms.h"
#include "platform/launcher.h"
#include "pricelist/ArkeloUnit2.h"
#include "pricelist/Unit7.h"
#include "pricelist/Unit8.h"
#include "pricelist/Unit9.h"
#include "pricelist/pricegridview.h"
#include "shell/ArkeloUnit1.h"
#include "shell/startup.h"
#include "tests/support/recordingplatform.h"

#include <QApplication>
#include <QHash>
#include <QLineEdit>
#include <QListView>
#include <QTest>

using namespace arkelo;

namespace {

// What each window is from its creation: its caption.
const char *captionOf(const QByteArray &name)
{
    static const QHash<QByteArray, const char *> captions{{"Form1", "Arkelo"},
                                                          {"Form2", "Ostokset - Hinnat"},
                                                          {"Form5", "Kalenteri"},
                                                          {"EUROForm1", "RAHURI"},
                                                          {"EUROForm2", "RAHURI"},
                                                          {"EUROForm3", "Lasku:"},
                                                          {"EUROForm4", "Koron laskeminen"},
                                                          {"Form6", "Kalenteri - Asetukset"},
                                                          {"Form7", "Uuden tuotteen lisääminen/rahatunnuksen asetus"},
                                                          {"Form8", "TuoteLista"},
                                                          {"Form9", "Ostokset"}};
    return captions.value(name);
}

} // namespace

class TestWindowFirstShow : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void onlyTheLauncherIsBuiltAtStart();
    void declaredControlsAreTheLayouts_data();
    void declaredControlsAreTheLayouts();
    void handOverBuildsTheToolOnce_data();
    void handOverBuildsTheToolOnce();
    void reachingAControlBuildsTheWindow();
    void pointingAtAButtonPreparesItsTool();
    void whatWasSetBeforeTheFirstShowingStays();

private:
    test::RecordingPlatform *rec = nullptr;
};

void TestWindowFirstShow::init()
{
    rec = new test::RecordingPlatform;
    ActivationRule::instance().reset();
    createForms();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
}

void TestWindowFirstShow::cleanup()
{
    destroyForms();
    delete rec;
}

void TestWindowFirstShow::onlyTheLauncherIsBuiltAtStart()
{
    QCOMPARE(programWindows().size(), size_t(11));
    QCOMPARE(programWindows().front().window(), Form1);
    QVERIFY(Form1->controlsBuilt());
    QVERIFY(Form1->findChild<BitButton *>("BitBtn3"));
    for (const ProgramWindow &w : programWindows()) {
        QWidget *window = w.window();
        QVERIFY2(window, w.name);
        // What the window is, it is from its creation: name and caption.
        QCOMPARE(window->objectName(), QString::fromLatin1(w.name));
        QVERIFY2(captionOf(w.name), w.name);
        QCOMPARE(window->windowTitle(), QString::fromUtf8(captionOf(w.name)));
        if (window == Form1)
            continue;
        QVERIFY2(!w.controls()->controlsBuilt(), w.name);
        QVERIFY2(window->findChildren<QWidget *>().isEmpty(), w.name);
        QVERIFY(!window->isVisible());
    }
}

void TestWindowFirstShow::declaredControlsAreTheLayouts_data()
{
    QTest::addColumn<int>("index");
    for (size_t i = 0; i < programWindows().size(); ++i)
        QTest::newRow(programWindows()[i].name) << int(i);
}

void TestWindowFirstShow::declaredControlsAreTheLayouts()
{
    QFETCH(int, index);
    const ProgramWindow &w = programWindows().at(size_t(index));
    QWidget *window = w.window();
    const auto &declared = w.controls()->declaredControls();
    QVERIFY(!declared.empty());
    // The first reach of any control builds the window, hidden.
    QObject *first = declared.back()->object();
    QVERIFY(w.controls()->controlsBuilt());
    QVERIFY(!window->isVisible() || window == Form1);
    QVERIFY(first);
    for (const DeclaredControl *control : declared) {
        const QByteArray name = control->name();
        QObject *object = control->object();
        // The one object of that name in the window, of the declared class.
        QCOMPARE(window->findChildren<QObject *>(QLatin1String(name)), QList<QObject *>{object});
        QVERIFY2(object->inherits(control->className()), name + " is a " + object->metaObject()->className());
    }
}

void TestWindowFirstShow::handOverBuildsTheToolOnce_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("accessibleName");
    QTest::newRow("calculator") << 1 << "Edit1" << QStringLiteral("Näyttö");
    QTest::newRow("price list") << 2 << "Taulukko" << QString();
    QTest::newRow("calendar") << 3 << "Vuosi" << QStringLiteral("Vuosi");
}

void TestWindowFirstShow::handOverBuildsTheToolOnce()
{
    QFETCH(int, button);
    QFETCH(QString, control);
    QFETCH(QString, accessibleName);
    BitButton *buttons[] = {Form1->BitBtn1, Form1->BitBtn2, Form1->BitBtn3};
    QWidget *tools[] = {EUROForm1, Form2, Form5};
    QWidget *tool = tools[button - 1];
    QVERIFY(tool->findChildren<QWidget *>().isEmpty());

    QTest::mouseClick(buttons[button - 1], Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(tool));
    QVERIFY(!Form1->isVisible());
    auto *shown = tool->findChild<QWidget *>(control);
    QVERIFY(shown);
    QVERIFY(shown->isVisible());
    if (!accessibleName.isEmpty())
        QCOMPARE(shown->accessibleName(), accessibleName);
    // A fixed border, as set up with the controls.
    QCOMPARE(tool->minimumSize(), tool->maximumSize());
    const int children = tool->findChildren<QObject *>().size();

    // Closed and opened again: the same controls, not a second set.
    tool->close();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QTest::mouseClick(buttons[button - 1], Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(tool));
    QCOMPARE(tool->findChild<QWidget *>(control), shown);
    QCOMPARE(tool->findChildren<QObject *>().size(), children);
}

void TestWindowFirstShow::reachingAControlBuildsTheWindow()
{
    // Nothing at start reaches the catalogue list; the first reach builds
    // its window's controls, without showing it.
    QVERIFY(!Form8->controlsBuilt());
    QListView *list = Form8->TuoteList;
    QVERIFY(Form8->controlsBuilt());
    QVERIFY(!Form8->isVisible());
    QCOMPARE(list, Form8->findChild<QListView *>("TuoteList"));
    QVERIFY(!Form9->controlsBuilt());
}

void TestWindowFirstShow::pointingAtAButtonPreparesItsTool()
{
    // The pointer moving onto a button builds that tool, hidden, before any
    // click; the other tools wait.
    QTest::mouseMove(Form1->BitBtn2, QPoint(20, 20));
    QTest::mouseMove(Form1->BitBtn2, QPoint(24, 22));
    QTRY_VERIFY(Form2->controlsBuilt());
    QVERIFY(!Form2->isVisible());
    QVERIFY(!EUROForm1->controlsBuilt());
    QVERIFY(!Form5->controlsBuilt());

    // The keyboard's Tab onto a button does the same.
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
    Form1->BitBtn2->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(Form1->BitBtn2, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), Form1->BitBtn3.get());
    QTRY_VERIFY(Form5->controlsBuilt());
    QVERIFY(!Form5->isVisible());
    QVERIFY(!EUROForm1->controlsBuilt());

    // The click then shows the prepared window, with its controls once.
    const int children = Form2->findChildren<QObject *>().size();
    QTest::mouseClick(Form1->BitBtn2, Qt::LeftButton);
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    QCOMPARE(Form2->findChildren<QObject *>().size(), children);
}

void TestWindowFirstShow::whatWasSetBeforeTheFirstShowingStays()
{
    // Widths from the settings, one wider than a column is drawn.
    Form2->setColumnWidths({100, 200, 300, 40000});
    QCOMPARE(Form2->columnWidths(), (std::array<int, 4>{100, 200, 300, 40000}));
    QCOMPARE(Form2->Taulukko->columnWidth(0), 100);
    QCOMPARE(Form2->Taulukko->columnWidth(3), 32767);

    // A dialog titled for one of its uses keeps that title when it builds,
    // and a currency symbol from the settings, longer than typing allows,
    // shows whole.
    Form7->setWindowTitle(QStringLiteral("Uuden tuotteen lisääminen.."));
    Form7->setSymbol(QStringLiteral("markkaa ja penniä"));
    QVERIFY(!Form7->controlsBuilt());
    QCOMPARE(Form7->Edit3->text(), QStringLiteral("markkaa ja penniä"));
    QCOMPARE(Form7->windowTitle(), QStringLiteral("Uuden tuotteen lisääminen.."));
}

QTEST_MAIN(TestWindowFirstShow)
#include "tst_window_firstshow.moc"
