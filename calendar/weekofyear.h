// SPDX-License-Identifier: MIT
// The ISO 8601 week number and the month grid's cell texts.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

class QLocale;

namespace arkelo {

// Week number 1..53 of a date (weeks from Monday, week 1 holds the year's
// first Thursday).
int WeekOfYear(const QDate &date);

namespace monthgrid {

// "Tammikuu" ... "Joulukuu".
const QStringList &monthNames();
// 1..12 for a month name in any letter case, 0 when it is none of them.
int monthFromName(const QString &text);

// The locale's abbreviated weekday names, Monday first.
QStringList weekdayHeadings(const QLocale &locale);

// The day number in week row 1..6 and weekday column 0 (Monday) .. 6, or an
// empty text where the row has no day of the month.
QString dayText(int year, int month, int row, int column);

// The week number of week row 1..6: that of the row's first date, also when
// the row holds no day of the month.
int rowWeek(int year, int month, int row);

// The grid read aloud, one line per week row: "Viikko 53: ma 28, ti 29"
// with the headings the grid shows; a row without days is its number alone.
QStringList weekLines(int year, int month, const QStringList &weekdayHeadings);

} // namespace monthgrid
} // namespace arkelo
