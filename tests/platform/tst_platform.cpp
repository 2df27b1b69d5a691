// SPDX-License-Identifier: MIT
// The program's folder rule, the general error report, the key filter, the
// routes of pasted text into a line field and the file dialogs' filters.
#include "calculator/calcfile.h"
#include "platform/errors.h"
#include "platform/guard.h"
#include "platform/keyfilter.h"
#include "platform/pastefilter.h"
#include "platform/realplatform.h"
#include "tests/support/pasteroutes.h"
#include "tests/support/recordingplatform.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QTest>
#include <QPushButton>
#include <QTimer>
#include <QAbstractButton>
#include <QScopeGuard>
#include <QLibraryInfo>
#include <QTranslator>

using namespace arkelo;

// Checks the platform layer with live widgets, synthetic events and real modal dialogs. Rows
// filled by a slot whose name ends in _data reach the slot of the same name through QFETCH. Where
// error reports matter but their box does not, a recording platform collects them as strings to
// compare at the end. Modal calls block until the dialog closes, so those cases arm a timer first;
// its handler runs inside the dialog's own event loop, notes what is shown and closes it.
class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void programFolder_data();
    void programFolder();
    void errorReport();
    void keyPress();
    void editingKeysAreNoCharacters();
    void inputMethodTypes();
    void lineTaken_data();
    void lineTaken();
    void pasteRoutes_data();
    void pasteRoutes();
    void partOfADropIsCopied();
    void messageBoxesShowPlainText();
    void questionBox();
    void printingWithoutItsModule();
    void fileDialogShowsDescriptionsAsGiven();
};

// The printing module is looked for beside the program and in the program's
// library folder only; this test program has neither.
void TestPlatform::printingWithoutItsModule()
{
    RealPlatform real;
    // The second pass checks that a failed lookup leaves nothing behind that changes the outcome:
    // the same error with the same text has to come again.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            real.defaultPrinter(QStringLiteral("Arkelo"), false);
            // QFAIL returns from the slot, so a call that does not throw ends the test here.
            QFAIL("a print job without the printing module");
        } catch (const PrintError &e) {
            QCOMPARE(e.text(), QStringLiteral("Printing failed"));
        }
    }
}

void TestPlatform::programFolder_data()
{
    QTest::addColumn<QString>("exeDir");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("expected");
    const QString data = QStringLiteral("/home/u/.local/share/Arkelo");
    QTest::newRow("own folder") << "/home/u/arkelo" << true << "/home/u/arkelo";
    // The same folder as in the row above with just the flag changed, so the permission alone
    // decides between the two results.
    QTest::newRow("read-only folder") << "/home/u/arkelo" << false << data;
    // This row and the three after it pass true for writable and still expect the data folder: a
    // program in such a bin folder counts as installed, and that outranks the permission.
    QTest::newRow("installed, writable for root") << "/usr/bin" << true << data;
    QTest::newRow("installed in a staging root") << "/tmp/root/usr/bin" << true << data;
    QTest::newRow("local install") << "/usr/local/bin" << true << data;
    QTest::newRow("opt") << "/opt/arkelo/bin" << true << data;
}

void TestPlatform::programFolder()
{
    QFETCH(QString, exeDir);
    QFETCH(bool, writable);
    QFETCH(QString, expected);
    // The data folder must stay equal to the one in programFolder_data, since five of the six rows
    // expect it back.
    QCOMPARE(chooseProgramFolder(exeDir, writable, QStringLiteral("/home/u/.local/share/Arkelo")), expected);
}

void TestPlatform::errorReport()
{
    // Has to exist before the first guarded call, because the reports of the failing calls below
    // are read from its events.
    test::RecordingPlatform rec;
    int steps = 0;
    QVERIFY(!runGuarded([&] {
        ++steps;
        throw zeroDivide();
        ++steps; // never reached: the handler stops at the failing step
    }));
    // A success after a failure returns true again. The failing lambda counted once before it
    // threw, so this one brings steps from 1 to 2.
    QVERIFY(runGuarded([&] { ++steps; }));
    QCOMPARE(steps, 2);
    QVERIFY(!runGuarded([] { throw listIndexError(3); }));
    QCOMPARE(rec.events,
             (QStringList{"error: Floating point division by zero.", "error: List index out of bounds (3)."}));
}

void TestPlatform::keyPress()
{
    test::RecordingPlatform rec;
    QLineEdit field;
    field.setMaxLength(4);
    // The handler's three ways to answer: another character replaces the typed one, a null QChar
    // swallows it, and an exception is reported while the character is dropped. The exception must
    // be caught before it leaves the key event, as Qt does not carry exceptions through its event
    // loop.
    installKeyPress(&field, [](QChar c) -> QChar {
        if (c == QLatin1Char(','))
            return QLatin1Char('.');
        if (c == QLatin1Char('x'))
            return QChar();
        if (c == QLatin1Char('!'))
            throw invalidOp();
        return c;
    });
    // Traced: 1 goes in, the comma becomes a point, x is swallowed, ! is reported, then 2 and 3 go
    // in. That leaves "1.23", exactly the four characters allowed.
    QTest::keyClicks(&field, QStringLiteral("1,x!23"));
    QCOMPARE(field.text(), QStringLiteral("1.23"));
    QTest::keyClicks(&field, QStringLiteral(",")); // a replacement keeps the length limit
    QCOMPARE(field.text(), QStringLiteral("1.23"));
    // Editing still works in a full field, with the handler installed.
    QTest::keyClick(&field, Qt::Key_Backspace);
    QCOMPARE(field.text(), QStringLiteral("1.2"));
    // One report, from the exclamation mark; a swallowed x and a character over the limit are no
    // errors.
    QCOMPARE(rec.events, QStringList{"error: Invalid floating point operation."});
}

// The real file dialog lists each filter's description exactly as the
// program gives it, without the toolkit appending the patterns, and still
// matches by the patterns.
void TestPlatform::fileDialogShowsDescriptionsAsGiven()
{
    // Pairs the filters handed to the dialog with the descriptions its type box should list, in
    // the same order.
    const QList<QPair<QStringList, QStringList>> cases{
        {CalcFileFilters(), {"Rahurin tiedostot(*.las)", "Kaikki tiedostot"}},
        {{nameFilter("Tekstitiedostot (*.txt)", "*.txt"), nameFilter("Kaikki tiedostot", "*")},
         {"Tekstitiedostot (*.txt)", "Kaikki tiedostot"}},
    };
    RealPlatform real;
    for (const auto &[filters, shown] : cases) {
        // Opening and saving go through separate calls, so both are tried with the same filters.
        for (bool save : {false, true}) {
            QStringList seen;
            QString matched;
            // Armed before the dialog opens, and fired by the dialog's event loop. The locals
            // captured by reference stay alive, because the blocking call below returns only after
            // the dialog is closed.
            QTimer::singleShot(0, [&] {
                auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                // This is the object name Qt's own widget dialog gives its file type box; a native
                // dialog would have no such child to find.
                auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
                QVERIFY(combo);
                for (int i = 0; i < combo->count(); ++i)
                    seen << combo->itemText(i);
                // The text in the box and the filter behind it are separate: the box shows the
                // bare description, while nameFilters keeps the patterns. value(0) gives an empty
                // string for an empty list instead of reading past its end.
                matched = dialog->nameFilters().value(0);
                dialog->reject();
            });
            FileDialogOptions options;
            options.filters = filters;
            const auto name = save ? real.saveFileName(nullptr, options) : real.openFileName(nullptr, options);
            // Rejecting the dialog must come back as no name at all.
            QVERIFY(!name);
            QCOMPARE(seen, shown);
            QCOMPARE(matched, filters.first());
        }
    }
}

void TestPlatform::editingKeysAreNoCharacters()
{
    // X delivers Delete as the text 0x7F: the handler never sees it, and a
    // full field still deletes.
    QStringList seen;
    QLineEdit field(QStringLiteral("1234"));
    // Acts as a length limit of four: once the field holds four characters, printable ones are
    // refused. 0x7F is above 32, so if Delete got here it would be refused as well and the field
    // would stay "1234".
    installKeyPress(&field, [&](QChar c) -> QChar {
        seen << QString::number(c.unicode());
        return c.unicode() >= 32 && field.text().size() >= 4 ? QChar() : c;
    });
    field.setCursorPosition(0);
    // The text is passed explicitly so that the event carries 0x7F on any platform. With the
    // cursor at 0, Delete removes the 1.
    QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_Delete, QString(QChar(0x7F)), Qt::NoModifier);
    QCOMPARE(field.text(), QStringLiteral("234"));
    QCOMPARE(seen, QStringList());
}

void TestPlatform::inputMethodTypes()
{
    // Committed text is typed: each character passes the key handler, and
    // the first line only.
    test::RecordingPlatform rec;
    QLineEdit field;
    field.setMaxLength(5);
    installKeyPress(&field, [](QChar c) -> QChar {
        if (c == QLatin1Char(','))
            return QLatin1Char('.');
        return c == QLatin1Char('x') ? QChar() : c;
    });
    // Text still being composed is not typed yet. If it were taken as typed, the result below
    // would begin with a second 1.
    QInputMethodEvent compose(QStringLiteral("1"), {});
    QCoreApplication::sendEvent(&field, &compose);
    QInputMethodEvent commit;
    // Traced: 1 is kept, the comma becomes a point, x is swallowed, 5 is kept, and the line break
    // ends the text before the 6.
    commit.setCommitString(QStringLiteral("1,x5\n6"));
    QCoreApplication::sendEvent(&field, &commit);
    QCOMPARE(field.text(), QStringLiteral("1.5"));
    QInputMethodEvent more;
    // The field holds three of its five characters, so 6 and 7 fit while 8 and 9 are dropped
    // without a report.
    more.setCommitString(QStringLiteral("6789"));
    QCoreApplication::sendEvent(&field, &more);
    QCOMPARE(field.text(), QStringLiteral("1.567"));
    QCOMPARE(rec.events, QStringList());
}

void TestPlatform::lineTaken_data()
{
    // rule: "paste" trims, "typed" keeps the blanks, "stored" shows what
    // a file stores, "digits" is the stored whole-number rule.
    QTest::addColumn<QString>("rule");
    // A limit of -1 means none. Otherwise the room is limit minus kept, where kept counts the
    // characters that stay in the field beside the new text.
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("kept");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("line"); // null: refused
    // The literal is split so that \0 and the 2 are not read as one octal escape, and the length
    // is given because the text would otherwise end at the NUL.
    const QString nul = QString::fromUtf16(u"1\0"
                                           "2",
                                           3);
    QTest::newRow("plain") << "paste" << -1 << 0 << "12.5"
                           << "12.5";
    QTest::newRow("CR LF") << "paste" << -1 << 0 << "Kahvi\r\nTee"
                           << "Kahvi";
    QTest::newRow("lone LF") << "paste" << -1 << 0 << "1\n2"
                             << "1";
    QTest::newRow("lone CR") << "paste" << -1 << 0 << "1\r2"
                             << "1";
    QTest::newRow("NUL") << "paste" << -1 << 0 << nul << "1";
    QTest::newRow("blanks around, as copied from the interest window") << "paste" << -1 << 0 << "             1628.89 "
                                                                       << "1628.89";
    QTest::newRow("blanks inside stay") << "paste" << -1 << 0 << " a b "
                                        << "a b";
    QTest::newRow("line break first") << "paste" << -1 << 0 << "\n12"
                                      << "";
    // Room for 15 - 12 = 3 characters. The blank is trimmed before the cut, giving "123"; cutting
    // first would leave "12".
    QTest::newRow("cut to the room the kept text leaves") << "paste" << 15 << 12 << " 12345\n6"
                                                          << "123";
    // The room is 15 - 16 = -1. That counts as none, and the answer is an empty line, not a
    // refusal.
    QTest::newRow("no room") << "paste" << 15 << 16 << "1"
                             << "";
    QTest::newRow("typed keeps its blanks") << "typed" << -1 << 0 << " a b \r\nc"
                                            << " a b ";
    // Room for 10 - 8 = 2 characters: the Ł becomes a question mark, then the line is cut to "?u".
    QTest::newRow("stored: what the code page lacks") << "stored" << 10 << 8 << QStringLiteral("Łuk \n") << "?u";
    QTest::newRow("digits around blanks") << "digits" << -1 << 0 << " 250 \r\n3"
                                          << "250";
    // A null line stands for a refusal, which differs from the accepted but empty "" in the rows
    // above.
    QTest::newRow("digits: a comma refuses all") << "digits" << -1 << 0 << "2,50" << QString();
    QTest::newRow("digits: a sign refuses all") << "digits" << -1 << 0 << "-5" << QString();
}

void TestPlatform::lineTaken()
{
    QFETCH(QString, rule);
    QFETCH(int, limit);
    QFETCH(int, kept);
    QFETCH(QString, text);
    QFETCH(QString, line);
    arkelo::LineRule r;
    // Turns the rule's name into flags. "typed" sets none of the three, and "digits" sets them
    // all.
    r.trimmed = rule == "paste" || rule == "digits";
    r.storable = rule == "stored" || rule == "digits";
    r.digitsOnly = rule == "digits";
    r.limit = limit;
    const std::optional<QString> taken = arkelo::lineTaken(text, r, kept);
    // isNull, not isEmpty: rows that expect "" must still get a value back.
    QCOMPARE(taken.has_value(), !line.isNull());
    if (taken)
        QCOMPARE(*taken, line);
}

void TestPlatform::pasteRoutes_data()
{
    QTest::addColumn<QString>("route");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("after");
    // Crosses the routes with the texts below, so a route added to the list gets the same rows.
    for (const QString &route : test::pasteRoutes()) {
        const bool typed = route == QLatin1String("input method");
        // Starts a row with its route already filled in and returns it, so the caller streams the
        // other four columns in order: limit, before, text, after.
        const auto row = [&](const char *what) -> QTestData & {
            return QTest::addRow("%s: %s", qPrintable(route), what) << route;
        };
        // The first line has 20 characters and the limit is 15, so both the line break and the
        // limit cut here.
        row("36 characters in two lines") << 15 << ""
                                          << "12345678901234567890\n123456789012345"
                                          << "123456789012345";
        row("first line") << 15 << "0"
                          << "12\r\n34"
                          << "012";
        if (!typed) // typing keeps its blanks; a key filter may refuse them
            row("blanks dropped") << 15 << ""
                                  << "             1628.89"
                                  << "1628.89";
        row("full field takes nothing") << 15 << "123456789012345"
                                        << "6"
                                        << "123456789012345";
        row("no limit") << -1 << "5"
                        << "12345678901234567890"
                        << "512345678901234567890";
    }
}

void TestPlatform::pasteRoutes()
{
    QFETCH(QString, route);
    QFETCH(int, limit);
    QFETCH(QString, before);
    QFETCH(QString, text);
    QFETCH(QString, after);
    // Skips just this row; the other routes still run.
    if (!test::pasteRouteAvailable(route))
        QSKIP("this platform has no selection to paste (the end-to-end test pastes one under X)");
    QLineEdit field(before);
    installPasteFilter(&field, limit);
    if (route == QLatin1String("input method") && limit >= 0)
        field.setMaxLength(limit); // typing keeps to the typing limit
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    // Puts the cursor behind the existing text without selecting it, so that the new text is
    // appended; a selection would be replaced.
    field.end(false);
    test::pasteBy(route, &field, text);
    QCOMPARE(field.text(), after);
}

void TestPlatform::partOfADropIsCopied()
{
    // Text dragged from another field moves, unless the field takes only a
    // part of it: then it is copied, and the source keeps it whole.
    QLineEdit field;
    installPasteFilter(&field, 15);
    field.show();
    QVERIFY(QTest::qWaitForWindowExposed(&field));
    // Two ways to take a part. The line break leaves "34" of the first text; the second has 17
    // characters for a room of 15 - 2 = 13, so "7890123456789" goes in.
    for (const char *text : {"34\n56", "78901234567890123"}) {
        QMimeData data;
        data.setText(QString::fromLatin1(text));
        // Near the right edge, past the text, so that the drop lands at its end.
        const QPoint at(field.width() - 2, field.height() / 2);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&field, &enter);
        // Shift makes the drag a move.
        QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::ShiftModifier);
        // Shows that the drop starts out as a move, so the copy found below is the field's own
        // doing.
        QCOMPARE(drop.proposedAction(), Qt::MoveAction);
        QCoreApplication::sendEvent(&field, &drop);
        QVERIFY(drop.isAccepted());
        QCOMPARE(drop.dropAction(), Qt::CopyAction);
    }
    QCOMPARE(field.text(), QStringLiteral("347890123456789"));
}

void TestPlatform::messageBoxesShowPlainText()
{
    // The real boxes: a pasted "<h1>5</h1>" shows as written, in a message
    // and in the general error report.
    setPlatform(nullptr);
    QStringList shown;
    // Repeats, since two boxes open one after the other, each blocking until it is accepted. A
    // tick that finds no message box does nothing.
    QTimer timer;
    timer.setInterval(10);
    connect(&timer, &QTimer::timeout, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            // The label inside Qt's message box is found by its object name. Its format is checked
            // along with the box's own, as the label is what draws the text.
            const auto *label = box->findChild<QLabel *>(QStringLiteral("qt_msgbox_label"));
            shown << QStringLiteral("%1 %2 %3")
                         .arg(box->text())
                         .arg(box->textFormat() == Qt::PlainText ? "plain" : "rich")
                         .arg(label && label->textFormat() == Qt::PlainText ? "plain" : "rich");
            box->accept();
        }
    });
    timer.start();
    platform().showMessage(nullptr, QStringLiteral("<h1>5</h1>"));
    // The report takes the longer way: the exception is caught by the guard, and its message, with
    // the tags quoted inside it, goes to the box.
    runGuarded([] { throw floatConvertError(QStringLiteral("<b>5</b>")); });
    QCOMPARE(shown,
             (QStringList{"<h1>5</h1> plain plain", "'<b>5</b>' is not a valid floating point value. plain plain"}));
}

// The real question in Finnish: "Kyllä" is the default for Enter, Escape
// answers "Ei", and the text shows as written.
void TestPlatform::questionBox()
{
    QTranslator finnish;
    QVERIFY(finnish.load(QLocale(QLocale::Finnish, QLocale::Finland), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&finnish);
    // A failed check returns from the slot early, so the removal is tied to leaving the scope.
    // Declared after the translator, it runs while that still exists.
    const auto removing = qScopeGuard([&] { QCoreApplication::removeTranslator(&finnish); });
    RealPlatform real;
    for (const auto &[key, answer] : {std::pair{Qt::Key_Return, true}, std::pair{Qt::Key_Escape, false}}) {
        QStringList seen;
        // The key is captured by an initializer because C++17 does not let a lambda capture a
        // structured binding directly.
        QTimer::singleShot(0, [&, key = key] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            for (QAbstractButton *button : box->buttons())
                seen << button->text();
            // The default button and the message join the button texts in one list, so a single
            // comparison covers the buttons, their order, the default and the text.
            seen << box->defaultButton()->text() << box->text();
            QCOMPARE(box->textFormat(), Qt::PlainText);
            // Goes to the box itself, not to a button, so the box has to map Enter and Escape to
            // an answer. This also closes it and lets ask return.
            QTest::keyClick(box, key);
        });
        QCOMPARE(real.ask(nullptr, QStringLiteral("Rivi 1: <b>Ж</b>")), answer);
        // The ampersand marks the letter used as the keyboard shortcut and is part of the button's
        // text.
        QCOMPARE(seen, (QStringList{"&Kyllä", "&Ei", "&Kyllä", "Rivi 1: <b>Ж</b>"}));
    }
}

// The widgets and dialogs need a QApplication, which this main function creates.
QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
