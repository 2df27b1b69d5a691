// SPDX-License-Identifier: MIT
#include "pricelist/pricefiles.h"

#include "pricelist/pricegrid.h"

#include "platform/errors.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <charconv>
#include <cstring>
#include <limits>

namespace arkelo {

namespace {
const QString SymbolSection = QStringLiteral("Rahatunnus");
const QString WidthSection = QStringLiteral("ColWidth");
const QString OpenSection = QStringLiteral("OpenDialog");
const QString SaveSection = QStringLiteral("SaveDialog");
const QString PathKey = QStringLiteral("Path");

QString rowSection(int n) { return QStringLiteral("Rivi%1").arg(n); }

// The columns a saved list holds, in the order their keys are written.
constexpr auto StoredColumns = [] {
    constexpr int count = [] {
        int n = 0;
        for (const GridColumn &column : GridColumns)
            n += column.listKey != 0;
        return n;
    }();
    std::array<int, count> stored{};
    int n = 0;
    for (int c = 0; c < GridColumnCount; ++c) {
        if (GridColumns[c].listKey != 0)
            stored[size_t(n++)] = c;
    }
    return stored;
}();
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

PairedCatalogue pairCatalogue(const Catalogue &lines)
{
    PairedCatalogue paired;
    const qsizetype n = qMax(lines.names.size(), lines.prices.size());
    for (qsizetype i = 0; i < n; ++i) {
        const QString name = lines.names.value(i);
        const QString price = lines.prices.value(i);
        if (!name.isEmpty() && !price.isEmpty()) {
            paired.products.names.append(name);
            paired.products.prices.append(price);
        } else if (!name.isEmpty()) {
            paired.namesWithoutPrice.append(name);
        } else if (!price.isEmpty()) {
            paired.pricesWithoutName.append(int(qMin<qsizetype>(i + 1, std::numeric_limits<int>::max())));
        }
    }
    return paired;
}

Catalogue mergeCatalogues(const Catalogue &onDisk, const Catalogue &mine)
{
    QHash<QString, QString> myPrices;
    for (qsizetype i = 0; i < mine.names.size(); ++i) {
        const QString folded = mine.names[i].toCaseFolded();
        const QString price = mine.prices.value(i);
        if (!myPrices.contains(folded))
            myPrices.insert(folded, price);
    }
    // The files' lines stay where they are, each name with the price on its
    // own line; a name there without one takes ours, unless another line
    // of the files prices that product already.
    Catalogue merged = onDisk;
    const qsizetype lines = qMax(merged.names.size(), merged.prices.size());
    merged.names.resize(lines);
    merged.prices.resize(lines);
    QSet<QString> known, priced;
    known.reserve(lines);
    for (qsizetype i = 0; i < lines; ++i) {
        if (!merged.names[i].isEmpty() && !merged.prices[i].isEmpty())
            priced.insert(merged.names[i].toCaseFolded());
    }
    for (qsizetype i = 0; i < lines; ++i) {
        if (merged.names[i].isEmpty())
            continue;
        const QString folded = merged.names[i].toCaseFolded();
        known.insert(folded);
        if (merged.prices[i].isEmpty() && !priced.contains(folded)) {
            merged.prices[i] = myPrices.value(folded);
            if (!merged.prices[i].isEmpty())
                priced.insert(folded);
        }
    }
    for (qsizetype i = 0; i < mine.names.size(); ++i) {
        const QString folded = mine.names[i].toCaseFolded();
        if (known.contains(folded))
            continue;
        known.insert(folded);
        merged.names.append(mine.names[i]);
        merged.prices.append(mine.prices.value(i));
    }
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
        } catch (const FileError &) {}
    }
}

PriceSettings readSettings(const IniFile &ini)
{
    PriceSettings s;
    s.symbol = ini.readString(SymbolSection, QStringLiteral("1"), QStringLiteral("€"));
    for (int c = 0; c < GridColumnCount; ++c)
        s.widths[size_t(c)] =
            ini.readInteger(WidthSection, QString(QLatin1Char(GridColumns[c].widthKey)), GridColumns[c].designedWidth);
    s.openPath = ini.readString(OpenSection, PathKey, QString());
    s.savePath = ini.readString(SaveSection, PathKey, QString());
    return s;
}

void writeSettings(IniFile &ini, const PriceSettings &s)
{
    ini.writeString(SymbolSection, QStringLiteral("1"), s.symbol);
    for (int c = 0; c < GridColumnCount; ++c)
        ini.writeInteger(WidthSection, QString(QLatin1Char(GridColumns[c].widthKey)), s.widths[size_t(c)]);
    // A file name may hold a line break, which no line of the file can: the
    // dialog then starts without a name rather than the settings going unsaved.
    const auto storable = [](const QString &path) { return isOneLine(path) ? path : QString(); };
    ini.writeString(OpenSection, PathKey, storable(s.openPath));
    ini.writeString(SaveSection, PathKey, storable(s.savePath));
}

void writeList(IniFile &ini, const PriceGrid &grid)
{
    QString keys[GridColumnCount];
    for (const int c : StoredColumns)
        keys[c] = QString(QLatin1Char(GridColumns[c].listKey));
    for (int n = 1; n < grid.gridRowCount(); ++n) {
        const QString section = rowSection(n);
        const PriceGrid::Row &row = grid.row(n);
        for (const int c : StoredColumns)
            ini.writeString(section, keys[c], row[size_t(c)]);
    }
}

IniFile newListFile(const QString &fileName) { return IniFile::fromBytes(QByteArrayView(), fileName); }

QByteArray listFileBytes(const PriceGrid &grid, const QString &fileName)
{
    // Every character is one byte in the file, so the size is known before
    // a byte is made and the text is made once, in place.
    qsizetype size = 0;
    char number[16];
    for (int n = 1; n < grid.gridRowCount(); ++n) {
        const PriceGrid::Row &row = grid.row(n);
        size += 8 + qsizetype(std::to_chars(number, number + sizeof number, n).ptr - number); // "[Rivi" n "]\r\n"
        for (const int column : StoredColumns) {
            const QString &value = row[size_t(column)];
            if (!isOneLine(value))
                throw unableToWrite(fileName);
            size += 4 + value.size(); // "1=" value "\r\n"
        }
    }
    QByteArray bytes(size, Qt::Uninitialized);
    char *out = bytes.data();
    const auto put = [&out](QByteArrayView text) {
        memcpy(out, text.data(), size_t(text.size()));
        out += text.size();
    };
    for (int n = 1; n < grid.gridRowCount(); ++n) {
        const PriceGrid::Row &row = grid.row(n);
        put("[Rivi");
        out = std::to_chars(out, out + sizeof number, n).ptr;
        put("]\r\n");
        for (const int column : StoredColumns) {
            const QString &value = row[size_t(column)];
            *out++ = GridColumns[column].listKey;
            *out++ = '=';
            const QChar *c = value.constData();
            qsizetype i = 0;
            for (; i < value.size() && c[i].unicode() < 0x80; ++i)
                out[i] = char(c[i].unicode());
            out += i;
            if (i < value.size())
                put(encodeWindows1252(QStringView(value).mid(i)));
            put("\r\n");
        }
    }
    Q_ASSERT(out == bytes.constData() + size);
    return bytes;
}

void saveListFile(const QString &fileName, const PriceGrid &grid)
{
    if (fileName.isEmpty())
        throw unableToWrite(fileName);
    const QByteArray bytes = listFileBytes(grid, fileName);
    // A file that cannot be made says so as a write failure too.
    try {
        writeFileAtomically(fileName, bytes);
    } catch (const FileError &) {
        throw unableToWrite(fileName);
    }
}

namespace {

// Gathers a saved list in one pass over its sections: row n's texts from the
// first section named "Rivi<n>" (letter case aside), each key from its first
// line there, and the number of sections, each name counted once. A list as
// the program writes it (Rivi1, Rivi2, ... in order) goes into one array;
// only odd names cost a set, and rows numbered far beyond the sections met
// so far a hash, so a damaged file cannot make the array huge.
class ListReader final : public IniVisitor {
public:
    void section(QStringView name) override
    {
        ++m_sections;
        m_current = nullptr;
        m_keysTaken = 0;
        const int n = rowNumber(name);
        if (n == 0) {
            m_otherNames.insert(name.toString().toCaseFolded());
            return;
        }
        if (size_t(n) < m_rows.size() || n <= 2 * m_sections + 64) {
            if (size_t(n) >= m_rows.size()) {
                m_rows.resize(size_t(n) + 1);
                m_seen.resize(size_t(n) + 1);
            }
            if (m_seen[size_t(n)] || (!m_far.isEmpty() && m_far.contains(n)))
                return;
            m_seen[size_t(n)] = true;
            m_current = &m_rows[size_t(n)];
        } else {
            if (m_far.contains(n))
                return;
            m_current = &m_far[n];
        }
        ++m_rowNames;
    }

    void key(QStringView key, QStringView value) override
    {
        if (!m_current)
            return;
        const int column = keyColumn(key);
        if (column < 0 || (m_keysTaken & (1u << column)))
            return;
        m_keysTaken |= 1u << column;
        // A value ends at a NUL, as the file's values are read.
        if (const qsizetype nul = value.indexOf(QChar(0)); nul >= 0)
            value = value.left(nul);
        (*m_current)[size_t(column)] = value.toString();
    }

    // Rows 1 to N for N sections; [0] stands for the heading.
    std::vector<PriceGrid::Row> takeRows()
    {
        const qsizetype names = m_rowNames + m_otherNames.size();
        const int n = int(qMin<qsizetype>(names, std::numeric_limits<int>::max() - 1));
        m_rows.resize(size_t(n) + 1);
        for (auto far = m_far.begin(); far != m_far.end(); ++far) {
            if (far.key() <= n)
                m_rows[size_t(far.key())] = std::move(far.value());
        }
        m_far.clear();
        m_seen.clear();
        return std::move(m_rows);
    }

private:
    // n when the name, letter case aside, is "Rivi<n>" as the rows are
    // named (no leading zero, a row number an int holds); otherwise 0.
    static int rowNumber(QStringView name)
    {
        for (const QChar c : name) {
            if (c.unicode() >= 128)
                return rowNumberFolded(name.toString().toCaseFolded());
        }
        return rowNumberFolded(name);
    }
    static int rowNumberFolded(QStringView name)
    {
        // Folded already, or plain ASCII, whose folding is A-Z to a-z.
        if (name.size() < 5 || name.size() > 14 || name[4] == u'0')
            return 0;
        for (int i = 0; i < 4; ++i) {
            char16_t c = name[i].unicode();
            if (c >= u'A' && c <= u'Z')
                c += u'a' - u'A';
            if (c != u"rivi"[i])
                return 0;
        }
        qint64 n = 0;
        for (const QChar c : name.mid(4)) {
            if (c < u'0' || c > u'9')
                return 0;
            n = n * 10 + (c.unicode() - '0');
        }
        return n <= std::numeric_limits<int>::max() - 1 ? int(n) : 0;
    }
    // The column whose list key this is (letter case aside), else -1.
    static int keyColumn(QStringView key)
    {
        QString folded;
        if (key.size() != 1) {
            // Only a name whose folding could differ is folded.
            bool ascii = true;
            for (const QChar c : key)
                ascii = ascii && c.unicode() < 128;
            if (ascii)
                return -1;
            folded = key.toString().toCaseFolded();
            key = folded;
        }
        if (key.size() != 1)
            return -1;
        for (int c = 0; c < GridColumnCount; ++c) {
            if (GridColumns[c].listKey != 0 && key[0] == QLatin1Char(GridColumns[c].listKey))
                return c;
        }
        return -1;
    }

    std::vector<PriceGrid::Row> m_rows; // [n]: row n's texts
    std::vector<bool> m_seen;           // [n]: whether Rivi<n> has been met
    QHash<int, PriceGrid::Row> m_far;   // rows numbered far beyond m_rows
    QSet<QString> m_otherNames;         // the folded names that name no row
    qsizetype m_rowNames = 0;
    qsizetype m_sections = 0;
    PriceGrid::Row *m_current = nullptr; // the row the current section fills
    unsigned m_keysTaken = 0;            // a bit per column
    static_assert(GridColumnCount <= 32, "a column's bit in m_keysTaken");
};

int fillList(std::vector<PriceGrid::Row> rows, PriceGrid &grid, const std::function<void(int)> &rowLoaded)
{
    // The rows' texts and totals reach the view in one report.
    const PriceGrid::Batch batch(grid);
    for (int c = 0; c < PriceGrid::ColumnCount; ++c)
        grid.setCell(c, 1, QString());
    grid.setGridRowCount(2);
    const int n = int(rows.size()) - 1;
    grid.replaceRows(std::move(rows));
    int failed = 0;
    for (int r = 1; r <= n && rowLoaded; ++r) {
        // One row that cannot be counted costs no other row: each keeps its
        // texts, so saving the list again writes them all back.
        try {
            rowLoaded(r);
        } catch (const Error &) {
            if (failed == 0)
                failed = r;
        }
    }
    return failed;
}

} // namespace

int readList(const IniFile &ini, PriceGrid &grid, const std::function<void(int)> &rowLoaded)
{
    ListReader reader;
    ini.visit(reader);
    return fillList(reader.takeRows(), grid, rowLoaded);
}

int readListFile(const QString &fileName, PriceGrid &grid, const std::function<void(int)> &rowLoaded)
{
    ListReader reader;
    if (!IniFile::scanFile(fileName, reader))
        throw cannotOpenFile(fileName);
    return fillList(reader.takeRows(), grid, rowLoaded);
}

} // namespace arkelo
