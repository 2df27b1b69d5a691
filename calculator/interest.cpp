// SPDX-License-Identifier: MIT
#include "calculator/interest.h"

#include "calculator/fixedtext.h"
#include "platform/errors.h"

#include <cmath>

namespace arkelo {

namespace {

// One field of the check: its own message for the exact text "0" or for a
// text that does not read; true when it read.
bool checkField(const QString &text, const QString &zeroMessage, const QString &invalidMessage, Currency &value,
                QStringList &messages, int &errors)
{
    if (text == QLatin1String("0")) {
        messages << zeroMessage;
        ++errors;
        return false;
    }
    if (!TryTextToCurrency(text, value)) {
        messages << invalidMessage;
        ++errors;
        return false;
    }
    return true;
}

// The year count as the repetition needs it: blanks, an optional "+" and
// digits only, from 1 to MaxInterestYears.
bool readYears(const QString &text, qint32 &years)
{
    int i = 0, end = text.size();
    while (i < end && text[i] == QLatin1Char(' '))
        ++i;
    while (end > i && text[end - 1] == QLatin1Char(' '))
        --end;
    if (i < end && text[i] == QLatin1Char('+'))
        ++i;
    if (i == end)
        return false;
    qint64 value = 0;
    for (; i < end; ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
        value = value * 10 + (c.unicode() - '0');
        if (value > MaxInterestYears)
            return false;
    }
    if (value < 1)
        return false;
    years = static_cast<qint32>(value);
    return true;
}

} // namespace

QStringList CheckInterestInput(const QString &amount, const QString &rate, const QString &years, InterestInput &input)
{
    QStringList messages;
    int errors = 0;
    checkField(amount, QStringLiteral("Rahamäärän täytyy olla suurempi kuin 0!"),
               QStringLiteral("Rahamäärä ei ole kelvollinen!"), input.amount, messages, errors);
    checkField(rate, QStringLiteral("Koron täytyy olla suurempi kuin 0!"),
               QStringLiteral("Koron määrä ei ole kelvollinen!"), input.rate, messages, errors);
    Currency yearValue;
    if (checkField(years, QStringLiteral("Vuosimäärän täytyy olla suurempi kuin 0!"),
                   QStringLiteral("Vuosimäärä ei ole kelvollinen!"), yearValue, messages, errors)) {
        // Zero ("00"), a negative or broken count, or one too long to
        // multiply out: an error without a message of its own.
        if (!readYears(years, input.years))
            ++errors;
    }
    if (errors > 0)
        messages << InterestTooManyErrors();
    return messages;
}

QString InterestTooManyErrors()
{
    return QStringLiteral("Liikaa virheitä! Laskutoimitus peruttu! Korjaa virheet ja yritä uudelleen!");
}

QString InterestResultText(const InterestInput &input, int decimals)
{
    const long double rate = static_cast<long double>(input.rate.raw) / 10000.0L;
    const long double q = 1.0L + rate / 100.0L;
    long double factor = 1.0L;
    for (qint32 year = 0; year < input.years; ++year) {
        factor *= q;
        // Nothing changes any more once the factor is zero or infinite.
        if (factor == 0 || std::isinf(factor))
            break;
    }
    if (std::isinf(factor))
        throw overflow();
    const long double sum = static_cast<long double>(input.amount.raw) / 10000.0L * factor;
    if (std::isinf(sum))
        throw overflow();
    return FixedText(sum, 20, decimals);
}

} // namespace arkelo
