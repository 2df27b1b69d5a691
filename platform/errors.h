// SPDX-License-Identifier: MIT
// The errors a failing step raises. what() is the exact text the general
// error report shows (it adds the full stop itself).
#pragma once

#include <QString>
#include <stdexcept>

namespace arkelo {

class Error : public std::runtime_error {
public:
    explicit Error(const QString &text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString &text() const noexcept { return m_text; }

private:
    QString m_text;
};

#define ARKELO_ERROR(Name)                                                                                             \
    class Name : public Error {                                                                                        \
    public:                                                                                                            \
        using Error::Error;                                                                                            \
    }

ARKELO_ERROR(ConvertError);      // "'%s' is not a valid floating point value", "... integer value"
ARKELO_ERROR(ZeroDivideError);   // "Floating point division by zero"
ARKELO_ERROR(InvalidOpError);    // "Invalid floating point operation"
ARKELO_ERROR(OverflowError);     // "Floating point overflow"
ARKELO_ERROR(ListIndexError);    // "List index out of bounds (%d)"
ARKELO_ERROR(FileError);         // "Cannot create file %s", "Cannot open file %s", ...
ARKELO_ERROR(MemoCapacityError); // "Text exceeds memo capacity"
ARKELO_ERROR(PictureError);      // the picture readers' refusals
ARKELO_ERROR(DateEncodeError);   // "Invalid argument to date encode"
ARKELO_ERROR(PrintError);        // the printing layer's own message

#undef ARKELO_ERROR

inline ConvertError floatConvertError(const QString &text)
{
    return ConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}
inline ConvertError integerConvertError(const QString &text)
{
    return ConvertError(QStringLiteral("'%1' is not a valid integer value").arg(text));
}
inline ZeroDivideError zeroDivide() { return ZeroDivideError(QStringLiteral("Floating point division by zero")); }
inline InvalidOpError invalidOp() { return InvalidOpError(QStringLiteral("Invalid floating point operation")); }
inline OverflowError overflow() { return OverflowError(QStringLiteral("Floating point overflow")); }
inline ListIndexError listIndexError(qint64 index)
{
    return ListIndexError(QStringLiteral("List index out of bounds (%1)").arg(index));
}
// The file errors, each worded once: the file's name goes in as shown.
inline FileError cannotOpenFile(const QString &fileName)
{
    return FileError(QStringLiteral("Cannot open file %1").arg(fileName));
}
inline FileError cannotCreateFile(const QString &fileName)
{
    return FileError(QStringLiteral("Cannot create file %1").arg(fileName));
}
inline FileError unableToWrite(const QString &fileName)
{
    return FileError(QStringLiteral("Unable to write to %1").arg(fileName));
}
inline FileError streamWriteError() { return FileError(QStringLiteral("Stream write error")); }
inline PrintError printingFailed() { return PrintError(QStringLiteral("Printing failed")); }
inline PictureError invalidMetafile() { return PictureError(QStringLiteral("Metafile is not valid")); }
inline MemoCapacityError memoCapacityError() { return MemoCapacityError(QStringLiteral("Text exceeds memo capacity")); }

} // namespace arkelo
