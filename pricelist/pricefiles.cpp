// SPDX-License-Identifier: MIT
#include "pricelist/pricefiles.h"

#include "pricelist/pricegrid.h"

namespace arkelo {

namespace {
const QString SymbolSection = QStringLiteral("Rahatunnus");
const QString WidthSection = QStringLiteral("ColWidth");
const QString OpenSection = QStringLiteral("OpenDialog");
const QString SaveSection = QStringLiteral("SaveDialog");
const QString PathKey = QStringLiteral("Path");

QString rowSection(int n) { return QStringLiteral("Rivi%1").arg(n); }
} // namespace

PriceSettings readSettings(const IniFile &ini)
{
    PriceSettings s;
    s.symbol = ini.readString(SymbolSection, QStringLiteral("1"), QStringLiteral("€"));
    for (int c = 0; c < 4; ++c)
        s.widths[size_t(c)] = ini.readInteger(WidthSection, QString::number(c), DesignedColumnWidths[size_t(c)]);
    s.openPath = ini.readString(OpenSection, PathKey, QString());
    s.savePath = ini.readString(SaveSection, PathKey, QString());
    return s;
}

void writeSettings(IniFile &ini, const PriceSettings &s)
{
    ini.writeString(SymbolSection, QStringLiteral("1"), s.symbol);
    for (int c = 0; c < 4; ++c)
        ini.writeInteger(WidthSection, QString::number(c), s.widths[size_t(c)]);
    ini.writeString(OpenSection, PathKey, s.openPath);
    ini.writeString(SaveSection, PathKey, s.savePath);
}

void writeList(IniFile &ini, const PriceGrid &grid)
{
    const QString k1 = QStringLiteral("1"), k2 = QStringLiteral("2"), k3 = QStringLiteral("3");
    for (int n = 1; n < grid.gridRowCount(); ++n) {
        const QString section = rowSection(n);
        const PriceGrid::Row &row = grid.row(n);
        ini.writeString(section, k1, row[PriceGrid::Product]);
        ini.writeString(section, k2, row[PriceGrid::Price]);
        ini.writeString(section, k3, row[PriceGrid::Quantity]);
    }
}

void readList(const IniFile &ini, PriceGrid &grid, const std::function<void(int)> &rowLoaded)
{
    for (int c = 0; c < PriceGrid::ColumnCount; ++c)
        grid.setCell(c, 1, QString());
    grid.setGridRowCount(2);
    const qsizetype sections = ini.sections().size();
    const int n = int(qMin<qsizetype>(sections, std::numeric_limits<int>::max() - 1));
    grid.setGridRowCount(n + 1);
    const QString k1 = QStringLiteral("1"), k2 = QStringLiteral("2"), k3 = QStringLiteral("3");
    for (int r = 1; r <= n; ++r) {
        const QString section = rowSection(r);
        grid.setRow(r, {ini.readString(section, k1, QString()), ini.readString(section, k2, QString()),
                        ini.readString(section, k3, QString()), QString()});
        if (rowLoaded)
            rowLoaded(r);
    }
}

} // namespace arkelo
