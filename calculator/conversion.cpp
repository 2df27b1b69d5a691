// SPDX-License-Identifier: MIT
#include "calculator/conversion.h"

#include "calculator/currency.h"
#include "calculator/fixedtext.h"
#include "platform/errors.h"

namespace arkelo {

// Builds the messages for converting between euros and markkas. Both directions read the display
// and the rate as currency, then multiply or divide in long double, so the result is not cut to
// four decimals before it becomes text.
const QString DefaultMarkkaRate = QStringLiteral("5.9457");

namespace {

// raw counts ten-thousandths, so 5.9457 is held as 59457.
long double extended(Currency value) { return static_cast<long double>(value.raw) / 10000.0L; }

} // namespace

QString EurosToMarkkasMessage(const QString &display, const QString &rate, int decimals)
{
    const long double amount = extended(TextToCurrency(display));
    const long double markkaRate = extended(TextToCurrency(rate));
    return display + QStringLiteral(" euroa on ") + FixedText(amount * markkaRate, 20, decimals)
           + QStringLiteral(" markkaa.");
}

QString MarkkasToEurosMessage(const QString &display, const QString &rate, int decimals)
{
    const long double amount = extended(TextToCurrency(display));
    const long double markkaRate = extended(TextToCurrency(rate));
    // Long double division by zero would normally give infinity or NaN, not an exception. A rate
    // of 0.00001 also lands here, since reading rounds it to zero.
    if (markkaRate == 0) {
        if (amount == 0)
            throw invalidOp();
        throw zeroDivide();
    }
    return display + QStringLiteral(" markkaa on ") + FixedText(amount / markkaRate, 20, decimals)
           + QStringLiteral(" euroa.");
}

QString RateMessage(const QString &rate)
{
    return QStringLiteral("1 euro on noin ") + rate + QStringLiteral(" markkaa. 4 desimaalia maximi.");
}

} // namespace arkelo
