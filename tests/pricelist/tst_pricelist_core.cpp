// SPDX-License-Identifier: MIT
// The price list's logic: price texts, totals, settings and list files, and
// the printed lines.
#include "platform/errors.h"
#include "platform/inifile.h"
#include "pricelist/StringUnit.h"
#include "pricelist/catalogue.h"
#include "pricelist/pricefiles.h"
#include "pricelist/pricegrid.h"
#include "pricelist/printlayout.h"

#include "tests/support/testfiles.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace arkelo;

namespace {

// A grid with the heading and the given data rows.
void fill(PriceGrid &grid, const QList<PriceGrid::Row> &rows)
{
    // The extra row is the heading's. With no data rows the grid is left with the heading alone.
    grid.setGridRowCount(int(rows.size()) + 1);
    grid.setRow(0, {});
    for (int c = 0; c < GridColumnCount; ++c)
        grid.setCell(c, 0, columnHeading(c));
    // The list counts from 0 and the grid's data rows from 1, so rows[0] lands in grid row 1.
    for (int r = 0; r < rows.size(); ++r)
        grid.setRow(r + 1, rows[r]);
}

// A table's widths, one for each column (the caller checks the count).
ColumnWidths widthsOf(const QList<int> &list)
{
    // The braces zero the array, so columns past the end of a short list get width 0 rather than
    // an undefined value.
    ColumnWidths widths{};
    // The smaller of the two counts bounds the copy: a long list is cut at GridColumnCount and a
    // short one is not read past its end. Neither case is reported here.
    std::copy_n(list.begin(), qMin<qsizetype>(list.size(), GridColumnCount), widths.begin());
    return widths;
}

// Row 0 is skipped, so the result can be compared directly with the list that was given to fill().
QList<PriceGrid::Row> dataRows(const PriceGrid &grid)
{
    QList<PriceGrid::Row> rows;
    for (int r = 1; r < grid.gridRowCount(); ++r)
        rows << grid.row(r);
    return rows;
}

// Gives the text of the Error that fn throws, or an empty string if it returns normally, so a data
// row expects success with "". An exception of another type is not caught here and passes on to
// the caller.
QString errorOf(const std::function<void()> &fn)
{
    try {
        fn();
    } catch (const Error &e) {
        return e.text();
    }
    return QString();
}

} // namespace

// QTest columns are carried in QVariant, which needs the type declared. The macro specialises a Qt
// template, so it has to stand at global scope and ahead of the first addColumn or QFETCH of this
// type.
Q_DECLARE_METATYPE(PriceGrid::Row)

class TestPricelistCore : public QObject {
    Q_OBJECT

private slots:
    // clang-format off
    void muotoileHinta_data()
    {
        // Qt Test calls a slot named X_data before X and then runs X once for each row added.
        // QFETCH finds a column by its name, so the strings here must match the variable names
        // there.
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("whole") << "12" << "12.00";
        QTest::newRow("one decimal") << "12.5" << "12.50";
        QTest::newRow("two decimals") << "12.25" << "12.25";
        QTest::newRow("zero") << "0" << "0.00";
        QTest::newRow("separator last") << "4." << "4.00";
        QTest::newRow("three decimals, half up") << "0.375" << "0.38";
        // This row settles the rounding rule: half to even would give 0.12 here, while 0.375 gives
        // 0.38 under either rule.
        QTest::newRow("three decimals, half up from even") << "0.125" << "0.13";
        QTest::newRow("three decimals, down") << "0.124" << "0.12";
        // Rounding has to happen in one step. Going through three decimals would give 1.235 and
        // then 1.24.
        QTest::newRow("four decimals") << "1.2345" << "1.23";
        QTest::newRow("four decimals, half") << "1.2350" << "1.24";
        QTest::newRow("carry into whole") << "0.995" << "1.00";
        // 99.9951 rounds up through both nines, so the result has one more digit before the point
        // than the input.
        QTest::newRow("carry adds a digit") << "99.9951" << "100.00";
        QTest::newRow("negative half away from zero") << "-0.125" << "-0.13";
        // The sign is judged after rounding: -0.001 becomes 0.00, not -0.00.
        QTest::newRow("negative to zero has no sign") << "-0.001" << "0.00";
        QTest::newRow("negative whole") << "-3" << "-3.00";
        // Without the point the digits are 9223372036854775807, the largest signed 64-bit integer.
        // Adding a half at that scale before cutting the last two digits would overflow; the right
        // result rounds .5807 down to .58.
        QTest::newRow("largest value") << "922337203685477.5807" << "922337203685477.58";
        // Text that cannot be parsed comes back as it was, with no error thrown.
        QTest::newRow("not a number is left") << "a.bcd" << "a.bcd";
    }
    // clang-format on
    void muotoileHinta()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(MuotoileHinta(text, "."), expected);
    }

    // clang-format off
    void rowTotal_data()
    {
        // The four texts are name, price, quantity and total. A starting total of "old" shows
        // whether the computation wrote the cell or left it alone.
        QTest::addColumn<PriceGrid::Row>("row");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("error");
        QTest::newRow("price times quantity") << PriceGrid::Row{"Maito", "1.5", "3", ""} << "4.50" << "";
        QTest::newRow("catalogue row formatted") << PriceGrid::Row{"Leipä", "3", "1", "3"} << "3.00" << "";
        // 0.125 times 3 is 0.375, which rounds half up to 0.38.
        QTest::newRow("three decimals rounded") << PriceGrid::Row{"x", "0.125", "3", ""} << "0.38" << "";
        // The product, 0.00005, is smaller than the fourth decimal, and the total still shows as
        // 0.00.
        QTest::newRow("fractions of fractions") << PriceGrid::Row{"x", "0.0001", "0.5", ""} << "0.00" << "";
        // A point alone is a number here, unlike an empty text: the total is replaced by 0.00
        // instead of staying "old".
        QTest::newRow("point alone is 0") << PriceGrid::Row{"x", ".", "5", "old"} << "0.00" << "";
        // The price and quantity could be multiplied, but a row without a name is not counted.
        QTest::newRow("empty name keeps the total") << PriceGrid::Row{"", "2", "2", "old"} << "old" << "";
        QTest::newRow("empty price keeps the total") << PriceGrid::Row{"x", "", "2", "old"} << "old" << "";
        QTest::newRow("empty quantity keeps the total") << PriceGrid::Row{"x", "2", "", "old"} << "old" << "";
        // A price that fails to parse throws, and the total must still be the old one afterwards.
        QTest::newRow("two points") << PriceGrid::Row{"x", "1..2", "1", "old"} << "old"
                                    << "'1..2' is not a valid floating point value";
        QTest::newRow("bad quantity") << PriceGrid::Row{"x", "1", "2.2.", "old"} << "old"
                                      << "'2.2.' is not a valid floating point value";
        // The product is a hundred times the price, far beyond the limit of 922337203685477.5807.
        // It has to end in an error, not in a wrapped number.
        QTest::newRow("product out of range") << PriceGrid::Row{"x", "922337203685477", "100", "old"} << "old"
                                              << "Invalid floating point operation";
    }
    // clang-format on
    void rowTotal()
    {
        QFETCH(PriceGrid::Row, row);
        QFETCH(QString, total);
        QFETCH(QString, error);
        PriceGrid grid;
        fill(grid, {row});
        // The computation runs inside errorOf, so the next line can check the total cell both
        // after a success and after a throw.
        QCOMPARE(errorOf([&] { computeRowTotal(grid, 1); }), error);
        QCOMPARE(grid.cell(3, 1), total);
    }

    // clang-format off
    void grandTotal_data()
    {
        QTest::addColumn<QList<PriceGrid::Row>>("rows");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("error");
        // The sum is taken from the total column: 4.50 + 3 = 7.50. Prices and quantities play no
        // part, as the rows further down with only a total show.
        QTest::newRow("two rows with symbol") << QList<PriceGrid::Row>{{"a", "1.5", "3", "4.50"}, {"b", "3", "1", "3"}}
                                              << "€" << "7.50 €" << "";
        QTest::newRow("empty symbol ends in a blank") << QList<PriceGrid::Row>{{"a", "", "", "12.5"}} << ""
                                                      << "12.50 " << "";
        QTest::newRow("first row empty still counts the rest")
            << QList<PriceGrid::Row>{{"", "", "", ""}, {"Maito", "3", "1", "3"}, {"x", "", "", ""}} << "mk"
            << "3.00 mk" << "";
        QTest::newRow("nothing to count") << QList<PriceGrid::Row>{{"", "", "", ""}} << "€" << "0.00 €" << "";
        // What is added is the rounded text of each row: 0.38 + 0.38 = 0.76. Two unrounded totals
        // of 0.375 would have given 0.75.
        QTest::newRow("rounded rows add up") << QList<PriceGrid::Row>{{"a", "", "", "0.38"}, {"b", "", "", "0.38"}}
                                             << "€" << "0.76 €" << "";
        QTest::newRow("bad total") << QList<PriceGrid::Row>{{"a", "", "", "1..0"}} << "€" << ""
                                   << "'1..0' is not a valid floating point value";
        // Each total fits by itself, but the sum, 1844674407370954, is about twice the largest
        // value.
        QTest::newRow("sum beyond range")
            << QList<PriceGrid::Row>{{"a", "", "", "922337203685477"}, {"b", "", "", "922337203685477"}} << "€" << ""
            << "Invalid floating point operation";
        // Doubles near 900000000000000 lie 0.125 apart and could not hold the .01, so this sum
        // needs exact decimal arithmetic. It also ends just under the upper limit of ...477.5807.
        QTest::newRow("large sum exact")
            << QList<PriceGrid::Row>{{"a", "", "", "900000000000000.01"}, {"b", "", "", "22337203685477.57"}} << ""
            << "922337203685477.58 " << "";
    }
    // clang-format on
    void grandTotal()
    {
        QFETCH(QList<PriceGrid::Row>, rows);
        QFETCH(QString, symbol);
        QFETCH(QString, text);
        QFETCH(QString, error);
        PriceGrid grid;
        fill(grid, rows);
        // This stays empty when grandTotalText throws, which is why the failing rows expect an
        // empty text beside their error.
        QString shown;
        QCOMPARE(errorOf([&] { shown = grandTotalText(grid, symbol); }), error);
        QCOMPARE(shown, text);
    }

    // The total kept as the cells change is the count over every row
    // afresh after each edit: the same sum, or the same error (the first
    // row's text that is no number, a sum beyond range that a later edit
    // brings back), through typed totals, replaced rows, deletions, rows
    // added and a list replaced whole.
    void grandTotalKeptIsTheCountAfresh()
    {
        // The mix is chosen to move the sum between states: the smallest step, texts that are no
        // numbers, and both ends of the range, so that one edit can push the sum out and another
        // bring it back.
        const QStringList totals{"",  "1.00", "-2.50", "0.0001", "x", "922337203685477.5807", "-922337203685477.5808",
                                 "7", "1..0", "0.38",  "abc"};
        // Reduces a grid to one comparable string, either the error or the raw value. The raw
        // value shows a difference of 0.0001 that the two-decimal text would hide.
        const auto outcome = [](const PriceGrid &grid) {
            // The arkelo:: qualifier is needed because the test slot of the same name hides the
            // function inside this class.
            const QString error = errorOf([&] { (void)arkelo::grandTotal(grid); });
            return error.isEmpty() ? QString::number(arkelo::grandTotal(grid).raw) : error;
        };
        // Copies the rows into a new grid, so the reference result cannot depend on anything the
        // edited grid has kept. Element 0 of the vector is the heading's place and is left empty.
        const auto afresh = [&](const PriceGrid &grid) {
            PriceGrid fresh;
            std::vector<PriceGrid::Row> rows(size_t(grid.gridRowCount()));
            for (int r = 1; r < grid.gridRowCount(); ++r)
                rows[size_t(r)] = grid.row(r);
            fresh.replaceRows(std::move(rows));
            return outcome(fresh);
        };
        // The fixed seed makes every run repeat the same edits, so a failure can be reproduced.
        QRandomGenerator random(7);
        const auto anyTotal = [&] { return totals[random.bounded(int(totals.size()))]; };
        PriceGrid grid;
        grid.setGridRowCount(40);
        QSet<QString> outcomes;
        for (int step = 0; step < 3000; ++step) {
            const int rows = grid.gridRowCount();
            // Picks a data row from 1 to rows - 1. This needs at least one data row at every step,
            // and the cases that shrink the grid keep it so.
            const int row = 1 + random.bounded(rows - 1);
            // The draw is 0 to 6. Plain total edits take two of the seven values, and 6 falls to
            // the default.
            switch (random.bounded(7)) {
            case 0:
            case 1: grid.setCell(PriceGrid::Total, row, anyTotal()); break;
            // The model's rows leave out the heading, so grid row r is model row r - 1. This takes
            // the route an editing view would use.
            case 2: grid.setData(grid.index(row - 1, PriceGrid::Total), anyTotal(), Qt::EditRole); break;
            case 3: grid.setRow(row, {"a", "1", "1", anyTotal()}); break;
            case 4: // a deletion: the last row takes the chosen one's place
                // With only one data row left nothing is deleted, which keeps the row draw above
                // valid. If the chosen row is itself the last, it is copied onto itself and then
                // dropped.
                if (rows > 2) {
                    grid.setRow(row, grid.row(rows - 1));
                    grid.setGridRowCount(rows - 1);
                }
                break;
            case 5:
                // Adds 0 to 3 rows and then sets the last row's total. Any other added rows stay
                // empty, and with 0 added an existing row is overwritten.
                grid.setGridRowCount(rows + random.bounded(4));
                grid.setCell(PriceGrid::Total, grid.gridRowCount() - 1, anyTotal());
                break;
            default:
                // One time in twenty the grid is resized by -70 to +29 rows, but never below one
                // data row. Otherwise a product name changes, which must leave the sum alone even
                // when the text looks like a number.
                if (random.bounded(20) == 0)
                    grid.setGridRowCount(std::max(2, rows - 70 + random.bounded(100)));
                else
                    grid.setCell(PriceGrid::Product, row, anyTotal());
            }
            // Comparing after every edit, not just at the end, pins a wrong total to the step that
            // caused it.
            const QString expected = afresh(grid);
            QCOMPARE(outcome(grid), expected);
            // Eight characters are enough to tell the errors apart: "Invalid ", "'x' is n" and
            // "'abc' is" are each exactly that long. The checks below depend on this length.
            outcomes.insert(expected.left(8));
        }
        // Sums and both errors were met on the way.
        QVERIFY(outcomes.contains("Invalid "));
        QVERIFY(outcomes.contains("'x' is n") && outcomes.contains("'abc' is"));
        // The errors can add only four different entries (x, 1..0, abc and the range error), so
        // more than ten proves that real sums were met as well.
        QVERIFY(outcomes.size() > 10);
    }

    // Row 2 is dropped and added again, and must come back empty rather than with its old texts. A
    // count of 0 still leaves the heading, and a cell beyond the end is ignored instead of growing
    // the grid. gridRowCount includes the heading, rowCount does not.
    void gridRowCountKeepsHeadingAndDropsTexts()
    {
        PriceGrid grid;
        fill(grid, {{"a", "1", "1", "1"}, {"b", "2", "2", "2"}});
        grid.setGridRowCount(2);
        grid.setGridRowCount(3);
        QCOMPARE(grid.row(2), (PriceGrid::Row{}));
        grid.setGridRowCount(0);
        QCOMPARE(grid.gridRowCount(), 1);
        QCOMPARE(grid.cell(0, 0), "Tuote");
        QCOMPARE(grid.rowCount(), 0);
        grid.setCell(0, 5, "ignored");
        QCOMPARE(grid.gridRowCount(), 1);
    }

    // The byte \x80 is the euro sign in code page 1252. A key that is absent takes its default: €
    // for the symbol, and 227, 125, 125, 125 for the widths.
    void settingsRead_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("symbol");
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<QString>("openPath");
        QTest::newRow("as the program writes it")
            << QByteArray("[Rahatunnus]\r\n1=\x80\r\n[ColWidth]\r\n0=200\r\n1=100\r\n2=90\r\n3=80\r\n"
                          "[OpenDialog]\r\nPath=/home/a/lista.txt\r\n[SaveDialog]\r\nPath=\r\n")
            << "€" << QList<int>{200, 100, 90, 80} << "/home/a/lista.txt";
        QTest::newRow("empty file: defaults") << QByteArray() << "€" << QList<int>{227, 125, 125, 125} << "";
        QTest::newRow("no ColWidth section")
            << QByteArray("[Rahatunnus]\r\n1=mk\r\n") << "mk" << QList<int>{227, 125, 125, 125} << "";
        // "abc" is no number, so column 0 falls back to 227. "$64" and "0x50" are read as
        // hexadecimal, 100 and 80, and the missing key 3 gives 125.
        QTest::newRow("letters for a width")
            << QByteArray("[ColWidth]\r\n0=abc\r\n1=$64\r\n2=0x50\r\n") << "€" << QList<int>{227, 100, 80, 125} << "";
        // A key with nothing after the '=' is a chosen empty symbol and must not turn into the
        // default €. The lower-case section name is found all the same.
        QTest::newRow("empty symbol stays empty")
            << QByteArray("[rahatunnus]\r\n1=\r\n") << "" << QList<int>{227, 125, 125, 125} << "";
    }
    void settingsRead()
    {
        QFETCH(QByteArray, file);
        QFETCH(QString, symbol);
        QFETCH(QList<int>, widths);
        QFETCH(QString, openPath);
        const PriceSettings s = readSettings(IniFile::fromBytes(file));
        QCOMPARE(s.symbol, symbol);
        QCOMPARE(QList<int>(s.widths.begin(), s.widths.end()), widths);
        QCOMPARE(s.openPath, openPath);
    }

    // The bytes are compared whole, so the order of sections, the CRLF line ends and the single
    // byte for € are all fixed. Empty paths are still written as keys.
    void settingsWrite()
    {
        IniFile fresh = IniFile::fromBytes(QByteArray());
        writeSettings(fresh, PriceSettings{"€", DesignedColumnWidths, "", ""});
        QCOMPARE(fresh.toBytes(),
                 QByteArray("[Rahatunnus]\r\n1=\x80\r\n[ColWidth]\r\n0=227\r\n1=125\r\n2=125\r\n3=125\r\n"
                            "[OpenDialog]\r\nPath=\r\n[SaveDialog]\r\nPath=\r\n"));
        // First run: the empty symbol.
        IniFile first = IniFile::fromBytes(QByteArray());
        writeSettings(first, PriceSettings{"", {300, 1, 2, 3}, "/a/b.txt", "/c d/e.txt"});
        QCOMPARE(first.toBytes(), QByteArray("[Rahatunnus]\r\n1=\r\n[ColWidth]\r\n0=300\r\n1=1\r\n2=2\r\n3=3\r\n"
                                             "[OpenDialog]\r\nPath=/a/b.txt\r\n[SaveDialog]\r\nPath=/c d/e.txt\r\n"));
        // A file name with a line break cannot be one line: no name, and the
        // rest of the settings saved all the same.
        IniFile broken = IniFile::fromBytes(QByteArray());
        // One path holds \n and the other \r, as either would split the line and could start a
        // false key. Both are written empty, while the symbol and widths are kept.
        writeSettings(broken, PriceSettings{"mk", DesignedColumnWidths, "/a/b\nc.txt", "/d\re.txt"});
        QCOMPARE(broken.toBytes(),
                 QByteArray("[Rahatunnus]\r\n1=mk\r\n[ColWidth]\r\n0=227\r\n1=125\r\n2=125\r\n3=125\r\n"
                            "[OpenDialog]\r\nPath=\r\n[SaveDialog]\r\nPath=\r\n"));
    }

    // Only name, price and quantity are stored; the total "6.00" does not appear in the file. The
    // empty first row still gets its section, because the number in the section name is the row's
    // place in the list.
    void listWrite()
    {
        PriceGrid grid;
        fill(grid, {{"", "", "", ""}, {"Maito", "3", "2", "6.00"}});
        IniFile ini = IniFile::fromBytes(QByteArray());
        writeList(ini, grid);
        QCOMPARE(ini.toBytes(), QByteArray("[Rivi1]\r\n1=\r\n2=\r\n3=\r\n[Rivi2]\r\n1=Maito\r\n2=3\r\n3=2\r\n"));
    }

    // The list written straight from the rows is the file the INI writer
    // makes, byte for byte: a long list of texts of every kind (empty,
    // letters the code page has and lacks, the euro sign, a character
    // beyond 16 bits, '=' and brackets in a value, blanks at the ends).
    void listFileBytesAreTheIniWritersBytes()
    {
        // Both an empty and a null QString are included, and both have to give an empty value.
        const QStringList texts{"",       "Maito",      " 1,5 ",   "äÖ€ÿ",  "x=y",    "[Rivi1]",    ";c",
                                "Ω ş 漢", "\U0001F34E", QString(), "\t2\t", "0.0001", "99999999999"};
        PriceGrid grid;
        grid.setGridRowCount(20001);
        // Dividing r by 3, 7 and 11 makes the columns step through the texts at different speeds,
        // so the texts meet in many combinations rather than in the same few rows repeated.
        for (int r = 1; r < grid.gridRowCount(); ++r)
            grid.setRow(r, {texts[r % texts.size()], texts[(r / 3) % texts.size()], texts[(r / 7) % texts.size()],
                            texts[(r / 11) % texts.size()]});
        IniFile ini = IniFile::fromBytes(QByteArray());
        writeList(ini, grid);
        const QByteArray bytes = listFileBytes(grid);
        // Guards against two short or empty results being equal. Each of the 20000 rows takes at
        // least 21 bytes, with its section name and three keys.
        QVERIFY(bytes.size() > 400000);
        QCOMPARE(bytes, ini.toBytes());
        // An empty list is an empty file; a one-row list is its example.
        grid.setGridRowCount(1);
        QCOMPARE(listFileBytes(grid), QByteArray());
        fill(grid, {{"", "", "", ""}, {"Maito", "3", "2", "6.00"}});
        QCOMPARE(listFileBytes(grid), QByteArray("[Rivi1]\r\n1=\r\n2=\r\n3=\r\n[Rivi2]\r\n1=Maito\r\n2=3\r\n3=2\r\n"));
    }

    void listRead_data()
    {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QList<PriceGrid::Row>>("rows");
        QTest::addColumn<int>("failed"); // the first row not counted, 0: none
        // The total 6.00 is not in the file. It comes from the callback that the reader runs for
        // each row, 3 times 2.
        QTest::newRow("the saved example")
            << QByteArray("[Rivi1]\r\n1=\r\n2=\r\n3=\r\n[Rivi2]\r\n1=Maito\r\n2=3\r\n3=2\r\n")
            << QList<PriceGrid::Row>{{"", "", "", ""}, {"Maito", "3", "2", "6.00"}} << 0;
        // The number of sections sets the number of rows, while the name decides which row gets
        // the texts. Neither A nor B names a row, so both rows are empty and even the 1=x is
        // dropped.
        QTest::newRow("sections A and B") << QByteArray("[A]\r\n1=x\r\n[B]\r\n") << QList<PriceGrid::Row>{{}, {}} << 0;
        QTest::newRow("rows by number, not by order")
            << QByteArray("[Rivi2]\r\n1=b\r\n2=2\r\n3=1\r\n[Rivi1]\r\n1=a\r\n2=1\r\n3=1\r\n")
            << QList<PriceGrid::Row>{{"a", "1", "1", "1.00"}, {"b", "2", "1", "2.00"}} << 0;
        QTest::newRow("empty file") << QByteArray() << QList<PriceGrid::Row>{} << 0;
        // No line here opens a section, so the result is an empty list and not an error.
        QTest::newRow("not an INI file") << QByteArray("\x89PNG\r\n\x1a\n") << QList<PriceGrid::Row>{} << 0;
        // Row 2 has a price that is no number and row 4 a quantity beyond range. Both keep their
        // texts with an empty total, the rows after them are still counted, and the result names
        // the first failure, 2.
        QTest::newRow("rows not counted cost no other row") << QByteArray(
            "[Rivi1]\r\n1=a\r\n2=2\r\n3=1\r\n[Rivi2]\r\n1=b\r\n2=x\r\n3=1\r\n[Rivi3]\r\n1=c\r\n2=1\r\n3=1\r\n"
            "[Rivi4]\r\n1=d\r\n2=1\r\n3=1e99\r\n[Rivi5]\r\n1=e\r\n2=1\r\n3=2\r\n")
                                                            << QList<PriceGrid::Row>{{"a", "2", "1", "2.00"},
                                                                                     {"b", "x", "1", ""},
                                                                                     {"c", "1", "1", "1.00"},
                                                                                     {"d", "1", "1e99", ""},
                                                                                     {"e", "1", "2", "2.00"}}
                                                            << 2;
        // Damaged or hand-edited lists.
        QTest::newRow("first section and first key of a name count")
            << QByteArray("[Rivi1]\r\n1=a\r\n1=b\r\n2=1\r\n[rivi1]\r\n3=9\r\n[RIVI2]\r\n 1 =c \r\n2=2\r\n3=1\r\n")
            << QList<PriceGrid::Row>{{"a", "1", "", ""}, {"c ", "2", "1", "2.00"}} << 0;
        // Four sections make four rows. Rivi01 and Rivi0 match no row name, so their contents are
        // dropped, but they still count towards the size. Byte \xa0 is the no-break space of code
        // page 1252 and is trimmed like the ordinary blanks.
        QTest::newRow("row names exactly, blanks aside")
            << QByteArray("[Rivi01]\r\n1=zero\r\n[ rIVi2 ]\r\n1=b\r\n[Rivi0]\r\n[Rivi1\xa0]\r\n1=a\r\n")
            << QList<PriceGrid::Row>{{"a", "", "", ""}, {"b", "", "", ""}, {}, {}} << 0;
        // Neither "01" nor ";1" is the key 1, so the name comes from "1 =a". A lone \n or \r ends
        // a line, and the value of key 3 stops at the NUL, giving 1.5 times 2 = 3.00.
        // QByteArrayLiteral keeps the bytes after the NUL, where a plain C string would end.
        QTest::newRow("odd keys, a NUL, lines before the first section, mixed line ends")
            << QByteArrayLiteral("1=x\r\n[Rivi1]\n01=y\r;1=c\n1 =a\r\n\t2\t=1.5\n\r3=2\0junk")
            << QList<PriceGrid::Row>{{"a", "1.5", "2", "3.00"}} << 0;
        // Row 70 is named first, when far fewer sections have been seen, so its text must be held
        // until the list has grown that far.
        QByteArray far("[Rivi70]\r\n1=first\r\n");
        for (int n = 1; n <= 68; ++n)
            far += "[Rivi" + QByteArray::number(n) + "]\r\n";
        // The second Rivi70 is a repeat and neither counts nor overwrites "first". Rivi1 to Rivi70
        // and Rivi1000 make 71 sections, so the list has 71 rows and the text for row 1000 has no
        // place.
        far += "[Rivi70]\r\n1=second\r\n[Rivi69]\r\n[Rivi1000]\r\n1=beyond\r\n";
        QList<PriceGrid::Row> farRows(71);
        // Index 69 in the list of data rows is grid row 70.
        farRows[69] = {"first", "", "", ""};
        QTest::newRow("a row named before the rows below it") << far << farRows << 0;
    }
    void listRead()
    {
        QFETCH(QByteArray, file);
        QFETCH(QList<PriceGrid::Row>, rows);
        QFETCH(int, failed);
        // From the file's bytes in memory and from the file itself, read
        // as it streams by.
        QTemporaryDir dir;
        const QString path = dir.filePath("lista.txt");
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly) && out.write(file) == file.size());
        // Closing writes out what QFile still buffers, so the read by path below sees the whole
        // file.
        out.close();
        // Both ways of reading must give the same rows and the same failed row. Each pass starts
        // from a grid with old rows, which must be gone afterwards, even when the file holds no
        // list.
        for (const bool fromFile : {false, true}) {
            PriceGrid grid;
            fill(grid, {{"old", "1", "1", "1.00"}, {"older", "2", "2", "4.00"}, {"x", "", "", ""}});
            // This throws for a row that cannot be counted. The read is called without errorOf, so
            // it has to absorb that error and report the row through its return value.
            const auto total = [&](int r) { computeRowTotal(grid, r); };
            const int first =
                fromFile ? readListFile(path, grid, total) : readList(IniFile::fromBytes(file), grid, total);
            QCOMPARE(first, failed);
            QCOMPARE(dataRows(grid), rows);
            // Reading replaces the data rows but must leave the heading row in place.
            QCOMPARE(grid.cell(3, 0), "YhteisHinta");
        }
    }

    // A view of the grid learns of every row read and every total, at once
    // rather than row by row.
    void listReadReportsItsRowsOnce()
    {
        PriceGrid grid;
        fill(grid, {{"old", "1", "1", "1.00"}, {"older", "2", "2", "4.00"}});
        // The spies are attached after fill(), so the signals from setting up the grid are not
        // counted.
        QSignalSpy changed(&grid, &QAbstractItemModel::dataChanged);
        QSignalSpy inserted(&grid, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&grid, &QAbstractItemModel::rowsRemoved);
        readList(IniFile::fromBytes("[Rivi1]\r\n1=a\r\n2=1\r\n3=2\r\n[Rivi2]\r\n1=b\r\n2=3\r\n3=1\r\n"
                                    "[Rivi3]\r\n1=c\r\n2=1\r\n3=1\r\n"),
                 grid, [&](int r) { computeRowTotal(grid, r); });
        QCOMPARE(dataRows(grid),
                 (QList<PriceGrid::Row>{{"a", "1", "2", "2.00"}, {"b", "3", "1", "3.00"}, {"c", "1", "1", "1.00"}}));
        // Rows after the first come and go as rows; the first changes in
        // place, and texts and totals reach the view in one report.
        QCOMPARE(removed.size(), 1);
        QCOMPARE(inserted.size(), 1);
        // The first argument of rowsInserted is the parent index, which mid(1) skips. Model rows 1
        // and 2 are grid rows 2 and 3.
        QCOMPARE(inserted[0].mid(1), (QVariantList{1, 2}));
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed[0][0].toModelIndex(), grid.index(0, 0));
        // The single report spans from the first cell to the total of the last row, so a view
        // repaints the inserted rows with their totals as well.
        QCOMPARE(changed[0][1].toModelIndex(), grid.index(2, PriceGrid::ColumnCount - 1));
    }

    // Saving writes a fresh file: a longer list saved there before leaves
    // no rows behind.
    void savingOverALongerListLeavesOnlyTheList()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("lista.txt");
        QFile old(path);
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("[Rivi1]\r\n1=a\r\n2=1\r\n3=1\r\n[Rivi2]\r\n1=b\r\n2=1\r\n3=1\r\n"
                  "[Rivi3]\r\n1=c\r\n2=1\r\n3=1\r\n[Rivi4]\r\n1=d\r\n2=1\r\n3=1\r\n");
        old.close();
        PriceGrid grid;
        // The second row has no price or quantity. It still gets a full section with empty keys,
        // as the bytes below show.
        fill(grid, {{"x", "5", "1", ""}, {"y", "", "", ""}});
        saveListFile(path, grid);
        QVERIFY(old.open(QIODevice::ReadOnly));
        QCOMPARE(old.readAll(), QByteArray("[Rivi1]\r\n1=x\r\n2=5\r\n3=1\r\n[Rivi2]\r\n1=y\r\n2=\r\n3=\r\n"));
        // No function for the totals is given, so just the texts are read. Three grid rows are the
        // heading and the two saved products.
        readList(IniFile(path), grid, {});
        QCOMPARE(grid.gridRowCount(), 3);
    }

    void mergeCatalogues_data()
    {
        QTest::addColumn<QStringList>("diskNames");
        QTest::addColumn<QStringList>("diskPrices");
        QTest::addColumn<QStringList>("myNames");
        QTest::addColumn<QStringList>("myPrices");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("prices");
        // The lists are, in order, what the files hold, what this copy holds, and the merged
        // result. With nothing on disk, this copy's lists come out unchanged.
        QTest::newRow("no files yet") << QStringList{} << QStringList{} << QStringList{"a", "b"}
                                      << QStringList{"1", "2"} << QStringList{"a", "b"} << QStringList{"1", "2"};
        // Maito is on both sides and appears once. Tee is known only to the files and keeps its
        // place, and Kahvi, known only here, follows with its price.
        QTest::newRow("the other copy's first, then ours")
            << QStringList{"Maito", "Tee"} << QStringList{"2", "4"} << QStringList{"Maito", "Kahvi"}
            << QStringList{"2", "6"} << QStringList{"Maito", "Tee", "Kahvi"} << QStringList{"2", "4", "6"};
        // The match also ignores case for Ä, not just for ASCII letters. On a match both the
        // spelling and the price on disk win, 7 over 6.
        QTest::newRow("letter case aside, the file's price")
            << QStringList{"KAHVI", "Äes"} << QStringList{"7", "1"} << QStringList{"kahvi", "äES"}
            << QStringList{"6", "9"} << QStringList{"KAHVI", "Äes"} << QStringList{"7", "1"};
        // The missing second price becomes an empty text, so both lists have the same length.
        QTest::newRow("nothing new: the files paired line for line")
            << QStringList{"a", "b"} << QStringList{"1"} << QStringList{"a"} << QStringList{"1"}
            << QStringList{"a", "b"} << QStringList{"1", ""};
        // b has an empty price in the files and takes our 5. Nobody has a price for c, so it gets
        // an empty line; without that line the 6 for d would pair with c.
        QTest::newRow("short prices file: ours fill its names' gaps, then ours follow")
            << QStringList{"a", "b", "c"} << QStringList{"1", ""} << QStringList{"b", "d"} << QStringList{"5", "6"}
            << QStringList{"a", "b", "c", "d"} << QStringList{"1", "5", "", "6"};
        // a already has a price on its first line, so A stays empty. b has none on either line, so
        // our 5 goes to the first of them and B keeps its gap.
        QTest::newRow("a name priced on another line keeps its gap")
            << QStringList{"a", "A", "b", "B"} << QStringList{"1", "", "", ""} << QStringList{"a", "b"}
            << QStringList{"1", "5"} << QStringList{"a", "A", "b", "B"} << QStringList{"1", "", "5", ""};
        // Two empty names stand beside prices 2 and 3, so that d lands on the fourth line together
        // with its own price 6.
        QTest::newRow("long prices file: its prices without names kept in their lines")
            << QStringList{"a"} << QStringList{"1", "2", "3"} << QStringList{"d"} << QStringList{"6"}
            << QStringList{"a", "", "", "d"} << QStringList{"1", "2", "3", "6"};
    }
    void mergeCatalogues()
    {
        QFETCH(QStringList, diskNames);
        QFETCH(QStringList, diskPrices);
        QFETCH(QStringList, myNames);
        QFETCH(QStringList, myPrices);
        QFETCH(QStringList, names);
        QFETCH(QStringList, prices);
        // The order of the arguments matters: the files' lists come first and win, this copy's
        // come second. The qualifier reaches past this class's slot of the same name.
        const Catalogue merged = arkelo::mergeCatalogues({diskNames, diskPrices}, {myNames, myPrices});
        QCOMPARE(merged.names, names);
        QCOMPARE(merged.prices, prices);
    }

    // A product goes in once: its name as the files store it, compared
    // letter case aside; a view hears of each new row.
    void catalogueAdding()
    {
        CatalogueModel catalogue;
        QSignalSpy inserted(&catalogue, &QAbstractItemModel::rowsInserted);
        QVERIFY(catalogue.add("Maito", "2"));
        // The code page lacks Ł and ś, so the name is kept as "?oso?", the form it would have in
        // the file.
        QVERIFY(catalogue.add(QStringLiteral("Łosoś"), "12"));
        QVERIFY(catalogue.add(QStringLiteral("Leipä"), "3"));
        QVERIFY(catalogue.add("   ", "1"));
        // "Żosoś" also turns into "?oso?" and so counts as the same product as "Łosoś". The null
        // name is refused as well, although a name of three blanks was accepted.
        for (const QString &again : {QStringLiteral("MAITO"), QStringLiteral("Żosoś"), QStringLiteral("?OSO?"),
                                     QStringLiteral("LEIPÄ"), QString()})
            QVERIFY2(!catalogue.add(again, "9"), qPrintable(again));
        QCOMPARE(catalogue.names(), (QStringList{"Maito", "?oso?", QStringLiteral("Leipä"), "   "}));
        QCOMPARE(catalogue.HintaList(), (QStringList{"2", "12", "3", "1"}));
        // The count matches the four accepted products, so a refused name announces no row.
        QCOMPARE(inserted.count(), 4);
        QCOMPARE(catalogue.rowCount(), 4);
        QCOMPARE(catalogue.data(catalogue.index(1), Qt::DisplayRole).toString(), "?oso?");
        // The lookup has to convert the name in the same way as add(), since only the converted
        // form is stored.
        QVERIFY(catalogue.contains(QStringLiteral("łOSOŚ")));
        QVERIFY(!catalogue.contains("Kahvi"));
    }

    // A product by its row; a row beyond the products, or one without a
    // price (which the files' reading never leaves), is the list's index
    // error.
    void catalogueProductByRow()
    {
        CatalogueModel catalogue;
        // Two names and one price leave row 1 without a price, which must give the same error as a
        // row that is not there.
        catalogue.replace({{"Maito", "Tee"}, {"2"}});
        QCOMPARE(catalogue.product(0).name, "Maito");
        QCOMPARE(catalogue.product(0).price, "2");
        QCOMPARE(errorOf([&] { catalogue.product(1); }), "List index out of bounds (1)");
        QCOMPARE(errorOf([&] { catalogue.product(-1); }), "List index out of bounds (-1)");
        QCOMPARE(errorOf([&] { catalogue.product(2); }), "List index out of bounds (2)");
    }

    // Loading and saving keep the files' bytes; the lines pair up line by
    // line, and what has no pair is set aside, not shifted; where neither
    // file is there the catalogue stays, where one is the other counts as
    // empty; one that cannot be read leaves the catalogue; the save keeps
    // what another copy wrote meanwhile, this catalogue's new products after
    // it.
    void catalogueFiles()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString names = QDir(dir.path()).filePath(NamesFileName);
        const QString prices = QDir(dir.path()).filePath(PricesFileName);
        // Byte \xe4 is ä in code page 1252. The empty last line in both files is there to see
        // whether a load and save keeps it.
        test::put(names, "Maito\r\nLeip\xe4\r\n\r\n");
        test::put(prices, "2\r\n3.50\r\n\r\n");
        CatalogueModel catalogue;
        QSignalSpy reset(&catalogue, &QAbstractItemModel::modelReset);
        PairedCatalogue found = catalogue.load(dir.path());
        QCOMPARE(catalogue.names(), (QStringList{"Maito", QStringLiteral("Leipä")}));
        QCOMPARE(catalogue.HintaList(), (QStringList{"2", "3.50"}));
        QVERIFY(found.namesWithoutPrice.isEmpty() && found.pricesWithoutName.isEmpty());
        QCOMPARE(reset.count(), 1);
        // The catalogue holds two products, yet the empty last line of each file survives the
        // save.
        catalogue.save(dir.path());
        QCOMPARE(test::bytesOf(names), QByteArray("Maito\r\nLeip\xe4\r\n\r\n"));
        QCOMPARE(test::bytesOf(prices), QByteArray("2\r\n3.50\r\n\r\n"));

        // The second line has a price but no name, and the fourth a name but no price. C must
        // still pair with 3, which it would lose if the empty name were simply skipped. The
        // unpaired ones are reported in the result.
        test::put(names, "A\r\n\r\nC\r\nD\r\n");
        test::put(prices, "1\r\n2\r\n3\r\n");
        found = catalogue.load(dir.path());
        QCOMPARE(catalogue.names(), (QStringList{"A", "C"}));
        QCOMPARE(catalogue.HintaList(), (QStringList{"1", "3"}));
        QCOMPARE(found.namesWithoutPrice, QStringList{"D"});
        QCOMPARE(found.pricesWithoutName, QList<int>{2});

        // With only the names file present the prices count as empty, so Tee has no pair and the
        // catalogue becomes empty.
        QVERIFY(QFile::remove(prices));
        test::put(names, "Tee\r\n");
        found = catalogue.load(dir.path());
        QCOMPARE(catalogue.names(), QStringList());
        QCOMPARE(found.namesWithoutPrice, QStringList{"Tee"});
        // With both files gone the load changes nothing, so the Maito put in by replace() must
        // still be there.
        QVERIFY(QFile::remove(names));
        catalogue.replace({{"Maito"}, {"2"}});
        found = catalogue.load(dir.path());
        QCOMPARE(catalogue.names(), QStringList{"Maito"});
        QVERIFY(found.namesWithoutPrice.isEmpty());

        test::put(names, "Other\r\n");
        // A directory under the prices file's name makes opening it fail. The names file can be
        // read at that point, so this checks that a load does not take over one half before the
        // other fails.
        QVERIFY(QDir().mkpath(prices));
        QCOMPARE(errorOf([&] { catalogue.load(dir.path()); }), "Cannot open file " + prices);
        QCOMPARE(catalogue.names(), QStringList{"Maito"});
        QCOMPARE(catalogue.HintaList(), QStringList{"2"});

        // The directory has to go before a prices file can be written under the same name.
        QVERIFY(QDir().rmdir(prices));
        QVERIFY(catalogue.add("Kahvi", "6"));
        // Stands for another copy's save made after this catalogue was loaded: it brings Tee and
        // its own spelling and price for KAHVI. The save below keeps those and adds Sokeri at the
        // end, while our Kahvi at 6 is not written.
        test::put(names, "Maito\r\nTee\r\nKAHVI\r\n");
        test::put(prices, "2\r\n4\r\n7\r\n");
        QVERIFY(catalogue.add(QStringLiteral("Sokeri"), "1"));
        catalogue.save(dir.path());
        QCOMPARE(test::bytesOf(names), QByteArray("Maito\r\nTee\r\nKAHVI\r\nSokeri\r\n"));
        QCOMPARE(test::bytesOf(prices), QByteArray("2\r\n4\r\n7\r\n1\r\n"));
        // Saving does not bring Tee, or the spelling KAHVI, into this catalogue in memory.
        QCOMPARE(catalogue.names(), (QStringList{"Maito", "Kahvi", "Sokeri"}));
    }

    void printLines_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<PriceGrid::Row>("row");
        QTest::addColumn<QString>("line");
        const QList<int> designed{227, 125, 125, 125};
        const auto blanks = [](int n) { return QString(n, ' '); };
        // With the designed widths the first column fills 22 characters and the next two 12 each,
        // and the last gets no padding: 22 + 12 + 12 + 11 letters = 57.
        QTest::newRow("heading, 57 characters")
            << designed << PriceGrid::Row{"Tuote", "Hinta/Kpl", "Kpl", "YhteisHinta"}
            << "Tuote" + blanks(17) + "Hinta/Kpl" + blanks(3) + "Kpl" + blanks(9) + "YhteisHinta";
        QTest::newRow("Maito row") << designed << PriceGrid::Row{"Maito", "3", "2", "6.00"}
                                   << "Maito" + blanks(17) + "3" + blanks(11) + "2" + blanks(11) + "6.00";
        // 22 + 12 + 12 = 46: empty cells are padded like any other.
        QTest::newRow("empty row, 46 blanks") << designed << PriceGrid::Row{} << blanks(46);
        // The name has 25 characters, so with its one blank the price starts at 26 instead of 22.
        // The price's padding shrinks to 7, and the quantity starts at 34 again, as in a row with
        // a short name.
        QTest::newRow("long name gets one blank")
            << designed << PriceGrid::Row{"Kahvi, tumma paahto 500 g", "5", "1", "5.00"}
            << "Kahvi, tumma paahto 500 g 5" + blanks(7) + "1" + blanks(11) + "5.00";
        // A name that just fills its column still gets a blank, or it would run into the price.
        // The price column gives up that one character, 10 blanks instead of 11.
        QTest::newRow("name of exactly 22") << designed << PriceGrid::Row{QString(22, 'n'), "1", "", ""}
                                            << QString(22, 'n') + " 1" + blanks(10) + blanks(12);
        QTest::newRow("narrow columns add no padding")
            << QList<int>{9, 9, 9, 9} << PriceGrid::Row{"a", "b", "c", "d"} << "a b c d";
        // Even empty cells in columns of no width are followed by one blank each, except after the
        // last.
        QTest::newRow("zero widths") << QList<int>{0, 0, 0, 0} << PriceGrid::Row{} << blanks(3);
    }
    void printLines()
    {
        QFETCH(QList<int>, widths);
        QFETCH(PriceGrid::Row, row);
        QFETCH(QString, line);
        // widthsOf() fills a short list with zeros without complaint, so a wrong count in the data
        // has to be caught here.
        QCOMPARE(widths.size(), qsizetype(GridColumnCount));
        PriceGrid grid;
        fill(grid, {row});
        const QStringList lines = arkelo::printLines(grid, widthsOf(widths));
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines[1], line);
        // The tag is a C string, so one side is made a QByteArray to compare the characters and
        // not the pointers. This data row has the heading's texts, and the emphasis must cover all
        // 57 characters.
        if (QTest::currentDataTag() == QByteArray("heading, 57 characters")) {
            QCOMPARE(lines[1].size(), 57);
            QCOMPARE(headingEmphasisLength(lines[1]), 57);
        }
    }

    void widthCheck_data()
    {
        QTest::addColumn<QList<int>>("widths");
        QTest::addColumn<bool>("tooWide");
        QTest::newRow("designed, 602") << QList<int>{227, 125, 125, 125} << false;
        // 234 + 3 times 125 is 609, the widest sum still accepted. One more, in the next row, is
        // too wide.
        QTest::newRow("exactly 609") << QList<int>{234, 125, 125, 125} << false;
        QTest::newRow("610") << QList<int>{235, 125, 125, 125} << true;
        // In 32 bits these would wrap round to a small or negative sum.
        QTest::newRow("largest widths") << QList<int>{INT_MAX, INT_MAX, INT_MAX, INT_MAX} << true;
        // INT_MAX + INT_MAX + 1 + 1 is exactly 2 to the power 32, which leaves 0 in 32 bits and
        // would pass as narrow. The sum has to be formed in a wider type.
        QTest::newRow("wraps to 0 in 32 bits") << QList<int>{INT_MAX, INT_MAX, 1, 1} << true;
    }
    void widthCheck()
    {
        QFETCH(QList<int>, widths);
        QFETCH(bool, tooWide);
        QCOMPARE(widths.size(), qsizetype(GridColumnCount));
        QCOMPARE(columnsTooWide(widthsOf(widths)), tooWide);
    }

    // The blank before the amount belongs to the fixed text, so it stays even when there is no
    // amount.
    void totalLine()
    {
        QCOMPARE(printTotalLine("7.50 €"), "Kaikki tuotteet maksavat yhteensä 7.50 €");
        QCOMPARE(printTotalLine(""), "Kaikki tuotteet maksavat yhteensä ");
    }
};

// The guiless main creates a QCoreApplication, so tests added here cannot use widgets or fonts.
// The moc include below is needed because the Q_OBJECT class is defined in a source file and not
// in a header.
QTEST_GUILESS_MAIN(TestPricelistCore)
#include "tst_pricelist_core.moc"
