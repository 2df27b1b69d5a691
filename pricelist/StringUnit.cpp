// SPDX-License-Identifier: MIT
#include "pricelist/StringUnit.h"

namespace {

bool allDigits(QStringView s)
{
    for (const QChar c : s)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// Rounds sign + whole + separator + decimals (three or more) to two decimals
// on the digit string itself, so no binary fraction can tip a half.
QString roundToTwo(const QString &text, qsizetype sepPos, const QString &separator)
{
    QStringView whole = QStringView(text).left(sepPos);
    const QStringView decimals = QStringView(text).mid(sepPos + separator.size());
    QString sign;
    if (whole.startsWith(u'-') || whole.startsWith(u'+')) {
        if (whole.startsWith(u'-'))
            sign = QStringLiteral("-");
        whole = whole.mid(1);
    }
    if (!allDigits(whole) || !allDigits(decimals))
        return text;
    // The kept digits, as one number string, rounded up on the first dropped digit.
    QString digits = whole.toString() + decimals.left(2).toString();
    if (whole.isEmpty())
        digits.prepend(u'0');
    if (decimals[2] >= u'5') {
        qsizetype i = digits.size() - 1;
        while (i >= 0 && digits[i] == u'9')
            digits[i--] = u'0';
        if (i < 0)
            digits.prepend(u'1');
        else
            digits[i] = QChar(digits[i].unicode() + 1);
    }
    // Leading zeros of the whole part go, but one digit always stays.
    qsizetype lead = 0;
    while (lead < digits.size() - 3 && digits[lead] == u'0')
        ++lead;
    digits = digits.mid(lead);
    bool zero = true;
    for (const QChar c : digits)
        zero = zero && c == u'0';
    if (zero)
        sign.clear(); // no "-0.00"
    return sign + digits.left(digits.size() - 2) + separator + digits.right(2);
}

} // namespace

QString MuotoileHinta(const QString &text, const QString &separator)
{
    if (separator.isEmpty())
        return text;
    const qsizetype p = text.indexOf(separator);
    if (p < 0)
        return text + separator + QStringLiteral("00");
    const qsizetype d = text.size() - p - separator.size();
    switch (d) {
    case 0: return text + QStringLiteral("00");
    case 1: return text + QStringLiteral("0");
    case 2: return text;
    default: return roundToTwo(text, p, separator);
    }
}
