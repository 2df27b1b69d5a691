// SPDX-License-Identifier: MIT
// Fixed-decimal text of an extended-precision value, as the conversions and
// the interest calculator show it.
#pragma once

#include <QString>

namespace arkelo {

// Right-aligned with blanks to `width`. Below 10^36: an optional "-" (also
// when every shown digit is zero), the integer digits and, for decimals > 0,
// "." and exactly `decimals` digits; the value is first fixed to about 18
// significant digits, then rounded half up on the digit string. From 10^36
// on: a sign character ("-" or a blank), width - 8 significant digits in the
// form d.ddd, "E", the exponent's sign and four exponent digits.
QString FixedText(long double x, int width, int decimals);

} // namespace arkelo
