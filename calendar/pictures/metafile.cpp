// SPDX-License-Identifier: MIT
#include "calendar/pictures/metafile.h"

#include "calendar/pictures/bytereader.h"
#include "platform/errors.h"

#include <QStringDecoder>

namespace arkelo::pictures {

// Turns the bytes of a metafile into a shared, read-only Metafile by handing them to the reader
// for their format, and decodes 8-bit text by a font's character set. A failed range check or
// allocation leaves read as the one invalidMetafile error, so the half-filled object is dropped
// and a caller gets a finished Metafile or an exception.
std::shared_ptr<const Metafile> Metafile::read(const QByteArray &file, bool enhanced, qreal dpiX, qreal dpiY)
{
    auto m = std::make_shared<Metafile>();
    try {
        // Written as a negated test so that a NaN resolution, which fails any comparison, is
        // refused along with zero, negative and huge ones.
        if (!(dpiX > 0 && dpiY > 0 && dpiX < 100000 && dpiY < 100000))
            throw OutOfRange();
        if (enhanced)
            readEnhancedMetafile(file, *m, dpiX, dpiY);
        else
            readWindowsMetafile(file, *m, dpiX, dpiY);
    } catch (const OutOfRange &) {
        throw invalidMetafile();
    } catch (const std::bad_alloc &) {
        throw invalidMetafile();
    }
    return m;
}

QString decodeAnsi(const QByteArray &bytes, int charset)
{
    const char *codec = "windows-1252";
    switch (charset) {
    case 2: return QString::fromLatin1(bytes); // symbol fonts: the byte is the glyph
    case 77: codec = "macintosh"; break;
    case 128: codec = "Shift_JIS"; break;
    case 129: codec = "windows-949"; break;
    case 134: codec = "GBK"; break;
    case 136: codec = "Big5"; break;
    case 161: codec = "windows-1253"; break;
    case 162: codec = "windows-1254"; break;
    case 163: codec = "windows-1258"; break;
    case 177: codec = "windows-1255"; break;
    case 178: codec = "windows-1256"; break;
    case 186: codec = "windows-1257"; break;
    case 204: codec = "windows-1251"; break;
    case 222: codec = "windows-874"; break;
    case 238: codec = "windows-1250"; break;
    default: break;
    }
    QStringDecoder decoder(codec);
    // The codecs at hand depend on how Qt was built, so an unknown name falls back to windows-1252
    // and then to Latin-1, which needs no codec.
    if (!decoder.isValid())
        decoder = QStringDecoder("windows-1252");
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

} // namespace arkelo::pictures
