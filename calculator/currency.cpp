// SPDX-License-Identifier: MIT
#include "calculator/currency.h"

#include "platform/errors.h"

#include <cmath>
#include <limits>

namespace arkelo {

namespace {

constexpr qint64 Min = std::numeric_limits<qint64>::min();
constexpr qint64 Max = std::numeric_limits<qint64>::max();

// Reads text exactly; returns false for anything that is not a number in
// range. Linear in the text's length whatever it holds.
bool parse(const QString &text, qint64 &out)
{
    const int n = text.size();
    int i = 0;
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    // Mantissa: where the first significant digit stands, and the power of
    // ten of the place just before it.
    bool seenPoint = false, seenDigit = false;
    int firstSig = -1;   // index of the first non-zero digit
    long long power = 0; // the value is 0.s1s2s3... x 10^power
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            seenDigit = true;
            if (firstSig < 0 && c != QLatin1Char('0'))
                firstSig = i;
            if (firstSig >= 0 && !seenPoint)
                ++power; // an integer digit from the first significant one on
            else if (firstSig < 0 && seenPoint)
                --power; // a zero between the point and the first significant digit
        } else if (c == DecimalSeparator && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    const int digitsEnd = i;
    if (!seenDigit && !seenPoint)
        return false;
    // A point alone reads as 0.
    long long exponent = 0;
    if (i < n && (text[i] == QLatin1Char('E') || text[i] == QLatin1Char('e'))) {
        ++i;
        bool expNegative = false;
        if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
            expNegative = text[i] == QLatin1Char('-');
            ++i;
        }
        const int expStart = i;
        while (i < n && text[i] >= QLatin1Char('0') && text[i] <= QLatin1Char('9')) {
            if (exponent < 1000000000LL) // saturate: beyond this every value is 0 or out of range
                exponent = exponent * 10 + (text[i].unicode() - '0');
            ++i;
        }
        if (i == expStart)
            return false;
        if (expNegative)
            exponent = -exponent;
    }
    while (i < n && text[i] == QLatin1Char(' '))
        ++i;
    if (i != n)
        return false;
    if (firstSig < 0) {
        out = 0;
        return true;
    }
    // Scaled by 10^4, the integer part is the first `whole` significant digits.
    const long long whole = power + exponent + 4;
    if (whole > 19)
        return false;
    // Collect the significant digits: the first `whole` go into the integer,
    // the next decides the rounding, any non-zero after it breaks a tie.
    __int128 value = 0;
    long long taken = 0;
    int roundDigit = -1;
    bool sticky = false;
    for (int k = firstSig; k < digitsEnd; ++k) {
        const QChar c = text[k];
        if (c == DecimalSeparator)
            continue;
        const int d = c.unicode() - '0';
        if (taken < whole) {
            value = value * 10 + d;
            ++taken;
        } else if (roundDigit < 0) {
            roundDigit = d;
        } else if (d != 0) {
            sticky = true;
            break;
        }
    }
    if (whole < 0) {
        // The scaled value is below 0.1: it rounds to zero.
        out = 0;
        return true;
    }
    for (; taken < whole; ++taken)
        value *= 10;
    if (roundDigit > 5 || (roundDigit == 5 && (sticky || (value & 1))))
        ++value;
    if (negative)
        value = -value;
    if (value < Min || value > Max)
        return false;
    out = static_cast<qint64>(value);
    return true;
}

Currency checked(__int128 raw)
{
    if (raw < Min || raw > Max)
        throw invalidOp();
    return Currency::fromRaw(static_cast<qint64>(raw));
}

} // namespace

bool TryTextToCurrency(const QString &text, Currency &value)
{
    qint64 raw = 0;
    if (!parse(text, raw))
        return false;
    value = Currency::fromRaw(raw);
    return true;
}

Currency TextToCurrency(const QString &text)
{
    Currency value;
    if (!TryTextToCurrency(text, value))
        throw floatConvertError(text);
    return value;
}

QString CurrencyToText(Currency value)
{
    const bool negative = value.raw < 0;
    // Work with the magnitude in unsigned form so the minimum value negates.
    quint64 magnitude = negative ? 0 - static_cast<quint64>(value.raw) : static_cast<quint64>(value.raw);
    QString text;
    if (negative)
        text += QLatin1Char('-');
    text += QString::number(magnitude / 10000);
    quint64 fraction = magnitude % 10000;
    if (fraction != 0) {
        QString decimals = QStringLiteral("%1").arg(fraction, 4, 10, QLatin1Char('0'));
        while (decimals.endsWith(QLatin1Char('0')))
            decimals.chop(1);
        text += DecimalSeparator;
        text += decimals;
    }
    return text;
}

bool BlockedKeys(QChar ch)
{
    const ushort c = ch.unicode();
    if (c >= 32 && c <= 43)
        return true;
    switch (c) {
    case 45:
    case 47:
    case 126:
    case 163:
    case 164:
    case 167:
    case 168:
    case 180:
    case 189:
    case 196:
    case 197:
    case 214:
    case 228:
    case 229:
    case 246: return true;
    default: break;
    }
    return (c >= 58 && c <= 60) || (c >= 62 && c <= 124);
}

Currency currencyFromRawExtended(long double raw)
{
    if (std::isnan(raw))
        throw invalidOp();
    const long double rounded = std::nearbyint(raw); // the default mode: nearest, ties to even
    if (!(rounded >= -9223372036854775808.0L && rounded < 9223372036854775808.0L))
        throw invalidOp();
    return Currency::fromRaw(static_cast<qint64>(rounded));
}

Currency currencyAdd(Currency a, Currency b) { return checked(static_cast<__int128>(a.raw) + b.raw); }
Currency currencySub(Currency a, Currency b) { return checked(static_cast<__int128>(a.raw) - b.raw); }
Currency currencyNeg(Currency a) { return checked(-static_cast<__int128>(a.raw)); }

Currency currencyMul(Currency a, Currency b)
{
    const long double product = static_cast<long double>(a.raw) * static_cast<long double>(b.raw);
    return currencyFromRawExtended(product * CurrencyScaleC);
}

Currency currencyDiv(Currency a, Currency b)
{
    if (b.raw == 0) {
        if (a.raw == 0)
            throw invalidOp();
        throw zeroDivide();
    }
    const long double quotient = static_cast<long double>(a.raw) / static_cast<long double>(b.raw);
    return currencyFromRawExtended(quotient * 10000.0L);
}

Currency currencySqrt(Currency a)
{
    const long double root = std::sqrt(static_cast<long double>(a.raw) * CurrencyScaleC);
    return currencyFromRawExtended(root * 10000.0L);
}

} // namespace arkelo
