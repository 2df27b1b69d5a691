// SPDX-License-Identifier: MIT
// Calculation files (.las): the tape as Windows-1252 text with CR LF after
// every row, read back as plain text by the viewer.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace arkelo {

// The file dialogs' choices and the extension added to a name typed without one.
QStringList CalcFileFilters();
extern const QString CalcFileSuffix;

// What the viewer's text area takes. A line on screen is laid out whole (a
// paragraph of a megabyte takes seconds to lay out) and the whole text is
// read and held in memory, so the viewer refuses, at once and whole, a file
// beyond 16 MiB or with a line of more than 64 Ki characters. A calculation
// file is a few kilobytes and its lines are short; any ordinary text file
// fits too.
constexpr qint64 ViewerCapacity = 16 * 1024 * 1024;
constexpr qint64 ViewerLineCapacity = 64 * 1024;

// Every row followed by CR LF; an empty tape gives no bytes at all.
QByteArray TapeToFileBytes(const std::vector<QString> &rows);
// What the viewer shows of a file: the bytes up to a NUL, every line end
// (CR LF, a lone CR, a lone LF) one line break "\n".
QString FileBytesToViewerText(const QByteArray &bytes);
// What the viewer writes: its text with every line break as CR LF and
// nothing added at the end. Characters Windows-1252 lacks become "?".
QByteArray ViewerTextToFileBytes(const QString &text);

// The question asked before a calculation file is written holding
// characters that Windows-1252 lacks: which rows (counted from 1) and which
// characters become '?'. Empty when every character fits. The rows are the
// tape's rows, or the viewer's text with "\n" between its lines.
QString UnstorableQuestion(const std::vector<QString> &rows);
QString UnstorableQuestion(QStringView text);

// Throws MemoCapacityError "Text exceeds memo capacity" for a viewer text
// with a line longer than the line capacity.
void CheckViewerCapacity(const QString &text, qint64 lineCapacity = ViewerLineCapacity);
// Reads a whole file for the viewer. Throws FileError "Cannot open file %s"
// (also, before reading a byte, for anything but a regular file: a folder,
// a named pipe, a device) or MemoCapacityError "Text exceeds memo capacity"
// (reading no more than capacity + 1 bytes).
QByteArray ReadViewerFile(const QString &path, qint64 capacity = ViewerCapacity);
// Replaces the file with the bytes as a whole: a failed save leaves the old
// file as it was. Throws FileError "Cannot create file %s" or
// "Stream write error".
void WriteFileAtomically(const QString &path, const QByteArray &bytes);
// A name typed without an extension gets ".las".
QString WithCalcFileSuffix(const QString &path);

} // namespace arkelo
