// SPDX-License-Identifier: MIT
// The calculator window: typing and clicking, the display, the tape and the
// messages in order.
#include "calculator/Unit1.h"
#include "tests/support/recordingplatform.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

using namespace arkelo;

// Qt Test calls init and cleanup around each slot and each data row, so a case starts from a new
// window with 0 in the display and an empty tape, and nothing typed in one row reaches the next.
// The cases drive the window by keys, clicks and menu actions, then compare display, tape and
// recorded events as needed.
class TestWindowCalculator : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void layout();
    void menuMap();
    void typing_data();
    void typing();
    void keypad_data();
    void keypad();
    void messagesInOrder();
    void operatorErrorReport();
    void longResultsShowWhole();
    void editingKeys_data();
    void editingKeys();
    void equalsKeepsFocus();
    void activationResetsCounting();

private:
    QStringList tape() const;
    // The name is the object name, looked up among the window's children. It has to exist, because
    // the result goes straight to mouseClick.
    void click(const char *name) { QTest::mouseClick(w->findChild<QPushButton *>(name), Qt::LeftButton); }

    test::RecordingPlatform *rec = nullptr;
    TEUROForm1 *w = nullptr;
};

void TestWindowCalculator::init()
{
    rec = new test::RecordingPlatform;
    w = new TEUROForm1;
    w->show();
    w->activateWindow();
    // hasFocus is true only in the active window, so the focus is set after activation has been
    // confirmed. Showing the window also matters to layout, since children of a hidden window
    // report themselves as not visible.
    QVERIFY(QTest::qWaitForWindowActive(w));
    w->Edit1->setFocus();
}

void TestWindowCalculator::cleanup()
{
    // The window goes first, so the recorder still exists while the window is being destroyed.
    delete w;
    delete rec;
}

QStringList TestWindowCalculator::tape() const
{
    QStringList rows;
    for (const QString &r : w->Tape.rows())
        rows << r;
    return rows;
}

void TestWindowCalculator::layout()
{
    QCOMPARE(w->windowTitle(), QStringLiteral("RAHURI"));
    QCOMPARE(w->centralWidget()->size(), QSize(471, 417));
    QVERIFY(!(w->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(w->Edit1->text(), QStringLiteral("0"));
    QCOMPARE(w->Edit1->geometry(), QRect(0, 224, 393, 28));
    QCOMPARE(w->ListBox1->geometry(), QRect(0, 40, 465, 169));
    QVERIFY(w->Edit1->hasFocus());
    // With the window shown, a false isVisible points to the controls themselves being hidden, not
    // to a window that has yet to appear.
    QVERIFY(!w->Edit3->isVisible() && !w->Label7->isVisible() && !w->Button7->isVisible());
    QVERIFY(!w->Edit2->isVisible() && !w->Button2->isVisible());
    // The keypad: rows 256, 296, 336, 376; columns 0, 32, 64, 112, 160.
    const struct {
        const char *name, *caption, *hint;
        int x, y;
    } keys[] = {
        {"Button17", "7", "Lisää numeron näyttöön", 0, 256},
        {"Button3", "/", "Jakaa", 112, 256},
        {"Button21", "sqrt", "Laskee luvun neliöjuuren", 160, 256},
        {"Button4", "*", "Kertoo", 112, 296},
        {"Button22", "x^2", "Korottaa luvun toiseen potenssiin", 160, 296},
        {"Button5", "-", "Vähentää", 112, 336},
        {"Button23", "%", "Kertoo luvun prosenteilla, esim. 400*20%=80", 160, 336},
        {"Button8", "0", "Lisää numeron näyttöön", 0, 376},
        {"Button9", "+/-", "Muuttaa etumerkin", 32, 376},
        {"Button10", ".", "Lisää pisteen", 64, 376},
        {"Button6", "+", "Laskee yhteen", 112, 376},
        {"Button20", "pi", "Antaa piin likiarvon", 160, 376},
    };
    for (const auto &k : keys) {
        QPushButton *b = w->findChild<QPushButton *>(k.name);
        QVERIFY2(b, k.name);
        QCOMPARE(b->text(), QString::fromUtf8(k.caption));
        QCOMPARE(b->toolTip(), QString::fromUtf8(k.hint));
        // Buttons are 33 wide in columns 32 apart on the left, so neighbours share a one-pixel
        // edge: the first covers x 0 to 32 and the next starts at 32. Rows 40 apart leave 7 pixels
        // between them.
        QCOMPARE(b->geometry(), QRect(k.x, k.y, 33, 33));
    }
    QCOMPARE(w->Button1->toolTip(), QStringLiteral("Suorittaa laskutoimituksen"));
    QCOMPARE(w->Button1->geometry(), QRect(408, 224, 57, 25));
    QCOMPARE(w->Button1->font().pointSize(), 14);
    QCOMPARE(w->findChild<QPushButton *>("Button17")->font().pointSize(), 10);
    QCOMPARE(w->findChild<QPushButton *>("Button22")->font().pointSize(), 12);
}

void TestWindowCalculator::menuMap()
{
    const struct {
        const char *name, *text, *shortcut;
    } items[] = {
        {"Tarkastele1", "&Avaa...", "Ctrl+O"},
        {"Tallenna1", "&Tallenna...", "Ctrl+S"},
        {"Sulje1", "&Lopeta", "Alt+F4"},
        {"KopioiCtrlc1", "&Kopioi", "Ctrl+C"},
        {"Liit1", "&Liitä", "Ctrl+V"},
        {"MK1", "&Eurot Markoiksi...", ""},
        {"Euro1", "&Markat Euroiksi...", ""},
        {"Nyt1", "&Näytä", ""},
        {"Muuta1", "&Muuta", ""},
        {"N2desimaalia1", "2 desimaalia", ""},
        {"Tyhjennlaskutoimituksetkentt1", "&Nollaa laskin", ""},
        {"Lisarvonlisvero1", "&Lisää arvonlisävero", ""},
        {"ErotaArvonlisvero1", "&Erota Arvonlisävero", ""},
        {"Mritsuuruus1", "&Määritä suuruus", ""},
        {"Koronlaskeminen1", "&Koron laskeminen...", ""},
        {"Korko2", "&Korko", ""},
        {"Tarkastelu1", "&Laskut", ""},
        {"Tietoja1", "&Tietoja  Rahurista", ""},
        {"Kopioi1", "&Kopioi", ""},
    };
    for (const auto &i : items) {
        // Actions are found by object name because captions repeat: &Kopioi belongs to both
        // KopioiCtrlc1 and Kopioi1, and of these two only the first has Ctrl+C. The & marks the
        // mnemonic letter and is part of the compared text.
        QAction *a = w->findChild<QAction *>(i.name);
        QVERIFY2(a, i.name);
        QCOMPARE(a->text(), QString::fromUtf8(i.text));
        QCOMPARE(a->shortcut(), QKeySequence(QString::fromLatin1(i.shortcut)));
    }
    QStringList menus;
    for (QAction *a : w->menuBar()->actions())
        menus << a->text();
    QCOMPARE(menus, (QStringList{"&Tiedosto", "&Muokkaa", "&Muunna", "&Laskin", "&Arvonlisävero", "&Korko", "&Ohje"}));
    QVERIFY(w->findChild<QAction *>("N2desimaalia1")->isChecked());
}

void TestWindowCalculator::typing_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QStringList>("tape");
    QTest::addColumn<QStringList>("events");
    const QStringList none;
    // The display starts as 0 and typed characters are appended to it, so 1,5 shows as 01.5. That
    // leading zero also counts toward the typing limit further down.
    QTest::newRow("comma is point") << "1,5"
                                    << "01.5" << none << none;
    QTest::newRow("letters and blanks dropped") << QStringLiteral("a bä") << "0" << none << none;
    QTest::newRow("equals sign stands") << "=}"
                                        << "0=}" << none << none;
    QTest::newRow("second point beeps") << "1.2.3"
                                        << "01.23" << none << QStringList{"beep"};
    // The chain is worked out from left to right without precedence: 12 + 3 gives 15, times 2
    // gives 30, where ordinary precedence would give 18. Equals also adds the result and a
    // three-line separator to the tape.
    QTest::newRow("chain") << "12+3*2\r"
                           << "30"
                           << QStringList{"012",
                                          "+",
                                          "3",
                                          "*",
                                          "2",
                                          "=",
                                          "30",
                                          "-------------xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx-------------",
                                          "                          UUSI  LASKU                          ",
                                          "-------------xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx-------------"}
                           << none;
    // A second operator with no operand in between takes the place of the first on the tape, and
    // the 5 stays in the display.
    QTest::newRow("operator replaces") << "5+-"
                                       << "5" << QStringList{"05", "-"} << none;
    QTest::newRow("digit after operator replaces display") << "7*8"
                                                           << "8" << QStringList{"07", "*"} << none;
    // The starting 0 takes one of the fifteen places, so fourteen of the seventeen typed digits
    // get in.
    QTest::newRow("limit of fifteen") << "12345678901234567"
                                      << "012345678901234" << none << none;
    // The display is full when + is pressed, yet the next digit is accepted because it replaces
    // the old number. The new operand has no leading 0, so fifteen of its eighteen digits fit.
    QTest::newRow("limit after operator empties") << "12345678901234+987654321098765432"
                                                  << "987654321098765" << QStringList{"012345678901234", "+"} << none;
    QTest::newRow("empty tape equals") << "\r"
                                       << "0" << none << QStringList{"message: Et ole laskenut mitään."};
}

void TestWindowCalculator::typing()
{
    QFETCH(QString, keys);
    QFETCH(QString, display);
    QFETCH(QStringList, tape);
    QFETCH(QStringList, events);
    // Qt's key codes for Latin-1 letters equal the uppercase character code, so ä goes out as key
    // 0xC4 with its own lowercase text. The carriage return in a row stands for a press of the
    // Return key.
    for (QChar c : keys) {
        if (c == QLatin1Char('\r'))
            QTest::keyClick(w->Edit1, Qt::Key_Return);
        else
            QTest::sendKeyEvent(QTest::Click, w->Edit1, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
    }
    QCOMPARE(w->Edit1->text(), display);
    // The explicit this is needed because the fetched column hides the method of the same name.
    QCOMPARE(this->tape(), tape);
    QCOMPARE(rec->events, events);
}

void TestWindowCalculator::keypad_data()
{
    QTest::addColumn<QStringList>("buttons");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("digit after zero") << QStringList{"Button15"} << "05" << QStringList();
    QTest::newRow("sign of 05") << QStringList{"Button15", "Button9"} << "-5" << QStringList();
    QTest::newRow("point twice beeps") << QStringList{"Button10", "Button10"} << "0." << QStringList{"beep"};
    QTest::newRow("pi replaces") << QStringList{"Button11", "Button20"} << "3.1416" << QStringList();
    QTest::newRow("operator then digits")
        << QStringList{"Button12", "Button6", "Button13", "Button14"} << "34" << QStringList();
    // 2 * 4 gives 8, and the next digit is appended to that result, giving 82. After an operator
    // the digit would have replaced the display instead.
    QTest::newRow("after equals digits append")
        << QStringList{"Button12", "Button4", "Button14", "Button1", "Button12"} << "82" << QStringList();
    // If the point counted, the operand would be .5 and the result 5.5. The 5 that follows
    // replaces the display, point included, so the sum is 5 + 5 = 10.
    QTest::newRow("point after operator vanishes")
        << QStringList{"Button15", "Button6", "Button10", "Button15", "Button1"} << "10" << QStringList();
    QTest::newRow("sqrt of negative") << QStringList{"Button14", "Button9", "Button21"} << "-4"
                                      << QStringList{"beep",
                                                     "message: Negatiivisesta luvusta ei voida ottaa neliöjuurta!"};
    QTest::newRow("square") << QStringList{"Button11", "Button10", "Button15", "Button22"} << "2.25" << QStringList();
}

void TestWindowCalculator::keypad()
{
    QFETCH(QStringList, buttons);
    QFETCH(QString, display);
    QFETCH(QStringList, events);
    for (const QString &b : buttons)
        click(qPrintable(b));
    QCOMPARE(w->Edit1->text(), display);
    QCOMPARE(rec->events, events);
}

void TestWindowCalculator::messagesInOrder()
{
    // 7 / 0 =: the message, and the tape keeps 7, "/".
    QTest::keyClicks(w->Edit1, QStringLiteral("7/0"));
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    QCOMPARE(rec->takeEvents(), QStringList{"message: Virhe laskettaessa, luku voi olla liian suuri."});
    QCOMPARE(tape(), (QStringList{"07", "/"}));
    // The square of 99999999999999 is about 1e28, far past 922337203685477.5807. The failed
    // attempt leaves the display as it was, and its message ends with an exclamation mark where
    // the one for equals ends with a full stop.
    w->Edit1->setText(QStringLiteral("99999999999999"));
    click("Button22");
    QCOMPARE(rec->takeEvents(), QStringList{"message: Virhe laskettaessa, luku voi olla liian suuri!"});
    QCOMPARE(w->Edit1->text(), QStringLiteral("99999999999999"));
    w->findChild<QAction *>("Tietoja1")->trigger();
    QCOMPARE(rec->takeEvents(), QStringList{"message: Tämän tuotteen on teille tuottanut: Pelvanto!"});
    w->findChild<QAction *>("Tyhjennlaskutoimituksetkentt1")->trigger();
    QCOMPARE(w->Edit1->text(), QStringLiteral("0"));
    QVERIFY(tape().isEmpty());
    click("Button1");
    QCOMPARE(rec->takeEvents(), QStringList{"message: Et ole laskenut mitään."});
}

void TestWindowCalculator::operatorErrorReport()
{
    // The general error report: the error's own text and a full stop.
    QTest::keyClicks(w->Edit1, QStringLiteral("7/0+"));
    // Pressing + makes the pending 7 / 0 be worked out. The failure is recorded as an error here,
    // whereas equals answers the same division with a message of its own. The + does not reach the
    // tape.
    QCOMPARE(rec->takeEvents(), QStringList{"error: Floating point division by zero."});
    QCOMPARE(tape(), (QStringList{"07", "/"}));
    QCOMPARE(w->Edit1->text(), QStringLiteral("0"));
    // An equals sign can stand in the display but cannot be read as part of a number. The sign
    // change therefore reports the text and leaves it unchanged.
    w->Edit1->setText(QStringLiteral("1="));
    click("Button9");
    QCOMPARE(rec->takeEvents(), QStringList{"error: '1=' is not a valid floating point value."});
    QCOMPARE(w->Edit1->text(), QStringLiteral("1="));
}

void TestWindowCalculator::longResultsShowWhole()
{
    // Fifteen typed characters, and a result far longer than that.
    QTest::keyClicks(w->Edit1, QStringLiteral("123456789.0123*"));
    QTest::keyClicks(w->Edit1, QStringLiteral("1234.5678"));
    QTest::keyClick(w->Edit1, Qt::Key_Return);
    QCOMPARE(w->Edit1->text(), QStringLiteral("152415776405.9794"));
    // The keypad appends beyond the typing limit; typing does not.
    for (int i = 0; i < 3; ++i)
        click("Button11");
    QCOMPARE(w->Edit1->text(), QStringLiteral("152415776405.9794111"));
    QTest::keyClicks(w->Edit1, QStringLiteral("2"));
    QCOMPARE(w->Edit1->text(), QStringLiteral("152415776405.9794111"));
    // Over a selection the typed character replaces it within the limit.
    w->Edit1->selectAll();
    QTest::keyClicks(w->Edit1, QStringLiteral("7"));
    QCOMPARE(w->Edit1->text(), QStringLiteral("7"));
}

// Delete (which X delivers as the text 0x7F) and Backspace edit a full
// display and a result longer than the typing limit.
void TestWindowCalculator::editingKeys_data()
{
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("caret");
    QTest::addColumn<QString>("afterDelete");
    // Backspace works on what Delete left, not on a fresh display. In the second row Delete at
    // caret 5 removes the 6, then Backspace removes the 5 before the caret.
    QTest::addColumn<QString>("afterBackspace");
    QTest::newRow("full display") << "123456789012345" << 0 << "23456789012345"
                                  << "23456789012345";
    QTest::newRow("full display, caret inside") << "123456789012345" << 5 << "12345789012345"
                                                << "1234789012345";
    QTest::newRow("long result") << "152415776405.9794111" << 0 << "52415776405.9794111"
                                 << "52415776405.9794111";
    QTest::newRow("long result, at its end") << "152415776405.9794111" << 20 << "152415776405.9794111"
                                             << "152415776405.979411";
}

void TestWindowCalculator::editingKeys()
{
    QFETCH(QString, display);
    QFETCH(int, caret);
    QFETCH(QString, afterDelete);
    QFETCH(QString, afterBackspace);
    w->Edit1->setText(display);
    w->Edit1->setCursorPosition(caret);
    // The event carries text, so on arrival Delete looks like a typed character. Although the
    // display is full, it has to edit the number rather than be refused under the typing limit.
    QTest::sendKeyEvent(QTest::Click, w->Edit1, Qt::Key_Delete, QString(QChar(0x7F)), Qt::NoModifier);
    QCOMPARE(w->Edit1->text(), afterDelete);
    QTest::keyClick(w->Edit1, Qt::Key_Backspace);
    QCOMPARE(w->Edit1->text(), afterBackspace);
    // A character typed into the full display is still refused.
    w->Edit1->setText(display);
    w->Edit1->setCursorPosition(caret);
    QTest::keyClicks(w->Edit1, QStringLiteral("7"));
    QCOMPARE(w->Edit1->text(), display);
    // Refusing a character at the limit is silent, unlike a second decimal point, which beeps.
    QCOMPARE(rec->events, QStringList());
}

void TestWindowCalculator::equalsKeepsFocus()
{
    QTest::keyClicks(w->Edit1, QStringLiteral("2+2"));
    // Focus is placed on Button1 beforehand, so the last check shows whether working out the
    // result moves it away to another control.
    w->Button1->setFocus();
    click("Button1");
    QCOMPARE(w->Edit1->text(), QStringLiteral("4"));
    QVERIFY(w->Button1->hasFocus());
}

void TestWindowCalculator::activationResetsCounting()
{
    QTest::keyClicks(w->Edit1, QStringLiteral("5+"));
    QVERIFY(w->Chain.AwaitingOperand);
    // FormActivate is called directly, so no real change of active window is needed. It clears the
    // waiting flag and leaves the count at zero but keeps the + and the total of 5, so the
    // calculation already begun is not lost.
    w->FormActivate();
    QVERIFY(!w->Chain.AwaitingOperand);
    QCOMPARE(w->Chain.OperationCount, 0);
    QCOMPARE(w->Chain.PendingOperator, QStringLiteral("+"));
    QCOMPARE(CurrencyToText(w->Chain.RunningTotal), QStringLiteral("5"));
}

QTEST_MAIN(TestWindowCalculator)
#include "tst_window_calculator.moc"
