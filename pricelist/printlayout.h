// SPDX-License-Identifier: MIT
// The printed list as plain text lines, lined up by blanks for a monospaced
// font at character positions taken from the grid's column widths.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace arkelo {

class PriceGrid;

// The grid's own width in pixels: wider columns would not fit the page.
constexpr int GridWidth = 609;

// True when the four widths together exceed the grid's width. Added in 64
// bits, so no width read from a file can wrap the sum around.
bool columnsTooWide(const std::array<int, 4> &widths, int gridWidth = GridWidth);

// One line per grid row, the heading first: each field starts at its
// column's position (width / 10 characters per column, the last column's
// width not counted), or one blank after the previous field when that field
// reaches or passes it.
QStringList printLines(const PriceGrid &grid, const std::array<int, 4> &widths);
QString printLine(const QString &c0, const QString &c1, const QString &c2, const QString &c3, qint64 t0, qint64 t1,
                  qint64 t2);

// The closing line under the table.
QString printTotalLine(const QString &grandTotal);

// How many characters of the heading line are bold and underlined: from its
// start through "YhteisHinta".
qsizetype headingEmphasisLength(const QString &headingLine);

} // namespace arkelo
