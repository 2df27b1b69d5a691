// SPDX-License-Identifier: MIT
// Number texts: any bytes give a value or the conversion error, never a
// crash; a value written back as text reads as the same value.
#include "calculator/currency.h"
#include "platform/errors.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    arkelo::Currency value;
    const bool ok = arkelo::TryTextToCurrency(text, value);
    try {
        const arkelo::Currency thrown = arkelo::TextToCurrency(text);
        if (!ok || thrown != value)
            std::abort();
    } catch (const arkelo::ConvertError &) {
        if (ok)
            std::abort();
    }
    if (ok) {
        arkelo::Currency again;
        if (!arkelo::TryTextToCurrency(arkelo::CurrencyToText(value), again) || again != value)
            std::abort();
    }
    return 0;
}
