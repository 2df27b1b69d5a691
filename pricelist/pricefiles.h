// SPDX-License-Identifier: MIT
// The price list's files: the catalogue's two line files and the settings
// file in the program's folder, and the shopping lists the user saves.
#pragma once

#include "platform/inifile.h"
#include "pricelist/gridcolumns.h"

#include <QString>
#include <functional>

namespace arkelo {

class PriceGrid;

inline const QString NamesFileName = QStringLiteral("Arkelo-Ostokset-Tuotteet-Nimet.txt");
inline const QString PricesFileName = QStringLiteral("Arkelo-Ostokset-Tuotteet-Hinnat.txt");
inline const QString SettingsFileName = QStringLiteral("Arkelo-Ostokset-Asetukset.txt");

// The catalogue: names and their prices, line i of one paired with line i
// of the other.
struct Catalogue {
    QStringList names;
    QStringList prices;
};

// The catalogue files in folder, their lines as they are; a missing file
// gives an empty list. Throws FileError "Cannot open file %s" for one that
// is there but cannot be read.
Catalogue readCatalogue(const QString &folder);

// The files' lines paired line by line: line i of the names goes with line
// i of the prices, a line one file lacks read as empty. Products are the
// pairs with both a name and a price, in file order; a name without a price
// and a price without a name are set aside and never shift the pairs after
// them. A pair with neither is nothing.
struct PairedCatalogue {
    Catalogue products;
    QStringList namesWithoutPrice;
    QList<int> pricesWithoutName; // line numbers in the prices file, from 1
};
PairedCatalogue pairCatalogue(const Catalogue &lines);
// Writes both files; a name or price holding a line break is refused
// ("Unable to write to %s") before either file changes.
void writeCatalogue(const QString &folder, const Catalogue &catalogue);

// The catalogue only grows, also when two copies of the program work in the
// same folder: what the files hold now comes first, line for line, then
// this copy's products the files lack (names compared letter case aside).
// A product's price is the files' own where they have one; a name there
// without a price takes this copy's price for it. The two lists come out
// of equal length, the shorter file's missing lines as empty ones, so every
// line stays paired as it was.
Catalogue mergeCatalogues(const Catalogue &onDisk, const Catalogue &mine);

// A program that keeps its files in the user's data folder (its own folder
// cannot be written) starts from the catalogue and settings that lie beside
// it: copied once, when the data folder holds none of the three files.
// A file that cannot be copied is left behind; nothing is reported.
void seedDataFolder(const QString &programFolder, const QString &dataFolder);

struct PriceSettings {
    QString symbol;
    ColumnWidths widths = DesignedColumnWidths;
    QString openPath;
    QString savePath;
};

// Each value from the settings file, or its default when missing (the
// symbol "€", the designed widths, empty paths).
PriceSettings readSettings(const IniFile &ini);
// Writes the values in the file's own order: symbol, widths, open, save.
void writeSettings(IniFile &ini, const PriceSettings &settings);

// One section "Rivi<n>" per data row, each stored column's text under its
// list key (1, 2, 3 for product, unit price and quantity); totals are not
// stored.
void writeList(IniFile &ini, const PriceGrid &grid);
// The list's file holds exactly the list: a fresh file, not an edit of what
// the chosen file held before.
IniFile newListFile(const QString &fileName);
// The bytes writeList gives a fresh file, made straight from the rows
// without the file's lines in between: a text holding a line break or a
// NUL is refused with "Unable to write to %s" (naming fileName).
QByteArray listFileBytes(const PriceGrid &grid, const QString &fileName = QString());
// Replaces fileName with the list, as a fresh file (newListFile, writeList
// and save() in one): throws FileError "Unable to write to %s" for a text
// that breaks a line, a file that cannot be made or written; the old file
// then stays as it was.
void saveListFile(const QString &fileName, const PriceGrid &grid);
// Fills the grid with as many rows as the file has sections, row n from
// section "Rivi<n>" whatever the sections are called, and calls rowLoaded(n)
// after each row, the grid repainting once at the end. Every row gets its
// texts as the file holds them: an Error from rowLoaded (a price that is
// no number) leaves that row as it is and the reading goes on. Returns the
// first row rowLoaded failed on, 0 when none.
int readList(const IniFile &ini, PriceGrid &grid, const std::function<void(int)> &rowLoaded);
// The same from a saved list's file, read in one pass without keeping its
// text. A missing file is an empty list; one that is there but cannot be
// read throws FileError "Cannot open file %s" and leaves the grid alone.
int readListFile(const QString &fileName, PriceGrid &grid, const std::function<void(int)> &rowLoaded);

} // namespace arkelo
