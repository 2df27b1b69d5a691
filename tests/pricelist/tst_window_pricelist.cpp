// SPDX-License-Identifier: MIT
// The price list's windows: presses, typing, row deletion, the catalogue,
// the product and symbol dialogs, loading and saving, printing.
#include "tests/support/modal.h"
#include "tests/support/recordingplatform.h"

#include "platform/activation.h"
#include "pricelist/forms.h"
#include "platform/launcher.h"
#include "platform/guard.h"
#include "pricelist/ArkeloUnit2.h"
#include "pricelist/Unit7.h"
#include "pricelist/Unit8.h"
#include "pricelist/Unit9.h"
#include "pricelist/pricegridview.h"

#include "tests/support/testfiles.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QTemporaryDir>
#include <QDeadlineTimer>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

using namespace arkelo;
using test::bytesOf;
using test::put;
using test::whileModal;
using Row = PriceGrid::Row;

Q_DECLARE_METATYPE(Row)

class TestWindowPricelist : public QObject {
    Q_OBJECT

private:
    test::RecordingPlatform *rec = nullptr;
    QWidget *launcher = nullptr;

    QString file(const QString &name) const { return QDir(rec->folder).filePath(name); }
    QString names = QStringLiteral("Arkelo-Ostokset-Tuotteet-Nimet.txt");
    QString prices = QStringLiteral("Arkelo-Ostokset-Tuotteet-Hinnat.txt");
    QString settings = QStringLiteral("Arkelo-Ostokset-Asetukset.txt");

    void fillGrid(const QList<Row> &rows)
    {
        Form2->Grid.setGridRowCount(int(rows.size()) + 1);
        for (int r = 0; r < rows.size(); ++r)
            Form2->Grid.setRow(r + 1, rows[r]);
    }
    QList<Row> gridRows() const
    {
        QList<Row> rows;
        for (int r = 1; r < Form2->Grid.gridRowCount(); ++r)
            rows << Form2->Grid.row(r);
        return rows;
    }

    // A real mouse press (and release) on a grid cell; row 0 is the heading.
    void pressCell(int column, int row)
    {
        PriceGridView *view = Form2->Taulukko;
        const QPoint centre = view->cellCentre(column, row);
        QWidget *target = row == 0 ? view->horizontalHeader()->viewport() : view->viewport();
        const QPoint at = row == 0 ? centre : centre - QPoint(0, view->horizontalHeader()->height());
        QTest::mousePress(target, Qt::LeftButton, {}, at);
        QTest::mouseRelease(target, Qt::LeftButton, {}, at);
    }
    void pressBelowRows()
    {
        PriceGridView *view = Form2->Taulukko;
        const QPoint at(20, view->viewport()->height() - 3);
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at);
    }
    // Typed keys go where the keyboard focus is, as on a desktop.
    void type(const QString &text)
    {
        for (const QChar c : text) {
            QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : Form2->Taulukko;
            QTest::keyClick(target, c.toLatin1());
        }
    }
    // A click on a product of the catalogue list.
    static void clickProduct(int row)
    {
        QListView *list = Form8->TuoteList;
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }
    // A product typed into the product dialog and "LISÄÄ" clicked; whether
    // the dialog closed (the product was taken).
    bool addProductByTyping(const QString &name, const QString &price)
    {
        bool closed = false;
        whileModal([&] {
            QVERIFY(QTest::qWaitForWindowActive(Form7));
            QTest::keyClicks(Form7->Edit1, name);
            QTest::keyClicks(Form7->Edit2, price);
            QTest::mouseClick(Form7->Button1, Qt::LeftButton);
            closed = !Form7->isVisible();
        });
        Form2->findChild<QAction *>("Listuoteohjelmaan1")->trigger();
        return closed;
    }
    // "Tul&osta" into a PDF file, and the file's text; null where the text
    // cannot be read (no pdftotext, nothing printed).
    QString printedText()
    {
        rec->printerOutput = file("out.pdf");
        Form2->findChild<QAction *>("Tulosta1")->trigger();
        const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
        if (pdftotext.isEmpty() || !QFileInfo::exists(rec->printerOutput))
            return QString();
        QProcess p;
        p.start(pdftotext, {"-layout", rec->printerOutput, "-"});
        if (!p.waitForFinished(30000))
            return QString();
        return QString::fromUtf8(p.readAllStandardOutput());
    }
    // The names the catalogue list shows.
    static QStringList listedProducts()
    {
        QStringList names;
        for (int r = 0; r < Form8->TuoteList->model()->rowCount(); ++r)
            names << Form8->TuoteList->model()->index(r, 0).data().toString();
        return names;
    }
    static void answer(bool yes)
    {
        whileModal([yes] { (yes ? Form9->Button1 : Form9->Button2)->click(); });
    }
    // The desktop gives the focus back to the window a dialog came from.
    void returnToForm2()
    {
        Form2->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
    }
    void showFromLauncher()
    {
        launcher->show();
        launcher->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(launcher));
        ActivationRule::instance().handOver(launcher, Form2);
        QVERIFY(QTest::qWaitForWindowActive(Form2));
    }

    // Counts every mouse event the program gets while it lives.
    struct MouseCounter : QObject {
        int count = 0;
        MouseCounter() { qApp->installEventFilter(this); }
        bool eventFilter(QObject *, QEvent *event) override
        {
            switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonRelease:
            case QEvent::MouseButtonDblClick:
            case QEvent::MouseMove: ++count; break;
            default: break;
            }
            return false;
        }
    };
    // A key goes where the keyboard focus is, as on a desktop.
    static void key(Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *target =
            QApplication::activePopupWidget() ? QApplication::activePopupWidget() : QApplication::focusWidget();
        QVERIFY(target);
        QTest::keyClick(target, k, mods);
    }
    // "&Poista rivi" from the menu bar by its letters.
    void armDeletionByKeyboard()
    {
        QWidget *focused = QApplication::focusWidget();
        key(Qt::Key_M, Qt::AltModifier);
        QTRY_VERIFY(QApplication::activePopupWidget());
        key(Qt::Key_P);
        QTRY_VERIFY(!QApplication::activePopupWidget());
        // The offscreen platform makes the menu the active window and keeps
        // the keyboard there; a desktop gives it back to where it was.
        if (QApplication::focusWidget() != focused) {
            Form2->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(Form2));
            focused->setFocus(Qt::MenuBarFocusReason);
        }
        QTRY_COMPARE(QApplication::focusWidget(), focused);
    }
    static QString accessibleText(QObject *object, QAccessible::Text what)
    {
        QAccessibleInterface *node = QAccessible::queryAccessibleInterface(object);
        return node ? node->text(what) : QStringLiteral("<none>");
    }

private slots:
    void init()
    {
        rec = new test::RecordingPlatform;
        const QDir folder(rec->folder);
        for (const QString &entry : folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            QFileInfo(folder.filePath(entry)).isDir() ? QDir(folder.filePath(entry)).removeRecursively()
                                                      : QFile::remove(folder.filePath(entry));
        ActivationRule::instance().reset();
        launcher = new QWidget;
        launcher->setObjectName("launcher");
        setLauncherWindow(launcher);
        ActivationRule::instance().registerWindow(launcher);
        Form2 = new TForm2;
        Form7 = new TForm7;
        Form8 = new TForm8;
        Form9 = new TForm9;
    }
    void cleanup()
    {
        for (QWidget *w : std::initializer_list<QWidget *>{Form9, Form8, Form7, Form2, launcher})
            delete w;
        Form2 = nullptr;
        Form7 = nullptr;
        Form8 = nullptr;
        Form9 = nullptr;
        launcher = nullptr;
        delete rec;
    }

    void startsAsDesigned()
    {
        QCOMPARE(Form2->windowTitle(), "Ostokset - Hinnat");
        QCOMPARE(Form2->Grid.gridRowCount(), 2);
        QCOMPARE(Form2->Grid.row(0), (Row{"Tuote", "Hinta/Kpl", "Kpl", "YhteisHinta"}));
        QCOMPARE(Form2->Taulukko->horizontalHeader()->model()->headerData(3, Qt::Horizontal).toString(), "YhteisHinta");
        QCOMPARE(Form2->columnWidths(), (ColumnWidths{227, 125, 125, 125}));
        QCOMPARE(Form2->Taulukko->geometry(), QRect(8, 8, 609, 265));
        QCOMPARE(Form2->findChild<QAction *>("Sulje1")->shortcut(), QKeySequence("Ctrl+F4"));
        QCOMPARE(Form7->Edit3->text(), "€");
        QVERIFY(Form9->Button2->isDefault());
        QVERIFY(Form8->Button1->isDefault());
    }

    void presses_data()
    {
        QTest::addColumn<QList<Row>>("rows");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QPoint>("cell"); // (-1, -1): below the last row
        QTest::addColumn<QString>("panel1");
        QTest::addColumn<bool>("editing");
        QTest::addColumn<QList<Row>>("after");
        QTest::addColumn<QString>("panel2");
        QTest::newRow("row total and grand total")
            << QList<Row>{{"Maito", "1.5", "3", ""}, {"Leipä", "3", "1", "3"}} << "€" << QPoint(1, 1) << "1,1" << true
            << QList<Row>{{"Maito", "1.5", "3", "4.50"}, {"Leipä", "3", "1", "3"}} << "7.50 €";
        QTest::newRow("catalogue row formatted on press")
            << QList<Row>{{"", "", "", ""}, {"Leipä", "3", "1", "3"}} << "" << QPoint(0, 2) << "0,2" << true
            << QList<Row>{{"", "", "", ""}, {"Leipä", "3", "1", "3.00"}} << "3.00 ";
        QTest::newRow("empty name keeps the old total")
            << QList<Row>{{"", "2", "2", "9"}} << "mk" << QPoint(2, 1) << "2,1" << true
            << QList<Row>{{"", "2", "2", "9"}} << "9.00 mk";
        QTest::newRow("heading row: no editing") << QList<Row>{{"a", "1", "1", ""}} << "€" << QPoint(1, 0) << "1,0"
                                                 << false << QList<Row>{{"a", "1", "1", ""}} << "0.00 €";
        QTest::newRow("total column: no editing") << QList<Row>{{"a", "1", "2", ""}} << "€" << QPoint(3, 1) << "3,1"
                                                  << false << QList<Row>{{"a", "1", "2", "2.00"}} << "2.00 €";
        QTest::newRow("below the last row") << QList<Row>{{"a", "1", "2", ""}} << "€" << QPoint(-1, -1) << "-1,-1"
                                            << true << QList<Row>{{"a", "1", "2", ""}} << "0.00 €";
    }
    void presses()
    {
        QFETCH(QList<Row>, rows);
        QFETCH(QString, symbol);
        QFETCH(QPoint, cell);
        QFETCH(QString, panel1);
        QFETCH(bool, editing);
        QFETCH(QList<Row>, after);
        QFETCH(QString, panel2);
        Form2->show();
        fillGrid(rows);
        Form2->setRahamerkki(symbol);
        Form2->Grid.setEditing(!editing);
        if (cell.x() < 0)
            pressBelowRows();
        else
            pressCell(cell.x(), cell.y());
        QCOMPARE(Form2->panelText(1), panel1);
        QCOMPARE(Form2->Grid.editing(), editing);
        QCOMPARE(gridRows(), after);
        QCOMPARE(Form2->panelText(2), panel2);
        QCOMPARE(rec->events, QStringList());
    }

    void badPriceStopsAtTheReadingError()
    {
        Form2->show();
        fillGrid({{"a", "1..2", "1", "old"}, {"b", "1", "1", "1.00"}});
        Form2->setPanelText(2, "before");
        pressCell(0, 1);
        QCOMPARE(rec->takeEvents(), QStringList{"error: '1..2' is not a valid floating point value."});
        QCOMPARE(Form2->Grid.cell(3, 1), "old");
        QCOMPARE(Form2->panelText(2), "before");
        QCOMPARE(Form2->panelText(1), "0,1");
    }

    void typingIntoTheGrid()
    {
        Form2->show();
        Form2->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        // Price column: a comma becomes a point, letters, blanks and signs are dropped.
        pressCell(1, 1);
        type("1,5a -x2");
        QCOMPARE(Form2->Grid.cell(1, 1), "1.52");
        // A move by arrow key is a press too: the rules follow the column
        // the keys reach, both ways.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        pressCell(0, 1);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::keyClick(Form2->Taulukko, Qt::Key_Right);
        QTest::keyClick(Form2->Taulukko, Qt::Key_Right);
        type("ab,");
        QCOMPARE(Form2->Grid.cell(2, 1), ".");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::keyClick(Form2->Taulukko, Qt::Key_Left);
        QTest::keyClick(Form2->Taulukko, Qt::Key_Left);
        type("a,");
        QCOMPARE(Form2->Grid.cell(0, 1), "a,");
        // The name column takes anything.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        pressCell(0, 1);
        type("Ab c-");
        QCOMPARE(Form2->Grid.cell(0, 1), "Ab c-");
    }

    void keyFilterTable_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("passed");
        QTest::newRow("price column") << 1 << QString("0123456789.,\b a-+\r") << QString("0123456789..\b");
        QTest::newRow("quantity column") << 2 << QString("1,x") << QString("1.");
        QTest::newRow("name column") << 0 << QString("a,-\r") << QString("a,-\r");
        QTest::newRow("total column") << 3 << QString("a,") << QString("a,");
        QTest::newRow("no press yet") << -1 << QString("x") << QString("x");
    }
    void keyFilterTable()
    {
        QFETCH(int, column);
        QFETCH(QString, typed);
        QFETCH(QString, passed);
        Form2->ValittuSarake = column;
        QString out;
        for (const QChar c : typed) {
            const QChar r = Form2->TaulukkoKeyPress(c);
            if (!r.isNull())
                out += r;
        }
        QCOMPARE(out, passed);
    }

    void rowDeletion_data()
    {
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<int>("pressedRow");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("namesAfter");
        QTest::addColumn<QString>("totalAfter");
        QTest::newRow("last row") << 4 << 4 << true << QStringList{"1", "2", "3"} << "6.00 €";
        QTest::newRow("middle row takes the last") << 4 << 2 << true << QStringList{"1", "4", "3"} << "8.00 €";
        QTest::newRow("first of two") << 2 << 1 << true << QStringList{"2"} << "2.00 €";
        QTest::newRow("answer no") << 4 << 2 << false << QStringList{"1", "2", "3", "4"} << "before";
    }
    void rowDeletion()
    {
        QFETCH(int, rowCount);
        QFETCH(int, pressedRow);
        QFETCH(bool, yes);
        QFETCH(QStringList, namesAfter);
        QFETCH(QString, totalAfter);
        Form2->show();
        QList<Row> rows;
        for (int r = 1; r <= rowCount; ++r)
            rows << Row{QString::number(r), QString::number(r), "1", QString::number(r) + ".00"};
        fillGrid(rows);
        Form2->setRahamerkki("€");
        Form2->setPanelText(2, "before");
        Form2->findChild<QAction *>("Poistarivi1")->trigger();
        QVERIFY(Form2->rowChoiceArmed());
        QString question;
        whileModal([&] {
            question = Form9->RichEdit1->toPlainText();
            (yes ? Form9->Button1 : Form9->Button2)->click();
        });
        pressCell(0, pressedRow);
        QCOMPARE(question, "Haluatko varmasti poistaa tämän rivin?");
        QVERIFY(!Form9->isVisible());
        QStringList after;
        for (const Row &row : gridRows())
            after << row[0];
        QCOMPARE(after, namesAfter);
        QVERIFY(!Form2->rowChoiceArmed());
        // The total shown is the remaining rows' own at once, on screen
        // and so on paper.
        QCOMPARE(Form2->panelText(2), totalAfter);
        QCOMPARE(rec->events, QStringList());
    }

    void rowDeletionRefusedOrMissed()
    {
        Form2->show();
        fillGrid({{"a", "1", "1", ""}});
        Form2->findChild<QAction *>("Poistarivi1")->trigger();
        QCOMPARE(rec->takeEvents(), QStringList{"message: Et voi poistaa rivejä, sillä niitä on vain 1!"});
        QVERIFY(!Form2->rowChoiceArmed());
        pressCell(1, 1);
        QCOMPARE(Form2->Grid.gridRowCount(), 2);
        QCOMPARE(Form2->panelText(1), "1,1");

        // A press on the heading uses up the choice and deletes nothing.
        fillGrid({{"a", "1", "1", ""}, {"b", "1", "1", ""}});
        Form2->findChild<QAction *>("Poistarivi1")->trigger();
        Form2->setPanelText(1, "untouched");
        pressCell(1, 0);
        QCOMPARE(Form2->panelText(1), "untouched");
        QCOMPARE(Form2->Grid.gridRowCount(), 3);
        pressCell(0, 2);
        QCOMPARE(Form2->panelText(1), "0,2");
        QCOMPARE(Form2->Grid.gridRowCount(), 3);
        QCOMPARE(rec->events, QStringList());
    }

    void questionWindow()
    {
        // "En", Enter (which presses "En") and the close box all answer no
        // and close it, also right after a "Kyllä".
        for (int way = 0; way < 3; ++way) {
            answer(true);
            QVERIFY(Form9->ask("Ensin?"));
            QVERIFY(!Form9->isVisible());
            QString shown;
            whileModal([way, &shown] {
                shown = Form9->RichEdit1->toPlainText();
                if (way == 0)
                    Form9->Button2->click();
                else if (way == 1)
                    QTest::keyClick(Form9, Qt::Key_Return);
                else
                    Form9->close();
            });
            QVERIFY2(!Form9->ask("Sitten\ntoinen?"), qPrintable(QString::number(way)));
            QCOMPARE(shown, "Sitten\ntoinen?");
            QVERIFY(!Form9->isVisible());
        }
    }

    void catalogueList()
    {
        Form2->show();
        // Empty catalogue: the message, no window.
        Form2->findChild<QAction *>("Listuotelistaan1")->trigger();
        QCOMPARE(rec->takeEvents(),
                 QStringList{"message: Tuotelista on tyhjä! Lisää ainakin 1 tuote ja yritä uudelleen!"});

        Form2->catalogue().replace({{"Maito", "Leipä"}, {"2", "3"}});
        Form2->setRahamerkki("€");
        // No choice: the message, and the window stays open; then a choice.
        whileModal([this] {
            Form8->Button1->click();
            QVERIFY(Form8->isVisible());
            clickProduct(1);
            Form8->Button1->click();
        });
        Form2->findChild<QAction *>("Listuotelistaan1")->trigger();
        QCOMPARE(rec->takeEvents(), QStringList{"message: Valitse ensin tuote ja yritä sitten uudelleen!"});
        QVERIFY(!Form8->isVisible());
        QCOMPARE(gridRows(), (QList<Row>{{"", "", "", ""}, {"Leipä", "3", "1", "3"}}));
        QCOMPARE(Form2->panelText(2), "3.00 €");

        // The selection stays for the next showing; a double click adds too.
        whileModal([] {
            QCOMPARE(Form8->TuoteList->currentIndex().row(), 1);
            QCOMPARE(Form8->TuoteList->selectionModel()->selectedRows().value(0).row(), 1);
            clickProduct(0);
            const QPoint at = Form8->TuoteList->visualRect(Form8->TuoteList->model()->index(0, 0)).center();
            QTest::mouseDClick(Form8->TuoteList->viewport(), Qt::LeftButton, {}, at);
        });
        Form2->findChild<QAction *>("Listuotelistaan1")->trigger();
        QCOMPARE(Form2->Grid.gridRowCount(), 4);
        QCOMPARE(Form2->Grid.row(3), (Row{"Maito", "2", "1", "2"}));
        QCOMPARE(Form2->panelText(2), "5.00 €");
    }

    // A product added in the product dialog is in the list at its next
    // showing, after the entries it had, and goes into the grid from there.
    void catalogueListShowsAddedProducts()
    {
        Form2->show();
        Form2->catalogue().replace({{"Maito"}, {"2"}});
        QStringList shownBefore;
        whileModal([&] {
            shownBefore = listedProducts();
            Form8->close();
        });
        Form2->findChild<QAction *>("Listuotelistaan1")->trigger();
        QCOMPARE(shownBefore, QStringList{"Maito"});
        QVERIFY(addProductByTyping("Kahvi", "6"));
        QString clicked;
        whileModal([&] {
            clickProduct(1);
            clicked = Form8->TuoteList->currentIndex().data().toString();
            QTest::mouseClick(Form8->Button1, Qt::LeftButton);
        });
        Form2->findChild<QAction *>("Listuotelistaan1")->trigger();
        QCOMPARE(clicked, "Kahvi");
        QCOMPARE(Form2->Grid.row(2), (Row{"Kahvi", "6", "1", "6"}));
        QCOMPARE(rec->events, QStringList());
    }

    void catalogueNameWithoutPrice()
    {
        Form2->show();
        Form2->catalogue().replace({{"Maito", "Leipä"}, {"2"}});
        whileModal([] {
            clickProduct(1);
            Form8->Button1->click();
            QVERIFY(Form8->isVisible());
            Form8->close();
        });
        Form2->findChild<QAction *>("Listuotelistaan1")->trigger();
        QCOMPARE(rec->takeEvents(), QStringList{"error: List index out of bounds (1)."});
        QCOMPARE(Form2->Grid.gridRowCount(), 2);
    }

    // Catalogue files edited apart by hand: line i of the names goes with
    // line i of the prices whatever either holds; what has no pair is left
    // out of the list and said once, a product added goes in with its own
    // price, and the files written are paired line for line.
    // clang-format off
    void catalogueFilesPairedLineByLine_data()
    {
        QTest::addColumn<QByteArray>("namesFile");
        QTest::addColumn<QByteArray>("pricesFile"); // null: no such file
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("shownPrices");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QByteArray>("namesAfter");
        QTest::addColumn<QByteArray>("pricesAfter");
        const QString head = "Tuotetiedostojen nimet ja hinnat eivät täsmää! Nämä jäävät pois tuotelistasta:\n";
        QTest::newRow("a name without a price")
            << QByteArray("A\r\nB\r\nC\r\n") << QByteArray("1\r\n2\r\n") << QStringList{"A", "B"} << QStringList{"1", "2"}
            << head + "Tuotteet ilman hintaa: C"
            << QByteArray("A\r\nB\r\nC\r\nD\r\n") << QByteArray("1\r\n2\r\n\r\n4\r\n");
        QTest::newRow("a price without a name")
            << QByteArray("A\r\n\r\nC\r\n") << QByteArray("1\r\n2\r\n3\r\n") << QStringList{"A", "C"} << QStringList{"1", "3"}
            << head + "Hinnat ilman nimeä hintatiedoston riveillä: 2"
            << QByteArray("A\r\n\r\nC\r\nD\r\n") << QByteArray("1\r\n2\r\n3\r\n4\r\n");
        QTest::newRow("both, the prices file the longer")
            << QByteArray("A\r\nB\r\n") << QByteArray("1\r\n\r\n3\r\n") << QStringList{"A"} << QStringList{"1"}
            << head + "Tuotteet ilman hintaa: B\nHinnat ilman nimeä hintatiedoston riveillä: 3"
            << QByteArray("A\r\nB\r\n\r\nD\r\n") << QByteArray("1\r\n\r\n3\r\n4\r\n");
        QTest::newRow("no prices file")
            << QByteArray("A\r\nB\r\n") << QByteArray() << QStringList{} << QStringList{}
            << head + "Tuotteet ilman hintaa: A, B"
            << QByteArray("A\r\nB\r\nD\r\n") << QByteArray("\r\n\r\n4\r\n");
        QTest::newRow("many: a few named")
            << QByteArray("N1\r\nN2\r\nN3\r\nN4\r\nN5\r\nN6\r\nN7\r\nN8\r\n") << QByteArray("") << QStringList{}
            << QStringList{} << head + "Tuotteet ilman hintaa: N1, N2, N3, N4, N5 ja 3 muuta"
            << QByteArray("N1\r\nN2\r\nN3\r\nN4\r\nN5\r\nN6\r\nN7\r\nN8\r\nD\r\n")
            << QByteArray("\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n4\r\n");
        QTest::newRow("a blank line on both sides is nothing")
            << QByteArray("A\r\n\r\n") << QByteArray("1\r\n\r\n") << QStringList{"A"} << QStringList{"1"} << ""
            << QByteArray("A\r\n\r\nD\r\n") << QByteArray("1\r\n\r\n4\r\n");
    }
    // clang-format on
    void catalogueFilesPairedLineByLine()
    {
        QFETCH(QByteArray, namesFile);
        QFETCH(QByteArray, pricesFile);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, shownPrices);
        QFETCH(QString, note);
        QFETCH(QByteArray, namesAfter);
        QFETCH(QByteArray, pricesAfter);
        put(file(names), namesFile);
        if (!pricesFile.isNull())
            put(file(prices), pricesFile);
        showFromLauncher();
        QCOMPARE(rec->takeEvents(), note.isEmpty() ? QStringList() : QStringList{"message: " + note});
        QCOMPARE(Form2->catalogue().names(), shown);
        QCOMPARE(Form2->catalogue().HintaList(), shownPrices);
        // D at 4, typed, and put into the list: D's own price.
        QVERIFY(addProductByTyping("D", "4"));
        QStringList listed;
        whileModal([&] {
            listed = listedProducts();
            clickProduct(int(shown.size()));
            QTest::mouseClick(Form8->Button1, Qt::LeftButton);
        });
        Form2->findChild<QAction *>("Listuotelistaan1")->trigger();
        QCOMPARE(listed, shown + QStringList{"D"});
        QCOMPARE(Form2->Grid.row(2), (Row{"D", "4", "1", "4"}));
        Form2->close();
        QCOMPARE(rec->takeEvents(), QStringList());
        QCOMPARE(bytesOf(file(names)), namesAfter);
        QCOMPARE(bytesOf(file(prices)), pricesAfter);
    }

    // A name the files hold without a price gets one by adding the product
    // again; from then on the files are whole and nothing is said.
    void catalogueNameGetsItsPrice()
    {
        put(file(names), "A\r\nB\r\nC\r\n");
        put(file(prices), "1\r\n2\r\n");
        showFromLauncher();
        QCOMPARE(rec->takeEvents().size(), 1);
        QVERIFY(addProductByTyping("c", "3"));
        Form2->close();
        QCOMPARE(bytesOf(file(names)), QByteArray("A\r\nB\r\nC\r\n"));
        QCOMPARE(bytesOf(file(prices)), QByteArray("1\r\n2\r\n3\r\n"));
        showFromLauncher();
        QCOMPARE(Form2->catalogue().names(), (QStringList{"A", "B", "C"}));
        QCOMPARE(Form2->catalogue().HintaList(), (QStringList{"1", "2", "3"}));
        QCOMPARE(rec->takeEvents(), QStringList());
    }

    // clang-format off
    void productDialog_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("message");
        QTest::newRow("no name") << "" << "" << "Tuotteen nimi puuttuu!";
        QTest::newRow("no name, price given") << "" << "5" << "Tuotteen nimi puuttuu!";
        QTest::newRow("existing name before missing price") << "maito" << "" << "Tuote on jo olemassa!";
        QTest::newRow("existing in capitals") << "MAITO" << "5" << "Tuote on jo olemassa!";
        QTest::newRow("umlauts in other case") << "LEIPÄ" << "5" << "Tuote on jo olemassa!";
        QTest::newRow("no price") << "Kahvi" << "" << "Hinta puuttuu";
        QTest::newRow("added") << "Kahvi" << "5" << "";
        QTest::newRow("blanks are a name") << "   " << "1" << "";
    }
    // clang-format on
    void productDialog()
    {
        QFETCH(QString, name);
        QFETCH(QString, price);
        QFETCH(QString, message);
        Form2->show();
        Form2->catalogue().replace({{"Maito", "Leipä"}, {"2", "3"}});
        bool stayedOpen = false;
        whileModal([&] {
            QVERIFY(Form7->Panel1->isVisible());
            QVERIFY(!Form7->Panel2->isVisible());
            Form7->Edit1->setText(name);
            Form7->Edit2->setText(price);
            Form7->Button1->click();
            stayedOpen = Form7->isVisible();
            if (stayedOpen)
                Form7->close();
        });
        Form2->findChild<QAction *>("Listuoteohjelmaan1")->trigger();
        QCOMPARE(Form7->windowTitle(), "Uuden tuotteen lisääminen..");
        QCOMPARE(stayedOpen, !message.isEmpty());
        QCOMPARE(rec->takeEvents(), message.isEmpty() ? QStringList() : QStringList{"message: " + message});
        const QStringList expectedNames =
            message.isEmpty() ? QStringList{"Maito", "Leipä", name} : QStringList{"Maito", "Leipä"};
        QCOMPARE(Form2->catalogue().names(), expectedNames);
        QCOMPARE(Form2->catalogue().HintaList().size(), expectedNames.size());
        // Closing hides both pages; the fields keep their texts.
        QVERIFY(Form7->Panel1->isHidden() && Form7->Panel2->isHidden());
        QCOMPARE(Form7->Edit1->text(), name);
    }

    void productTwiceAndPriceField()
    {
        Form2->show();
        QString typed, afterBackspace;
        bool closed = false;
        whileModal([&] {
            QVERIFY(QTest::qWaitForWindowActive(Form7));
            Form7->Edit2->setFocus();
            QTest::keyClicks(Form7->Edit2, "2.50,x-9");
            typed = Form7->Edit2->text();
            QTest::keyClick(Form7->Edit2, Qt::Key_Backspace);
            afterBackspace = Form7->Edit2->text();
            Form7->Edit1->setText("Juusto");
            Form7->Button1->click();
            closed = !Form7->isVisible();
        });
        Form2->findChild<QAction *>("Listuoteohjelmaan1")->trigger();
        QCOMPARE(typed, "2509");
        QCOMPARE(afterBackspace, "250");
        QVERIFY(closed);
        whileModal([&] {
            Form7->Button1->click();
            closed = !Form7->isVisible();
        });
        Form2->findChild<QAction *>("Listuoteohjelmaan1")->trigger();
        QVERIFY(!closed);
        QCOMPARE(rec->takeEvents(), QStringList{"message: Tuote on jo olemassa!"});
        QCOMPARE(Form2->catalogue().names(), QStringList{"Juusto"});
        QCOMPARE(Form2->catalogue().HintaList(), QStringList{"250"});
        Form7->close();
    }

    // A typed price is taken only when every total can count it: the
    // money type's whole units end at 922337203685477.
    void productPriceWithinTheTotals_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("total"); // empty: refused
        QTest::newRow("the largest") << "922337203685477"
                                     << "922337203685477.00 €";
        QTest::newRow("one more") << "922337203685478"
                                  << "";
        QTest::newRow("16 digits") << "1000000000000000"
                                   << "";
        QTest::newRow("zeros in front count for nothing") << "0000000000000000000007"
                                                          << "7.00 €";
    }
    void productPriceWithinTheTotals()
    {
        QFETCH(QString, typed);
        QFETCH(QString, total);
        const bool taken = !total.isEmpty();
        Form2->show();
        Form2->setRahamerkki("€");
        QCOMPARE(addProductByTyping("Kulta", typed), taken);
        QCOMPARE(rec->takeEvents(), taken ? QStringList() : QStringList{"message: Hinta puuttuu"});
        QCOMPARE(Form2->catalogue().HintaList(), taken ? QStringList{typed} : QStringList());
        if (!taken)
            return;
        // Into the list, and counted.
        whileModal([] {
            clickProduct(0);
            QTest::mouseClick(Form8->Button1, Qt::LeftButton);
        });
        Form2->findChild<QAction *>("Listuotelistaan1")->trigger();
        pressCell(0, 2);
        QCOMPARE(rec->events, QStringList());
        QCOMPARE(Form2->panelText(2), total);
    }

    void symbolDialog()
    {
        Form2->show();
        fillGrid({{"a", "1", "2", "2.00"}});
        Form2->setRahamerkki("€");
        Form2->LaskeYhteisHinta();
        whileModal([] {
            QVERIFY(Form7->Panel2->isVisible());
            QVERIFY(!Form7->Panel1->isVisible());
            Form7->Edit3->setText("mk");
            Form7->Button2->click();
        });
        Form2->findChild<QAction *>("Mrittunnus1")->trigger();
        QCOMPARE(Form7->windowTitle(), "Määritä rahayksikön tunnus..");
        QCOMPARE(Form2->Rahamerkki(), "mk");
        QCOMPARE(Form2->panelText(2), "2.00 €"); // until the next computation
        pressCell(0, 1);
        QCOMPARE(Form2->panelText(2), "2.00 mk");
        QVERIFY(Form7->Panel2->isHidden());
        // A symbol that looks like markup shows as typed, on screen and to a
        // reader alike.
        whileModal([] {
            Form7->Edit3->selectAll();
            QTest::keyClicks(Form7->Edit3, "<b>&lt;");
            QTest::mouseClick(Form7->Button2, Qt::LeftButton);
        });
        Form2->findChild<QAction *>("Mrittunnus1")->trigger();
        pressCell(0, 1);
        auto *panel = Form2->findChild<QLabel *>("Panel2");
        QCOMPARE(panel->text(), "2.00 <b>&lt;");
        QCOMPARE(QAccessible::queryAccessibleInterface(panel)->text(QAccessible::Name), "2.00 <b>&lt;");
        // Ten characters at most are typed.
        Form7->Edit3->clear();
        QTest::keyClicks(Form7->Edit3, "abcdefghijkl");
        QCOMPARE(Form7->Edit3->text(), "abcdefghij");
    }

    // Each opening of a page starts with the keyboard in its field, whatever
    // had the focus when the dialog closed: the last text is there,
    // selected, so what is typed replaces it.
    void productDialogStartsInItsField()
    {
        showFromLauncher();
        const auto typeProduct = [](const QString &name, const QString &price) {
            whileModal([=] {
                QVERIFY(QTest::qWaitForWindowActive(Form7));
                QCOMPARE(QApplication::focusWidget(), Form7->Edit1.get());
                QCOMPARE(Form7->Edit1->selectedText(), Form7->Edit1->text());
                for (const QChar c : name)
                    QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
                key(Qt::Key_Tab);
                for (const QChar c : price)
                    QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
                QTest::mouseClick(Form7->Button1, Qt::LeftButton);
            });
            Form2->findChild<QAction *>("Listuoteohjelmaan1")->trigger();
        };
        typeProduct("Kahvi", "6");
        typeProduct("Tee", "4");
        QCOMPARE(Form2->catalogue().names(), (QStringList{"Kahvi", "Tee"}));
        QCOMPARE(Form2->catalogue().HintaList(), (QStringList{"6", "4"}));
        // The symbol page likewise, after "OK" had the focus.
        for (const QString symbol : {"mk", "kr"}) {
            whileModal([=] {
                QVERIFY(QTest::qWaitForWindowActive(Form7));
                QCOMPARE(QApplication::focusWidget(), Form7->Edit3.get());
                for (const QChar c : symbol)
                    QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
                QTest::mouseClick(Form7->Button2, Qt::LeftButton);
            });
            Form2->findChild<QAction *>("Mrittunnus1")->trigger();
            QCOMPARE(Form2->Rahamerkki(), symbol);
        }
        QCOMPARE(rec->events, QStringList());
    }

    // The files are read when the launcher shows the window, never on the
    // return from its own dialogs; a product added there reaches the files
    // when the window closes.
    void activationReloadsOnlyFromTheLauncher()
    {
        put(file(names), "Maito\r\n");
        put(file(prices), "2\r\n");
        showFromLauncher();
        QCOMPARE(Form2->catalogue().names(), QStringList{"Maito"});

        // Behind the window's back the files change; the dialog's return must
        // not bring them in.
        put(file(names), "Other\r\n");
        put(file(prices), "7\r\n");
        whileModal([] {
            Form7->Edit1->setText("Leipä");
            Form7->Edit2->setText("3");
            Form7->Button1->click();
        });
        Form2->findChild<QAction *>("Listuoteohjelmaan1")->trigger();
        returnToForm2();
        QCOMPARE(Form2->catalogue().names(), (QStringList{"Maito", "Leipä"}));
        // A question and a list window come and go as well.
        answer(false);
        Form2->findChild<QAction *>("Tyhjenn1")->trigger();
        returnToForm2();
        whileModal([] { Form8->close(); });
        Form2->findChild<QAction *>("Listuotelistaan1")->trigger();
        returnToForm2();
        QCOMPARE(Form2->catalogue().names(), (QStringList{"Maito", "Leipä"}));

        Form2->close();
        QVERIFY(launcher->isVisible());
        // What the files gained meanwhile is kept, this window's products after it.
        QCOMPARE(bytesOf(file(names)), QByteArray("Other\r\nMaito\r\nLeip\xe4\r\n"));
        QCOMPARE(bytesOf(file(prices)), QByteArray("7\r\n2\r\n3\r\n"));
        QCOMPARE(rec->sleptMs, 500);

        // Shown from the launcher again: the files are read again.
        put(file(names), "Kahvi\r\n");
        put(file(prices), "5\r\n");
        showFromLauncher();
        QCOMPARE(Form2->catalogue().names(), QStringList{"Kahvi"});
        QCOMPARE(Form2->catalogue().HintaList(), QStringList{"5"});
    }

    void firstCloseCreatesTheFiles()
    {
        Form2->close();
        QCOMPARE(rec->events, QStringList());
        QCOMPARE(bytesOf(file(names)), QByteArray());
        QCOMPARE(bytesOf(file(prices)), QByteArray());
        QCOMPARE(bytesOf(file(settings)),
                 QByteArray("[Rahatunnus]\r\n1=\r\n[ColWidth]\r\n0=227\r\n1=125\r\n2=125\r\n3=125\r\n"
                            "[OpenDialog]\r\nPath=\r\n[SaveDialog]\r\nPath=\r\n"));
        QCOMPARE(rec->sleptMs, 500);
        QVERIFY(launcher->isVisible());
    }

    void settingsLoaded()
    {
        put(file(settings), "; mine\r\n[RAHATUNNUS]\r\n1=mk\r\n[ColWidth]\r\n0=abc\r\n1=$64\r\n[OpenDialog]\r\n"
                            "Path=/x/a.txt\r\n");
        Form2->show();
        Form2->FormActivate();
        QCOMPARE(Form7->Edit3->text(), "mk");
        QCOMPARE(Form2->Rahamerkki(), "mk");
        QCOMPARE(Form2->columnWidths(), (ColumnWidths{227, 100, 125, 125}));
        QCOMPARE(Form2->Taulukko->columnWidth(1), 100);
        QCOMPARE(Form2->OpenDialog1.initialPath, "/x/a.txt");
        QCOMPARE(Form2->SaveDialog1.initialPath, "");
        fillGrid({{"a", "1.5", "3", ""}, {"b", "", "", "3"}});
        pressCell(0, 1);
        QCOMPARE(Form2->panelText(2), "7.50 mk");
        // Written back in place, the rest of the file kept.
        Form2->close();
        QCOMPARE(bytesOf(file(settings)),
                 QByteArray("; mine\r\n[RAHATUNNUS]\r\n1=mk\r\n[ColWidth]\r\n0=227\r\n1=100\r\n2=125\r\n3=125\r\n"
                            "[OpenDialog]\r\nPath=/x/a.txt\r\n[SaveDialog]\r\nPath=\r\n"));
    }

    void unreadableCatalogueEndsLoading()
    {
        QVERIFY(QDir().mkpath(file(names)));
        put(file(prices), "9\r\n");
        runGuarded([] { Form2->FormActivate(); });
        QCOMPARE(rec->takeEvents(), QStringList{"error: Cannot open file " + file(names) + "."});
        QCOMPARE(Form2->catalogue().HintaList(), QStringList());
    }

    void failedSaveOnClose()
    {
        // The names file's path is taken by a folder: nothing after it is
        // written, the message shows, and the launcher comes back.
        QVERIFY(QDir().mkpath(file(names)));
        put(file(prices), "old\r\n");
        Form2->catalogue().replace({{"a"}, {"1"}});
        Form2->close();
        QCOMPARE(rec->takeEvents(),
                 QStringList{"message: Ei voitu luoda tallennustiedostoa Ostoslistan tuotetiedoille. Varmista, että "
                             "asema ei ole kirjoitussuojattu ja että siinä on tarpeeksi vapaata tilaa!"});
        QCOMPARE(bytesOf(file(prices)), QByteArray("old\r\n"));
        QVERIFY(!QFile::exists(file(settings)));
        QVERIFY(launcher->isVisible());
        QVERIFY(!Form2->isVisible());
        QCOMPARE(rec->sleptMs, 500);
    }

    void saveAndOpenLists()
    {
        Form2->show();
        fillGrid({{"", "", "", ""}, {"Maito", "3", "2", ""}});
        const QString list = file("lista.txt");
        rec->saveAnswers.push_back(list);
        Form2->findChild<QAction *>("Tallenna1")->trigger();
        QCOMPARE(bytesOf(list), QByteArray("[Rivi1]\r\n1=\r\n2=\r\n3=\r\n[Rivi2]\r\n1=Maito\r\n2=3\r\n3=2\r\n"));
        QCOMPARE(rec->fileDialogs.last().filters,
                 (QStringList{"Tekstitiedostot (*.txt) (*.txt)", "Kaikki tiedostot (*)"}));
        QCOMPARE(rec->fileDialogs.last().defaultSuffix, "txt");
        QCOMPARE(Form2->SaveDialog1.initialPath, list);

        fillGrid({{"x", "1", "1", "1.00"}, {"y", "1", "1", ""}, {"z", "", "", ""}});
        Form2->setRahamerkki("€");
        rec->openAnswers.push_back(list);
        Form2->findChild<QAction *>("Avaa1")->trigger();
        QCOMPARE(gridRows(), (QList<Row>{{"", "", "", ""}, {"Maito", "3", "2", "6.00"}}));
        QCOMPARE(Form2->panelText(2), "6.00 €");
        QCOMPARE(Form2->OpenDialog1.initialPath, list);

        // Cancelled dialogs change nothing, and keep their starting names.
        rec->saveAnswers.push_back(std::nullopt);
        rec->openAnswers.push_back(std::nullopt);
        Form2->findChild<QAction *>("Tallenna1")->trigger();
        Form2->findChild<QAction *>("Avaa1")->trigger();
        QCOMPARE(rec->fileDialogs.last().initialPath, list);
        QCOMPARE(gridRows().size(), 2);
        QCOMPARE(rec->takeEvents(), (QStringList{"save dialog", "open dialog", "save dialog", "open dialog"}));

        // A failed save names the file; what was there stays whole.
        const QString taken = file("taken");
        QVERIFY(QDir().mkpath(taken));
        rec->saveAnswers.push_back(taken);
        Form2->findChild<QAction *>("Tallenna1")->trigger();
        QCOMPARE(rec->takeEvents(), (QStringList{"save dialog", "error: Unable to write to " + taken + "."}));
    }

    // A hand-written list with one price that is no number: every row comes
    // in as the file has it, the others with their totals and the grand
    // total theirs (not the previous list's); the row is shown as a typed
    // bad price is, pressed, with the reading error. Saved again, the file
    // is the same to the byte, and the row corrected is all that changes.
    void openingABadRowKeepsEveryRow()
    {
        Form2->show();
        Form2->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        Form2->setRahamerkki("€");
        const QString before = file("before.txt");
        put(before, "[Rivi1]\r\n1=Kulta\r\n2=70962329.28\r\n3=2\r\n");
        rec->openAnswers.push_back(before);
        Form2->findChild<QAction *>("Avaa1")->trigger();
        QCOMPARE(Form2->panelText(2), "141924658.56 €");

        const QString list = file("ostokset.txt");
        const QByteArray bytes("[Rivi1]\r\n1=Maito\r\n2=2\r\n3=1\r\n[Rivi2]\r\n1=Leip\xe4\r\n2=1,5\r\n3=2\r\n"
                               "[Rivi3]\r\n1=Kahvi\r\n2=8\r\n3=1\r\n[Rivi4]\r\n1=Omena\r\n2=0.5\r\n3=6\r\n"
                               "[Rivi5]\r\n1=Voi\r\n2=4\r\n3=1\r\n");
        put(list, bytes);
        rec->openAnswers.push_back(list);
        rec->takeEvents();
        Form2->findChild<QAction *>("Avaa1")->trigger();
        QCOMPARE(rec->takeEvents(), (QStringList{"open dialog", "error: '1,5' is not a valid floating point value."}));
        QCOMPARE(gridRows(), (QList<Row>{{"Maito", "2", "1", "2.00"},
                                         {"Leipä", "1,5", "2", ""},
                                         {"Kahvi", "8", "1", "8.00"},
                                         {"Omena", "0.5", "6", "3.00"},
                                         {"Voi", "4", "1", "4.00"}}));
        QCOMPARE(Form2->panelText(2), "17.00 €");
        QCOMPARE(Form2->panelText(1), "1,2");
        QCOMPARE(Form2->Taulukko->currentIndex(), Form2->Grid.index(1, 1));

        rec->saveAnswers.push_back(list);
        Form2->findChild<QAction *>("Tallenna1")->trigger();
        QCOMPARE(bytesOf(list), bytes);

        // The price typed over, Enter: its total, and the grand total.
        type("1,5");
        key(Qt::Key_Return);
        QCOMPARE(Form2->Grid.row(2), (Row{"Leipä", "1.5", "2", "3.00"}));
        QCOMPARE(Form2->panelText(2), "20.00 €");
        rec->saveAnswers.push_back(list);
        Form2->findChild<QAction *>("Tallenna1")->trigger();
        QCOMPARE(bytesOf(list), QByteArray(bytes).replace("2=1,5", "2=1.5"));
        QCOMPARE(rec->takeEvents(), (QStringList{"save dialog", "save dialog"}));
    }

    // A grand total that cannot be counted shows none, and the paper none
    // either: the one before belonged to other rows.
    void overflowingGrandTotalShowsNone()
    {
        Form2->show();
        Form2->setRahamerkki("€");
        Form2->catalogue().replace({{"Kulta", "Timantti"}, {"922337203685477", "1"}});
        for (const int product : {0, 1}) {
            whileModal([product] {
                clickProduct(product);
                QTest::mouseClick(Form8->Button1, Qt::LeftButton);
            });
            Form2->findChild<QAction *>("Listuotelistaan1")->trigger();
        }
        QCOMPARE(rec->takeEvents(), QStringList{"error: Invalid floating point operation."});
        QCOMPARE(Form2->panelText(2), "");
        const QString text = printedText();
        QCOMPARE(rec->takeEvents(), QStringList{"print: Arkelo"});
        if (text.isNull())
            QSKIP("pdftotext is not installed");
        const qsizetype last = text.indexOf("Kaikki tuotteet");
        QVERIFY2(last >= 0, qPrintable(text));
        QCOMPARE(text.mid(last).section('\n', 0, 0).trimmed(), "Kaikki tuotteet maksavat yhteensä");
    }

    void newList()
    {
        Form2->show();
        Form2->setRahamerkki("€");
        fillGrid({{"a", "1", "1", "1.00"}, {"b", "2", "1", "2.00"}});
        Form2->LaskeYhteisHinta();
        // Closing the question window keeps the list.
        QString question;
        whileModal([&] {
            question = Form9->RichEdit1->toPlainText();
            Form9->close();
        });
        Form2->findChild<QAction *>("Tyhjenn1")->trigger();
        QCOMPARE(question,
                 "Haluatko varmasti sulkea ostoslistan ja tehdä uuden?\n(Kaikki tallentamattomat tiedot menetetään!)");
        QCOMPARE(Form2->Grid.gridRowCount(), 3);
        answer(true);
        Form2->findChild<QAction *>("Tyhjenn1")->trigger();
        QCOMPARE(gridRows(), (QList<Row>{{"", "", "", ""}}));
        QCOMPARE(Form2->panelText(2), "0.00 €");
    }

    void closeByMenu()
    {
        Form2->show();
        Form2->findChild<QAction *>("Sulje1")->trigger();
        QVERIFY(!Form2->isVisible());
        QVERIFY(launcher->isVisible());
        QVERIFY(QFile::exists(file(settings)));
    }

    // Every way text comes into a one-line field of the price list: what the
    // field then holds is one line, in the form the files store.
    // The cell editor is named as its cell is: by its column's heading.
    void cellEditorNamedByColumn()
    {
        Form2->show();
        Form2->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        QStringList names;
        for (int column : {0, 1, 2}) {
            pressCell(column, 1);
            QTest::keyClick(Form2->Taulukko, Qt::Key_F2);
            auto *edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY(edit);
            names << QAccessible::queryAccessibleInterface(edit)->text(QAccessible::Name);
            QTest::keyClick(edit, Qt::Key_Escape);
        }
        QCOMPARE(names, (QStringList{QStringLiteral("Tuote"), QStringLiteral("Hinta/Kpl"), QStringLiteral("Kpl")}));
    }
    void lineFieldRoutes_data()
    {
        QTest::addColumn<QString>("field"); // name, price, symbol, cell
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("after");
        QTest::addColumn<bool>("refused");
        const QStringList routes{"context menu", "Ctrl+V", "drop", "input method"};
        struct Case {
            const char *field, *name, *before, *after;
            QString input;
            bool refused = false; // nothing of it goes in
        };
        const Case cases[] = {
            {"name", "two lines", "", "Kahvi", QStringLiteral("Kahvi\nTee")},
            {"name", "CR LF, no code page", "", "?oso?", QStringLiteral("Łosoś\r\nx")},
            {"name", "NUL", "a", "ab", QStringLiteral("b") + QChar(0) + QStringLiteral("c")},
            {"name", "line break first", "Maito", "Maito", QStringLiteral("\nTee")},
            {"price", "digits of the first line", "", "250", QStringLiteral(" 250 \r\n3")},
            {"price", "not digits", "1", "1", QStringLiteral("2,50 €"), true},
            {"price", "a sign", "", "", QStringLiteral("-5"), true},
            {"symbol", "two lines", "", "mk", QStringLiteral("mk\nEUR")},
            {"symbol", "ten at most", "", "abcdefghij", QStringLiteral("abcdefghijklmno")},
            {"symbol", "no code page", "", "?", QStringLiteral("₽")},
            {"cell", "two lines", "", "Kahvi", QStringLiteral("Kahvi\r\nTee")},
            {"cell", "no code page", "", "?uk", QStringLiteral("Łuk\n")},
        };
        for (const QString &route : routes)
            for (const Case &c : cases) {
                QString after = QString::fromUtf8(c.after);
                // An input method's text is typed: the price field takes
                // its digits one by one, as from the keyboard.
                if (route == "input method" && QLatin1String(c.field) == "price") {
                    after = QString::fromUtf8(c.before);
                    for (const QChar ch : c.input.section(QRegularExpression("[\r\n]"), 0, 0))
                        if (ch.isDigit())
                            after += ch;
                }
                QTest::addRow("%s, %s, %s", c.field, c.name, qPrintable(route))
                    << c.field << route << c.before << c.input << after << c.refused;
            }
    }
    void lineFieldRoutes()
    {
        QFETCH(QString, field);
        QFETCH(QString, route);
        QFETCH(QString, before);
        QFETCH(QString, input);
        QFETCH(QString, after);
        QFETCH(bool, refused);
        QClipboard *clipboard = QGuiApplication::clipboard();
        QLineEdit *edit = nullptr;
        if (field == "cell") {
            Form2->show();
            Form2->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(Form2));
            pressCell(0, 1);
            QTest::keyClick(Form2->Taulukko, Qt::Key_F2);
            edit = qobject_cast<QLineEdit *>(QApplication::focusWidget());
            QVERIFY(edit);
        } else {
            (field == "symbol" ? Form7->Panel2 : Form7->Panel1)->show();
            Form7->show();
            Form7->activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(Form7));
            edit = field == "name" ? Form7->Edit1 : field == "price" ? Form7->Edit2 : Form7->Edit3;
            edit->setFocus();
        }
        edit->clear();
        QTest::keyClicks(edit, before);
        edit->end(false);
        if (route == "context menu") {
            clipboard->setText(input);
            const std::unique_ptr<QMenu> menu(edit->createStandardContextMenu());
            QAction *paste = nullptr;
            for (QAction *a : menu->actions())
                if (a->objectName() == "edit-paste"
                    || a->text().endsWith(QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText)))
                    paste = a;
            QVERIFY(paste && paste->isEnabled());
            paste->trigger();
        } else if (route == "Ctrl+V") {
            clipboard->setText(input);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        } else if (route == "drop") {
            QMimeData data;
            data.setText(input);
            const QPoint at(edit->width() - 3, edit->height() / 2);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &move);
            QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
            QApplication::sendEvent(edit, &drop);
            // A refused drop is not taken, so a move leaves its source whole.
            QCOMPARE(drop.isAccepted(), !refused);
        } else {
            QInputMethodEvent compose;
            compose.setCommitString(input);
            QApplication::sendEvent(edit, &compose);
        }
        QCOMPARE(edit->text(), after);
        if (field == "cell")
            QCOMPARE(Form2->Grid.cell(0, 1), after);
        Form7->close();
    }

    // A pasted two-line name is one product with its own price, in the files too.
    void pastedNameReachesTheFilesAsOneLine()
    {
        showFromLauncher();
        whileModal([] {
            QGuiApplication::clipboard()->setText("Kahvi\nTee");
            QTest::keyClick(Form7->Edit1, Qt::Key_V, Qt::ControlModifier);
            QTest::keyClicks(Form7->Edit2, "6");
            QTest::mouseClick(Form7->Button1, Qt::LeftButton);
        });
        Form2->findChild<QAction *>("Listuoteohjelmaan1")->trigger();
        Form2->close();
        QCOMPARE(bytesOf(file(names)), QByteArray("Kahvi\r\n"));
        QCOMPARE(bytesOf(file(prices)), QByteArray("6\r\n"));
        QCOMPARE(rec->events, QStringList());
    }

    // A letter the code page lacks shows as the '?' it is stored as, as soon
    // as it is typed, and two names alike in that form are one product.
    void storedFormDecidesUniqueness()
    {
        showFromLauncher();
        const auto typeName = [](const QString &name) {
            Form7->Edit1->clear();
            for (const QChar c : name)
                QTest::sendKeyEvent(QTest::Click, Form7->Edit1, Qt::Key_unknown, QString(c), Qt::NoModifier);
        };
        QString shown;
        whileModal([&] {
            typeName("Łosoś");
            shown = Form7->Edit1->text();
            Form7->Edit2->clear();
            QTest::keyClicks(Form7->Edit2, "12");
            QTest::mouseClick(Form7->Button1, Qt::LeftButton);
        });
        Form2->findChild<QAction *>("Listuoteohjelmaan1")->trigger();
        QCOMPARE(shown, "?oso?");
        whileModal([&] {
            typeName("Żosoś");
            shown = Form7->Edit1->text();
            QTest::mouseClick(Form7->Button1, Qt::LeftButton);
        });
        Form2->findChild<QAction *>("Listuoteohjelmaan1")->trigger();
        QCOMPARE(shown, "?oso?");
        QCOMPARE(rec->takeEvents(), QStringList{"message: Tuote on jo olemassa!"});
        Form2->close();
        QCOMPARE(bytesOf(file(names)), QByteArray("?oso?\r\n"));
    }

    // The last defence: no writer puts a line break or a NUL into a line of
    // its file; the old file stays whole and the user hears of it.
    // clang-format off
    void writersRefuseBrokenLines_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<QString>("bad");
        for (const char *what : {"name", "price", "symbol"})
            for (const QString &bad : {QStringLiteral("a\nb"), QStringLiteral("a\rb"), QStringLiteral("a") + QChar(0)})
                QTest::addRow("%s %s", what, qPrintable(QString(bad).replace('\n', "LF").replace('\r', "CR").replace(QChar(0), "NUL")))
                    << what << bad;
    }
    // clang-format on
    void writersRefuseBrokenLines()
    {
        QFETCH(QString, what);
        QFETCH(QString, bad);
        const QByteArray oldNames("Maito\r\n"), oldPrices("2\r\n"), oldSettings("[Rahatunnus]\r\n1=mk\r\n");
        put(file(names), oldNames);
        put(file(prices), oldPrices);
        put(file(settings), oldSettings);
        showFromLauncher();
        // Only code can put such a text there now.
        if (what == "name") {
            Form2->catalogue().replace({{"Maito", bad}, {"2", "3"}});
        } else if (what == "price") {
            Form2->catalogue().replace({{"Maito", "Tee"}, {"2", bad}});
        } else {
            Form2->setRahamerkki(bad);
        }
        Form2->close();
        QCOMPARE(rec->takeEvents(),
                 QStringList{"message: Ei voitu luoda tallennustiedostoa Ostoslistan tuotetiedoille. Varmista, että "
                             "asema ei ole kirjoitussuojattu ja että siinä on tarpeeksi vapaata tilaa!"});
        QCOMPARE(bytesOf(file(names)), oldNames);
        QCOMPARE(bytesOf(file(prices)), oldPrices);
        QCOMPARE(bytesOf(file(settings)), oldSettings);

        // A list row the same way: "Unable to write to", the old list whole.
        const QString list = file("lista.txt");
        put(list, "[Rivi1]\r\n1=old\r\n2=1\r\n3=1\r\n");
        Row row{"Tee", "1", "1", ""};
        row[what == "name" ? 0 : what == "price" ? 1 : 2] = bad;
        fillGrid({{"ok", "1", "1", ""}, row});
        rec->saveAnswers.push_back(list);
        Form2->findChild<QAction *>("Tallenna1")->trigger();
        QCOMPARE(rec->takeEvents(), (QStringList{"save dialog", "error: Unable to write to " + list + "."}));
        QCOMPARE(bytesOf(list), QByteArray("[Rivi1]\r\n1=old\r\n2=1\r\n3=1\r\n"));
    }

    // A symbol longer than the ten characters a user types, from a
    // hand-edited settings file, is used and written back whole.
    void longSymbolFromTheSettingsKeptWhole()
    {
        put(file(settings), "[Rahatunnus]\r\n1=Suomen markkaa\r\n");
        showFromLauncher();
        QCOMPARE(Form7->Edit3->text(), "Suomen markkaa");
        QCOMPARE(Form2->Rahamerkki(), "Suomen markkaa");
        whileModal([] { QTest::mouseClick(Form7->Button2, Qt::LeftButton); });
        Form2->findChild<QAction *>("Mrittunnus1")->trigger();
        QCOMPARE(Form2->Rahamerkki(), "Suomen markkaa");
        Form2->close();
        QVERIFY(bytesOf(file(settings)).startsWith("[Rahatunnus]\r\n1=Suomen markkaa\r\n[ColWidth]"));
        // Typing at the end of it adds nothing; shortening it is typing too.
        showFromLauncher();
        whileModal([] {
            Form7->Edit3->end(false);
            QTest::keyClicks(Form7->Edit3, "x");
            QTest::keyClick(Form7->Edit3, Qt::Key_Backspace);
            QTest::mouseClick(Form7->Button2, Qt::LeftButton);
        });
        Form2->findChild<QAction *>("Mrittunnus1")->trigger();
        QCOMPARE(Form2->Rahamerkki(), "Suomen markka");
    }

    // Deleting a row and saving over the list it came from leaves exactly
    // the shorter list; opening it again gives its own total.
    void savingOverAListLeavesExactlyTheList()
    {
        Form2->show();
        Form2->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(Form2));
        Form2->setRahamerkki("€");
        const QString list = file("ostokset.txt");
        put(list, "[Rivi1]\r\n1=Maito\r\n2=3\r\n3=2\r\n[Rivi2]\r\n1=Leip\xe4\r\n2=4\r\n3=2\r\n"
                  "[Rivi3]\r\n1=Kahvi\r\n2=8\r\n3=1\r\n");
        rec->openAnswers.push_back(list);
        Form2->findChild<QAction *>("Avaa1")->trigger();
        QCOMPARE(Form2->panelText(2), "22.00 €");
        Form2->findChild<QAction *>("Poistarivi1")->trigger();
        answer(true);
        pressCell(0, 2);
        returnToForm2();
        QCOMPARE(gridRows(), (QList<Row>{{"Maito", "3", "2", "6.00"}, {"Kahvi", "8", "1", "8.00"}}));
        rec->saveAnswers.push_back(list);
        Form2->findChild<QAction *>("Tallenna1")->trigger();
        QCOMPARE(bytesOf(list), QByteArray("[Rivi1]\r\n1=Maito\r\n2=3\r\n3=2\r\n[Rivi2]\r\n1=Kahvi\r\n2=8\r\n3=1\r\n"));
        rec->openAnswers.push_back(list);
        Form2->findChild<QAction *>("Avaa1")->trigger();
        QCOMPARE(gridRows().size(), 2);
        QCOMPARE(Form2->panelText(2), "14.00 €");
        QCOMPARE(rec->takeEvents(), (QStringList{"open dialog", "save dialog", "open dialog"}));
    }

    // A list file that is there but cannot be read is reported, and the
    // list on screen (maybe never saved) stays.
    void unreadableListLeavesTheGrid_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder") << "folder";
        QTest::newRow("named pipe") << "pipe";
    }
    void unreadableListLeavesTheGrid()
    {
        QFETCH(QString, kind);
        Form2->show();
        const QString list = file("lista.txt");
        if (kind == "folder")
            QVERIFY(QDir().mkpath(list));
        else
            QCOMPARE(QProcess::execute("mkfifo", {list}), 0);
        const QList<Row> rows{{"Maito", "3", "2", "6.00"}, {"Tee", "4", "1", ""}};
        fillGrid(rows);
        Form2->setPanelText(2, "6.00 €");
        rec->openAnswers.push_back(list);
        Form2->findChild<QAction *>("Avaa1")->trigger();
        QCOMPARE(rec->takeEvents(), (QStringList{"open dialog", "error: Cannot open file " + list + "."}));
        QCOMPARE(gridRows(), rows);
        QCOMPARE(Form2->panelText(2), "6.00 €");
    }

    // Two copies of the program in one folder: the one closed last keeps
    // what the other added (the files' order first, then its own).
    void closingMergesAnotherCopysProducts()
    {
        put(file(names), "Maito\r\n");
        put(file(prices), "2\r\n");
        showFromLauncher();
        QVERIFY(addProductByTyping("Kahvi", "6"));
        // The other copy closed meanwhile, with Tee and a Kahvi of its own.
        put(file(names), "Maito\r\nTee\r\nKAHVI\r\n");
        put(file(prices), "2\r\n4\r\n7\r\n");
        Form2->close();
        QCOMPARE(bytesOf(file(names)), QByteArray("Maito\r\nTee\r\nKAHVI\r\n"));
        QCOMPARE(bytesOf(file(prices)), QByteArray("2\r\n4\r\n7\r\n"));
        // ... and with a product this copy lacks, this one's new ones after it.
        showFromLauncher();
        whileModal([] {
            Form7->Edit1->clear();
            QTest::keyClicks(Form7->Edit1, "Sokeri");
            QTest::mouseClick(Form7->Button1, Qt::LeftButton);
        });
        Form2->findChild<QAction *>("Listuoteohjelmaan1")->trigger();
        put(file(names), "Maito\r\nTee\r\nKAHVI\r\nLeip\xe4\r\n");
        put(file(prices), "2\r\n4\r\n7\r\n3\r\n");
        Form2->close();
        QCOMPARE(bytesOf(file(names)), QByteArray("Maito\r\nTee\r\nKAHVI\r\nLeip\xe4\r\nSokeri\r\n"));
        QCOMPARE(bytesOf(file(prices)), QByteArray("2\r\n4\r\n7\r\n3\r\n6\r\n"));
        QCOMPARE(rec->events, QStringList());
    }

    // A program whose own folder cannot be written keeps its files in the
    // user's data folder, starting from those beside it, copied once.
    void dataFolderStartsFromTheProgramsFiles()
    {
        QTemporaryDir beside;
        QVERIFY(beside.isValid());
        rec->executableFolderValue = beside.path();
        const QByteArray settingsBytes("[Rahatunnus]\r\n1=mk\r\n");
        put(beside.filePath(names), "Maito\r\nKahvi\r\n");
        put(beside.filePath(prices), "2\r\n6\r\n");
        put(beside.filePath(settings), settingsBytes);
        showFromLauncher();
        QCOMPARE(Form2->catalogue().names(), (QStringList{"Maito", "Kahvi"}));
        QCOMPARE(Form2->catalogue().HintaList(), (QStringList{"2", "6"}));
        QCOMPARE(Form2->Rahamerkki(), "mk");
        QCOMPARE(bytesOf(file(names)), QByteArray("Maito\r\nKahvi\r\n"));
        QCOMPARE(bytesOf(file(settings)), settingsBytes);
        Form2->close();
        // Once: the user's own files are never replaced by those beside the program.
        put(beside.filePath(names), "Other\r\n");
        put(file(names), "Tee\r\n");
        put(file(prices), "4\r\n");
        showFromLauncher();
        QCOMPARE(Form2->catalogue().names(), QStringList{"Tee"});
        QCOMPARE(rec->events, QStringList());
    }

    // The catalogue list by keyboard, as the classic list box: with nothing
    // selected no entry looks or is announced as chosen; Down or Home then
    // selects the first entry, End or Page Down the last, and the entry
    // announced is the one Space and Enter choose.
    void catalogueListKeyboard_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("chosen"); // -1: none
        QTest::newRow("Down") << int(Qt::Key_Down) << 0;
        QTest::newRow("Home") << int(Qt::Key_Home) << 0;
        QTest::newRow("End") << int(Qt::Key_End) << 2;
        QTest::newRow("Page Down") << int(Qt::Key_PageDown) << 2;
        QTest::newRow("Space chooses nothing unannounced") << int(Qt::Key_Space) << -1;
    }
    void catalogueListKeyboard()
    {
        QFETCH(int, key);
        QFETCH(int, chosen);
        Form2->show();
        Form2->catalogue().replace({{"Maito", "Kahvi", "Tee"}, {"2", "6", "4"}});
        // Shown once and closed with nothing chosen.
        whileModal([] { Form8->close(); });
        Form2->findChild<QAction *>("Listuotelistaan1")->trigger();
        // A screen reader is told of each entry made current as the focused
        // one, and asks the list for its focused entry.
        QList<int> announced;
        connect(Form8->TuoteList->selectionModel(), &QItemSelectionModel::currentChanged, Form8,
                [&](const QModelIndex &current) {
                    if (current.isValid())
                        announced << current.row();
                });
        const auto focusedEntry = [] {
            QAccessibleInterface *list = QAccessible::queryAccessibleInterface(Form8->TuoteList.get());
            QAccessibleInterface *entry = list ? list->focusChild() : nullptr;
            return entry ? entry->text(QAccessible::Name) : QString();
        };
        QImage shown;
        int selected = -2;
        QList<int> announcedAtOpening;
        QString focusedAtOpening, focusedAtChoice;
        whileModal([&] {
            QVERIFY(QTest::qWaitForWindowActive(Form8));
            QTRY_VERIFY(Form8->TuoteList->hasFocus());
            // Over to "Lisää" and back.
            QTest::keyClick(Form8->TuoteList, Qt::Key_Tab);
            QTest::keyClick(Form8->Button1, Qt::Key_Tab);
            QVERIFY(Form8->TuoteList->hasFocus());
            announcedAtOpening = announced;
            focusedAtOpening = focusedEntry();
            shown = Form8->TuoteList->viewport()->grab().toImage();
            QTest::keyClick(Form8->TuoteList, Qt::Key(key));
            QTest::keyClick(Form8->TuoteList, Qt::Key_Space);
            focusedAtChoice = focusedEntry();
            const QModelIndexList items = Form8->TuoteList->selectionModel()->selectedRows();
            selected = items.size() == 1 ? items.first().row() : -1;
            QTest::keyClick(Form8->TuoteList, Qt::Key_Return);
        });
        Form2->findChild<QAction *>("Listuotelistaan1")->trigger();
        QCOMPARE(announcedAtOpening, QList<int>());
        QCOMPARE(focusedAtOpening, "");
        QCOMPARE(selected, chosen);
        QCOMPARE(announced.isEmpty() ? -1 : announced.last(), chosen);
        QCOMPARE(focusedAtChoice, chosen < 0 ? QString() : Form2->catalogue().names().at(chosen));
        // Nothing drawn in the selection's colour while nothing was selected.
        const QRgb highlight = Form8->TuoteList->palette().color(QPalette::Active, QPalette::Highlight).rgb();
        int marked = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                marked += shown.pixel(x, y) == highlight;
        QCOMPARE(marked, 0);
        // Enter put the announced product into the list, or asked for one.
        if (chosen < 0) {
            QCOMPARE(rec->takeEvents(), QStringList{"message: Valitse ensin tuote ja yritä sitten uudelleen!"});
            QCOMPARE(Form2->Grid.gridRowCount(), 2);
        } else {
            QCOMPARE(Form2->Grid.row(2),
                     (Row{Form2->catalogue().names().at(chosen), Form2->catalogue().HintaList().at(chosen), "1",
                          Form2->catalogue().HintaList().at(chosen)}));
        }
    }

    // A row total without the mouse: Tab from cell to cell while typing,
    // Enter on the quantity, an arrow onto a catalogue row.
    void rowTotalsByKeyboard()
    {
        MouseCounter mice;
        showFromLauncher();
        Form2->setRahamerkki("€");
        fillGrid({{"", "", "", ""}, {"Leipä", "3", "1", "3"}});
        QVERIFY(Form2->Taulukko->hasFocus());
        QCOMPARE(Form2->Taulukko->currentIndex(), Form2->Grid.index(0, 0));
        type("Maito");
        key(Qt::Key_Tab);
        QCOMPARE(Form2->panelText(1), "1,1");
        // The price column's rules follow the cell the keys moved to.
        type("1,5a");
        key(Qt::Key_Tab);
        QCOMPARE(Form2->panelText(1), "2,1");
        QCOMPARE(Form2->Grid.cell(3, 1), "");
        type("3x");
        key(Qt::Key_Return);
        QCOMPARE(Form2->Grid.row(1), (Row{"Maito", "1.5", "3", "4.50"}));
        QCOMPARE(Form2->panelText(2), "7.50 €");
        QVERIFY(Form2->Taulukko->hasFocus());
        // Enter without an editor is a press on the cell as well.
        Form2->Grid.setCell(2, 1, "4");
        key(Qt::Key_Enter, Qt::KeypadModifier);
        QCOMPARE(Form2->Grid.cell(3, 1), "6.00");
        QCOMPARE(Form2->panelText(2), "9.00 €");
        key(Qt::Key_Down);
        QCOMPARE(Form2->panelText(1), "2,2");
        QCOMPARE(Form2->Grid.cell(3, 2), "3.00");
        // Into the total column: no editing there, as after a press on it.
        key(Qt::Key_Right);
        QCOMPARE(Form2->panelText(1), "3,2");
        QVERIFY(!Form2->Grid.editing());
        // A character typed there goes nowhere: no jump to the total above.
        type("6");
        QCOMPARE(Form2->Taulukko->currentIndex(), Form2->Grid.index(1, 3));
        QCOMPARE(Form2->panelText(1), "3,2");
        key(Qt::Key_Left);
        QVERIFY(Form2->Grid.editing());
        QCOMPARE(rec->events, QStringList());
        QCOMPARE(mice.count, 0);
    }

    // A key's move runs the press of the cell it reaches, with its messages;
    // a mouse press that moves the current cell runs it once.
    void movesRunThePressOnce()
    {
        showFromLauncher();
        fillGrid({{"a", "1..2", "1", ""}, {"b", "2", "2", ""}});
        key(Qt::Key_Down);
        QCOMPARE(rec->takeEvents(), QStringList());
        QCOMPARE(Form2->Grid.cell(3, 2), "4.00");
        key(Qt::Key_Up);
        QCOMPARE(rec->takeEvents(), QStringList{"error: '1..2' is not a valid floating point value."});
        QCOMPARE(Form2->Grid.cell(3, 1), "");
        QCOMPARE(Form2->panelText(1), "0,1");
        QCOMPARE(Form2->panelText(2), "4.00 ");
        key(Qt::Key_End);
        QCOMPARE(Form2->panelText(1), "3,1");
        QCOMPARE(rec->takeEvents(), QStringList{"error: '1..2' is not a valid floating point value."});
        // By mouse: one press, one report.
        pressCell(1, 2);
        QCOMPARE(Form2->Taulukko->currentIndex(), Form2->Grid.index(1, 1));
        QCOMPARE(rec->takeEvents(), QStringList());
        pressCell(2, 1);
        QCOMPARE(rec->takeEvents(), QStringList{"error: '1..2' is not a valid floating point value."});
        // Nor does the program's own change of rows count as a press.
        Form2->Grid.setGridRowCount(2);
        QCOMPARE(Form2->panelText(1), "2,1");
        QCOMPARE(rec->events, QStringList());
    }

    void rowDeletionByKeyboard_data()
    {
        QTest::addColumn<int>("choose");
        QTest::addColumn<bool>("move");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<QStringList>("namesAfter");
        QTest::newRow("Space, Kyllä") << int(Qt::Key_Space) << true << true << QStringList{"1", "4", "3"};
        QTest::newRow("Enter, Kyllä") << int(Qt::Key_Return) << true << true << QStringList{"1", "4", "3"};
        QTest::newRow("Enter at once answers no")
            << int(Qt::Key_Space) << true << false << QStringList{"1", "2", "3", "4"};
        QTest::newRow("Space in the cell being edited")
            << int(Qt::Key_Space) << false << true << QStringList{"4", "2", "3"};
    }
    // The menu by its letters, the row by the arrows, the choice by Space or
    // Enter, the answer by Tab and Enter: no mouse at all.
    void rowDeletionByKeyboard()
    {
        QFETCH(int, choose);
        QFETCH(bool, move);
        QFETCH(bool, yes);
        QFETCH(QStringList, namesAfter);
        MouseCounter mice;
        showFromLauncher();
        fillGrid({{"1", "1", "1", ""}, {"2", "1", "1", ""}, {"3", "1", "1", ""}, {"4", "1", "1", ""}});
        armDeletionByKeyboard();
        QVERIFY(Form2->rowChoiceArmed());
        Form2->setPanelText(1, "untouched");
        if (!move) {
            // Typing still goes into the cells; Space in the cell being
            // edited chooses its row.
            type("x");
            QVERIFY(!Form2->Taulukko->hasFocus());
            QCOMPARE(Form2->Grid.cell(0, 1), "x");
        } else {
            // Moving to the row chooses nothing yet and counts no total.
            key(Qt::Key_Down);
            key(Qt::Key_Down);
            key(Qt::Key_Up);
            QVERIFY(Form2->Taulukko->hasFocus());
            QVERIFY(Form2->rowChoiceArmed());
            QCOMPARE(Form2->Grid.cell(3, 2), "");
        }
        QCOMPARE(Form2->panelText(1), "untouched");
        QString question;
        QWidget *focused = nullptr;
        whileModal([&] {
            QVERIFY(QTest::qWaitForWindowActive(Form9));
            question = Form9->RichEdit1->toPlainText();
            focused = QApplication::focusWidget();
            if (yes)
                key(Qt::Key_Tab);
            key(Qt::Key_Return);
            QTRY_VERIFY(!Form9->isVisible());
        });
        key(Qt::Key(choose));
        QCOMPARE(question, "Haluatko varmasti poistaa tämän rivin?");
        QCOMPARE(focused, Form9->Button2);
        QVERIFY(!Form9->isVisible());
        QStringList after;
        for (const Row &row : gridRows())
            after << row[0];
        QCOMPARE(after, namesAfter);
        QVERIFY(!Form2->rowChoiceArmed());
        QCOMPARE(Form2->panelText(1), "untouched");
        // The keys are back to pressing cells, and Space is typed again.
        returnToForm2();
        QVERIFY(Form2->Taulukko->hasFocus());
        key(Qt::Key_Down);
        const int below = move ? 3 : 2;
        QCOMPARE(Form2->panelText(1), QStringLiteral("0,%1").arg(below));
        key(Qt::Key_Space);
        QVERIFY(!Form2->Taulukko->hasFocus());
        QCOMPARE(Form2->Grid.cell(0, below), " ");
        QCOMPARE(rec->events, QStringList());
        QCOMPARE(mice.count, 0);
    }

    // The question window: "En" has the focus at every opening, whatever
    // had it last, so Enter at once answers no; Tab to "Kyllä" and Enter
    // answers yes. A screen reader gets the question as the window's
    // description.
    void questionWindowByKeyboard()
    {
        showFromLauncher();
        fillGrid({{"Maito", "3", "2", "6.00"}});
        const QString question = "Haluatko varmasti sulkea ostoslistan ja tehdä uuden?\n"
                                 "(Kaikki tallentamattomat tiedot menetetään!)";
        QString description, name;
        whileModal([&] {
            description = accessibleText(Form9, QAccessible::Description);
            name = accessibleText(Form9->RichEdit1, QAccessible::Name);
            QTest::mouseClick(Form9->Button1, Qt::LeftButton);
        });
        Form2->findChild<QAction *>("Tyhjenn1")->trigger();
        QCOMPARE(description, question);
        QCOMPARE(name, "Kysymys");
        QCOMPARE(gridRows(), (QList<Row>{{"", "", "", ""}}));
        fillGrid({{"Maito", "3", "2", "6.00"}});
        QWidget *focused = nullptr;
        whileModal([&] {
            QVERIFY(QTest::qWaitForWindowActive(Form9));
            focused = QApplication::focusWidget();
            key(Qt::Key_Return);
        });
        Form2->findChild<QAction *>("Tyhjenn1")->trigger();
        QCOMPARE(focused, Form9->Button2);
        QCOMPARE(gridRows(), (QList<Row>{{"Maito", "3", "2", "6.00"}}));
        whileModal([&] {
            QVERIFY(QTest::qWaitForWindowActive(Form9));
            key(Qt::Key_Tab);
            focused = QApplication::focusWidget();
            key(Qt::Key_Return);
            QTRY_VERIFY(!Form9->isVisible());
        });
        Form2->findChild<QAction *>("Tyhjenn1")->trigger();
        QCOMPARE(focused, Form9->Button1);
        QCOMPARE(gridRows(), (QList<Row>{{"", "", "", ""}}));
        QCOMPARE(rec->events, QStringList());
    }

    // What a screen reader says for each field of the price-list windows.
    void accessibleNames()
    {
        Form7->Panel1->show();
        Form7->Panel2->show();
        const std::pair<QWidget *, QString> fields[] = {
            {Form2->Taulukko, "Ostoslista"}, {Form7->Edit1, "Nimi:"},        {Form7->Edit2, "Hinta/kpl:"},
            {Form7->Edit3, "Rahatunnus"},    {Form8->TuoteList, "Tuotteet"}, {Form9->RichEdit1, "Kysymys"},
        };
        for (const auto &[widget, name] : fields)
            QCOMPARE(accessibleText(widget, QAccessible::Name), name);
    }

    void printing()
    {
        Form2->show();
        fillGrid({{"Maito", "3", "2", "6.00"}, {"", "", "", ""}});
        Form2->setRahamerkki("€");
        Form2->LaskeYhteisHinta();
        const QString text = printedText();
        QCOMPARE(rec->takeEvents(), QStringList{"print: Arkelo"});
        QVERIFY(QFileInfo(rec->printerOutput).size() > 0);
        if (text.isNull())
            QSKIP("pdftotext is not installed");
        QVERIFY2(text.contains("Tuote") && text.contains("Hinta/Kpl") && text.contains("YhteisHinta"),
                 qPrintable(text));
        QVERIFY2(text.contains(QRegularExpression("Maito\\s+3\\s+2\\s+6\\.00")), qPrintable(text));
        QVERIFY2(text.contains("Kaikki tuotteet maksavat yhteensä 6.00 €"), qPrintable(text));
    }

    void printingRefusedOrFailing()
    {
        Form2->show();
        // No printer: the general error report.
        Form2->findChild<QAction *>("Tulosta1")->trigger();
        QCOMPARE(rec->takeEvents(),
                 (QStringList{"print: Arkelo", "error: There is no default printer currently selected."}));
        // Absurd widths from a hand-edited file are refused, not wrapped round.
        put(file(settings), "[ColWidth]\r\n0=2147483647\r\n1=2147483647\r\n2=1\r\n3=1\r\n");
        Form2->FormActivate();
        Form2->findChild<QAction *>("Tulosta1")->trigger();
        QCOMPARE(rec->takeEvents(), QStringList{"message: Tulostaminen epäonnistui. Sarakkeiden yhteisleveys on liian "
                                                "suuri! Pienennä sarakkeiden leveyttä ja yritä uudelleen!"});
        // A user's drag counts as well.
        Form2->setColumnWidths({227, 125, 125, 125});
        Form2->Taulukko->horizontalHeader()->resizeSection(0, 235);
        QCOMPARE(Form2->columnWidths()[0], 235);
        Form2->findChild<QAction *>("Tulosta1")->trigger();
        QCOMPARE(rec->takeEvents().size(), 1);
    }
};

QTEST_MAIN(TestWindowPricelist)
#include "tst_window_pricelist.moc"
