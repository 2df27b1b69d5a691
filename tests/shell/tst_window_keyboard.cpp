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
    QTest::addColumn<Qt::KeyboardModifiers>("again");
    QTest::newRow("M again") << Qt::KeyboardModifiers(Qt::NoModifier);
    QTest::newRow("Alt+M again") << Qt::KeyboardModifiers(Qt::AltModifier);
}

// The calculator's "&Muokkaa" and "&Muunna" share their letter: with
// "&Muokkaa" open, the letter again opens "&Muunna".
void TestWindowKeyboard::menuLetterAgainMovesOn()
{
    QFETCH(Qt::KeyboardModifiers, again);
    Form1->BitBtn1->click();
    QVERIFY(QTest::qWaitForWindowActive(EUROForm1));
    auto *bar = qobject_cast<QMenuBar *>(EUROForm1->menuWidget());
    QVERIFY(bar);
    const auto open = [bar] { return bar->activeAction() ? bar->activeAction()->text() : QString(); };
    // The toolkit takes turns with a shared Alt+letter from one press to the
    // next (across windows too), so a press may open either menu first.
    for (int press = 0; press < 2 && open() != QStringLiteral("&Muokkaa"); ++press) {
        if (QApplication::activePopupWidget())
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        if (bar->activeAction())
            QTest::keyClick(bar, Qt::Key_Escape);
        QTest::keyClick(EUROForm1->Edit1, Qt::Key_M, Qt::AltModifier);
        QTRY_VERIFY(!open().isEmpty());
    }
    QCOMPARE(open(), QStringLiteral("&Muokkaa"));
    QTRY_VERIFY(QApplication::activePopupWidget());
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_M, again);
    QTRY_COMPARE(open(), QStringLiteral("&Muunna"));
    QTRY_COMPARE(QApplication::activePopupWidget(), bar->activeAction()->menu());
    // In "&Muunna" the letter names its own item "&Markat Euroiksi...": the
    // item comes first, as on the classic desktop.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    QTest::keyClick(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : bar, Qt::Key_Escape);
    QCOMPARE(EUROForm1->Edit1->text(), QStringLiteral("0"));
}

QTEST_MAIN(TestWindowKeyboard)
#include "tst_window_keyboard.moc"
