// SPDX-License-Identifier: MIT
#include "pricelist/pricefiles.h"

#include "pricelist/pricegrid.h"

#include "platform/errors.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>

namespace arkelo {

namespace {
const QString SymbolSection = QStringLiteral("Rahatunnus");
const QString WidthSection = QStringLiteral("ColWidth");
const QString OpenSection = QStringLiteral("OpenDialog");
const QString SaveSection = QStringLiteral("SaveDialog");
const QString PathKey = QStringLiteral("Path");

QString rowSection(int n) { return QStringLiteral("Rivi%1").arg(n); }
} // namespace

Catalogue readCatalogue(const QString &folder)
{
    const QDir dir(folder);
    Catalogue c;
    if (const QString names = dir.filePath(NamesFileName); QFileInfo::exists(names))
        c.names = loadLines(names);
    if (const QString prices = dir.filePath(PricesFileName); QFileInfo::exists(prices))
        c.prices = loadLines(prices);
    return c;
}

void writeCatalogue(const QString &folder, const Catalogue &catalogue)
{
    const QDir dir(folder);
    const QString names = dir.filePath(NamesFileName);
    const QString prices = dir.filePath(PricesFileName);
    for (const auto &[lines, file] : {std::pair{&catalogue.names, names}, std::pair{&catalogue.prices, prices}}) {
        for (const QString &line : *lines) {
            if (!isOneLine(line))
                throw unableToWrite(file);
        }
    }
    saveLines(names, catalogue.names);
    saveLines(prices, catalogue.prices);
}

Catalogue mergeCatalogues(const Catalogue &onDisk, const Catalogue &mine)
{
    QSet<QString> known;
    known.reserve(onDisk.names.size());
    for (const QString &name : onDisk.names)
        known.insert(name.toCaseFolded());
    QHash<QString, QString> myPrices;
    Catalogue added;
    for (qsizetype i = 0; i < mine.names.size(); ++i) {
        const QString folded = mine.names[i].toCaseFolded();
        const QString price = i < mine.prices.size() ? mine.prices[i] : QString();
        if (!myPrices.contains(folded))
            myPrices.insert(folded, price);
        if (!known.contains(folded)) {
            added.names.append(mine.names[i]);
            added.prices.append(price);
        }
    }
    Catalogue merged = onDisk;
    if (added.names.isEmpty())
        return merged;
    // The products appended must stay paired with their prices: a prices
    // file edited apart from the names is fitted to them first, a missing
    // price taken from this copy where it knows the product.
    while (merged.prices.size() < merged.names.size())
        merged.prices.append(myPrices.value(merged.names[merged.prices.size()].toCaseFolded()));
    merged.prices.resize(merged.names.size());
    merged.names += added.names;
    merged.prices += added.prices;
    return merged;
}

void seedDataFolder(const QString &programFolder, const QString &dataFolder)
{
    const QDir from(programFolder), to(dataFolder);
    if (QFileInfo(programFolder).canonicalFilePath() == QFileInfo(dataFolder).canonicalFilePath())
        return;
    const QString files[] = {NamesFileName, PricesFileName, SettingsFileName};
    for (const QString &name : files) {
        if (QFileInfo::exists(to.filePath(name)))
            return;
    }
    // All that can be read, or nothing: names without their prices would
    // be a catalogue of wrong prices.
    std::vector<std::pair<QString, QByteArray>> copies;
    try {
        for (const QString &name : files) {
            if (QFileInfo::exists(from.filePath(name)))
                copies.emplace_back(name, readFileBytes(from.filePath(name)));
        }
    } catch (const FileError &) {
        return;
    }
    for (const auto &[name, bytes] : copies) {
        try {
            writeFileAtomically(to.filePath(name), bytes);
        } catch (const FileError &) {
        }
    }
}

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
    // A file name may hold a line break, which no line of the file can: the
    // dialog then starts without a name rather than the settings going unsaved.
    const auto storable = [](const QString &path) { return isOneLine(path) ? path : QString(); };
    ini.writeString(OpenSection, PathKey, storable(s.openPath));
    ini.writeString(SaveSection, PathKey, storable(s.savePath));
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

IniFile newListFile(const QString &fileName) { return IniFile::fromBytes(QByteArrayView(), fileName); }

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
