// SPDX-License-Identifier: MIT
// The printed list as plain text lines, lined up by blanks for a monospaced
// font at character positions taken from the grid's column widths.
#pragma once

#include "pricelist/gridcolumns.h"

#include <QString>
#include <QStringList>

namespace arkelo {

class PriceGrid;

// The grid's own width in pixels: wider columns would not fit the page.
constexpr int GridWidth = 609;

// True when the columns' widths together exceed the grid's width. Added in 64
// bits, so no width read from a file can wrap the sum around.
bool columnsTooWide(const ColumnWidths &widths, int gridWidth = GridWidth);

// One line per grid row, the heading first, every column in the grid's
// order: each field after the first starts at its column's position (width
// / 10 characters for each column before it, so the last column's width
// does not count), or one blank after the previous field when that field
// reaches or passes it.
QStringList printLines(const PriceGrid &grid, const ColumnWidths &widths);

// The closing line under the table.
QString printTotalLine(const QString &grandTotal);

// How many characters of the heading line are bold and underlined: from its
// start through the last column's heading ("YhteisHinta").
qsizetype headingEmphasisLength(const QString &headingLine);

} // namespace arkelo
