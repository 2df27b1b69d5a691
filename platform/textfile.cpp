// SPDX-License-Identifier: MIT
#include "platform/textfile.h"

#include "platform/errors.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>
#include <QScopeGuard>
#include <QStringDecoder>
#include <array>
#include <cerrno>
#include <functional>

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

bool fitsWindows1252(QChar c) { return c.unicode() < 0x80 || codePage().fromUnicode.contains(c.unicode()); }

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

namespace {

// Writes over a file that cannot be replaced, keeping the file itself: its
// other names, owner and permissions. The file is first made as long as the
// new bytes need, so a full disk is found before a byte of the old file
// changes; the new bytes then go over the old ones and the rest of the old
// file is cut off last, so at every moment the file holds the new bytes'
// start and the old ones' rest (or the old bytes and zeros after them).
// What this cannot protect: a power cut or an I/O error in the middle of
// the write leaves the file part new, part old.
void writeInPlace(const QString &fileName, const QByteArray &bytes, const std::function<FileError()> &writeFailed)
{
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        throw cannotCreateFile(fileName);
    const auto closing = qScopeGuard([fd] { ::close(fd); });
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        throw cannotCreateFile(fileName);
    const qint64 size = bytes.size();
    if (size > info.st_size && ::fallocate(fd, 0, info.st_size, size - info.st_size) != 0
        && ((errno != EOPNOTSUPP && errno != ENOSYS) || ::ftruncate(fd, size) != 0)) {
        // Whatever was taken is given back; the old bytes were not touched.
        // (Where the file system cannot reserve room, the file is only made
        // longer: a size limit shows, a disk that fills up later does not.)
        (void)::ftruncate(fd, info.st_size);
        throw writeFailed();
    }
    for (qint64 done = 0; done < size;) {
        const ssize_t n = ::pwrite(fd, bytes.constData() + done, size_t(size - done), done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            throw writeFailed();
        done += n;
    }
    if (::ftruncate(fd, size) != 0 || ::fsync(fd) != 0)
        throw writeFailed();
}

} // namespace

void writeFileAtomically(const QString &fileName, const QByteArray &bytes, WriteFailure failure)
{
    const auto writeFailed = [&] {
        return failure == WriteFailure::StreamWriteError ? streamWriteError() : unableToWrite(fileName);
    };
    // Replacing a file with several names (hard links) would part them: the
    // other names would keep the old bytes. Such a file is written in place.
    // A link is followed, by both ways, to the file it names.
    struct stat info;
    const bool regular = ::stat(QFile::encodeName(fileName).constData(), &info) == 0 && S_ISREG(info.st_mode);
    if (regular && info.st_nlink > 1)
        return writeInPlace(fileName, bytes, writeFailed);
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly)) {
        // A file the user may write in a folder that takes no new files
        // (the user may not write there) cannot be replaced, only written.
        if (regular)
            return writeInPlace(fileName, bytes, writeFailed);
        throw cannotCreateFile(fileName);
    }
    // A file smaller than the device's buffer reaches the disk only in
    // flush(); a full disk there must cancel the save, not commit a
    // truncated file over the old one.
    if (file.write(bytes) != bytes.size() || !file.flush())
        throw writeFailed();
    if (!file.commit()) {
        // The new file is whole but cannot take the old one's place (a
        // folder whose files only their owners may rename): in place.
        if (regular)
            return writeInPlace(fileName, bytes, writeFailed);
        throw writeFailed();
    }
}

} // namespace arkelo
