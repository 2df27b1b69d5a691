// SPDX-License-Identifier: MIT
// The money type and its text conversions, shared by the calculator and the
// price list.
#pragma once

#include <QString>
#include <QtGlobal>

namespace arkelo {

// A value times 10000: exactly four decimals, from -922337203685477.5808 to
// 922337203685477.5807.
struct Currency {
    qint64 raw = 0;

    static constexpr Currency fromRaw(qint64 r) { return Currency{r}; }
    static constexpr Currency fromUnits(qint64 units) { return Currency{units * 10000}; }

    friend constexpr bool operator==(Currency a, Currency b) { return a.raw == b.raw; }
    friend constexpr bool operator!=(Currency a, Currency b) { return a.raw != b.raw; }
    friend constexpr bool operator<(Currency a, Currency b) { return a.raw < b.raw; }
    friend constexpr bool operator>(Currency a, Currency b) { return a.raw > b.raw; }
    friend constexpr bool operator<=(Currency a, Currency b) { return a.raw <= b.raw; }
    friend constexpr bool operator>=(Currency a, Currency b) { return a.raw >= b.raw; }
};

// The one decimal separator every number conversion uses.
constexpr QChar DecimalSeparator = QLatin1Char('.');

// Exact decimal reading: blanks, sign, digits with one point, exponent,
// blanks; rounded to four decimals, ties to even. Throws ConvertError
// "'%s' is not a valid floating point value" for anything else or a value
// outside the range.
Currency TextToCurrency(const QString &text);
// Non-throwing form; false where TextToCurrency throws.
bool TryTextToCurrency(const QString &text, Currency &value);

// '-', the integer digits, and only for a fraction '.' with one to four
// decimals without trailing zeros.
QString CurrencyToText(Currency value);

// The characters the calculator's number fields discard when typed.
bool BlockedKeys(QChar ch);

// Arithmetic as the calculator does it: sums exact, products, quotients and
// roots in 80-bit extended precision rounded to the nearest ten-thousandth,
// ties to even. A result outside the range throws InvalidOpError; a division
// by zero throws ZeroDivideError (InvalidOpError for 0 / 0).
Currency currencyAdd(Currency a, Currency b);
Currency currencySub(Currency a, Currency b);
Currency currencyMul(Currency a, Currency b);
Currency currencyDiv(Currency a, Currency b);
Currency currencySqrt(Currency a); // a must not be negative
Currency currencyNeg(Currency a);

// The extended-precision number nearest to 0.0001.
constexpr long double CurrencyScaleC = 0.0001L;
// Rounds an extended value to the nearest integer, ties to even; throws
// InvalidOpError when it does not fit a Currency's raw integer.
Currency currencyFromRawExtended(long double raw);

} // namespace arkelo
