// SPDX-License-Identifier: MIT
// Week numbers and the month grid's texts.
#include "calendar/weekofyear.h"

#include <QLocale>
#include <QtTest>

using namespace arkelo;

class TestCalendarWeeks : public QObject {
    Q_OBJECT
private slots:
    void weekOfYear_data();
    void weekOfYear();
    void weekOfYearMatchesIsoForEveryDate();
    void monthRows_data();
    void monthRows();
    void monthNames_data();
    void monthNames();
    void weekdayHeadingsStartOnMonday();
    void weekLines_data();
    void weekLines();
};

void TestCalendarWeeks::weekOfYear_data()
{
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("week");
    QTest::newRow("1 Jan 2010 Friday") << QDate(2010, 1, 1) << 53;
    QTest::newRow("28 Dec 2008 Sunday") << QDate(2008, 12, 28) << 52;
    QTest::newRow("29 Dec 2008 Monday") << QDate(2008, 12, 29) << 1;
    QTest::newRow("31 Dec 2008 Wednesday") << QDate(2008, 12, 31) << 1;
    QTest::newRow("1 Jan 2006 Sunday") << QDate(2006, 1, 1) << 52;
    QTest::newRow("2 Jan 2006 Monday") << QDate(2006, 1, 2) << 1;
    QTest::newRow("27 Dec 2004") << QDate(2004, 12, 27) << 53;
    QTest::newRow("31 Dec 2009 Thursday") << QDate(2009, 12, 31) << 53;
    QTest::newRow("1 Jan 2015 Thursday") << QDate(2015, 1, 1) << 1;
    QTest::newRow("31 Dec 2007 Monday") << QDate(2007, 12, 31) << 1;
    QTest::newRow("first day of the calendar") << QDate(1, 1, 1) << 1;
    QTest::newRow("last day of the calendar") << QDate(9999, 12, 31) << 52;
    QTest::newRow("leap day") << QDate(2000, 2, 29) << 9;
    QTest::newRow("3 Jan 2010 Sunday") << QDate(2010, 1, 3) << 53;
    QTest::newRow("4 Jan 2010 Monday") << QDate(2010, 1, 4) << 1;
}

void TestCalendarWeeks::weekOfYear()
{
    QFETCH(QDate, date);
    QFETCH(int, week);
    QCOMPARE(WeekOfYear(date), week);
}

void TestCalendarWeeks::weekOfYearMatchesIsoForEveryDate()
{
    // QDate computes the ISO week its own way: they must agree everywhere.
    const QDate last(9999, 12, 31);
    for (QDate d(1, 1, 1); d <= last; d = d.addDays(1)) {
        if (WeekOfYear(d) != d.weekNumber())
            QFAIL(qPrintable(
                QStringLiteral("%1: %2, ISO %3").arg(d.toString(Qt::ISODate)).arg(WeekOfYear(d)).arg(d.weekNumber())));
    }
}

static QStringList monthRows(int year, int month)
{
    QStringList rows;
    for (int r = 1; r <= 6; ++r) {
        QStringList cells;
        for (int c = 0; c < 7; ++c) {
            const QString text = monthgrid::dayText(year, month, r, c);
            cells << (text.isEmpty() ? QStringLiteral("-") : text);
        }
        rows << QString::number(monthgrid::rowWeek(year, month, r)) + QLatin1Char('|') + cells.join(QLatin1Char(' '));
    }
    return rows;
}

void TestCalendarWeeks::monthRows_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QStringList>("rows");
    QTest::newRow("January 2005 starts on a Saturday")
        << 2005 << 1 << QStringList{"53|- - - - - 1 2",       "1|3 4 5 6 7 8 9",        "2|10 11 12 13 14 15 16",
                                    "3|17 18 19 20 21 22 23", "4|24 25 26 27 28 29 30", "5|31 - - - - - -"};
    QTest::newRow("December 2004: an empty last row is numbered")
        << 2004 << 12 << QStringList{"49|- - 1 2 3 4 5",        "50|6 7 8 9 10 11 12",   "51|13 14 15 16 17 18 19",
                                     "52|20 21 22 23 24 25 26", "53|27 28 29 30 31 - -", "1|- - - - - - -"};
    QTest::newRow("December 2003 ends in week 1")
        << 2003 << 12 << QStringList{"49|1 2 3 4 5 6 7",        "50|8 9 10 11 12 13 14", "51|15 16 17 18 19 20 21",
                                     "52|22 23 24 25 26 27 28", "1|29 30 31 - - - -",    "2|- - - - - - -"};
    QTest::newRow("February 2010 fills four rows")
        << 2010 << 2 << QStringList{"5|1 2 3 4 5 6 7",        "6|8 9 10 11 12 13 14", "7|15 16 17 18 19 20 21",
                                    "8|22 23 24 25 26 27 28", "9|- - - - - - -",      "10|- - - - - - -"};
    QTest::newRow("January 2006 starts on a Sunday")
        << 2006 << 1 << QStringList{"52|- - - - - - 1",       "1|2 3 4 5 6 7 8",        "2|9 10 11 12 13 14 15",
                                    "3|16 17 18 19 20 21 22", "4|23 24 25 26 27 28 29", "5|30 31 - - - - -"};
    QTest::newRow("February 2000 is a leap month")
        << 2000 << 2 << QStringList{"5|- 1 2 3 4 5 6",        "6|7 8 9 10 11 12 13", "7|14 15 16 17 18 19 20",
                                    "8|21 22 23 24 25 26 27", "9|28 29 - - - - -",   "10|- - - - - - -"};
    QTest::newRow("February 1900 is not")
        << 1900 << 2 << QStringList{"5|- - - 1 2 3 4",        "6|5 6 7 8 9 10 11",  "7|12 13 14 15 16 17 18",
                                    "8|19 20 21 22 23 24 25", "9|26 27 28 - - - -", "10|- - - - - - -"};
    QTest::newRow("December 9999 runs into the year after")
        << 9999 << 12 << QStringList{"48|- - 1 2 3 4 5",        "49|6 7 8 9 10 11 12",   "50|13 14 15 16 17 18 19",
                                     "51|20 21 22 23 24 25 26", "52|27 28 29 30 31 - -", "1|- - - - - - -"};
}

void TestCalendarWeeks::monthRows()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QStringList, rows);
    QCOMPARE(::monthRows(year, month), rows);
}

void TestCalendarWeeks::monthNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("month");
    QTest::newRow("as listed") << QStringLiteral("Tammikuu") << 1;
    QTest::newRow("small letters") << QStringLiteral("maaliskuu") << 3;
    QTest::newRow("capitals with umlaut") << QStringLiteral("HEINÄKUU") << 7;
    QTest::newRow("last") << QStringLiteral("joulukuu") << 12;
    QTest::newRow("a part of a name") << QStringLiteral("Maalis") << 0;
    QTest::newRow("trailing blank") << QStringLiteral("Maaliskuu ") << 0;
    QTest::newRow("empty") << QString() << 0;
}

void TestCalendarWeeks::monthNames()
{
    QFETCH(QString, text);
    QFETCH(int, month);
    QCOMPARE(monthgrid::monthFromName(text), month);
}

void TestCalendarWeeks::weekdayHeadingsStartOnMonday()
{
    QCOMPARE(monthgrid::weekdayHeadings(QLocale(QLocale::English, QLocale::UnitedStates)),
             (QStringList{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"}));
    QCOMPARE(monthgrid::weekdayHeadings(QLocale(QLocale::Finnish, QLocale::Finland)).constFirst(),
             QStringLiteral("ma"));
}

namespace {

// "Viikko n: ma d, ti d+1, ... su d+6": a row of seven days.
QString fullWeek(int week, int monday)
{
    QStringList days;
    const char *names[] = {"ma", "ti", "ke", "to", "pe", "la", "su"};
    for (int i = 0; i < 7; ++i)
        days << QString::fromLatin1(names[i]) + QLatin1Char(' ') + QString::number(monday + i);
    return QStringLiteral("Viikko %1: ").arg(week) + days.join(QStringLiteral(", "));
}

} // namespace

void TestCalendarWeeks::weekLines_data()
{
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("December 2020: week 53, then an empty week 1")
        << 2020 << 12
        << QStringList{
               "Viikko 49: ti 1, ke 2, to 3, pe 4, la 5, su 6", fullWeek(50, 7), fullWeek(51, 14), fullWeek(52, 21),
               "Viikko 53: ma 28, ti 29, ke 30, to 31",         "Viikko 1"};
    QTest::newRow("January 2021 opens in week 53 of the year before")
        << 2021 << 1 << QStringList{"Viikko 53: pe 1, la 2, su 3",
                                    fullWeek(1, 4),
                                    fullWeek(2, 11),
                                    fullWeek(3, 18),
                                    fullWeek(4, 25),
                                    "Viikko 5"};
    QTest::newRow("November 2020 starts on a Sunday")
        << 2020 << 11 << QStringList{"Viikko 44: su 1", fullWeek(45, 2),  fullWeek(46, 9),
                                     fullWeek(47, 16),  fullWeek(48, 23), "Viikko 49: ma 30"};
    QTest::newRow("February 2010: four full weeks, two empty")
        << 2010 << 2
        << QStringList{fullWeek(5, 1), fullWeek(6, 8), fullWeek(7, 15), fullWeek(8, 22), "Viikko 9", "Viikko 10"};
}

void TestCalendarWeeks::weekLines()
{
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(QStringList, lines);
    QCOMPARE(monthgrid::weekLines(year, month, monthgrid::weekdayHeadings(QLocale(QLocale::Finnish, QLocale::Finland))),
             lines);
}

QTEST_APPLESS_MAIN(TestCalendarWeeks)
#include "tst_calendar_weeks.moc"
