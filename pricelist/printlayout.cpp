// SPDX-License-Identifier: MIT
#include "pricelist/printlayout.h"

#include "pricelist/pricegrid.h"

namespace arkelo {

bool columnsTooWide(const std::array<int, 4> &widths, int gridWidth)
{
    qint64 sum = 0;
    for (const int w : widths)
        sum += w;
    return sum > gridWidth;
}

namespace {
void padTo(QString &s, qint64 position)
{
    s += QLatin1Char(' ');
    if (s.size() < position)
        s += QString(qsizetype(position - s.size()), QLatin1Char(' '));
}
} // namespace

QString printLine(const QString &c0, const QString &c1, const QString &c2, const QString &c3, qint64 t0, qint64 t1,
                  qint64 t2)
{
    QString s;
    s.reserve(qsizetype(qMax<qint64>(0, t2)) + c2.size() + c3.size() + 4);
    s += c0;
    padTo(s, t0);
    s += c1;
    padTo(s, t1);
    s += c2;
    padTo(s, t2);
    s += c3;
    return s;
}

QStringList printLines(const PriceGrid &grid, const std::array<int, 4> &widths)
{
    const qint64 t0 = widths[0] / 10;
    const qint64 t1 = t0 + widths[1] / 10;
    const qint64 t2 = t1 + widths[2] / 10;
    QStringList lines;
    lines.reserve(grid.gridRowCount());
    for (int r = 0; r < grid.gridRowCount(); ++r) {
        const PriceGrid::Row &row = grid.row(r);
        lines.append(printLine(row[0], row[1], row[2], row[3], t0, t1, t2));
    }
    return lines;
}

QString printTotalLine(const QString &grandTotal)
{
    return QStringLiteral("Kaikki tuotteet maksavat yhteensä ") + grandTotal;
}

qsizetype headingEmphasisLength(const QString &headingLine)
{
    static const QString last = QStringLiteral("YhteisHinta");
    const qsizetype at = headingLine.lastIndexOf(last);
    return at < 0 ? headingLine.size() : at + last.size();
}

} // namespace arkelo
