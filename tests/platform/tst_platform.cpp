// SPDX-License-Identifier: MIT
// The program's folder rule, the general error report and the key filter.
#include "calculator/calcfile.h"
#include "platform/errors.h"
#include "platform/guard.h"
#include "platform/keyfilter.h"
#include "platform/realplatform.h"
#include "tests/support/recordingplatform.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QTimer>
#include <QTest>

using namespace arkelo;

class TestPlatform : public QObject {
    Q_OBJECT
private slots:
    void programFolder_data();
    void programFolder();
    void errorReport();
    void keyPress();
    void printingWithoutItsModule();
    void fileDialogShowsDescriptionsAsGiven();
};

// The printing module is looked for beside the program and in the program's
// library folder only; this test program has neither.
void TestPlatform::printingWithoutItsModule()
{
    RealPlatform real;
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            real.defaultPrinter(QStringLiteral("Arkelo"), false);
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
    QTest::newRow("read-only folder") << "/home/u/arkelo" << false << data;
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
    QCOMPARE(chooseProgramFolder(exeDir, writable, QStringLiteral("/home/u/.local/share/Arkelo")), expected);
}

void TestPlatform::errorReport()
{
    test::RecordingPlatform rec;
    int steps = 0;
    QVERIFY(!runGuarded([&] {
        ++steps;
        throw zeroDivide();
        ++steps; // never reached: the handler stops at the failing step
    }));
    QVERIFY(runGuarded([&] { ++steps; }));
    QCOMPARE(steps, 2);
    QVERIFY(!runGuarded([] { throw listIndexError(3); }));
    QCOMPARE(rec.events, (QStringList{"error: Floating point division by zero.", "error: List index out of bounds (3)."}));
}

void TestPlatform::keyPress()
{
    test::RecordingPlatform rec;
    QLineEdit field;
    field.setMaxLength(4);
    installKeyPress(&field, [](QChar c) -> QChar {
        if (c == QLatin1Char(','))
            return QLatin1Char('.');
        if (c == QLatin1Char('x'))
            return QChar();
        if (c == QLatin1Char('!'))
            throw invalidOp();
        return c;
    });
    QTest::keyClicks(&field, QStringLiteral("1,x!23"));
    QCOMPARE(field.text(), QStringLiteral("1.23"));
    QTest::keyClicks(&field, QStringLiteral(",")); // a replacement keeps the length limit
    QCOMPARE(field.text(), QStringLiteral("1.23"));
    QTest::keyClick(&field, Qt::Key_Backspace);
    QCOMPARE(field.text(), QStringLiteral("1.2"));
    QCOMPARE(rec.events, QStringList{"error: Invalid floating point operation."});
}

// The real file dialog lists each filter's description exactly as the
// program gives it, without the toolkit appending the patterns, and still
// matches by the patterns.
void TestPlatform::fileDialogShowsDescriptionsAsGiven()
{
    const QList<QPair<QStringList, QStringList>> cases{
        {CalcFileFilters(), {"Rahurin tiedostot(*.las)", "Kaikki tiedostot"}},
        {{nameFilter("Tekstitiedostot (*.txt)", "*.txt"), nameFilter("Kaikki tiedostot", "*")},
         {"Tekstitiedostot (*.txt)", "Kaikki tiedostot"}},
    };
    RealPlatform real;
    for (const auto &[filters, shown] : cases) {
        for (bool save : {false, true}) {
            QStringList seen;
            QString matched;
            QTimer::singleShot(0, [&] {
                auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
                QVERIFY(dialog);
                auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
                QVERIFY(combo);
                for (int i = 0; i < combo->count(); ++i)
                    seen << combo->itemText(i);
                matched = dialog->nameFilters().value(0);
                dialog->reject();
            });
            FileDialogOptions options;
            options.filters = filters;
            const auto name = save ? real.saveFileName(nullptr, options) : real.openFileName(nullptr, options);
            QVERIFY(!name);
            QCOMPARE(seen, shown);
            QCOMPARE(matched, filters.first());
        }
    }
}

QTEST_MAIN(TestPlatform)
#include "tst_platform.moc"
