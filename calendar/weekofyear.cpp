// SPDX-License-Identifier: MIT
#include "calendar/weekofyear.h"

#include <QLocale>

namespace arkelo {

int WeekOfYear(const QDate &date)
{
    const int y = date.year();
    const QDate jan1(y, 1, 1);
    const int a = jan1.dayOfWeek(); // Monday = 1 ... Sunday = 7
    // Before the year's first Monday, in a year starting Friday to Sunday:
    // the last week of the year before.
    if (a > 4 && date.month() == 1 && date.day() + a < 9)
        return WeekOfYear(QDate(y - 1, 12, 31));
    const QDate dec31(y, 12, 31);
    const int c = dec31.dayOfWeek() % 7 + 1; // Sunday = 1 ... Saturday = 7
    // The Monday-to-Wednesday tail of the year already belongs to week 1.
    if (c >= 2 && c <= 4 && c - date.daysTo(dec31) > 1)
        return 1;
    const qint64 k = jan1.daysTo(date);
    return static_cast<int>((k + a - 1) / 7) + (a <= 4 ? 1 : 0);
}

namespace monthgrid {

const QStringList &monthNames()
{
    static const QStringList names{
        QStringLiteral("Tammikuu"), QStringLiteral("Helmikuu"), QStringLiteral("Maaliskuu"), QStringLiteral("Huhtikuu"),
        QStringLiteral("Toukokuu"), QStringLiteral("Kesäkuu"),  QStringLiteral("Heinäkuu"),  QStringLiteral("Elokuu"),
        QStringLiteral("Syyskuu"),  QStringLiteral("Lokakuu"),  QStringLiteral("Marraskuu"), QStringLiteral("Joulukuu"),
    };
    return names;
}

int monthFromName(const QString &text)
{
    const QStringList &names = monthNames();
    for (int i = 0; i < names.size(); ++i) {
        if (names.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

QStringList weekdayHeadings(const QLocale &locale)
{
    QStringList headings;
    for (int day = Qt::Monday; day <= Qt::Sunday; ++day)
        headings << locale.dayName(day, QLocale::ShortFormat);
    return headings;
}

QString dayText(int year, int month, int row, int column)
{
    const QDate first(year, month, 1);
    const int n = (2 - first.dayOfWeek()) + column + 7 * (row - 1);
    if (n < 1 || n > first.daysInMonth())
        return QString();
    return QString::number(n);
}

int rowWeek(int year, int month, int row) { return WeekOfYear(QDate(year, month, 1).addDays(7 * (row - 1))); }

QStringList weekLines(int year, int month, const QStringList &weekdayHeadings)
{
    QStringList lines;
    for (int row = 1; row <= 6; ++row) {
        QStringList days;
        for (int column = 0; column < 7; ++column) {
            const QString day = dayText(year, month, row, column);
            if (!day.isEmpty())
                days << weekdayHeadings.value(column) + QLatin1Char(' ') + day;
        }
        QString line = QStringLiteral("Viikko ") + QString::number(rowWeek(year, month, row));
        if (!days.isEmpty())
            line += QStringLiteral(": ") + days.join(QStringLiteral(", "));
        lines << line;
    }
    return lines;
}

} // namespace monthgrid
} // namespace arkelo
