// SPDX-License-Identifier: MIT
// Hostile inputs, each refused in an orderly way with nothing lost: a
// calculation file of a hundred megabytes and one that never ends, a
// settings file with absurd column widths, a catalogue of 100,000 names
// and three prices, and a megabyte of pasted text in every field that
// takes pasting.
#include "tests/reliability/toolwindows.h"
#include "tests/support/modal.h"
#include "tests/support/recordingplatform.h"

#include "calculator/Unit1.h"
#include "calculator/Unit2.h"
#include "calculator/Unit3.h"
#include "calculator/Unit4.h"
#include "platform/activation.h"
#include "calculator/forms.h"
#include "pricelist/forms.h"
#include "platform/guard.h"
#include "pricelist/ArkeloUnit2.h"
#include "pricelist/Unit7.h"
#include "pricelist/Unit8.h"
#include "pricelist/Unit9.h"
#include "pricelist/pricegridview.h"

#include "tests/support/testfiles.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace arkelo;
using test::bytesOf;
using test::put;
using test::whileModal;

namespace {

const QString NamesFile = QStringLiteral("Arkelo-Ostokset-Tuotteet-Nimet.txt");
const QString PricesFile = QStringLiteral("Arkelo-Ostokset-Tuotteet-Hinnat.txt");
const QString SettingsFile = QStringLiteral("Arkelo-Ostokset-Asetukset.txt");

const QString Megabyte(1024 * 1024, QLatin1Char('9'));

} // namespace

class TestReliabilityHostile : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    test::RecordingPlatform *rec = nullptr;
    QWidget *launcher = nullptr;

    QString path(const QString &name) const { return dir.filePath(name); }

private slots:
    void init()
    {
        rec = new test::RecordingPlatform;
        rec->folder = dir.path();
        for (const QString &name : {NamesFile, PricesFile, SettingsFile})
            QFile::remove(path(name));
        launcher = test::createToolWindows();
    }

    void cleanup()
    {
        test::destroyToolWindows(launcher);
        delete rec;
    }

    // The viewer refuses what it cannot hold before reading it all: a file
    // of 100 MB; and a device that never ends before reading a byte.
    void hugeCalculationFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("error");
        QTest::newRow("100 MB") << QString() << "error: Text exceeds memo capacity.";
        QTest::newRow("endless") << QStringLiteral("/dev/zero") << "error: Cannot open file /dev/zero.";
    }

    void hugeCalculationFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, error);
        if (file.isEmpty()) {
            file = path("huge.las");
            QFile huge(file);
            QVERIFY(huge.open(QIODevice::WriteOnly));
            QVERIFY(huge.write("12\r\n+\r\n") == 7);
            QVERIFY(huge.resize(qint64(100) * 1024 * 1024)); // sparse: no 100 MB on the disk
        }
        EUROForm1->Tape.append({"12", "+"});
        EUROForm3->setText("edellinen");
        rec->openAnswers.push_back(file);
        EUROForm1->findChild<QAction *>("Tarkastele1")->trigger();
        QCOMPARE(rec->takeEvents(), (QStringList{"open dialog", error}));
        QVERIFY(EUROForm3->isVisible());
        QCOMPARE(EUROForm3->text(), QString());
        QCOMPARE(EUROForm1->Tape.rows(), (std::vector<QString>{"12", "+"}));
        if (file != "/dev/zero")
            QCOMPARE(QFileInfo(file).size(), qint64(100) * 1024 * 1024);
    }

    // Widths no screen can show load without error, the grid shows each
    // within what a column can be, printing refuses them, and closing
    // writes back the widths in use with every other setting kept.
    void absurdColumnWidths()
    {
        put(path(SettingsFile), "[Rahatunnus]\r\n1=mk\r\n[ColWidth]\r\n0=-2147483648\r\n1=2147483647\r\n"
                                "2=99999999999\r\n3=0x7FFFFFFF\r\n[OpenDialog]\r\nPath=/home/a/lista.txt\r\n");
        Form2->show();
        runGuarded([] { Form2->FormActivate(); });
        QCOMPARE(rec->takeEvents(), QStringList());
        QCOMPARE(Form2->columnWidths(), (ColumnWidths{0, 2147483647, 125, 2147483647}));
        for (int c = 0; c < GridColumnCount; ++c) {
            QVERIFY(Form2->Taulukko->columnWidth(c) >= 0);
            QVERIFY(Form2->Taulukko->columnWidth(c) <= 32767);
        }
        Form2->findChild<QAction *>("Tulosta1")->trigger();
        QCOMPARE(rec->takeEvents(), QStringList{"message: Tulostaminen epäonnistui. Sarakkeiden yhteisleveys on liian "
                                                "suuri! Pienennä sarakkeiden leveyttä ja yritä uudelleen!"});
        Form2->close();
        QCOMPARE(rec->takeEvents(), QStringList());
        QCOMPARE(bytesOf(path(SettingsFile)),
                 QByteArray("[Rahatunnus]\r\n1=mk\r\n[ColWidth]\r\n0=0\r\n1=2147483647\r\n2=125\r\n3=2147483647\r\n"
                            "[OpenDialog]\r\nPath=/home/a/lista.txt\r\n[SaveDialog]\r\nPath=\r\n"));
    }

    // 100,000 names with three prices: the three products load, the rest
    // is said once in a message of a few lines, a product goes on the list,
    // and closing writes the names back byte for byte and the prices paired
    // with them line for line.
    void catalogueOfManyNamesAndFewPrices()
    {
        QByteArray names;
        for (int i = 0; i < 100000; ++i)
            names += "Tuote " + QByteArray::number(i) + "\r\n";
        const QByteArray prices = "1\r\n2\r\n3\r\n";
        put(path(NamesFile), names);
        put(path(PricesFile), prices);
        Form2->show();
        runGuarded([] { Form2->FormActivate(); });
        QCOMPARE(Form2->catalogue().rowCount(), 3);
        QCOMPARE(rec->takeEvents(),
                 QStringList{"message: Tuotetiedostojen nimet ja hinnat eivät täsmää! Nämä jäävät pois tuotelistasta:\n"
                             "Tuotteet ilman hintaa: Tuote 3, Tuote 4, Tuote 5, Tuote 6, Tuote 7 ja 99992 muuta"});

        whileModal([] {
            Form8->TuoteList->setCurrentIndex(Form8->TuoteList->model()->index(2, 0));
            Form8->Button1->click();
        });
        Form2->findChild<QAction *>("Listuotelistaan1")->trigger();
        QCOMPARE(Form2->Grid.row(Form2->Grid.gridRowCount() - 1), (PriceGrid::Row{"Tuote 2", "3", "1", "3"}));

        Form2->close();
        QCOMPARE(rec->takeEvents(), QStringList());
        QCOMPARE(bytesOf(path(NamesFile)), names);
        QCOMPARE(bytesOf(path(PricesFile)), prices + QByteArray("\r\n").repeated(99997));
    }

    // A megabyte of digits pasted into the display, the rate field, the
    // interest fields and a price cell: each field keeps what its limit
    // allows, and what cannot be read is refused with the reading error
    // before anything changes.
    void pastedMegabyteInTheCalculator()
    {
        rec->setClipboardText(Megabyte);
        EUROForm1->Edit1->selectAll();
        EUROForm1->findChild<QAction *>("Liit1")->trigger();
        QCOMPARE(EUROForm1->Edit1->text(), QString(15, QLatin1Char('9')));

        // The rate field has no limit of its own beyond the field's.
        QGuiApplication::clipboard()->setText(Megabyte);
        EUROForm1->Edit3->selectAll();
        EUROForm1->Edit3->paste();
        const QString rate = EUROForm1->Edit3->text();
        QVERIFY(rate.size() <= 32767 && rate.size() > 15);
        QCOMPARE(rate, QString(rate.size(), QLatin1Char('9')));
        EUROForm1->Edit1->setText("100");
        EUROForm1->findChild<QAction *>("MK1")->trigger();
        QCOMPARE(rec->takeEvents(), QStringList{"error: '" + rate + "' is not a valid floating point value."});
        QCOMPARE(EUROForm1->Edit1->text(), QStringLiteral("100"));
        QCOMPARE(EUROForm1->Tape.count(), 0);
    }

    void pastedMegabyteInTheInterestFields()
    {
        TEUROForm4 *form = EUROForm4;
        QGuiApplication::clipboard()->setText(Megabyte);
        for (QLineEdit *field : {form->Edit1, form->Edit2, form->Edit3}) {
            field->selectAll();
            field->paste();
        }
        QCOMPARE(form->Edit1->text(), QString(15, QLatin1Char('9')));
        QCOMPARE(form->Edit2->text(), QString(10, QLatin1Char('9')));
        QCOMPARE(form->Edit3->text(), QString(10, QLatin1Char('9')));
        const QString before = form->Label7->text();
        form->Button1->click();
        // Fifteen nines are beyond the money range; the other two read.
        QCOMPARE(rec->takeEvents(), (QStringList{"message: Rahamäärä ei ole kelvollinen!",
                                                 "message: Liikaa virheitä! Laskutoimitus peruttu! Korjaa virheet ja "
                                                 "yritä uudelleen!"}));
        QCOMPARE(form->Label7->text(), before);
    }

    void pastedMegabyteInAPriceCell()
    {
        Form2->show();
        Form2->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        Form2->Grid.setGridRowCount(2);
        Form2->Grid.setRow(1, {"Maito", "2", "1", "2.00"});
        PriceGridView *view = Form2->Taulukko;
        const QPoint at = view->cellCentre(1, 1) - QPoint(0, view->horizontalHeader()->height());
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
        QTest::keyClick(view, Qt::Key_1); // a key opens the cell's editor
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        QVERIFY(editor);
        QGuiApplication::clipboard()->setText(Megabyte);
        editor->selectAll();
        editor->paste();
        const QString cell = Form2->Grid.cell(1, 1);
        QVERIFY(cell.size() <= 32767 && cell.size() > 15);
        QCOMPARE(cell, QString(cell.size(), QLatin1Char('9')));
        QTest::keyClick(editor, Qt::Key_Escape);
        // The row's total is computed at the next press: the reading error.
        const QPoint name = view->cellCentre(0, 1) - QPoint(0, view->horizontalHeader()->height());
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, name);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, name);
        QCOMPARE(rec->takeEvents(), QStringList{"error: '" + cell + "' is not a valid floating point value."});
        QCOMPARE(Form2->Grid.cell(0, 1), QStringLiteral("Maito"));
    }
};

QTEST_MAIN(TestReliabilityHostile)
#include "tst_reliability_hostile.moc"
