// SPDX-License-Identifier: MIT
// The price list's files: the catalogue's two line files and the settings
// file in the program's folder, and the shopping lists the user saves.
#pragma once

#include "platform/inifile.h"

#include <QString>
#include <array>
#include <functional>

namespace arkelo {

class PriceGrid;

inline const QString NamesFileName = QStringLiteral("Arkelo-Ostokset-Tuotteet-Nimet.txt");
inline const QString PricesFileName = QStringLiteral("Arkelo-Ostokset-Tuotteet-Hinnat.txt");
inline const QString SettingsFileName = QStringLiteral("Arkelo-Ostokset-Asetukset.txt");

// The list's column widths as designed.
constexpr std::array<int, 4> DesignedColumnWidths{227, 125, 125, 125};

struct PriceSettings {
    QString symbol;
    std::array<int, 4> widths = DesignedColumnWidths;
    QString openPath;
    QString savePath;
};

// Each value from the settings file, or its default when missing (the
// symbol "€", the designed widths, empty paths).
PriceSettings readSettings(const IniFile &ini);
// Writes the values in the file's own order: symbol, widths, open, save.
void writeSettings(IniFile &ini, const PriceSettings &settings);

// One section "Rivi<n>" per data row, keys 1, 2, 3 for product, unit price
// and quantity; totals are not stored.
void writeList(IniFile &ini, const PriceGrid &grid);
// Fills the grid with as many rows as the file has sections, row n from
// section "Rivi<n>" whatever the sections are called, and calls rowLoaded(n)
// after each row. An error from rowLoaded ends the reading at that row.
void readList(const IniFile &ini, PriceGrid &grid, const std::function<void(int)> &rowLoaded);

} // namespace arkelo
