// SPDX-License-Identifier: MIT
#include "platform/inifile.h"

#include "platform/errors.h"
#include "platform/textfile.h"

#include <QFile>
#include <QFileInfo>

namespace arkelo {

namespace {

QString fold(const QString &name) { return name.trimmed().toCaseFolded(); }

QStringView valueOf(const QString &line, int keyLength) { return QStringView(line).mid(keyLength + 1); }

// Sections with up to this many keys are searched in order.
constexpr int SearchedKeys = 8;

// What one line of the file is: a section header and its name, a key line
// with its key and where its '=' stands, or anything else (a comment, a
// blank line, text without '=').
struct LineKind {
    enum Kind { Other, Header, Key } kind = Other;
    QStringView name;
    qsizetype equals = -1;
};

LineKind classify(QStringView line)
{
    const QStringView trimmed = line.trimmed();
    if (trimmed.startsWith(u'[')) {
        const qsizetype close = trimmed.indexOf(u']');
        return {LineKind::Header, trimmed.mid(1, close < 0 ? -1 : close - 1).trimmed(), -1};
    }
    const qsizetype eq = line.indexOf(u'=');
    if (eq >= 0 && !trimmed.startsWith(u';')) {
        const QStringView key = line.left(eq).trimmed();
        if (!key.isEmpty())
            return {LineKind::Key, key, eq};
    }
    return {};
}

// A file scanned a block at a time.
constexpr qsizetype ScanBlock = 64 * 1024;

// Splits the text given a block at a time into lines exactly as splitLines
// does (CR LF, CR or LF; a last line without an ending counts; NULs kept) and
// hands each line's section or key to the visitor. Only the unfinished last
// line is carried from one block to the next.
class LineScanner {
public:
    explicit LineScanner(IniVisitor &visitor) : m_visitor(visitor) {}

    void feed(QByteArrayView bytes, bool atEnd)
    {
        // The carried text holds no line end, but perhaps a final CR whose
        // LF may open this block.
        qsizetype i = m_text.size() - (m_text.endsWith(u'\r') ? 1 : 0);
        m_text += decodeWindows1252(bytes);
        const QStringView text(m_text);
        const qsizetype n = text.size();
        qsizetype start = 0;
        for (; i < n; ++i) {
            const char16_t c = text[i].unicode();
            if (c != u'\r' && c != u'\n')
                continue;
            if (c == u'\r' && i + 1 == n && !atEnd)
                break;
            line(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
        if (atEnd) {
            if (n > start)
                line(text.mid(start));
            m_text.clear();
            return;
        }
        m_text.remove(0, start);
    }

private:
    void line(QStringView text)
    {
        const LineKind kind = classify(text);
        if (kind.kind == LineKind::Header)
            m_visitor.section(kind.name);
        else if (kind.kind == LineKind::Key)
            m_visitor.key(kind.name, text.mid(kind.equals + 1));
    }

    IniVisitor &m_visitor;
    QString m_text;
};

} // namespace

IniFile::IniFile() { parse(QStringView()); }

IniFile::IniFile(const QString &fileName) : m_fileName(fileName)
{
    QFile file(fileName);
    if (!file.exists()) {
        parse(QStringView());
        return;
    }
    QByteArray bytes;
    // A pipe or a device is not a settings or list file: never read from.
    if (QFileInfo(fileName).isFile() && file.open(QIODevice::ReadOnly)) {
        bytes = file.readAll();
        m_unreadable = file.error() != QFileDevice::NoError;
    } else {
        m_unreadable = true;
    }
    // An unreadable file reads as empty, as the classic calls do, but is
    // protected from being replaced by what little this object holds.
    parse(m_unreadable ? QString() : decodeWindows1252(bytes));
}

IniFile IniFile::fromBytes(QByteArrayView bytes, const QString &fileName)
{
    IniFile ini;
    ini.m_fileName = fileName;
    ini.parse(decodeWindows1252(bytes));
    return ini;
}

void IniFile::parse(QStringView text)
{
    m_sections.clear();
    m_sectionIndex.clear();
    m_sections.emplace_back();
    // A NUL is kept as a character: this file is rewritten whole, and no
    // byte of it may be lost on the way.
    const QStringList lines = splitLines(text, false);
    for (const QString &line : lines) {
        const LineKind kind = classify(line);
        if (kind.kind == LineKind::Header) {
            Section section;
            section.header = line;
            section.name = kind.name.toString();
            const QString folded = section.name.toCaseFolded();
            m_sections.push_back(std::move(section));
            if (!m_sectionIndex.contains(folded))
                m_sectionIndex.insert(folded, int(m_sections.size() - 1));
            continue;
        }
        Section &section = m_sections.back();
        if (kind.kind == LineKind::Key) {
            // Folded only when a large section indexes it.
            const int index = int(section.lines.size());
            section.lines.push_back(Line{line, int(kind.equals)});
            section.keyAdded(index);
            section.lastKeyLine = index;
            continue;
        }
        section.lines.push_back(Line{line, -1});
    }
}

void IniFile::visit(IniVisitor &visitor) const
{
    for (size_t i = 0; i < m_sections.size(); ++i) {
        const Section &sec = m_sections[i];
        if (i > 0)
            visitor.section(sec.name);
        for (const Line &line : sec.lines) {
            if (line.keyLength >= 0)
                visitor.key(QStringView(line.text).left(line.keyLength).trimmed(), valueOf(line.text, line.keyLength));
        }
    }
}

bool IniFile::scanFile(const QString &fileName, IniVisitor &visitor)
{
    QFile file(fileName);
    if (!file.exists())
        return true;
    // Never a pipe or a device, as for the constructor.
    if (!QFileInfo(fileName).isFile() || !file.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return false;
    LineScanner scanner(visitor);
    QByteArray block(ScanBlock, Qt::Uninitialized);
    for (;;) {
        const qint64 got = file.read(block.data(), ScanBlock);
        if (got < 0 || file.error() != QFileDevice::NoError)
            return false;
        scanner.feed(QByteArrayView(block.constData(), got), got == 0);
        if (got == 0)
            return true;
    }
}

void IniFile::scanBytes(QByteArrayView bytes, IniVisitor &visitor, qsizetype blockSize)
{
    LineScanner scanner(visitor);
    blockSize = qMax<qsizetype>(blockSize, 1);
    for (qsizetype at = 0; at < bytes.size(); at += blockSize)
        scanner.feed(QByteArrayView(bytes.data() + at, qMin(blockSize, bytes.size() - at)), false);
    scanner.feed(QByteArrayView(), true);
}

int IniFile::Section::findKey(const QString &folded) const
{
    if (!keys.isEmpty())
        return keys.value(folded, -1);
    for (int i = 0; i <= lastKeyLine; ++i) {
        const Line &line = lines[size_t(i)];
        if (line.keyLength < 0)
            continue;
        // A key spelt as asked needs no folding.
        const QStringView spelt = QStringView(line.text).left(line.keyLength).trimmed();
        if (spelt == folded || fold(spelt.toString()) == folded)
            return i;
    }
    return -1;
}

void IniFile::Section::keyAdded(int index)
{
    ++keyCount;
    const auto indexKey = [this](int i) {
        const Line &line = lines[size_t(i)];
        const QString key = fold(line.text.left(line.keyLength));
        if (!keys.contains(key))
            keys.insert(key, i);
    };
    if (!keys.isEmpty()) {
        indexKey(index);
        return;
    }
    if (keyCount <= SearchedKeys)
        return;
    for (int i = 0; i < int(lines.size()); ++i) {
        if (lines[size_t(i)].keyLength >= 0)
            indexKey(i);
    }
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (size_t i = 1; i < m_sections.size(); ++i) {
        // Only the first section of a name counts; later ones are its repeats.
        if (m_sectionIndex.value(m_sections[i].name.toCaseFolded()) == int(i))
            names.append(m_sections[i].name);
    }
    return names;
}

bool IniFile::sectionExists(const QString &section) const { return m_sectionIndex.contains(fold(section)); }

bool IniFile::valueExists(const QString &section, const QString &key) const { return find(section, key) != nullptr; }

const IniFile::Line *IniFile::find(const QString &section, const QString &key) const
{
    const auto s = m_sectionIndex.constFind(fold(section));
    if (s == m_sectionIndex.constEnd())
        return nullptr;
    const Section &sec = m_sections[size_t(*s)];
    const int k = sec.findKey(fold(key));
    return k < 0 ? nullptr : &sec.lines[size_t(k)];
}

QString IniFile::readString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Line *line = find(section, key);
    if (!line)
        return defaultValue;
    // A value ends at a NUL, as the classic calls read it: what follows
    // could never be written back.
    QStringView value = valueOf(line->text, line->keyLength);
    if (const qsizetype nul = value.indexOf(QChar(0)); nul >= 0)
        value = value.left(nul);
    return value.toString();
}

bool IniFile::parseInteger(QStringView text, int &value)
{
    text = text.trimmed();
    bool negative = false;
    if (!text.isEmpty() && (text[0] == u'+' || text[0] == u'-')) {
        negative = text[0] == u'-';
        text = text.mid(1);
    }
    int base = 10;
    if (text.startsWith(u'$')) {
        base = 16;
        text = text.mid(1);
    } else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        base = 16;
        text = text.mid(2);
    }
    if (text.isEmpty())
        return false;
    qint64 magnitude = 0;
    for (const QChar c : text) {
        const int digit = c.isDigit() && c.unicode() < 128                           ? c.unicode() - '0'
                          : base == 16 && c.toLower() >= u'a' && c.toLower() <= u'f' ? c.toLower().unicode() - 'a' + 10
                                                                                     : -1;
        if (digit < 0)
            return false;
        magnitude = magnitude * base + digit;
        if (magnitude > qint64(INT_MAX) + 1)
            return false;
    }
    if (!negative && magnitude > INT_MAX)
        return false;
    value = int(negative ? -magnitude : magnitude);
    return true;
}

int IniFile::readInteger(const QString &section, const QString &key, int defaultValue) const
{
    const Line *line = find(section, key);
    int value = 0;
    if (!line || !parseInteger(valueOf(line->text, line->keyLength), value))
        return defaultValue;
    return value;
}

IniFile::Section &IniFile::sectionFor(const QString &section)
{
    const QString folded = fold(section);
    const auto s = m_sectionIndex.constFind(folded);
    if (s != m_sectionIndex.constEnd())
        return m_sections[size_t(*s)];
    Section added;
    added.name = section.trimmed();
    added.header = QLatin1Char('[') + added.name + QLatin1Char(']');
    m_sections.push_back(std::move(added));
    m_sectionIndex.insert(folded, int(m_sections.size() - 1));
    return m_sections.back();
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // A NUL in a name can only come from the file itself, whose lines keep
    // their bytes; a line break in any of them would make new lines.
    const auto breaksLine = [](const QString &name) { return name.contains(u'\r') || name.contains(u'\n'); };
    if (breaksLine(section) || breaksLine(key) || !isOneLine(value))
        throw unableToWrite(m_fileName);
    Section &sec = sectionFor(section);
    const QString folded = fold(key);
    const int k = sec.findKey(folded);
    if (k >= 0) {
        // In place: the key keeps its spelling and its line.
        Line &line = sec.lines[size_t(k)];
        line.text = line.text.left(line.keyLength + 1) + value;
        return;
    }
    // A new key goes after the section's last key, before any blank lines
    // that separate it from the next section. Only non-key lines follow that
    // point, so no recorded key line moves.
    const QString name = key.trimmed();
    const int at = sec.lastKeyLine + 1;
    sec.lines.insert(sec.lines.begin() + at, Line{name + QLatin1Char('=') + value, int(name.size())});
    sec.keyAdded(at);
    sec.lastKeyLine = at;
}

void IniFile::writeInteger(const QString &section, const QString &key, int value)
{
    writeString(section, key, QString::number(value));
}

QByteArray IniFile::toBytes() const
{
    QStringList lines;
    for (size_t i = 0; i < m_sections.size(); ++i) {
        const Section &sec = m_sections[i];
        if (i > 0)
            lines.append(sec.header);
        for (const Line &line : sec.lines)
            lines.append(line.text);
    }
    return linesToBytes(lines);
}

void IniFile::save() const
{
    if (m_unreadable || m_fileName.isEmpty())
        throw unableToWrite(m_fileName);
    // A file that cannot be made says so as a write failure too.
    try {
        writeFileAtomically(m_fileName, toBytes());
    } catch (const FileError &) {
        throw unableToWrite(m_fileName);
    }
}

} // namespace arkelo
