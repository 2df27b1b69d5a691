// SPDX-License-Identifier: MIT
#include "calculator/fixedtext.h"

#include <QByteArray>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace arkelo {

namespace {

// Adds one to the last digit of a digit string, carrying to the left;
// returns true when the carry ran out of the leading digit.
bool incrementDigits(QByteArray &digits)
{
    for (int i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    return true;
}

// The significant digits of |x| (x finite, not zero), fixed to 18 of them
// with exact decimal rounding (ties to even), and the decimal exponent of
// the first: |x| ~ d1.d2d3... x 10^exponent.
void significantDigits(long double magnitude, QByteArray &digits, int &exponent)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17Le", magnitude);
    const char *e = std::strchr(buffer, 'e');
    digits.clear();
    for (const char *p = buffer; p != e; ++p)
        if (*p >= '0' && *p <= '9')
            digits.append(*p);
    exponent = std::atoi(e + 1);
}

QString padded(const QString &text, int width)
{
    return text.size() < width ? QString(width - text.size(), QLatin1Char(' ')) + text : text;
}

} // namespace

QString FixedText(long double x, int width, int decimals)
{
    decimals = std::clamp(decimals, 0, 18);
    if (std::isnan(x))
        return padded(QStringLiteral("NAN"), width);
    if (std::isinf(x))
        return padded(x < 0 ? QStringLiteral("-INF") : QStringLiteral("INF"), width);

    const bool negative = x < 0;
    const long double magnitude = std::fabs(x);

    if (magnitude >= 1e36L) {
        const int precision = std::clamp(width - 8, 1, 18);
        QByteArray digits;
        int exponent = 0;
        significantDigits(magnitude, digits, exponent);
        const bool roundUp = digits[precision] >= '5';
        digits.truncate(precision);
        if (roundUp && incrementDigits(digits)) {
            digits.prepend('1');
            digits.truncate(precision);
            ++exponent;
        }
        QString text = negative ? QStringLiteral("-") : QStringLiteral(" ");
        text += QLatin1Char(digits[0]);
        if (precision > 1) {
            text += QLatin1Char('.');
            text += QString::fromLatin1(digits.mid(1));
        }
        text += QLatin1Char('E');
        text += exponent < 0 ? QLatin1Char('-') : QLatin1Char('+');
        text += QStringLiteral("%1").arg(std::abs(exponent), 4, 10, QLatin1Char('0'));
        return padded(text, width);
    }

    // The integer and fraction digits of |x|: below 10 fixed to 17
    // decimals, from 10 on to 18 significant digits (the rest are zeros).
    QByteArray integer, fraction;
    if (magnitude < 10) {
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.17Lf", magnitude);
        const QByteArray text(buffer);
        const int point = text.indexOf('.');
        integer = text.left(point);
        fraction = text.mid(point + 1);
    } else {
        QByteArray digits;
        int exponent = 0;
        significantDigits(magnitude, digits, exponent);
        const int integerDigits = exponent + 1;
        if (digits.size() <= integerDigits) {
            integer = digits + QByteArray(integerDigits - digits.size(), '0');
        } else {
            integer = digits.left(integerDigits);
            fraction = digits.mid(integerDigits);
        }
    }

    // Round half up on the digit string.
    const bool roundUp = fraction.size() > decimals && fraction[decimals] >= '5';
    if (fraction.size() > decimals)
        fraction.truncate(decimals);
    else
        fraction.append(QByteArray(decimals - fraction.size(), '0'));
    QByteArray kept = integer + fraction;
    if (roundUp && incrementDigits(kept))
        kept.prepend('1');
    QString text;
    if (negative)
        text += QLatin1Char('-');
    text += QString::fromLatin1(kept.left(kept.size() - decimals));
    if (decimals > 0) {
        text += QLatin1Char('.');
        text += QString::fromLatin1(kept.right(decimals));
    }
    return padded(text, width);
}

} // namespace arkelo
