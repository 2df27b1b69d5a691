// SPDX-License-Identifier: MIT
// The shopping list's columns, left to right. Everything that differs from
// one column to the next is read from this table: the heading, the designed
// width and its key under "ColWidth" in the settings file, the key of the
// column's text in a saved list's row section, whether the program writes
// the column itself and whether typing takes numbers alone. The printed line
// takes every column in this order, each from the position the widths
// before it give.
#pragma once

#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>

namespace arkelo {

struct GridColumn {
    QStringView heading; // the text of the heading row
    int designedWidth;   // pixels, until the settings file says otherwise
    char widthKey;       // the width's key in the settings file
    char listKey;        // the text's key in a saved list; 0: not stored
    bool computed;       // written by the program, never typed (the row total)
    bool numbersOnly;    // typing takes digits and the point alone
};

inline constexpr GridColumn GridColumns[] = {
    {u"Tuote", 227, '0', '1', false, false},
    {u"Hinta/Kpl", 125, '1', '2', false, true},
    {u"Kpl", 125, '2', '3', false, true},
    {u"YhteisHinta", 125, '3', 0, true, false},
};
inline constexpr int GridColumnCount = int(std::size(GridColumns));

namespace detail {
constexpr bool keysWell(char GridColumn::*key, bool optional)
{
    for (int a = 0; a < GridColumnCount; ++a) {
        const char k = GridColumns[a].*key;
        // A key is read back as one character, a digit.
        if (k == 0 ? !optional : (k < '0' || k > '9'))
            return false;
        for (int b = 0; b < a; ++b) {
            if (k != 0 && GridColumns[b].*key == k)
                return false;
        }
    }
    return true;
}
} // namespace detail
static_assert(detail::keysWell(&GridColumn::widthKey, false), "every column's width has a key of its own, a digit");
static_assert(detail::keysWell(&GridColumn::listKey, true), "a stored column's key is a digit of its own");

using ColumnWidths = std::array<int, GridColumnCount>;

constexpr ColumnWidths designedColumnWidths()
{
    ColumnWidths widths{};
    for (int c = 0; c < GridColumnCount; ++c)
        widths[size_t(c)] = GridColumns[c].designedWidth;
    return widths;
}
// The list's column widths as designed.
inline constexpr ColumnWidths DesignedColumnWidths = designedColumnWidths();

// Whether column (-1 for none) is one the program writes, or one that takes
// numbers alone.
constexpr bool isComputedColumn(int column)
{
    return column >= 0 && column < GridColumnCount && GridColumns[column].computed;
}
constexpr bool takesNumbersOnly(int column)
{
    return column >= 0 && column < GridColumnCount && GridColumns[column].numbersOnly;
}

inline QString columnHeading(int column) { return GridColumns[column].heading.toString(); }

} // namespace arkelo
