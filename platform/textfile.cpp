// SPDX-License-Identifier: MIT
#include "platform/textfile.h"

#include "platform/errors.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QStringDecoder>
#include <array>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace arkelo {

namespace {

// One look-up per byte instead of a codec call per line: the tables are made
// once from the system's own codec.
struct CodePage {
    std::array<char16_t, 256> toUnicode{};
    QHash<char16_t, char> fromUnicode;

    CodePage()
    {
        QStringDecoder decoder("windows-1252");
        for (int b = 0; b < 256; ++b) {
            const char byte = char(b);
            const QString s = decoder.isValid() ? decoder(QByteArrayView(&byte, 1)) : QString();
            // Bytes the code page leaves unassigned keep their own code.
            char16_t u = (s.size() == 1 && s.at(0) != QChar::ReplacementCharacter) ? s.at(0).unicode() : char16_t(b);
            toUnicode[b] = u;
            fromUnicode.insert(u, byte);
        }
    }
};

const CodePage &codePage()
{
    static const CodePage page;
    return page;
}

} // namespace

QString decodeWindows1252(QByteArrayView bytes)
{
    const CodePage &page = codePage();
    QString text(bytes.size(), Qt::Uninitialized);
    QChar *out = text.data();
    for (qsizetype i = 0; i < bytes.size(); ++i)
        out[i] = QChar(page.toUnicode[static_cast<unsigned char>(bytes[i])]);
    return text;
}

QByteArray encodeWindows1252(QStringView text)
{
    const CodePage &page = codePage();
    QByteArray bytes(text.size(), Qt::Uninitialized);
    char *out = bytes.data();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u < 0x80) {
            out[i] = char(u);
            continue;
        }
        const auto it = page.fromUnicode.constFind(u);
        out[i] = it != page.fromUnicode.constEnd() ? *it : '?';
    }
    return bytes;
}

QStringList splitLines(QStringView text, bool stopAtNul)
{
    QStringList lines;
    qsizetype start = 0;
    qsizetype i = 0;
    const qsizetype n = text.size();
    for (; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\0' && stopAtNul)
            break;
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start).toString());
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            start = i + 1;
        }
    }
    // A last line without an ending still counts.
    if (i > start)
        lines.append(text.mid(start, i - start).toString());
    return lines;
}

QByteArray linesToBytes(const QStringList &lines)
{
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    QByteArray bytes;
    bytes.reserve(size);
    for (const QString &line : lines) {
        bytes += encodeWindows1252(line);
        bytes += "\r\n";
    }
    return bytes;
}

bool isOneLine(QStringView text)
{
    for (const QChar c : text) {
        if (c == u'\r' || c == u'\n' || c == u'\0')
            return false;
    }
    return true;
}

QString firstLine(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n' || c == u'\0')
            return text.left(i);
    }
    return text;
}

void saveLines(const QString &fileName, const QStringList &lines)
{
    for (const QString &line : lines) {
        if (!isOneLine(line))
            throw unableToWrite(fileName);
    }
    writeFileAtomically(fileName, linesToBytes(lines));
}

bool openRegularFile(QFile &file, const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty())
        return false;
    const int fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)
        || !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

QByteArray readFileBytes(const QString &fileName)
{
    QFile file;
    if (!openRegularFile(file, fileName))
        throw cannotOpenFile(fileName);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw cannotOpenFile(fileName);
    return bytes;
}

void writeFileAtomically(const QString &fileName, const QByteArray &bytes, WriteFailure failure)
{
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        throw cannotCreateFile(fileName);
    // A file smaller than the device's buffer reaches the disk only in
    // flush(); a full disk there must cancel the save, not commit a
    // truncated file over the old one.
    if (file.write(bytes) != bytes.size() || !file.flush() || !file.commit())
        throw failure == WriteFailure::StreamWriteError ? streamWriteError() : unableToWrite(fileName);
}

} // namespace arkelo
