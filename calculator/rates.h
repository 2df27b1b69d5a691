// SPDX-License-Identifier: MIT
// The rates the calculator's commands work with, for one run.
#pragma once

#include "calculator/conversion.h"
#include "calculator/percent.h"

#include <QString>

namespace arkelo {

// The calculator window owns one and changes it from its own controls and
// from what the percentage/VAT dialog returns. Both rates stay texts as
// typed: each is read with TextToCurrency where a command uses it, so a rate
// that cannot be read fails that command with the text the user typed, and
// digits past the fourth decimal are rounded away only there. Nothing here
// is saved: every run starts from these values.
struct Rates {
    QString markkaRate = DefaultMarkkaRate; // markkas for one euro
    QString vatRate = DefaultVatRate;       // percent
    int precision = 2;                      // decimals of the conversions, 0 to 4
};

} // namespace arkelo
