// SPDX-License-Identifier: MIT
// Keyboard routes of the classic desktop: Enter on a focused button presses
// it in every window, and a menu letter pressed again moves on to the next
// menu with the same letter.
#include "calculator/Unit1.h"
#include "calendar/Unit5.h"
#include "platform/bitbutton.h"
#include "shell/forms.h"
#include "pricelist/ArkeloUnit2.h"
#include "pricelist/Unit9.h"
#include "shell/ArkeloUnit1.h"
#include "shell/startup.h"
#include "tests/support/recordingplatform.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace arkelo;

class TestWindowKeyboard : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void launcherFocusFrameFromTheStart();
    void enterOnLauncherButtons_data();
    void enterOnLauncherButtons();
    void enterOnFocusedDialogButton_data();
    void enterOnFocusedDialogButton();
    void menuLetterAgainMovesOn_data();
    void menuLetterAgainMovesOn();

private:
    test::RecordingPlatform *rec = nullptr;
};

void TestWindowKeyboard::init()
{
    rec = new test::RecordingPlatform;
    createForms();
    QVERIFY(QTest::qWaitForWindowActive(Form1));
}

void TestWindowKeyboard::cleanup()
{
    destroyForms();
    delete rec;
}

// Right after start "Rahuri" has the focus and shows its focus frame, as it
// does once Tab has gone round the three buttons back to it.
void TestWindowKeyboard::launcherFocusFrameFromTheStart()
{
    QVERIFY(Form1->BitBtn1->hasFocus());
    const QImage atStart = Form1->BitBtn1->grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(Form1->BitBtn2->hasFocus());
    const QImage unfocused = Form1->BitBtn1->grab().toImage();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QVERIFY(Form1->BitBtn1->hasFocus());
    QCOMPARE(atStart, Form1->BitBtn1->grab().toImage());
    QVERIFY(atStart != unfocused);
}

void TestWindowKeyboard::enterOnLauncherButtons_data()
{
    QTest::addColumn<int>("button");
    QTest::addColumn<int>("key");
    QTest::newRow("Rahuri, Enter") << 1 << int(Qt::Key_Return);
    QTest::newRow("Hinnoittelu, Enter") << 2 << int(Qt::Key_Return);
    QTest::newRow("Kalenteri, keypad Enter") << 3 << int(Qt::Key_Enter);
}

// Tab to a tool's button and press Enter: the launcher hands over to it.
void TestWindowKeyboard::enterOnLauncherButtons()
{
    QFETCH(int, button);
    QFETCH(int, key);
    QWidget *tools[] = {EUROForm1, Form2, Form5};
    QVERIFY(Form1->BitBtn1->hasFocus());
    for (int i = 1; i < button; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QWidget *tool = tools[button - 1];
    QTRY_VERIFY(tool->isVisible());
    QVERIFY(!Form1->isVisible());
    for (QWidget *other : tools)
        QCOMPARE(other->isVisible(), other == tool);
}

void TestWindowKeyboard::enterOnFocusedDialogButton_data()
{
    QTest::addColumn<bool>("onYes");
    QTest::newRow("Kyllä has the focus") << true;
    QTest::newRow("En has the focus") << false;
}

// The question window: Enter on a focused "&Kyllä" answers yes, although
// "&En" is the default button; Enter on "&En" answers no.
void TestWindowKeyboard::enterOnFocusedDialogButton()
{
    QFETCH(bool, onYes);
    bool answered = false;
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(Form9->isVisible());
        QPushButton *button = onYes ? Form9->Button1 : Form9->Button2;
        button->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(button->hasFocus());
        QTest::keyClick(button, Qt::Key_Return);
        answered = true;
    });
    const bool yes = Form9->ask(QStringLiteral("Haluatko varmasti poistaa tämän rivin?"));
    QVERIFY(answered);
    QCOMPARE(yes, onYes);
}

void TestWindowKeyboard::menuLetterAgainMovesOn_data()
{
    QTest::addColumn<QString>("again");
    QTest::addColumn<QString>("opens");
    QTest::newRow("M again") << "M"
                             << "&Muunna";
    QTest::newRow("M again, Alt still held") << "Alt held, M"
                                             << "&Muunna";
    // Alt pressed anew closes the open menu first: a new start.
    QTest::newRow("Alt+M again") << "Alt+M"
                                 << "&Muokkaa";
}

// The calculator's "&Muokkaa" and "&Muunna" share their letter: Alt+M
// opens "&Muokkaa" every time, and with it open the letter again opens
// "&Muunna".
void TestWindowKeyboard::menuLetterAgainMovesOn()
{
    QFETCH(QString, again);
    QFETCH(QString, opens);
    Form1->BitBtn1->click();
    QVERIFY(QTest::qWaitForWindowActive(EUROForm1));
    auto *bar = qobject_cast<QMenuBar *>(EUROForm1->menuWidget());
    QVERIFY(bar);
    const auto open = [bar] { return bar->activeAction() ? bar->activeAction()->text() : QString(); };
    for (int round = 0; round < 4; ++round) {
        QTest::keyClick(EUROForm1->Edit1, Qt::Key_M, Qt::AltModifier);
        QTRY_COMPARE(open(), QStringLiteral("&Muokkaa"));
        QTRY_COMPARE(QApplication::activePopupWidget(), bar->activeAction()->menu());
        QCOMPARE(bar->activeAction()->menu()->activeAction()->text(), QStringLiteral("&Kopioi"));
        if (round % 2 == 1) {
            QWidget *menu = QApplication::activePopupWidget();
            if (again == "M") {
                QTest::keyClick(menu, Qt::Key_M);
            } else if (again == "Alt+M") {
                QTest::keyClick(menu, Qt::Key_M, Qt::AltModifier);
            } else {
                QTest::simulateEvent(menu, true, Qt::Key_M, Qt::AltModifier, QStringLiteral("m"), false);
                QTest::simulateEvent(menu, false, Qt::Key_M, Qt::AltModifier, QStringLiteral("m"), false);
            }
            QTRY_COMPARE(open(), opens);
            QTRY_COMPARE(QApplication::activePopupWidget(), bar->activeAction()->menu());
        }
        // Escape closes the menu, a second one leaves the menu bar.
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        if (bar->activeAction())
            QTest::keyClick(bar, Qt::Key_Escape);
        QTRY_VERIFY(open().isEmpty());
    }
    // No command ran on the way: no conversion, no message.
    QCOMPARE(EUROForm1->Edit1->text(), QStringLiteral("0"));
    QCOMPARE(rec->events, QStringList());
}

QTEST_MAIN(TestWindowKeyboard)
#include "tst_window_keyboard.moc"
