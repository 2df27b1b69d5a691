// SPDX-License-Identifier: MIT
// The price list the benchmarks open: numbered products with varied prices
// and quantities, as the window writes a list file.
#pragma once

#include "platform/inifile.h"
#include "pricelist/pricefiles.h"
#include "pricelist/pricegrid.h"

#include <QByteArray>

namespace arkelo::bench {

inline QByteArray sampleListFile(int rows)
{
    PriceGrid grid;
    grid.setGridRowCount(rows + 1);
    for (int r = 1; r <= rows; ++r)
        grid.setRow(r, {QStringLiteral("Tuote %1").arg(r), QStringLiteral("%1.%2").arg(r % 97).arg(r % 10),
                        QString::number(1 + r % 5), QString()});
    IniFile ini;
    writeList(ini, grid);
    return ini.toBytes();
}

} // namespace arkelo::bench
