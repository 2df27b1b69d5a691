// SPDX-License-Identifier: MIT
// The price list's readers of outside bytes: catalogue line files, the
// settings file and saved lists. Any bytes give lines without line ends or
// NULs that write back to the same lines, catalogue files that pair up
// line by line however they differ, and a list whose rows and totals
// are defined (a bad number is a reading error, never a crash), each row
// read as the general INI look-ups read it.
#include "platform/errors.h"
#include "platform/inifile.h"
#include "platform/textfile.h"
#include "pricelist/pricefiles.h"
#include "pricelist/pricegrid.h"
#include "pricelist/printlayout.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));

    const QStringList lines = arkelo::bytesToLines(bytes);
    qsizetype characters = 0;
    for (const QString &line : lines) {
        if (line.contains(QLatin1Char('\r')) || line.contains(QLatin1Char('\n')) || line.contains(QChar(0)))
            std::abort();
        characters += line.size();
    }
    if (characters > bytes.size())
        std::abort();
    if (arkelo::bytesToLines(arkelo::linesToBytes(lines)) != lines)
        std::abort();

    // The lines as two catalogue files edited apart: every product has a
    // name and a price, and writing them back keeps every line paired.
    const arkelo::Catalogue files{lines.mid(0, lines.size() / 2), lines.mid(lines.size() / 2)};
    const arkelo::PairedCatalogue paired = arkelo::pairCatalogue(files);
    if (paired.products.names.size() != paired.products.prices.size() || paired.products.names.contains(QString())
        || paired.products.prices.contains(QString()))
        std::abort();
    const arkelo::Catalogue merged = arkelo::mergeCatalogues(files, paired.products);
    if (merged.names.size() != merged.prices.size() || merged.names.mid(0, files.names.size()) != files.names)
        std::abort();

    const arkelo::IniFile ini = arkelo::IniFile::fromBytes(bytes);
    const arkelo::PriceSettings settings = arkelo::readSettings(ini);
    (void)arkelo::columnsTooWide(settings.widths);

    arkelo::PriceGrid grid;
    try {
        arkelo::readList(ini, grid, [&](int row) { arkelo::computeRowTotal(grid, row); });
        (void)arkelo::grandTotalText(grid, settings.symbol);
    } catch (const arkelo::Error &) {}
    if (grid.gridRowCount() != ini.sections().size() + 1)
        std::abort();
    // Without the totals every row is read: row n is what section "Rivi<n>"
    // holds under the columns' keys (1, 2 and 3), the total column empty.
    arkelo::PriceGrid texts;
    arkelo::readList(ini, texts, {});
    if (texts.gridRowCount() != grid.gridRowCount())
        std::abort();
    for (int n = 1; n < texts.gridRowCount(); ++n) {
        const QString section = QStringLiteral("Rivi%1").arg(n);
        const arkelo::PriceGrid::Row &row = texts.row(n);
        for (int c = 0; c < arkelo::GridColumnCount; ++c) {
            const char key = arkelo::GridColumns[c].listKey;
            const QString expected = key ? ini.readString(section, QString(QLatin1Char(key)), QString()) : QString();
            if (row[size_t(c)] != expected || row[size_t(c)].isNull() != expected.isNull())
                std::abort();
        }
    }
    (void)arkelo::printLines(grid, arkelo::DesignedColumnWidths);
    return 0;
}
