// SPDX-License-Identifier: MIT
// Text files as the program's files are kept: single-byte Windows-1252 text,
// lines ended by CR LF. Reading accepts CR LF, a lone CR or a lone LF, counts
// a last line without an ending, and stops at a NUL byte. Every write goes,
// where it can, through a temporary file that replaces the old one only when
// it is whole, so a failed save never costs the previous file.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>

class QFile;

namespace arkelo {

// Windows-1252 <-> text. Every byte has a character (the five unassigned
// bytes map to the control characters of the same code), so bytes survive a
// round trip; a character the code page lacks is written as '?'.
QString decodeWindows1252(QByteArrayView bytes);
QByteArray encodeWindows1252(QStringView text);

// Whether the code page holds the character ('?' is the only stand-in).
bool fitsWindows1252(QChar c);

// The text as a file of the program stores it: each character the code
// page lacks becomes '?'.
inline QString storableText(QStringView text) { return decodeWindows1252(encodeWindows1252(text)); }

// Whether text can be one line of a line-based file: no CR, LF or NUL.
bool isOneLine(QStringView text);

// The text up to its first line break (CR or LF) or NUL: the one line of a
// line-based file, or of a single-line field, that the text makes.
QString firstLine(const QString &text);

// Splits text into lines at CR LF, CR or LF. With stopAtNul the text ends at
// the first NUL character.
QStringList splitLines(QStringView text, bool stopAtNul = true);

// Every line followed by CR LF, in Windows-1252.
QByteArray linesToBytes(const QStringList &lines);
inline QStringList bytesToLines(QByteArrayView bytes) { return splitLines(decodeWindows1252(bytes)); }

// Opens a file for reading if it is a regular file: a named pipe would block
// the program in open() or read() until some writer came, and a device never
// ends. The check is made on the open handle, so nothing can be swapped in
// between, and reading never waits (a file under /proc that would wait, such
// as the kernel's message log, fails instead). False when not opened.
bool openRegularFile(QFile &file, const QString &path);

// The whole file. Throws FileError "Cannot open file %s" when it cannot be
// read or is not a regular file (a pipe or a device is never read from).
QByteArray readFileBytes(const QString &fileName);
// How a failed write is reported: the program's own files name the file,
// calculation files have always said "Stream write error".
enum class WriteFailure { UnableToWrite, StreamWriteError };
// Replaces the file with bytes, atomically: the one writer of every file the
// program saves. Where a new file cannot take the old one's place (a file
// the user may write in a folder the user may not) or would part it from
// its other names (hard links), the file is written in place instead (see
// textfile.cpp for what that can and cannot protect). A link is written
// through to the file it names. Throws FileError "Cannot create file %s"
// when the file cannot be made, "Unable to write to %s" (or "Stream write
// error") when the bytes cannot be written or put in place; the old file
// then stays as it was.
void writeFileAtomically(const QString &fileName, const QByteArray &bytes,
                         WriteFailure failure = WriteFailure::UnableToWrite);

// A list of lines loaded from and saved to a text file. A line holding a
// line break or a NUL would come back as other lines: saving refuses it with
// "Unable to write to %s" and leaves the old file as it was.
inline QStringList loadLines(const QString &fileName) { return bytesToLines(readFileBytes(fileName)); }
void saveLines(const QString &fileName, const QStringList &lines);

} // namespace arkelo
