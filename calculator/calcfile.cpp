// SPDX-License-Identifier: MIT
#include "calculator/calcfile.h"

#include "platform/errors.h"
#include "platform/namefilter.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringTokenizer>

namespace arkelo {

const QString CalcFileSuffix = QStringLiteral("las");

QStringList CalcFileFilters()
{
    return {nameFilter(QStringLiteral("Rahurin tiedostot(*.las)"), QStringLiteral("*.las")),
            nameFilter(QStringLiteral("Kaikki tiedostot"), QStringLiteral("*"))};
}

namespace {

QString displayName(const QString &path) { return QDir::toNativeSeparators(path); }

} // namespace

QByteArray TapeToFileBytes(const std::vector<QString> &rows)
{
    QByteArray bytes;
    qsizetype size = 0;
    for (const QString &row : rows)
        size += row.size() + 2;
    bytes.reserve(size);
    for (const QString &row : rows) {
        bytes += encodeWindows1252(row);
        bytes.append("\r\n", 2);
    }
    return bytes;
}

QString FileBytesToViewerText(const QByteArray &bytes)
{
    qsizetype end = bytes.indexOf('\0');
    if (end < 0)
        end = bytes.size();
    // Decoded first, then the line ends made one LF in place: CR and LF
    // are the same characters in Windows-1252, and the text is never
    // longer than the bytes, so it takes no room beyond its own.
    QString text = decodeWindows1252(QByteArrayView(bytes.constData(), end));
    QChar *chars = text.data();
    qsizetype n = 0;
    for (qsizetype i = 0; i < end; ++i) {
        const QChar c = chars[i];
        if (c == QLatin1Char('\r')) {
            chars[n++] = QLatin1Char('\n');
            if (i + 1 < end && chars[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            chars[n++] = c;
        }
    }
    text.truncate(n);
    return text;
}

QByteArray ViewerTextToFileBytes(const QString &text)
{
    // Only a line break encodes to LF; each becomes CR LF in one pass.
    const QByteArray encoded = encodeWindows1252(text);
    QByteArray bytes(encoded.size() + encoded.count('\n'), Qt::Uninitialized);
    char *out = bytes.data();
    for (const char c : encoded) {
        if (c == '\n')
            *out++ = '\r';
        *out++ = c;
    }
    return bytes;
}

namespace {

// Collects, row by row, the characters the code page lacks.
class UnstorableRows {
public:
    void add(QStringView row)
    {
        ++m_row;
        QStringList found;
        for (qsizetype i = 0; i < row.size(); ++i) {
            if (fitsWindows1252(row[i]))
                continue;
            // A character beyond the first plane is two units, both lost.
            const qsizetype units =
                row[i].isHighSurrogate() && i + 1 < row.size() && row[i + 1].isLowSurrogate() ? 2 : 1;
            const QString character = row.mid(i, units).toString();
            i += units - 1;
            if (!found.contains(character))
                found << character;
        }
        if (found.isEmpty())
            return;
        if (m_listed.size() == MaxRows) {
            ++m_more;
            return;
        }
        if (found.size() > MaxCharacters) {
            found.resize(MaxCharacters);
            found << QStringLiteral("…");
        }
        m_listed << QStringLiteral("Rivi %1: %2").arg(m_row).arg(found.join(QLatin1Char(' ')));
    }

    QString question() const
    {
        if (m_listed.isEmpty())
            return QString();
        QStringList lines = m_listed;
        if (m_more == 1)
            lines << QStringLiteral("ja 1 muu rivi");
        else if (m_more > 1)
            lines << QStringLiteral("ja %1 muuta riviä").arg(m_more);
        return QStringLiteral("Tiedostoon ei voi tallentaa kaikkia merkkejä! Näiden merkkien tilalle tallentuu "
                              "kysymysmerkki (?):\n\n")
               + lines.join(QLatin1Char('\n')) + QStringLiteral("\n\nTallennetaanko silti?");
    }

private:
    static constexpr int MaxRows = 10;
    static constexpr int MaxCharacters = 10;
    qint64 m_row = 0;
    QStringList m_listed;
    qint64 m_more = 0;
};

} // namespace

QString UnstorableQuestion(const std::vector<QString> &rows)
{
    UnstorableRows found;
    for (const QString &row : rows)
        found.add(row);
    return found.question();
}

QString UnstorableQuestion(QStringView text)
{
    UnstorableRows found;
    for (const QStringView line : QStringTokenizer(text, u'\n'))
        found.add(line);
    return found.question();
}

void CheckViewerCapacity(const QString &text, qint64 lineCapacity)
{
    qsizetype lineStart = 0;
    while (lineStart <= text.size()) {
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        if (lineEnd - lineStart > lineCapacity)
            throw memoCapacityError();
        lineStart = lineEnd + 1;
    }
}

QByteArray ReadViewerFile(const QString &path, qint64 capacity)
{
    QFile file;
    if (!openRegularFile(file, path))
        throw cannotOpenFile(displayName(path));
    // Read at most one byte beyond the capacity, also from a file whose
    // size says nothing (those under /proc say 0).
    if (file.size() > capacity)
        throw memoCapacityError();
    QByteArray bytes(std::max<qint64>(file.size(), 4096), Qt::Uninitialized);
    qint64 filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > capacity)
                throw memoCapacityError();
            bytes.resize(std::min<qint64>(filled * 2, capacity + 1));
        }
        const qint64 got = file.read(bytes.data() + filled, bytes.size() - filled);
        if (got < 0) // a file that fails half-way is not shown as if whole
            throw cannotOpenFile(displayName(path));
        if (got == 0)
            break;
        filled += got;
    }
    if (filled > capacity)
        throw memoCapacityError();
    bytes.truncate(filled);
    return bytes;
}

void WriteFileAtomically(const QString &path, const QByteArray &bytes)
{
    // The platform's writer; the name shows as the viewer's errors show it.
    writeFileAtomically(displayName(path), bytes, WriteFailure::StreamWriteError);
}

QString WithCalcFileSuffix(const QString &path)
{
    if (path.isEmpty() || QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + CalcFileSuffix;
}

} // namespace arkelo
