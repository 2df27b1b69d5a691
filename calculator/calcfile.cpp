// SPDX-License-Identifier: MIT
#include "calculator/calcfile.h"

#include "platform/errors.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace arkelo {

const QString CalcFileSuffix = QStringLiteral("las");

QStringList CalcFileFilters()
{
    return {QStringLiteral("Rahurin tiedostot(*.las)"), QStringLiteral("Kaikki tiedostot (*)")};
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
    const QString decoded = decodeWindows1252(QByteArrayView(bytes.constData(), end));
    QString text;
    text.reserve(decoded.size());
    const qsizetype n = decoded.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = decoded[i];
        if (c == QLatin1Char('\r')) {
            text += QLatin1Char('\n');
            if (i + 1 < n && decoded[i + 1] == QLatin1Char('\n'))
                ++i;
        } else {
            text += c;
        }
    }
    return text;
}

QByteArray ViewerTextToFileBytes(const QString &text)
{
    // Only a line break encodes to LF.
    return encodeWindows1252(text).replace("\n", "\r\n");
}

void CheckViewerCapacity(const QString &text, qint64 lineCapacity)
{
    qsizetype lineStart = 0;
    while (lineStart <= text.size()) {
        qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        if (lineEnd - lineStart > lineCapacity)
            throw MemoCapacityError(QStringLiteral("Text exceeds memo capacity"));
        lineStart = lineEnd + 1;
    }
}

QByteArray ReadViewerFile(const QString &path, qint64 capacity)
{
    QFile file(path);
    if (QFileInfo(path).isDir() || !file.open(QIODevice::ReadOnly))
        throw FileError(QStringLiteral("Cannot open file %1").arg(displayName(path)));
    // Read at most one byte beyond the capacity, also from a file whose
    // size says nothing (a pipe, a device).
    QByteArray bytes;
    if (file.size() > capacity)
        throw MemoCapacityError(QStringLiteral("Text exceeds memo capacity"));
    while (bytes.size() <= capacity) {
        const QByteArray chunk = file.read(std::min<qint64>(capacity + 1 - bytes.size(), 1 << 20));
        if (chunk.isEmpty())
            break;
        bytes += chunk;
    }
    if (bytes.size() > capacity)
        throw MemoCapacityError(QStringLiteral("Text exceeds memo capacity"));
    return bytes;
}

void WriteFileAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw FileError(QStringLiteral("Cannot create file %1").arg(displayName(path)));
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw FileError(QStringLiteral("Stream write error"));
}

QString WithCalcFileSuffix(const QString &path)
{
    if (path.isEmpty() || QFileInfo(path).fileName().contains(QLatin1Char('.')))
        return path;
    return path + QLatin1Char('.') + CalcFileSuffix;
}

} // namespace arkelo
