// SPDX-License-Identifier: MIT
// The calculator's tools as the user meets them: menus, the percentage/VAT
// dialog, the rate field, the clipboard, the viewer and the interest window.
#include "calculator/Unit1.h"
#include "calculator/Unit2.h"
#include "calculator/Unit3.h"
#include "calculator/Unit4.h"
#include "calculator/calcfile.h"
#include "calculator/chain.h"
#include "platform/activation.h"
#include "platform/textarea.h"
#include "calculator/forms.h"
#include "tests/support/answerbound.h"
#include "tests/support/pasteroutes.h"
#include "tests/support/programwindows.h"
#include "tests/support/recordingplatform.h"

#include <QAccessible>
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QInputMethodEvent>
#include <QMessageBox>
#include <QMimeData>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QLibraryInfo>

#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

using namespace arkelo;

namespace {

// Computed sums are padded on the left to 20 columns, so an expected text is written as blanks(20
// - length) plus the number: blanks(14) + "594.57" or blanks(19) + "3".
QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

// Gives "<missing>" for a file that cannot be opened. An empty file gives an empty array, so a
// test that expects 0 bytes also proves that the file exists.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// WriteOnly empties a file that is already there. The QFile closes as it goes out of scope, so the
// bytes are on disk before the caller lets a window open the path. The return type is void because
// QVERIFY leaves the function with a bare return.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Runs `inside` once the next modal dialog is up; it is closed afterwards
// if `inside` left it open.
// Returns whether a dialog came up at all.
bool whileModal(const std::function<void()> &open, const std::function<void(QDialog *)> &inside)
{
    // open() normally blocks in the dialog's own event loop, so the checks cannot simply follow
    // it. They run from a timer that fires inside that loop. When no dialog comes up, open()
    // returns by itself and seen stays false.
    bool seen = false;
    QTimer timer;
    timer.setInterval(10);
    // The lambda captures locals by reference. That holds because the timer is a local too: it
    // cannot fire once this function has returned.
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            // Stopped before inside() runs, because the checks may press buttons and open further
            // event loops. A timer still running would then call inside() a second time for the
            // same dialog.
            timer.stop();
            seen = true;
            inside(dialog);
            if (dialog->isVisible()) // a failed check inside must not leave it hanging
                dialog->reject();
        }
    });
    timer.start();
    open();
    // Needed for the case without a dialog, where the timer is still running when open() returns.
    timer.stop();
    return seen;
}

// Types text character by character, as a keyboard would (non-ASCII too).
void typeText(QWidget *widget, const QString &text)
{
    // The key code comes from the upper-case letter, as Qt numbers its keys, while the event's
    // text keeps the character as given: 'a' is sent as Qt::Key_A with the text "a", and 'ä' as
    // key 0xC4 with the text "ä". Sending real key events makes the text pass a field's key
    // filter, which setText() goes round.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(c.toUpper().unicode()), QString(c), Qt::NoModifier);
}

// The closing message of a failed interest calculation. It comes last, after the messages about
// single fields, or alone when no field has a message of its own.
const QString TooMany = QStringLiteral("Liikaa virheitä! Laskutoimitus peruttu! Korjaa virheet ja yritä uudelleen!");

// The recording platform with the system clipboard: "Kopioi", "&Liitä",
// Ctrl+V and the fields' own paste all meet the same clipboard.
class RealClipboardPlatform : public test::RecordingPlatform {
public:
    bool clipboardHasText() override
    {
        // The clipboard may have no data object at all, so the pointer is tested before it is
        // asked for text. An image alone on the clipboard counts as no text.
        const QMimeData *data = QGuiApplication::clipboard()->mimeData();
        return data && data->hasText();
    }
    QString clipboardText() override { return QGuiApplication::clipboard()->text(); }
    void setClipboardText(const QString &text) override { QGuiApplication::clipboard()->setText(text); }
};

// The real message boxes, answered as they come up: their texts in order and
// the most that were ever open at once.
struct RealBoxes {
    // One entry for each box answered, in the order they were answered. It is filled from the
    // timer, so a test that does not block on the box has to wait with QTRY_COMPARE.
    QStringList texts;
    // Stays at 1 as long as no box opens over another. A value of 2 means that two were visible in
    // the same tick.
    int mostAtOnce = 0;
    QTimer timer;
    RealBoxes()
    {
        // Takes the recording platform out of use so that real boxes open. Nothing here puts it
        // back when the struct goes away: a test that makes a RealBoxes ends with
        // setPlatform(rec).
        setPlatform(nullptr);
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [this] {
            // Counted before a box is answered. After accept() the box is hidden, and an overlap
            // would be missed.
            int open = 0;
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<QMessageBox *>(w) && w->isVisible())
                    ++open;
            mostAtOnce = std::max(mostAtOnce, open);
            // Answers one box per tick, the active modal one. With two stacked boxes the upper
            // goes first and the lower is taken by a later tick. The text is read before accept(),
            // which closes the box.
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                texts << box->text();
                box->accept();
            }
        });
        timer.start();
    }
};

// A folder that takes no new files while its files may still be written:
// made read-only, or for root (whom permissions do not bind) immutable.
bool lockFolder(const QString &path, bool locked)
{
    // For an ordinary user the folder gets read and search rights (0500), with write added when it
    // is unlocked (0700). The search right has to stay in both cases, or the files inside could
    // not be reached at all.
    if (geteuid() != 0)
        return QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner
                                               | (locked ? QFile::Permissions() : QFile::WriteOwner));
    // File flags are changed through an open descriptor, and a folder can be opened for reading
    // only. An immutable folder accepts no new, renamed or removed entries, while the contents of
    // the files in it can still be written.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY);
    if (fd < 0)
        return false;
    // The present flags are read first so that only the immutable bit changes and any others the
    // folder carries are written back as they were.
    int flags = 0;
    bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = locked ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    // Skipped when the flags could not be read, since writing back the initial 0 would clear flags
    // that are set.
    done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    // False where the file system does not support these flags or the right to set them is
    // lacking. The caller then skips its test row instead of failing it.
    return done;
}

} // namespace

// The test fixture. Qt Test runs each private slot as a test, takes its rows from the slot of the
// same name with "_data", and calls init() and cleanup() around every row, so each row starts with
// new windows and an empty event record. The tests drive the windows by object name and compare
// what the recording platform noted: messages, beeps, file dialogs and clipboard. Dialog answers
// have to be queued in rec before the command that asks for them.
class TestWindowCalcTools : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void precision();
    void precisionItemsLook();
    void conversions();
    void conversionErrorChangesNothing();
    void helpMessages_data();
    void helpMessages();
    void rateEditing_data();
    void rateEditing();
    void rateEditingAgain();
    void rateKeyFilter_data();
    void rateKeyFilter();
    void quickClickWhileEditingRate_data();
    void quickClickWhileEditingRate();

    void percentage();
    void percentageErrorKeepsDialog();
    void percentageNeedsDisplay();
    void vatRateMode();
    void vatCommands();
    void dialogKeyFilter();

    void copyDisplay();
    void paste_data();
    void paste();
    void pasteWithoutText();
    void pasteShortcutFromRateField();
    void displayRoutes_data();
    void displayRoutes();
    void markupPastedShowsAsWritten();
    void copyTapeRow();

    void saveTape();
    void saveOverAFile_data();
    void saveOverAFile();
    void openAndSaveInViewer();
    void unstorableCharacters();
    void viewerFailures();
    void viewerResize();
    void viewerTabMovesOn();
    void viewerTyping();
    void viewerMouseAndDrop();
    void viewerContextMenu();
    void viewerLargeFile();
    void viewerWrapsLongLines();

    void interestWindow();
    void interestKeyFilter();
    void interestMessages();
    void interestOverflow();
    void interestCopyByEnterPastesBack();
    void interestDecimalsAreOneTabStop();

private:
    // Enters a calculation without showing the window: numbers are put into the display, "+" and
    // "=" call their handlers. It has no other operators, so any other string lands in the display
    // as a number.
    void typeChain(const QStringList &keys);
    // Returns the viewer's text area, still owned by the viewer, or null when the window does not
    // become active. Callers check for null with QVERIFY, which cannot be used in a function that
    // returns a value.
    TextArea *openInViewer(const QString &path, const QByteArray &bytes);

    // Owned by the fixture: made in init(), deleted in cleanup(). A test may delete it and put a
    // RealClipboardPlatform in its place, which cleanup() then deletes. takeEvents() hands over
    // the events noted so far and empties the record, while reading events leaves them there.
    test::RecordingPlatform *rec = nullptr;
    // The calculator's main window of the current test, borrowed from the global EUROForm1 and
    // valid between init() and cleanup().
    TEUROForm1 *calc = nullptr;
    // One folder for the whole run, removed with the fixture. Files stay in it from test to test,
    // so each test uses names of its own. viewerFailures() and unstorableCharacters() depend on
    // this: they need "missing.las" and "merkit.las" not to exist yet.
    QTemporaryDir dir;
};

void TestWindowCalcTools::init()
{
    rec = new test::RecordingPlatform;
    // The rule is a single instance that outlives the windows, so whatever the previous test left
    // in it is cleared before new windows are made.
    ActivationRule::instance().reset();
    test::createWindowsOf({test::Tool::Calculator});
    // Read only after the windows have been created, because the global pointer belongs to the new
    // set.
    calc = EUROForm1;
}

void TestWindowCalcTools::cleanup()
{
    // Windows go first and the platform last, so that anything a window does while closing still
    // meets a living platform.
    test::destroyWindowsOf({test::Tool::Calculator});
    calc = nullptr;
    delete rec;
}

// Numbers into the display, operators and "=" through the keypad handlers.
void TestWindowCalcTools::typeChain(const QStringList &keys)
{
    // The order of the strings matters: an operator takes the number that is in the display at
    // that moment. {"12", "+", "3"} leaves two tape rows, "12" and "+", with 3 still waiting in
    // the display.
    for (const QString &key : keys) {
        if (key == "+")
            calc->Button6Click();
        else if (key == "=")
            calc->Button1Click();
        else
            calc->Edit1->setText(key);
    }
}

void TestWindowCalcTools::precision()
{
    // The index in this list is the number of decimals the item stands for, so the position of the
    // 'x' in the marks is the precision: "--x--" means two decimals.
    const char *items[] = {"N0desimaalia1", "N1desimaali1", "N2desimaalia1", "N3desimaalia1", "N4desimaalia1"};
    auto checks = [&] {
        QString marks;
        for (const char *item : items)
            marks += calc->findChild<QAction *>(item)->isChecked() ? 'x' : '-';
        return marks;
    };
    QCOMPARE(calc->CurrentPrecision(), 2);
    QCOMPARE(checks(), QStringLiteral("--x--"));
    calc->findChild<QAction *>("N1desimaali1")->trigger();
    QCOMPARE(checks(), QStringLiteral("-x---"));
    QCOMPARE(calc->CurrentPrecision(), 1);
    calc->findChild<QAction *>("N1desimaali1")->trigger(); // the checked item again: still checked
    QCOMPARE(checks(), QStringLiteral("-x---"));

    // At a rate of 1 the result equals the amount, which leaves only the rounding to see. With no
    // decimals 2.5 becomes 3, not the 2 that rounding half to even would give; with four it is
    // 2.5000. Both messages quote the amount as it was typed.
    calc->Edit1->setText("2.5");
    calc->Edit3->setText("1");
    calc->findChild<QAction *>("N0desimaalia1")->trigger();
    calc->findChild<QAction *>("MK1")->trigger();
    calc->findChild<QAction *>("N4desimaalia1")->trigger();
    calc->findChild<QAction *>("MK1")->trigger();
    QCOMPARE(rec->takeEvents(), (QStringList{"message: 2.5 euroa on " + blanks(19) + "3 markkaa.",
                                             "message: 2.5 euroa on " + blanks(14) + "2.5000 markkaa."}));
    // A conversion only shows a message. The display keeps its text, and the tape gets no row.
    QCOMPARE(calc->Edit1->text(), QStringLiteral("2.5"));
    QCOMPARE(calc->Tape.count(), 0);
}

// The five items move one check mark as a group, and the submenu shows
// check marks, pixel for pixel as plain checkable items, not radio buttons.
void TestWindowCalcTools::precisionItemsLook()
{
    auto *menu = calc->findChild<QMenu *>("Tarkkuus1");
    QVERIFY(menu);
    const QList<QAction *> items = menu->actions();
    QCOMPARE(items.size(), 5);
    // Taken from the first item and compared with the group of each item below, which proves that
    // all five share it.
    QActionGroup *group = items.first()->actionGroup();
    QVERIFY(group && group->isExclusive());
    // The reference for the look: the same texts and check states, but no action group. A QMenu
    // draws the items of an exclusive group as radio buttons unless something prevents it, and
    // that difference would show in the picture.
    QMenu plain;
    for (QAction *item : items) {
        QCOMPARE(item->actionGroup(), group);
        QAction *copy = plain.addAction(item->text());
        copy->setCheckable(true);
        copy->setChecked(item->isChecked());
    }
    QCOMPARE(menu->grab().toImage(), plain.grab().toImage());
    // The choice moves from the third item to the fifth. In the real menu the group clears the old
    // mark; the plain menu has no group, so here both marks are set by hand.
    items.at(4)->trigger();
    plain.actions().at(2)->setChecked(false);
    plain.actions().at(4)->setChecked(true);
    QCOMPARE(menu->grab().toImage(), plain.grab().toImage());
}

void TestWindowCalcTools::conversions()
{
    // At the starting rate of 5.9457 and two decimals, 100 euros are 100 * 5.9457 = 594.57 marks,
    // and 100 marks are 100 / 5.9457 = 16.8189, shown as 16.82 euros. Both commands read the same
    // display.
    calc->Edit1->setText("100");
    calc->findChild<QAction *>("MK1")->trigger();
    calc->findChild<QAction *>("Euro1")->trigger();
    calc->findChild<QAction *>("Nyt1")->trigger();
    QCOMPARE(rec->takeEvents(), (QStringList{"message: 100 euroa on " + blanks(14) + "594.57 markkaa.",
                                             "message: 100 markkaa on " + blanks(15) + "16.82 euroa.",
                                             "message: 1 euro on noin 5.9457 markkaa. 4 desimaalia maximi."}));
}

void TestWindowCalcTools::conversionErrorChangesNothing()
{
    // Leaves a calculation half done, 12 + with 3 in the display, so that the failing conversions
    // have a state they could disturb.
    typeChain({"12", "+", "3"});
    calc->Edit1->setText("abc");
    calc->findChild<QAction *>("MK1")->trigger();
    // A readable amount this time, so that the error comes from the rate: marks to euros divides 5
    // by 0.
    calc->Edit1->setText("5");
    calc->Edit3->setText("0");
    calc->findChild<QAction *>("Euro1")->trigger();
    QCOMPARE(rec->takeEvents(), (QStringList{"error: 'abc' is not a valid floating point value.",
                                             "error: Floating point division by zero."}));
    // Still the two rows "12" and "+" and the waiting operator. The calculation can go on after
    // either error.
    QCOMPARE(calc->Tape.count(), 2);
    QCOMPARE(calc->Chain.PendingOperator, QStringLiteral("+"));
}

void TestWindowCalcTools::helpMessages_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("message");
    QTest::newRow("Laskut") << "Tarkastelu1"
                            << "Voit tallentaa laskusi ja tutkia ja muokata niitä myöhemmin valitsemalla "
                               "\"Tiedosto\", \"Avaa\".";
    QTest::newRow("Korko") << "Korko2"
                           << "Korkolaskurin avulla voit laskea kuinka suureksi tietty rahasumma kasvaa, antamalla "
                              "rahasumman, koron määrän sekä ajan ja painamalla \"Laske\".";
}

void TestWindowCalcTools::helpMessages()
{
    QFETCH(QString, item);
    QFETCH(QString, message);
    calc->findChild<QAction *>(item)->trigger();
    // Compares the whole record, so a second message or a beep would fail the test as well.
    QCOMPARE(rec->takeEvents(), QStringList{"message: " + message});
}

// How rate editing ends: every way gives exactly one message.
void TestWindowCalcTools::rateEditing_data()
{
    // Names the action that takes the focus from the rate field. rateEditing() turns it into a
    // click or a key, and any name it does not know is treated as "tab".
    QTest::addColumn<QString>("how");
    QTest::newRow("click on the display") << "display";
    QTest::newRow("click on a keypad key") << "keypad";
    QTest::newRow("click on OK") << "ok";
    QTest::newRow("Tab") << "tab";
}

void TestWindowCalcTools::rateEditing()
{
    QFETCH(QString, how);
    calc->show();
    // The focus is what this test is about, and a widget only gets it in an active window.
    QVERIFY(QTest::qWaitForWindowActive(calc));
    calc->findChild<QAction *>("Muuta1")->trigger();
    QCOMPARE(rec->takeEvents(), QStringList{"message: Kurssia muutettaessa 4 desimaalia on maximi. Ylimääräisiä "
                                            "desimaaleja ei huomioida laskettaessa."});
    QVERIFY(calc->Label7->isVisible() && calc->Edit3->isVisible() && calc->Button7->isVisible());
    // The focus may arrive through the event loop after the menu command has returned, so it is
    // waited for before anything is typed.
    QTRY_VERIFY(calc->Edit3->hasFocus());
    // Goes to the end of the rate shown, 5.9457, and makes it 5.94571. The last check finds this
    // fifth decimal still in the field.
    typeText(calc->Edit3, "1");
    if (how == "display")
        QTest::mouseClick(calc->Edit1, Qt::LeftButton);
    else if (how == "keypad")
        QTest::mouseClick(calc->findChild<QPushButton *>("Button15"), Qt::LeftButton);
    else if (how == "ok")
        QTest::mouseClick(calc->Button7, Qt::LeftButton);
    else
        QTest::keyClick(calc->Edit3, Qt::Key_Tab);
    const QString changed = QStringLiteral("message: Kurssi muutettu. Kun käynnistät laskimen uudelleen, arvo palautuu "
                                           "takaisin arvoksi 5,9457!");
    // Compares without emptying the record. The wait after it gives a second, late message time to
    // arrive, and only then is the record taken and compared again, which is what proves that
    // there is exactly one.
    QTRY_COMPARE(rec->events, QStringList{changed});
    QTest::qWait(50);
    QCOMPARE(rec->takeEvents(), QStringList{changed});
    // isHidden() asks whether the widget itself was hidden, so the check does not depend on the
    // state of the window around it.
    QVERIFY(calc->Label7->isHidden() && calc->Edit3->isHidden() && calc->Button7->isHidden());
    QCOMPARE(calc->Edit3->text(), QStringLiteral("5.94571"));
}

void TestWindowCalcTools::rateEditingAgain()
{
    calc->show();
    QVERIFY(QTest::qWaitForWindowActive(calc));
    calc->findChild<QAction *>("Muuta1")->trigger();
    QTRY_VERIFY(calc->Edit3->hasFocus());
    // Chosen again while the field already has the focus. This must restart or continue the
    // editing, not count as its end.
    calc->findChild<QAction *>("Muuta1")->trigger();
    QTest::qWait(50);
    QCOMPARE(rec->takeEvents().size(), 2); // the "Muuta" message twice, no "Kurssi muutettu."
    QVERIFY(calc->Edit3->hasFocus());
    QVERIFY(calc->Edit3->isVisible());
}

// A quick click (press and release before the focus change is handled) on
// "=" or a keypad key that shows a message: the click ends the rate editing
// with its one message, as a slower click does, and no second box opens
// over it.
void TestWindowCalcTools::quickClickWhileEditingRate_data()
{
    // Each row pairs a key with a display for which pressing it shows a message: "=" with nothing
    // calculated, and the root of a negative number. Had the key acted during the first click, its
    // message would appear among the texts.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("message");
    QTest::newRow("=") << "Button1"
                       << "0"
                       << "Et ole laskenut mitään.";
    QTest::newRow("sqrt") << "Button21"
                          << "-4"
                          << "Negatiivisesta luvusta ei voida ottaa neliöjuurta!";
}

void TestWindowCalcTools::quickClickWhileEditingRate()
{
    QFETCH(QString, key);
    QFETCH(QString, display);
    QFETCH(QString, message);
    calc->show();
    QVERIFY(QTest::qWaitForWindowActive(calc));
    calc->findChild<QAction *>("Muuta1")->trigger();
    QTRY_VERIFY(calc->Edit3->hasFocus());
    calc->Edit1->setText(display);
    // Made after the menu command, whose own message still went to the recording platform. The
    // list of texts therefore starts empty and its first entry belongs to the click.
    RealBoxes boxes;
    // Sends press and release one after the other without waiting, which is the quick click this
    // test needs.
    QTest::mouseClick(calc->findChild<QPushButton *>(key), Qt::LeftButton);
    QTRY_COMPARE(boxes.texts.size(), 1);
    // Time for an unwanted second box. The comparison after it then shows that the first click
    // brought the rate message and nothing else.
    QTest::qWait(50);
    QCOMPARE(boxes.texts, QStringList{"Kurssi muutettu. Kun käynnistät laskimen uudelleen, arvo palautuu takaisin "
                                      "arvoksi 5,9457!"});
    QCOMPARE(boxes.mostAtOnce, 1);
    QVERIFY(calc->Edit3->isHidden());
    QCOMPARE(calc->Edit1->text(), display);
    // The next click is the key's own.
    QTest::mouseClick(calc->findChild<QPushButton *>(key), Qt::LeftButton);
    QTRY_COMPARE(boxes.texts.size(), 2);
    QCOMPARE(boxes.texts.last(), message);
    QCOMPARE(boxes.mostAtOnce, 1);
    // RealBoxes took the recording platform out of use. It has to be back in place before the
    // windows are torn down.
    setPlatform(rec);
}

void TestWindowCalcTools::rateKeyFilter_data()
{
    // The typed characters go after the text in before. The last column counts beeps, which
    // separates the two kinds of refusal: a second decimal separator beeps, while other unwanted
    // characters are dropped in silence.
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("beeps");
    QTest::newRow("comma types a point") << "5"
                                         << ","
                                         << "5." << 0;
    QTest::newRow("second point beeps") << "5.9457"
                                        << "."
                                        << "5.9457" << 1;
    QTest::newRow("second comma beeps") << "5.9457"
                                        << ","
                                        << "5.9457" << 1;
    QTest::newRow("letters and blanks silently refused") << "5"
                                                         << "a ä+"
                                                         << "5" << 0;
    QTest::newRow("digits pass") << ""
                                 << "6.1"
                                 << "6.1" << 0;
}

void TestWindowCalcTools::rateKeyFilter()
{
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    QFETCH(int, beeps);
    calc->Edit3->show();
    // setText() does not pass the key filter and leaves the caret at the end, so the typed keys
    // continue this text: "5" and then "," gives "5.".
    calc->Edit3->setText(before);
    typeText(calc->Edit3, typed);
    QCOMPARE(calc->Edit3->text(), after);
    QCOMPARE(rec->takeEvents().count("beep"), beeps);
}

void TestWindowCalcTools::percentage()
{
    // 20 % of 400 is 80. Percentage and VAT rate share one dialog, EUROForm2: Edit1 with Button1
    // belongs to the percentage, Edit2 with Button2 to the rate, and the pair that is not in use
    // is hidden.
    calc->Edit1->setText("400");
    // click() does not return until the dialog has closed, so the checks on the dialog are in the
    // second lambda and those on the result follow the call.
    QVERIFY(whileModal([&] { calc->findChild<QPushButton *>("Button23")->click(); },
                       [&](QDialog *dialog) {
                           QCOMPARE(dialog, static_cast<QDialog *>(EUROForm2));
                           QVERIFY(EUROForm2->Edit1->isVisible() && EUROForm2->Button1->isVisible());
                           QVERIFY(EUROForm2->Edit2->isHidden() && EUROForm2->Button2->isHidden());
                           QCOMPARE(EUROForm2->Edit1->text(), QStringLiteral("100"));
                           EUROForm2->Edit1->setText("20");
                           QTest::keyClick(EUROForm2->Edit1, Qt::Key_Return); // Enter presses OK
                       }));
    QVERIFY(!EUROForm2->isVisible());
    QCOMPARE(calc->Edit1->text(), QStringLiteral("80"));
    // The caret stands after the two characters of "80", so typing goes on at the end.
    QCOMPARE(calc->Edit1->cursorPosition(), 2);
    QCOMPARE(rec->events, QStringList());
    // The percentage stays for the next time; 12.50 at 100 % is written anew.
    calc->Edit1->setText("12.50");
    QVERIFY(whileModal([&] { calc->findChild<QPushButton *>("Button23")->click(); },
                       [&](QDialog *) {
                           QCOMPARE(EUROForm2->Edit1->text(), QStringLiteral("20"));
                           EUROForm2->Edit1->setText("100");
                           EUROForm2->Button1->click();
                       }));
    QCOMPARE(calc->Edit1->text(), QStringLiteral("12.5"));
    // A percentage changes the display alone and adds no row to the tape.
    QCOMPARE(calc->Tape.count(), 0);
}

void TestWindowCalcTools::percentageErrorKeepsDialog()
{
    calc->Edit1->setText("400");
    QVERIFY(whileModal([&] { calc->findChild<QPushButton *>("Button23")->click(); },
                       [&](QDialog *dialog) {
                           // Two failures in a row in the same dialog. "-" cannot be read as a
                           // number; 900000000000000 can, but that percentage of 400 is 3.6e15,
                           // and the calculation is refused. After each the dialog has to be still
                           // open, so the user can correct the value.
                           EUROForm2->Edit1->setText("-");
                           EUROForm2->Button1->click();
                           QVERIFY(dialog->isVisible());
                           EUROForm2->Edit1->setText("900000000000000");
                           EUROForm2->Button1->click();
                           QVERIFY(dialog->isVisible());
                           dialog->reject(); // the close box
                       }));
    QCOMPARE(rec->takeEvents(), (QStringList{"error: '-' is not a valid floating point value.",
                                             "error: Invalid floating point operation."}));
    // Closing the dialog after errors leaves the amount as it was.
    QCOMPARE(calc->Edit1->text(), QStringLiteral("400"));
}

void TestWindowCalcTools::percentageNeedsDisplay()
{
    calc->Edit1->setText("");
    // With an empty display the button does nothing: no dialog and no message. whileModal()
    // returns false in that case. Should a dialog appear after all, the lambda closes it, so the
    // test fails instead of hanging.
    QVERIFY(!whileModal([&] { calc->findChild<QPushButton *>("Button23")->click(); },
                        [](QDialog *dialog) { dialog->reject(); }));
    QCOMPARE(rec->events, QStringList());
}

void TestWindowCalcTools::vatRateMode()
{
    // A value in the percentage field that the rate mode must not touch. It is checked to be 15
    // still after the rate was changed.
    EUROForm2->Edit1->setText("15");
    calc->Edit1->setText("100");
    QVERIFY(whileModal([&] { calc->findChild<QAction *>("Mritsuuruus1")->trigger(); },
                       [&](QDialog *) {
                           QVERIFY(EUROForm2->Edit2->isVisible() && EUROForm2->Button2->isVisible());
                           QVERIFY(EUROForm2->Edit1->isHidden() && EUROForm2->Button1->isHidden());
                           QCOMPARE(EUROForm2->Edit2->text(), QStringLiteral("24"));
                           EUROForm2->Edit2->setText("10");
                           QTest::keyClick(EUROForm2->Edit2, Qt::Key_Return);
                       }));
    QCOMPARE(calc->Edit1->text(), QStringLiteral("100")); // only stored
    // Proves that the rate was stored: 100 plus 10 % is 110, where the starting rate of 24 would
    // give 124.
    calc->findChild<QAction *>("Lisarvonlisvero1")->trigger();
    QCOMPARE(calc->Edit1->text(), QStringLiteral("110"));
    QCOMPARE(EUROForm2->Edit1->text(), QStringLiteral("15"));

    // The close box keeps the rate typed, as OK does; the field shows it next time.
    QVERIFY(whileModal([&] { calc->findChild<QAction *>("Mritsuuruus1")->trigger(); },
                       [&](QDialog *dialog) {
                           QCOMPARE(EUROForm2->Edit2->text(), QStringLiteral("10"));
                           QVERIFY(EUROForm2->Edit2->hasFocus());
                           QCOMPARE(EUROForm2->Edit2->selectedText(), QStringLiteral("10"));
                           // The field opens with its text selected, so this key replaces "10"
                           // with "5". Without the selection the result would be "105" or "510",
                           // and the sum below would not be 105.
                           QTest::keyClicks(EUROForm2->Edit2, "5");
                           dialog->reject();
                       }));
    calc->Edit1->setText("100");
    calc->findChild<QAction *>("Lisarvonlisvero1")->trigger();
    QCOMPARE(calc->Edit1->text(), QStringLiteral("105"));
    // The lambda leaves the dialog open on purpose; whileModal() closes it after the check.
    QVERIFY(whileModal([&] { calc->findChild<QAction *>("Mritsuuruus1")->trigger(); },
                       [&](QDialog *) { QCOMPARE(EUROForm2->Edit2->text(), QStringLiteral("5")); }));
    QCOMPARE(rec->events, QStringList());
}

void TestWindowCalcTools::vatCommands()
{
    // At 24 % adding gives 100 * 1.24 = 124, and taking the tax out divides by the same factor:
    // 124 / 1.24 = 100. Taken out once more, 100 / 1.24 = 80.64516, shown as 80.6452.
    calc->Edit1->setText("100");
    calc->findChild<QAction *>("Lisarvonlisvero1")->trigger();
    QCOMPARE(calc->Edit1->text(), QStringLiteral("124"));
    calc->findChild<QAction *>("ErotaArvonlisvero1")->trigger();
    QCOMPARE(calc->Edit1->text(), QStringLiteral("100"));
    calc->findChild<QAction *>("ErotaArvonlisvero1")->trigger();
    QCOMPARE(calc->Edit1->text(), QStringLiteral("80.6452"));
    QCOMPARE(calc->Tape.count(), 0);
    QCOMPARE(rec->events, QStringList());

    // An empty display is a reading error here, unlike the percentage button, which stays silent.
    calc->Edit1->setText("");
    calc->findChild<QAction *>("Lisarvonlisvero1")->trigger();
    calc->Edit1->setText("5");
    // A rate of -100 makes the factor 1 + (-100 / 100) = 0, so taking the tax out would divide by
    // zero. The dialog accepts the rate, and the error comes only when the command uses it.
    QVERIFY(whileModal([&] { calc->findChild<QAction *>("Mritsuuruus1")->trigger(); },
                       [&](QDialog *) {
                           EUROForm2->Edit2->setText("-100"); // only pasting gets a '-' there
                           EUROForm2->Button2->click();
                       }));
    calc->findChild<QAction *>("ErotaArvonlisvero1")->trigger();
    QCOMPARE(rec->takeEvents(), (QStringList{"error: '' is not a valid floating point value.",
                                             "error: Floating point division by zero."}));
    QCOMPARE(calc->Edit1->text(), QStringLiteral("5"));
}

void TestWindowCalcTools::dialogKeyFilter()
{
    // A mode shows only one of the two fields. Here both are shown so that their key filters can
    // be tested together without opening the dialog.
    EUROForm2->Edit1->show();
    EUROForm2->Edit2->show();
    EUROForm2->Edit1->setText("1.5");
    // 'x' is dropped silently, ',' would be a second decimal point and beeps, and '2' goes in:
    // "1.5" becomes "1.52". In the other field the comma is the first separator and turns into a
    // point, so "24" becomes "24.5" without a beep.
    typeText(EUROForm2->Edit1, "x,2");
    typeText(EUROForm2->Edit2, ",5");
    QCOMPARE(EUROForm2->Edit1->text(), QStringLiteral("1.52"));
    QCOMPARE(EUROForm2->Edit2->text(), QStringLiteral("24.5"));
    QCOMPARE(rec->takeEvents(), QStringList{"beep"});
}

void TestWindowCalcTools::copyDisplay()
{
    calc->Edit1->setText("123.45");
    // Selects "23" to show that the command ignores the selection: the whole display is copied,
    // the selection is gone, and the caret ends up after the sixth character.
    calc->Edit1->setSelection(1, 2);
    calc->findChild<QAction *>("KopioiCtrlc1")->trigger();
    QCOMPARE(rec->clipboard, QStringLiteral("123.45"));
    QVERIFY(!calc->Edit1->hasSelectedText());
    QCOMPARE(calc->Edit1->cursorPosition(), 6);
    // An empty display leaves the clipboard alone.
    calc->Edit1->setText("");
    calc->findChild<QAction *>("KopioiCtrlc1")->trigger();
    QCOMPARE(rec->clipboard, QStringLiteral("123.45"));
}

void TestWindowCalcTools::paste_data()
{
    // selectionLength 0 means a plain caret at selectionStart.
    QTest::addColumn<QString>("display");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionLength");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("after");
    // The display holds 15 characters. One is already there, so 14 of the 20 pasted digits fit:
    // "0" + "12345678901234".
    QTest::newRow("cut to 15 characters") << "0" << 1 << 0 << "12345678901234567890"
                                          << "012345678901234";
    // The two characters "23" are replaced: "1" + "9" + ".45".
    QTest::newRow("over the selection") << "123.45" << 1 << 2 << "9"
                                        << "19.45";
    QTest::newRow("at the caret") << "15" << 1 << 0 << "7"
                                  << "175";
    // Pasting does not check that the text is a number. A wrong text is reported when a command
    // reads the display.
    QTest::newRow("letters go in unread") << "" << 0 << 0 << "abc"
                                          << "abc";
    QTest::newRow("first line only") << "1" << 1 << 0 << "2\r\n3"
                                     << "12";
    QTest::newRow("a full display takes nothing") << "123456789012345" << 15 << 0 << "6"
                                                  << "123456789012345";
}

void TestWindowCalcTools::paste()
{
    QFETCH(QString, display);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionLength);
    QFETCH(QString, clipboard);
    QFETCH(QString, after);
    calc->Edit1->setText(display);
    if (selectionLength > 0)
        calc->Edit1->setSelection(selectionStart, selectionLength);
    else
        calc->Edit1->setCursorPosition(selectionStart);
    rec->setClipboardText(clipboard);
    calc->findChild<QAction *>("Liit1")->trigger();
    QCOMPARE(calc->Edit1->text(), after);
    QCOMPARE(rec->events, QStringList());
}

void TestWindowCalcTools::pasteWithoutText()
{
    // Makes the recorder report a clipboard without text, so the command must give its message and
    // leave the starting "0" alone.
    rec->hasText = false;
    calc->findChild<QAction *>("Liit1")->trigger();
    QCOMPARE(rec->takeEvents(), QStringList{"message: Leikepöytä ei sisällä tekstiä! Kopioi teksti leikepöydälle ja "
                                            "yritä uudelleen!"});
    QCOMPARE(calc->Edit1->text(), QStringLiteral("0"));
}

void TestWindowCalcTools::pasteShortcutFromRateField()
{
    calc->show();
    QVERIFY(QTest::qWaitForWindowActive(calc));
    calc->Edit3->show();
    // The shortcuts belong to the display wherever the focus is. With the focus in the rate field,
    // Ctrl+V must still fill the display and leave the rate at 5.9457.
    calc->Edit3->setFocus();
    calc->Edit1->setText("");
    rec->setClipboardText("42");
    QTest::keyClick(calc->Edit3, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(calc->Edit1->text(), QStringLiteral("42"));
    QCOMPARE(calc->Edit3->text(), QStringLiteral("5.9457"));
    // Emptied so that the 42 found afterwards can only have come from Ctrl+C, which copies the
    // display and not the rate field that has the focus.
    rec->clipboard.clear();
    QTest::keyClick(calc->Edit3, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(rec->clipboard, QStringLiteral("42"));
}

// Every way text comes into the display, and what the tape and the saved
// calculation file then hold.
void TestWindowCalcTools::displayRoutes_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("display");
    // The field's own ways of pasting come from the shared test support. The calculator's menu
    // command and shortcut are added here, and every route gets the same three texts.
    QStringList routes = test::pasteRoutes();
    routes << "Liitä menu"
           << "Ctrl+V";
    for (const QString &route : routes) {
        // Starts a row named after route and text and fills in the first column. It returns the
        // row itself, so the text and the expected display can be streamed into it.
        const auto row = [&](const char *what) -> QTestData & {
            return QTest::addRow("%s: %s", qPrintable(route), what) << route;
        };
        // 20 digits, a line break and 15 digits make 36 characters. The display keeps 15 of them
        // and no line break.
        row("36 characters in two lines") << "12345678901234567890\n123456789012345"
                                          << "123456789012345";
        row("CR LF") << "7\r\n8"
                     << "7";
        // The interest window copies its result padded to 20 columns. The 13 blanks have to go
        // before the text is cut to 15 characters, or only "16" of the number would be left.
        row("a copied interest result") << blanks(13) + "1628.89"
                                        << "1628.89";
    }
}

void TestWindowCalcTools::displayRoutes()
{
    QFETCH(QString, route);
    QFETCH(QString, text);
    QFETCH(QString, display);
    if (!test::pasteRouteAvailable(route))
        QSKIP("no X selection here (the end-to-end test pastes one)");
    // The field's own paste reads the system clipboard, which the plain recorder does not use. The
    // old platform is deleted first so that two never exist side by side, and cleanup() deletes
    // the new one.
    delete rec;
    rec = new RealClipboardPlatform;
    calc->show();
    calc->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(calc));
    calc->Edit1->setFocus();
    // The display starts as "0", and text pasted into it would be joined to that digit.
    calc->Edit1->clear();
    if (route == "Liitä menu") {
        QGuiApplication::clipboard()->setText(text);
        calc->findChild<QAction *>("Liit1")->trigger();
    } else if (route == "Ctrl+V") {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(calc->Edit1, Qt::Key_V, Qt::ControlModifier);
    } else {
        test::pasteBy(route, calc->Edit1, text);
    }
    QCOMPARE(calc->Edit1->text(), display);
    // The "+" key. It puts the display's text and the operator on the tape, which shows that
    // nothing hidden, such as a line break, came in with the paste.
    QTest::mouseClick(calc->findChild<QPushButton *>("Button6"), Qt::LeftButton);
    QCOMPARE(QStringList(calc->Tape.rows().begin(), calc->Tape.rows().end()), (QStringList{display, "+"}));
    const QString saved = dir.filePath("reitti.las");
    rec->saveAnswers = {saved};
    calc->findChild<QAction *>("Tallenna1")->trigger();
    QCOMPARE(readAll(saved), display.toLatin1() + "\r\n+\r\n");
    // Only the file dialog was noted: no reading error from the "+" key and no question about
    // characters that cannot be stored.
    QCOMPARE(rec->takeEvents(), QStringList{"save dialog"});
}

void TestWindowCalcTools::markupPastedShowsAsWritten()
{
    // The reading error quotes the pasted text; the box shows it as plain
    // text (the real box is checked in the platform's tests).
    rec->setClipboardText("<h1>5</h1>");
    calc->Edit1->clear();
    calc->findChild<QAction *>("Liit1")->trigger();
    calc->findChild<QPushButton *>("Button9")->click();
    QCOMPARE(rec->takeEvents(), QStringList{"error: '<h1>5</h1>' is not a valid floating point value."});
    // The same click again, now with a real box in place of the recorder.
    RealBoxes boxes;
    calc->findChild<QPushButton *>("Button9")->click();
    // No waiting is needed: the box is modal, so click() returns only after the timer has read and
    // answered it.
    QCOMPARE(boxes.texts, QStringList{"'<h1>5</h1>' is not a valid floating point value."});
    setPlatform(rec);
}

void TestWindowCalcTools::copyTapeRow()
{
    calc->show();
    QVERIFY(QTest::qWaitForWindowExposed(calc));
    // The tape is still empty, which gives a message of its own, different from the one for a tape
    // with rows but none chosen.
    calc->findChild<QAction *>("Kopioi1")->trigger();
    typeChain({"12", "+", "3", "="});
    calc->findChild<QAction *>("Kopioi1")->trigger();
    // The right button does not choose a row.
    const QModelIndex row = calc->Tape.index(6);
    // Scrolled into view first. The rectangle of a row outside the visible part lies outside the
    // viewport, and a click at its centre would miss it.
    calc->ListBox1->scrollTo(row);
    const QPoint at = calc->ListBox1->visualRect(row).center();
    QTest::mouseClick(calc->ListBox1->viewport(), Qt::RightButton, {}, at);
    calc->findChild<QAction *>("Kopioi1")->trigger();
    const QString pick = QStringLiteral("message: Valitse ensin rivi, jonka haluat kopioida, napsauttamalla sitä "
                                        "vasemmalla näppäimellä ja yritä uudelleen!");
    QCOMPARE(rec->takeEvents(), (QStringList{"message: Et ole vielä laskenut mitään!", pick, pick}));
    QTest::mouseClick(calc->ListBox1->viewport(), Qt::LeftButton, {}, at);
    calc->findChild<QAction *>("Kopioi1")->trigger();
    // The divider row is copied like any other row, in its full length.
    QCOMPARE(rec->clipboard, TapeNewCalculation);
    QCOMPARE(rec->clipboard.size(), 63);
    QCOMPARE(rec->events, QStringList());
}

void TestWindowCalcTools::saveTape()
{
    typeChain({"12", "+"});
    // Typed without an ending, so the file must get ".las". The second answer, nullopt, stands for
    // a cancelled dialog.
    const QString typed = dir.filePath("lasku");
    rec->saveAnswers = {typed, std::nullopt};
    calc->findChild<QAction *>("Tallenna1")->trigger();
    QCOMPARE(readAll(typed + ".las"), QByteArray("12\r\n+\r\n"));
    QCOMPARE(rec->fileDialogs.size(), 1);
    QCOMPARE(rec->fileDialogs[0].filters, (QStringList{"Rahurin tiedostot(*.las) (*.las)", "Kaikki tiedostot (*)"}));
    QCOMPARE(rec->fileDialogs[0].defaultSuffix, QStringLiteral("las"));
    // Cancelled: nothing written.
    calc->Tyhjennlaskutoimituksetkentt1Click();
    calc->findChild<QAction *>("Tallenna1")->trigger();
    QCOMPARE(readAll(typed + ".las"), QByteArray("12\r\n+\r\n"));
    // An empty tape over an existing file: 0 bytes, no question.
    rec->saveAnswers = {typed + ".las"};
    calc->findChild<QAction *>("Tallenna1")->trigger();
    // readAll() would give "<missing>" had the file been deleted, so the empty array means a file
    // of 0 bytes.
    QCOMPARE(readAll(typed + ".las"), QByteArray());
    QCOMPARE(rec->takeEvents(), (QStringList{"save dialog", "save dialog", "save dialog"}));
}

void TestWindowCalcTools::saveOverAFile_data()
{
    // kind chooses how file and folder are set up, old is what the file holds before. The new tape
    // is 7 bytes. "vanha rivi" with its line end is 12, so writing over it without cutting the
    // file would leave 5 old bytes behind; "1" with its line end is 3, so there the file has to
    // grow.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QByteArray>("old");
    QTest::newRow("an ordinary file is replaced whole") << "ordinary" << QByteArray("vanha rivi\r\n");
    QTest::newRow("a second name sees the new bytes") << "hard link" << QByteArray("1\r\n");
    QTest::newRow("a link stays a link") << "symlink" << QByteArray("vanha rivi\r\n");
    QTest::newRow("in a folder that takes no new files") << "locked folder" << QByteArray("vanha rivi\r\n");
    QTest::newRow("shorter, in such a folder") << "locked folder" << QByteArray("1\r\n");
    QTest::newRow("no new file in such a folder") << "new in locked folder" << QByteArray();
}

// Saving the tape over a file: the file keeps its names and place, and
// holds exactly the new bytes.
void TestWindowCalcTools::saveOverAFile()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, old);
    // A folder of its own for each row, because it gets locked and its complete list of entries is
    // compared.
    QTemporaryDir here;
    const QString folder = here.filePath("kansio");
    QVERIFY(QDir().mkdir(folder));
    const QString file = folder + "/lasku.las";
    const QString other = folder + "/toinen.las";
    QString chosen = file;
    if (kind != "new in locked folder")
        writeBytes(file, old);
    // Gives the file a second name. Replacing the file by a new one would leave that name on the
    // old bytes, so here the save has to write into the existing file.
    if (kind == "hard link")
        QCOMPARE(::link(QFile::encodeName(file).constData(), QFile::encodeName(other).constData()), 0);
    if (kind == "symlink") {
        // The second name is a symbolic link, and it is the one chosen in the dialog. The save has
        // to reach the file behind it and not put a file where the link was.
        QVERIFY(QFile::link(file, other));
        chosen = other;
    }
    // The inode number tells later whether the file was replaced or written over. The row that
    // starts without a file returns before this is used.
    struct stat before;
    ::stat(QFile::encodeName(file).constData(), &before);
    const bool locked = kind.contains("locked");
    // Locked only now, after the file and its second name exist, since nothing can be created in
    // the folder from here on.
    if (locked && !lockFolder(folder, true))
        QSKIP("this file system cannot lock a folder");
    // Runs on every way out, a failed check included. It is declared after the temporary folder
    // and so runs before that folder is removed; the contents of a locked folder could not be
    // deleted.
    const auto unlock = qScopeGuard([&] {
        if (locked)
            lockFolder(folder, false);
    });

    typeChain({"12", "+"});
    rec->saveAnswers = {chosen};
    calc->findChild<QAction *>("Tallenna1")->trigger();
    const QByteArray tape("12\r\n+\r\n");
    // With no file to write over and none allowed to be created, the save has to fail with one
    // error and leave nothing behind.
    if (kind == "new in locked folder") {
        QCOMPARE(rec->takeEvents(), (QStringList{"save dialog", "error: Cannot create file " + file + "."}));
        QVERIFY(!QFileInfo::exists(file));
        return;
    }
    QCOMPARE(rec->takeEvents(), QStringList{"save dialog"});
    QCOMPARE(readAll(file), tape);
    struct stat after;
    ::stat(QFile::encodeName(file).constData(), &after);
    // A file of one name is replaced by a new one (through a link too);
    // the others are the same file, written over.
    QCOMPARE(after.st_ino != before.st_ino, kind == "ordinary" || kind == "symlink");
    if (kind == "hard link")
        QCOMPARE(readAll(other), tape);
    if (kind == "symlink")
        QCOMPARE(QFileInfo(other).symLinkTarget(), file);
    // The full listing, hidden entries included, shows that the save leaves no temporary or backup
    // file in the folder.
    QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             kind == "ordinary" || locked ? QStringList{"lasku.las"} : (QStringList{"lasku.las", "toinen.las"}));
}

void TestWindowCalcTools::openAndSaveInViewer()
{
    // Two finished calculations. Each takes 8 rows of the tape, so the file has 16 line ends.
    typeChain({"12", "+", "3", "=", "1", "+", "2", "="});
    const QString saved = dir.filePath("chain.las");
    rec->saveAnswers = {saved};
    calc->findChild<QAction *>("Tallenna1")->trigger();
    const QByteArray bytes = readAll(saved);
    QCOMPARE(bytes.count("\r\n"), 16);

    rec->openAnswers = {saved};
    calc->findChild<QAction *>("Tarkastele1")->trigger();
    QVERIFY(EUROForm3->isVisible());
    // The viewer shows the file's bytes as the shared conversion decodes them. Saving them again
    // under another name below has to give the same bytes, so the way from file to text and back
    // loses nothing.
    QCOMPARE(EUROForm3->text(), FileBytesToViewerText(bytes));
    QCOMPARE(calc->Tape.count(), 16); // the tape is not touched

    const QString copy = dir.filePath("copy");
    rec->saveAnswers = {copy};
    EUROForm3->Tallenna1->trigger();
    QCOMPARE(readAll(copy + ".las"), bytes);

    // Lone LF, a no-break space and a NUL: CR LF and the space come back, the rest is gone.
    const QString other = dir.filePath("other.txt");
    // The length is passed because the array holds a NUL, at which a plain C string would end. In
    // the text read from it, everything from the NUL on is dropped, so "tail" does not come back.
    writeBytes(other, QByteArray("a\xa0\x80\nb\n\0tail", 11));
    rec->openAnswers = {other};
    calc->findChild<QAction *>("Tarkastele1")->trigger();
    // Two lines of text and the empty one after the last line break.
    QCOMPARE(EUROForm3->Memo1->lineCount(), 3);
    rec->saveAnswers = {other};
    EUROForm3->Tallenna1->trigger();
    QCOMPARE(readAll(other), QByteArray("a\xa0\x80\r\nb\r\n"));
    QCOMPARE(rec->takeEvents(),
             (QStringList{"save dialog", "open dialog", "save dialog", "open dialog", "save dialog"}));
}

// Characters the code page lacks, typed into the display and the viewer:
// before anything is written the user is told which rows lose which
// characters; "Ei" writes nothing, "Kyllä" writes them as '?'.
void TestWindowCalcTools::unstorableCharacters()
{
    calc->Edit1->clear();
    // The display takes these characters as typed. "+" then reports that they are no number, yet
    // both rows go on the tape, and so the tape holds characters the file cannot store.
    typeText(calc->Edit1, QStringLiteral("数Ж"));
    QTest::mouseClick(calc->findChild<QPushButton *>("Button6"), Qt::LeftButton);
    QCOMPARE(rec->takeEvents(), QStringList{"error: '数Ж' is not a valid floating point value."});
    QCOMPARE(QStringList(calc->Tape.rows().begin(), calc->Tape.rows().end()), (QStringList{"数Ж", "+"}));
    // %1 stands for the list of rows with the characters each would lose.
    const QString question = QStringLiteral("ask: Tiedostoon ei voi tallentaa kaikkia merkkejä! Näiden merkkien "
                                            "tilalle tallentuu kysymysmerkki (?):\n\n%1\n\nTallennetaanko silti?");
    const QString path = dir.filePath("merkit.las");
    // The same path is offered twice: the first save is refused at the question and must not even
    // create the file, the second is accepted.
    rec->saveAnswers = {path, path};
    rec->askAnswers = {false, true};
    calc->findChild<QAction *>("Tallenna1")->trigger();
    QVERIFY(!QFileInfo::exists(path));
    calc->findChild<QAction *>("Tallenna1")->trigger();
    // Each lost character becomes one '?', so the row keeps its length of two.
    QCOMPARE(readAll(path), QByteArray("??\r\n+\r\n"));
    const QString tapeQuestion = question.arg("Rivi 1: 数 Ж");
    QCOMPARE(rec->takeEvents(), (QStringList{"save dialog", tapeQuestion, "save dialog", tapeQuestion}));

    // In the viewer: a third line typed at the end of the file.
    writeBytes(path, "12\r\n+\r\n");
    rec->openAnswers = {path};
    calc->findChild<QAction *>("Tarkastele1")->trigger();
    // The file ends with a line break, so the end of the text is the start of an empty third line,
    // and the question names row 3.
    QTest::keyClick(EUROForm3->Memo1, Qt::Key_End, Qt::ControlModifier);
    typeText(EUROForm3->Memo1, QStringLiteral("Ж€"));
    rec->saveAnswers = {path};
    rec->askAnswers = {true};
    EUROForm3->Tallenna1->trigger();
    // '€' has a place in the code page, byte 0x80, and is saved as that; only 'Ж' is listed in the
    // question and written as '?'. The last line gets no line end because none was typed.
    QCOMPARE(readAll(path), QByteArray("12\r\n+\r\n?\x80"));
    QCOMPARE(rec->takeEvents(), (QStringList{"open dialog", "save dialog", question.arg("Rivi 3: Ж")}));
}

void TestWindowCalcTools::viewerFailures()
{
    const QString good = dir.filePath("good.las");
    // Opened first so that the viewer holds text. Without it, an empty viewer after a failed
    // opening would prove nothing.
    writeBytes(good, "old\r\n");
    rec->openAnswers = {good};
    calc->findChild<QAction *>("Tarkastele1")->trigger();
    QCOMPARE(EUROForm3->text(), QStringLiteral("old\n"));

    const QString missing = dir.filePath("missing.las");
    rec->openAnswers = {missing};
    calc->findChild<QAction *>("Tarkastele1")->trigger();
    // A failed opening still shows the viewer, but empty. The text of the file opened before must
    // not appear to be the contents of the missing one.
    QVERIFY(EUROForm3->isVisible());
    QCOMPARE(EUROForm3->text(), QString());

    const QString wide = dir.filePath("wide.txt");
    // One character more than a line may hold, the smallest text that is refused.
    writeBytes(wide, QByteArray(ViewerLineCapacity + 1, 'x'));
    // The good file is opened again before the bad one, so that there is text for the failure to
    // clear.
    rec->openAnswers = {good, wide};
    calc->findChild<QAction *>("Tarkastele1")->trigger();
    calc->findChild<QAction *>("Tarkastele1")->trigger();
    QCOMPARE(EUROForm3->text(), QString());

    rec->saveAnswers = {dir.filePath("no-folder/x.las")};
    EUROForm3->Tallenna1->trigger();
    QCOMPARE(rec->takeEvents(),
             (QStringList{"open dialog", "open dialog", "error: Cannot open file " + missing + ".", "open dialog",
                          "open dialog", "error: Text exceeds memo capacity.", "save dialog",
                          "error: Cannot create file " + dir.filePath("no-folder/x.las") + "."}));
    // Neither the failed openings nor the failed save wrote to the file shown before.
    QCOMPARE(readAll(good), QByteArray("old\r\n"));

    // Nothing but a regular file is opened: a named pipe, a device, a folder.
    const QString fifo = dir.filePath("putki.las");
    // Opening a named pipe for reading normally waits until somebody opens it for writing. Nobody
    // does here, so a viewer that simply opened the path would hang.
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    std::promise<void> opened;
    // Were the open to block, a writer coming and going lets it end.
    auto watchdog = std::async(std::launch::async, [&, done = opened.get_future()] {
        if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready)
            return;
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
    });
    // The good file comes first for the same reason as above. /dev/zero has no end, so reading it
    // whole would never finish.
    rec->openAnswers = {good, fifo, QStringLiteral("/dev/zero"), dir.path()};
    for (int i = 0; i < 4; ++i)
        calc->findChild<QAction *>("Tarkastele1")->trigger();
    // Lets the watchdog end at once. Keep checks out of the stretch between its start and this
    // line: one that failed would leave the test early, and the watchdog would still run its full
    // 10 seconds.
    opened.set_value();
    watchdog.wait();
    QCOMPARE(EUROForm3->text(), QString());
    QCOMPARE(rec->takeEvents(), (QStringList{"open dialog", "open dialog", "error: Cannot open file " + fifo + ".",
                                             "open dialog", "error: Cannot open file /dev/zero.", "open dialog",
                                             "error: Cannot open file " + dir.path() + "."}));
}

// The viewer's sizes are outer sizes, frame and caption of the classic
// sizeable window included, so the text area fills the window with the
// design's margins and leaves no grey band under it.
// Tab and Shift+Tab in the viewer's text move the focus; no tab character
// gets into the calculation and its file.
void TestWindowCalcTools::viewerTabMovesOn()
{
    const QString path = dir.filePath("tab.las");
    writeBytes(path, "12\r\n");
    rec->openAnswers = {path};
    calc->findChild<QAction *>("Tarkastele1")->trigger();
    QVERIFY(QTest::qWaitForWindowActive(EUROForm3));
    EUROForm3->Memo1->setFocus(Qt::MouseFocusReason);
    // To the end of the text, where a tab character would be added if the key were taken as
    // typing.
    QTest::keyClick(EUROForm3->Memo1, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(EUROForm3->Memo1, Qt::Key_Tab);
    // Qt reports Shift+Tab as the key Backtab. Both keys are sent to the text area itself,
    // wherever the first one moved the focus.
    QTest::keyClick(EUROForm3->Memo1, Qt::Key_Backtab, Qt::ShiftModifier);
    QCOMPARE(EUROForm3->text(), QStringLiteral("12\n"));
    rec->saveAnswers = {path};
    EUROForm3->Tallenna1->trigger();
    QCOMPARE(readAll(path), QByteArray("12\r\n"));
    QCOMPARE(rec->takeEvents(), (QStringList{"open dialog", "save dialog"}));
}

void TestWindowCalcTools::viewerResize()
{
    TEUROForm3 *viewer = EUROForm3;
    viewer->show();
    QVERIFY(QTest::qWaitForWindowExposed(viewer));
    // The free height under the text area. QRect::bottom() is the last row inside the rectangle,
    // hence the extra 1: a text area from 8 with height 169 has its bottom at 176 and covers the
    // window down to 177.
    const auto bandBelow = [viewer] {
        return viewer->centralWidget()->height() - viewer->Memo1->geometry().bottom() - 1;
    };
    QCOMPARE(viewer->outerSize(), QSize(424, 235));
    QCOMPARE(viewer->Memo1->geometry(), QRect(8, 8, 401, 169));
    QVERIFY2(bandBelow() <= 14, QByteArray::number(bandBelow()));
    // Smaller than allowed in both directions, so the window has to come back to its smallest
    // size, which is also the one it opens with.
    viewer->resize(300, 200);
    QTRY_COMPARE(viewer->outerSize(), QSize(424, 235));
    QCOMPARE(viewer->Memo1->geometry(), QRect(8, 8, 401, 169));
    // resize() sets the size without the frame, so the frame is taken off to ask for 600 x 400
    // outside. The window grows by 176 and 165, and the text area by the same: 401 + 176 = 577 and
    // 169 + 165 = 334.
    viewer->resize(QSize(600, 400) - TEUROForm3::ClassicFrame);
    QTRY_COMPARE(viewer->outerSize(), QSize(600, 400));
    QTRY_COMPARE(viewer->Memo1->geometry(), QRect(8, 8, 577, 334));
    QVERIFY2(bandBelow() <= 14, QByteArray::number(bandBelow()));
    // The limits hold for width and height separately. The width of 500 is accepted, 76 more than
    // the smallest, and gives 401 + 76 = 477; the height of 100 is raised to 235.
    viewer->resize(QSize(500, 100) - TEUROForm3::ClassicFrame);
    QTRY_COMPARE(viewer->outerSize(), QSize(500, 235));
    QTRY_COMPARE(viewer->Memo1->geometry(), QRect(8, 8, 477, 169));
}

// The file opened through the menu into the viewer, which has the focus.
TextArea *TestWindowCalcTools::openInViewer(const QString &path, const QByteArray &bytes)
{
    writeBytes(path, bytes);
    rec->openAnswers = {path};
    calc->findChild<QAction *>("Tarkastele1")->trigger();
    TextArea *memo = EUROForm3->Memo1;
    if (!QTest::qWaitForWindowActive(EUROForm3))
        return nullptr;
    // Asked for only once the window is active, so that keys sent next meet a text area that
    // really has the focus.
    memo->setFocus(Qt::MouseFocusReason);
    return memo;
}

// Keys as the user types them: rows added at the end, corrections, undo and
// redo a step at a time, a selection copied into the real clipboard, cut and
// pasted back; the file saved from there holds exactly what is shown.
void TestWindowCalcTools::viewerTyping()
{
    const QString path = dir.filePath("typed.las");
    TextArea *memo = openInViewer(path, "12\r\n+\r\n");
    QVERIFY(memo);
    // The file ends with a line break, so the typing starts on an empty third line.
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(memo, "3");
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClicks(memo, "=15");
    QCOMPARE(memo->toPlainText(), QStringLiteral("12\n+\n3\n=15"));
    // Backspace takes the 5 and leaves "=1", Home and Delete take the "=", and Up goes to the
    // start of the row with 3, where 4 makes it 43.
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_Home);
    QTest::keyClick(memo, Qt::Key_Delete);
    QTest::keyClick(memo, Qt::Key_Up);
    QTest::keyClicks(memo, "4");
    QCOMPARE(memo->toPlainText(), QStringLiteral("12\n+\n43\n1"));

    // Typing runs are one step each, and a line break one of its own.
    const QStringList undone = {"12\n+\n3\n1", "12\n+\n3\n=1", "12\n+\n3\n=15", "12\n+\n3\n", "12\n+\n3", "12\n+\n"};
    for (const QString &expected : undone) {
        QTest::keySequence(memo, QKeySequence::Undo);
        QCOMPARE(memo->toPlainText(), expected);
    }
    // Two steps forward from there: the 3 comes back, then the line break. One more undo takes
    // just the line break away again.
    QTest::keySequence(memo, QKeySequence::Redo);
    QTest::keySequence(memo, QKeySequence::Redo);
    QCOMPARE(memo->toPlainText(), QStringLiteral("12\n+\n3\n"));
    QTest::keySequence(memo, QKeySequence::Undo);
    QCOMPARE(memo->toPlainText(), QStringLiteral("12\n+\n3"));

    // The first row selected with Shift, copied, pasted at the end; a cut
    // and paste of the operator row; the text replaced by what is typed.
    QGuiApplication::clipboard()->clear();
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    // Selects to the end of the row but not its line break, so "12" is copied and the paste adds
    // no row of its own.
    QTest::keyClick(memo, Qt::Key_End, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("12"));
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(memo->toPlainText(), QStringLiteral("12\n+\n3\n12"));
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Down);
    // From the start of the second row to the start of the third, so this time the line break is
    // part of the selection: "+\n" is cut, and no empty row is left in its place.
    QTest::keyClick(memo, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(memo, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("+\n"));
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_Return);
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    // The Return before the paste opened a new row, and the pasted text brings its own line break
    // to the end.
    QCOMPARE(memo->toPlainText(), QStringLiteral("12\n3\n12\n+\n"));

    rec->saveAnswers = {path};
    EUROForm3->Tallenna1->trigger();
    QCOMPARE(readAll(path), QByteArray("12\r\n3\r\n12\r\n+\r\n"));
    // With everything selected, a typed character replaces the whole text.
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(memo, "7");
    QCOMPARE(memo->toPlainText(), QStringLiteral("7"));
    // An input method's composition shows at the caret but is text only
    // once committed.
    QInputMethodEvent composing(QStringLiteral("shu"), {{QInputMethodEvent::Cursor, 3, 1, QVariant()}});
    QApplication::sendEvent(memo, &composing);
    // Makes the text area draw itself while the composition is present, since drawing it is a
    // separate path in the widget.
    QVERIFY(!memo->viewport()->grab().isNull());
    QCOMPARE(memo->toPlainText(), QStringLiteral("7"));
    QInputMethodEvent committed;
    committed.setCommitString(QStringLiteral("数"));
    QApplication::sendEvent(memo, &committed);
    QCOMPARE(memo->toPlainText(), QStringLiteral("7数"));
    // What was typed after the save stayed in the viewer: no further dialog or question was noted.
    QCOMPARE(rec->takeEvents(), (QStringList{"open dialog", "save dialog"}));
}

// The mouse: a double click takes a word, a third click its line, a drag
// the text between, Shift and a click extends; text dropped on the viewer goes where it lands, and
// one undo takes it back.
void TestWindowCalcTools::viewerMouseAndDrop()
{
    TextArea *memo = openInViewer(dir.filePath("hiiri.las"), "alfa beta\r\ngamma\r\n");
    QVERIFY(memo);
    QWidget *view = memo->viewport();
    // A point inside the row at the caret place before the character with this index. In "alfa
    // beta\ngamma\n" the b is 5, the first line break 9, the g 10 and the second line break 15.
    const auto at = [memo](int position) { return memo->cursorRect(position).center(); };
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, at(7));
    QCOMPARE(memo->selectedText(), QStringLiteral("beta"));
    // Follows the double click at the same place, so it counts as the third click. The line is
    // taken with its line break.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at(7));
    QCOMPARE(memo->selectedText(), QStringLiteral("alfa beta\n"));
    // A single click elsewhere clears the selection and ends the series of clicks before the drag
    // begins.
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at(15));
    // The drag goes from 2 to 13 with a stop at 8, across the line break: "fa beta", the break,
    // and "gam", 11 characters.
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, at(2));
    QTest::mouseMove(view, at(8));
    QTest::mouseMove(view, at(13));
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, at(13));
    QCOMPARE(memo->selectedText(), QStringLiteral("fa beta\ngam"));
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, at(0));
    QTest::mouseClick(view, Qt::LeftButton, Qt::ShiftModifier, at(4));
    QCOMPARE(memo->selectedText(), QStringLiteral("alfa"));

    QMimeData data;
    data.setText(QStringLiteral("-1"));
    // The place after "gamma", before its line break. The caret stands elsewhere, at 4, which
    // shows that the drop goes by the mouse and not by the caret.
    const QPoint target = at(15);
    // A drag reaches a widget as enter, move and drop, and a widget that does not accept the enter
    // event gets no drop. The three are sent in that order to the viewport, which is where the
    // platform would deliver them.
    QDragEnterEvent enter(target, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &enter);
    QVERIFY(enter.isAccepted());
    QDragMoveEvent move(target, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &move);
    QDropEvent drop(target, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(view, &drop);
    QVERIFY(drop.isAccepted());
    QCOMPARE(memo->toPlainText(), QStringLiteral("alfa beta\ngamma-1\n"));
    // The caret goes after the two characters dropped at 15.
    QCOMPARE(memo->cursorPosition(), 17);
    QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(memo->toPlainText(), QStringLiteral("alfa beta\ngamma\n"));
}

// The right button's menu speaks Finnish, as the toolkit's text fields do,
// and its commands act on the text: copy, paste, undo.
void TestWindowCalcTools::viewerContextMenu()
{
    // Qt's own Finnish texts. The test needs Qt's translation files installed and fails at the
    // load without them.
    QTranslator finnish;
    QVERIFY(finnish.load(QLocale(QLocale::Finnish, QLocale::Finland), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&finnish);
    // Declared after the translator, so it runs before the translator is destroyed, and also when
    // a check fails. Otherwise later tests would go on in Finnish.
    const auto removing = qScopeGuard([&] { QCoreApplication::removeTranslator(&finnish); });
    TextArea *memo = openInViewer(dir.filePath("valikko.las"), "alfa beta\r\n");
    QVERIFY(memo);
    QWidget *view = memo->viewport();
    // An empty clipboard is why the paste entry is expected to be disabled the first time.
    QGuiApplication::clipboard()->clear();
    QTest::mouseDClick(view, Qt::LeftButton, Qt::NoModifier, memo->cursorRect(7).center());

    // Opens the menu as a right click would, notes its entries, runs the one with the given object
    // name and returns the notes. A separator is noted as an empty string, and " (-)" after an
    // entry marks it as disabled. The list is made before the command runs, so it shows the state
    // the user would see.
    const auto menuCommand = [&](const char *name) {
        QContextMenuEvent event(QContextMenuEvent::Mouse, memo->cursorRect(7).center(),
                                view->mapToGlobal(memo->cursorRect(7).center()));
        QApplication::sendEvent(view, &event);
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return QStringList{"no menu"};
        QStringList seen;
        for (QAction *action : menu->actions())
            seen << (action->isSeparator() ? QString() : action->text() + (action->isEnabled() ? "" : " (-)"));
        menu->findChild<QAction *>(QLatin1String(name))->trigger();
        menu->close();
        return seen;
    };
    // The shortcut for redo differs between platforms, so the expected text is asked from Qt
    // instead of written out.
    const QString redo = QKeySequence(QKeySequence::Redo).toString(QKeySequence::NativeText);
    // With "beta" selected, nothing edited and nothing to paste, undo, redo and paste are
    // disabled, while cutting, copying and deleting are not.
    QCOMPARE(menuCommand("edit-copy"),
             (QStringList{"&Kumoa\tCtrl+Z (-)", "Tee uu&delleen\t" + redo + " (-)", "", "L&eikkaa\tCtrl+X",
                          "K&opioi\tCtrl+C", "&Liitä\tCtrl+V (-)", "Poista", "", "Valitse kaikki\tCtrl+A"}));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("beta"));
    // Drops the selection and puts the caret at the start. With "beta" still selected the paste
    // would replace it by itself and change nothing.
    QTest::keyClick(memo, Qt::Key_Home);
    menuCommand("edit-paste");
    QCOMPARE(memo->toPlainText(), QStringLiteral("betaalfa beta\n"));
    menuCommand("edit-undo");
    QCOMPARE(memo->toPlainText(), QStringLiteral("alfa beta\n"));
}

// A calculation file of 30,000 rows: Ctrl+End shows its last rows and the
// caret there, a row typed at the end is saved with every other byte as it
// was, Ctrl+Home and the page keys come back to the top, and a reader
// asking at the caret hears the row it is on.
void TestWindowCalcTools::viewerLargeFile()
{
    QByteArray bytes;
    // Each number is padded to 12 columns and followed by an operator row, "+" after even numbers
    // and "=" after odd ones. The text therefore ends with 29999 and a row "=".
    for (int i = 0; i < 30000; ++i)
        bytes += QByteArray::number(i).rightJustified(12) + (i % 2 ? "\r\n=\r\n" : "\r\n+\r\n");
    const QString path = dir.filePath("suuri.las");
    // The wait cursor shows from the dialog's closing until the text is in.
    QList<int> cursors;
    // The context object of the connection. It is declared after cursors and so goes first, which
    // ends the connection before the list it writes to is gone.
    QObject watch;
    connect(EUROForm3->Memo1.get(), &TextArea::textChanged, &watch, [&] {
        // Null when no override cursor is set, which is noted as -1. Opening the file changes the
        // text twice, and both times the wait cursor has to be showing.
        const QCursor *shown = QGuiApplication::overrideCursor();
        cursors << (shown ? int(shown->shape()) : -1);
    });
    TextArea *memo = openInViewer(path, bytes);
    QVERIFY(memo);
    QCOMPARE(cursors, (QList<int>{Qt::WaitCursor, Qt::WaitCursor}));
    // The wait cursor must also be taken away again once the text is in.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    const QRect screen = memo->viewport()->rect();
    QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
    QCOMPARE(memo->cursorPosition(), memo->characterCount());
    QVERIFY(screen.contains(memo->cursorRect()));
    // Where the row "=" begins. The last character is its line break, so the search starts one
    // before that and finds the break that ends the row with 29999; the row starts just after it.
    const int lastRow = int(memo->toPlainText().lastIndexOf(QLatin1Char('\n'), memo->characterCount() - 2)) + 1;
    QVERIFY(screen.contains(memo->cursorRect(lastRow)));
    // There and back: the point computed for a position has to lead to the same position, even
    // this far down in the text.
    QCOMPARE(memo->positionAt(memo->cursorRect(lastRow).center()), lastRow);
    QTest::keyClicks(memo, "9");

    QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(memo);
    QVERIFY(reader && reader->textInterface());
    int start = 0, end = 0;
    // The offset -2 means the caret in Qt's accessibility interface. The caret is on the last
    // line, which holds just the 9 typed above.
    QCOMPARE(reader->textInterface()->textAtOffset(-2, QAccessible::LineBoundary, &start, &end), QStringLiteral("9"));
    // Two characters before the "=" row is the last digit of 29999, and three before is the digit
    // ahead of that, inside the word. The five digits fill the places from lastRow - 6 to lastRow
    // - 2, so the word starts at lastRow - 6, without the blanks before it.
    QCOMPARE(reader->textInterface()->textAtOffset(lastRow - 3, QAccessible::WordBoundary, &start, &end),
             QStringLiteral("29999"));
    QCOMPARE(start, lastRow - 6);

    rec->saveAnswers = {path};
    EUROForm3->Tallenna1->trigger();
    QCOMPARE(readAll(path), bytes + "9");

    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    QCOMPARE(memo->firstVisiblePosition(), 0);
    // The wheel scrolls the rows and leaves the caret where it is.
    const auto wheel = [memo](int notches) {
        const QPointF at = memo->viewport()->rect().center();
        QWheelEvent event(at, memo->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(memo->viewport(), &event);
    };
    wheel(-1);
    int rowsDown = 0;
    // Finds where the first visible row should start by stepping over one line break for each row
    // a notch scrolls. With three rows that is 13, 15 and then 28: a number row of 13 characters
    // with its break, an operator row of 2, and another number row.
    for (int i = 0; i < QApplication::wheelScrollLines(); ++i)
        rowsDown = int(memo->toPlainText().indexOf(QLatin1Char('\n'), rowsDown)) + 1;
    QCOMPARE(memo->firstVisiblePosition(), rowsDown);
    // One notch more than was scrolled down, so the view has to stop at the top.
    wheel(2);
    QCOMPARE(memo->firstVisiblePosition(), 0);
    QCOMPARE(memo->cursorPosition(), 0);
    QTest::keyClick(memo, Qt::Key_PageDown);
    QTest::keyClick(memo, Qt::Key_PageDown);
    // Two pages down move the view together with the caret, and two pages up bring both back to
    // exactly the start.
    QVERIFY(memo->firstVisiblePosition() > 0);
    QVERIFY(screen.contains(memo->cursorRect()));
    QTest::keyClick(memo, Qt::Key_PageUp);
    QTest::keyClick(memo, Qt::Key_PageUp);
    QCOMPARE(memo->cursorPosition(), 0);
    QCOMPARE(memo->firstVisiblePosition(), 0);
}

// A line wider than the viewer wraps on screen, Down moves within it, and
// the file keeps it as one line.
void TestWindowCalcTools::viewerWrapsLongLines()
{
    // Twelve pieces such as "summa 1000 " of 11 characters each, 132 in all, with blanks where the
    // line can be broken.
    QByteArray line;
    for (int i = 0; i < 12; ++i)
        line += "summa " + QByteArray::number(1000 + i) + " ";
    const QString path = dir.filePath("pitka.las");
    TextArea *memo = openInViewer(path, line + "\r\nloppu\r\n");
    QVERIFY(memo);
    // The end of the line is drawn lower than its start, which is only possible if it wraps.
    QVERIFY(memo->cursorRect(line.size()).top() > memo->cursorRect(0).top());
    QTest::keyClick(memo, Qt::Key_Down);
    QVERIFY(memo->cursorPosition() > 0 && memo->cursorPosition() < line.size());
    // The caret moved by one row on the screen: the new row begins right under the last pixel of
    // the first.
    QCOMPARE(memo->cursorRect().top(), memo->cursorRect(0).bottom() + 1);
    QTest::keyClick(memo, Qt::Key_Home, Qt::ControlModifier);
    // End goes to the end of the row on the screen, not of the line in the file. The caret then
    // stands before the blank at which the line was broken.
    QTest::keyClick(memo, Qt::Key_End);
    QVERIFY(memo->cursorPosition() < line.size());
    QCOMPARE(memo->toPlainText().at(memo->cursorPosition()), QLatin1Char(' '));
    rec->saveAnswers = {path};
    EUROForm3->Tallenna1->trigger();
    // The breaks on the screen are not part of the text, so the saved file has its two lines as
    // before.
    QCOMPARE(readAll(path), line + "\r\nloppu\r\n");
}

void TestWindowCalcTools::interestWindow()
{
    TEUROForm4 *form = EUROForm4;
    QVERIFY(!form->isVisible());
    calc->findChild<QAction *>("Koronlaskeminen1")->trigger();
    QVERIFY(form->isVisible());
    // Before the first result the window shows "0", and "Kopioi" is disabled because there is
    // nothing to copy.
    QCOMPARE(form->Label7->text(), QStringLiteral("0"));
    QVERIFY(!form->Button2->isEnabled());
    QCOMPARE(form->decimals(), 2);
    QVERIFY(QTest::qWaitForWindowExposed(form));

    // 1000 with 10 % for one period is 1100.00. The amount is Edit1, the percentage Edit2 and the
    // time Edit3.
    form->Edit1->setText("1000");
    form->Edit2->setText("10");
    form->Edit3->setText("1");
    form->Edit3->setFocus();
    QTest::keyClick(form->Edit3, Qt::Key_Return); // Enter presses "Laske.."
    QCOMPARE(form->Label7->text(), blanks(13) + "1100.00");
    QVERIFY(form->Button1->isEnabled() && form->Button2->isEnabled());
    // The padded result is wider than the "0" before it, so the label has to have room for it or
    // it would be cut off.
    QVERIFY(form->Label7->width() >= form->Label7->sizeHint().width());
    // A screen reader reads the result with its caption, and is told of it
    // as a notification of the window wherever its focus is.
    QAccessibleInterface *result = QAccessible::queryAccessibleInterface(form->Label7);
    // Asks which objects label the result. There has to be exactly one, the caption beside it.
    const auto captions = result->relations(QAccessible::Label);
    QCOMPARE(captions.size(), 1);
    QCOMPARE(captions.constFirst().first->text(QAccessible::Name), QStringLiteral("Rahaa kun korko on lisätty:"));
    QStringList notices;
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(form);
    // The notice is a child of the window with the role Notification. Collecting all such children
    // shows that there is just one, and its text gives the number without the blanks that pad the
    // label.
    for (int i = 0; i < window->childCount(); ++i)
        if (window->child(i)->role() == QAccessible::Notification)
            notices << window->child(i)->text(QAccessible::Name);
    QCOMPARE(notices, QStringList{QStringLiteral("Rahaa kun korko on lisätty: 1100.00")});

    // No decimals. The number gets shorter and the padding grows with it, so the text is still 20
    // columns wide.
    form->RadioButton1->setChecked(true);
    form->Button1->click();
    QCOMPARE(form->Label7->text(), blanks(16) + "1100");
}

void TestWindowCalcTools::interestKeyFilter()
{
    TEUROForm4 *form = EUROForm4;
    for (QLineEdit *field : {form->Edit1, form->Edit2, form->Edit3}) {
        // Only the two digits get through. The point and the comma are refused here too, unlike in
        // the rate field, and nothing beeps.
        typeText(field, QString::fromUtf8("1.,a -ä5"));
        QCOMPARE(field->text(), QStringLiteral("15"));
    }
    QCOMPARE(rec->events, QStringList());
}

void TestWindowCalcTools::interestMessages()
{
    TEUROForm4 *form = EUROForm4;
    // 1000 * 1.05^10 = 1628.8946, shown as 1628.89. The same three values are used in other
    // interest tests.
    form->Edit1->setText("1000");
    form->Edit2->setText("5");
    form->Edit3->setText("10");
    form->Button1->click();
    const QString result = form->Label7->text();
    QCOMPARE(result, blanks(13) + "1628.89");

    // A failed check shows its messages and leaves result and "Kopioi" alone.
    form->Edit1->setText("0");
    form->Edit3->setText("00");
    form->Button1->click();
    QCOMPARE(rec->takeEvents(),
             (QStringList{"message: Rahamäärän täytyy olla suurempi kuin 0!", "message: " + TooMany}));
    QCOMPARE(form->Label7->text(), result);
    QVERIFY(form->Button1->isEnabled() && form->Button2->isEnabled());

    form->Button2->click();
    QCOMPARE(rec->clipboard, result);
    // The copy has the padding too, 13 blanks and 7 characters. Pasting into the display removes
    // the blanks again.
    QCOMPARE(rec->clipboard.size(), 20);
    QCOMPARE(rec->takeEvents(), QStringList{"message: Kopiointi leikepöydälle suoritettu. Saat luvun leikepöydältä "
                                            "valitsemalla \"Muokkaa\", \"Liitä\" tai painamalla Ctrl+V"});
}

void TestWindowCalcTools::interestOverflow()
{
    TEUROForm4 *form = EUROForm4;
    // Each value can be entered, but the growth factor is about 10^8 raised to the power
    // 1,000,000, far beyond the largest double of about 1.8 * 10^308.
    form->Edit1->setText("1000");
    form->Edit2->setText("9999999999");
    form->Edit3->setText("1000000");
    form->Button1->click();
    // One more input error: the closing message alone, and nothing changes.
    QCOMPARE(rec->takeEvents(), QStringList{"message: " + TooMany});
    QCOMPARE(form->Label7->text(), QStringLiteral("0"));
    QVERIFY(form->Button1->isEnabled());
    QVERIFY(!form->Button2->isEnabled());
    // After a result, the same: the result and "Kopioi" stay.
    form->Edit2->setText("5");
    form->Edit3->setText("10");
    form->Button1->click();
    const QString result = form->Label7->text();
    form->Edit2->setText("9999999999");
    form->Edit3->setText("1000000");
    // Tried with Enter this time, where the first attempt clicked the button. Both ways have to
    // keep the earlier result.
    QTest::keyClick(form->Edit3, Qt::Key_Return);
    QCOMPARE(rec->takeEvents(), QStringList{"message: " + TooMany});
    QCOMPARE(form->Label7->text(), result);
    QVERIFY(form->Button1->isEnabled() && form->Button2->isEnabled());
}

// Tab goes round the window once: the fields, the buttons, then the decimals
// as one stop, the checked button ("2" at start). The arrows move the choice.
void TestWindowCalcTools::interestDecimalsAreOneTabStop()
{
    TEUROForm4 *form = EUROForm4;
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    // Tab passes over disabled widgets, so without this the button would be missing from the
    // round.
    form->Button2->setEnabled(true); // as after a result
    // Starts at the amount and notes the name of each widget the focus stops at until it is back
    // there. The limit of 12 ends the loop if the order never returns to Edit1, and the comparison
    // then fails on the longer list.
    const auto round = [form] {
        form->Edit1->setFocus();
        QStringList stops;
        for (int i = 0; i < 12; ++i) {
            stops << QApplication::focusWidget()->objectName();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            if (QApplication::focusWidget() == form->Edit1)
                break;
        }
        return stops;
    };
    QCOMPARE(round(), (QStringList{"Edit1", "Edit2", "Edit3", "Button1", "Button2", "RadioButton3"}));
    // Another choice by the arrows; Tab then lands on it.
    form->RadioButton3->setFocus();
    // Each Left moves the choice and the focus one button back, from the third to the second and
    // then to the first. The second key therefore goes to whatever has the focus by then.
    QTest::keyClick(form->RadioButton3, Qt::Key_Left);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
    QVERIFY(form->RadioButton1->isChecked());
    QCOMPARE(round(), (QStringList{"Edit1", "Edit2", "Edit3", "Button1", "Button2", "RadioButton1"}));
    form->RadioButton3->setChecked(true);
}

void TestWindowCalcTools::interestCopyByEnterPastesBack()
{
    // Copy and paste have to meet on the system clipboard, since the amount field's own paste
    // reads it directly.
    delete rec;
    rec = new RealClipboardPlatform;
    TEUROForm4 *form = EUROForm4;
    form->show();
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    QTest::keyClicks(form->Edit1, "1000");
    QTest::keyClicks(form->Edit2, "5");
    QTest::keyClicks(form->Edit3, "10");
    QTest::keyClick(form->Edit3, Qt::Key_Return);
    QCOMPARE(form->Label7->text(), blanks(13) + "1628.89");
    // Enter on the focused "Kopioi" copies; it does not compute again.
    form->Edit1->clear();
    form->Edit3->setFocus();
    QTest::keyClick(form->Edit3, Qt::Key_Tab);
    QCOMPARE(form->focusWidget(), static_cast<QWidget *>(form->Button1));
    QTest::keyClick(form->Button1, Qt::Key_Tab);
    QCOMPARE(form->focusWidget(), static_cast<QWidget *>(form->Button2));
    QTest::keyClick(form->Button2, Qt::Key_Return);
    QCOMPARE(rec->takeEvents(), QStringList{"message: Kopiointi leikepöydälle suoritettu. Saat luvun leikepöydältä "
                                            "valitsemalla \"Muokkaa\", \"Liitä\" tai painamalla Ctrl+V"});
    QCOMPARE(QGuiApplication::clipboard()->text(), blanks(13) + "1628.89");
    // Enter on "Laske.." computes (and finds the emptied amount).
    form->Button1->setFocus();
    QTest::keyClick(form->Button1, Qt::Key_Return);
    // The emptied field is reported as not valid, a different message from the one for an amount
    // of 0.
    QCOMPARE(rec->takeEvents(), (QStringList{"message: Rahamäärä ei ole kelvollinen!", "message: " + TooMany}));

    // The copied value pastes as that value: into the calculator's display
    // by "&Liitä" and Ctrl+V, and back into the amount field.
    calc->Edit1->selectAll();
    calc->findChild<QAction *>("Liit1")->trigger();
    QCOMPARE(calc->Edit1->text(), QStringLiteral("1628.89"));
    calc->show();
    calc->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(calc));
    calc->Edit1->setFocus();
    calc->Edit1->selectAll();
    QTest::keyClick(calc->Edit1, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(calc->Edit1->text(), QStringLiteral("1628.89"));
    // A pasted value keeps its decimal point, although a typed point is refused by this field.
    test::pasteBy("context menu", form->Edit1, QGuiApplication::clipboard()->text());
    QCOMPARE(form->Edit1->text(), QStringLiteral("1628.89"));
    QCOMPARE(rec->events, QStringList());
}

// Makes the main() function with a QApplication, which the windows need. The generated file is
// included below it because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TestWindowCalcTools)
#include "tst_window_calctools.moc"
