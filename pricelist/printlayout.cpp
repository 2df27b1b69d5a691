// SPDX-License-Identifier: MIT
#include "pricelist/printlayout.h"

#include "pricelist/pricegrid.h"

namespace arkelo {

bool columnsTooWide(const ColumnWidths &widths, int gridWidth)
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

QStringList printLines(const PriceGrid &grid, const ColumnWidths &widths)
{
    // at[c]: where column c's field starts.
    std::array<qint64, GridColumnCount> at{};
    for (int c = 1; c < GridColumnCount; ++c)
        at[size_t(c)] = at[size_t(c - 1)] + widths[size_t(c - 1)] / 10;
    QStringList lines;
    lines.reserve(grid.gridRowCount());
    for (int r = 0; r < grid.gridRowCount(); ++r) {
        const PriceGrid::Row &row = grid.row(r);
        qsizetype size = qsizetype(qMax<qint64>(0, at.back())) + GridColumnCount;
        for (const QString &field : row)
            size += field.size();
        QString s;
        s.reserve(size);
        s += row[0];
        for (int c = 1; c < GridColumnCount; ++c) {
            padTo(s, at[size_t(c)]);
            s += row[size_t(c)];
        }
        lines.append(s);
    }
    return lines;
}

QString printTotalLine(const QString &grandTotal)
{
    return QStringLiteral("Kaikki tuotteet maksavat yhteensä ") + grandTotal;
}

qsizetype headingEmphasisLength(const QString &headingLine)
{
    static const QString last = columnHeading(GridColumnCount - 1);
    const qsizetype at = headingLine.lastIndexOf(last);
    return at < 0 ? headingLine.size() : at + last.size();
}

} // namespace arkelo
