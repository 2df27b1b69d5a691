// SPDX-License-Identifier: MIT
// The "%" key and the VAT commands: a derived amount for the display.
#pragma once

#include "calculator/currency.h"

namespace arkelo {

// The VAT rate every run starts from, in percent, and the percentage.
extern const QString DefaultVatRate;
extern const QString DefaultPercentage;

// value x percent / 100.
Currency PercentOf(Currency value, Currency percent);
// value x (1 + rate / 100): the amount with VAT added.
Currency AddVat(Currency value, Currency rate);
// value / (1 + rate / 100): the amount without its VAT. A rate of -100
// divides by zero.
Currency RemoveVat(Currency value, Currency rate);

// All three round the exact result to the nearest ten-thousandth, ties to
// even, and throw "Invalid floating point operation" for a result outside
// the Currency range.

} // namespace arkelo
