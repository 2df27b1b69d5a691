// SPDX-License-Identifier: MIT
// The price formatter: every price text the list shows has two decimals.
#pragma once

#include <QString>

// The text made to show exactly two decimals after separator: "4" gives
// "4.00", "4." gives "4.00", "4.5" gives "4.50", "4.25" stays. Three or more
// decimals are rounded to two, half away from zero ("0.375" gives "0.38",
// "-0.125" gives "-0.13"); a text that is not a number is left as it is.
QString MuotoileHinta(const QString &text, const QString &separator);
