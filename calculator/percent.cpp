// SPDX-License-Identifier: MIT
#include "calculator/percent.h"

#include "platform/errors.h"

namespace arkelo {

const QString DefaultVatRate = QStringLiteral("24");
const QString DefaultPercentage = QStringLiteral("100");

// The raw integers (value x 10000) are whole numbers, so their products are
// exact in extended precision for every everyday amount, and a single final
// division rounds the true result: 0.0001 x 50 % gives the tie 0.00005,
// which goes to the even 0, not to whatever 0.0001's binary neighbour says.
namespace {

constexpr long double PercentScale = 1000000.0L; // the raw integer of 100 (%)

} // namespace

Currency PercentOf(Currency value, Currency percent)
{
    const long double product = static_cast<long double>(value.raw) * static_cast<long double>(percent.raw);
    return currencyFromRawExtended(product / PercentScale);
}

Currency AddVat(Currency value, Currency rate)
{
    const long double factor = PercentScale + static_cast<long double>(rate.raw);
    return currencyFromRawExtended(static_cast<long double>(value.raw) * factor / PercentScale);
}

Currency RemoveVat(Currency value, Currency rate)
{
    const long double factor = PercentScale + static_cast<long double>(rate.raw);
    if (factor == 0) {
        if (value.raw == 0)
            throw invalidOp();
        throw zeroDivide();
    }
    return currencyFromRawExtended(static_cast<long double>(value.raw) * PercentScale / factor);
}

} // namespace arkelo
