// SPDX-License-Identifier: MIT
// The INI reader and writer: any bytes give a file whose rewrite is stable,
// whose sections are listed once each, and in which a written value reads
// back while every other section stays; and a scan of the bytes, in blocks
// of any size, meets the same sections and keys as the file read whole.
#include "platform/inifile.h"

#include <QStringList>
#include <cstdlib>

using arkelo::IniFile;

namespace {

class Recorder final : public arkelo::IniVisitor {
public:
    QStringList seen;
    void section(QStringView name) override { seen.append(QLatin1String("[") + name.toString()); }
    void key(QStringView key, QStringView value) override
    {
        seen.append(key.toString() + QLatin1Char('=') + value.toString());
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    IniFile ini = IniFile::fromBytes(bytes);
    const QStringList sections = ini.sections();
    Recorder whole, scanned;
    ini.visit(whole);
    IniFile::scanBytes(bytes, scanned, size > 0 ? 1 + data[0] % 17 : 1);
    if (scanned.seen != whole.seen)
        std::abort();
    const QByteArray first = ini.toBytes();
    // Written out and read again, the file is the same file.
    const IniFile again = IniFile::fromBytes(first);
    if (again.toBytes() != first || again.sections() != sections)
        std::abort();
    for (const QString &s : sections) {
        if (!ini.sectionExists(s))
            std::abort();
        (void)ini.readInteger(s, QStringLiteral("0"), 0);
        (void)ini.readString(s, QStringLiteral("1"), QString());
    }
    // A value written into the first section (or a new one) reads back, the
    // key in another letter case, and the other sections stay.
    const QString section = sections.isEmpty() ? QStringLiteral("Rivi1") : sections.constFirst();
    ini.writeString(section, QStringLiteral("Key"), QStringLiteral("v€"));
    ini.writeInteger(QStringLiteral("ColWidth"), QStringLiteral("0"), -227);
    const IniFile written = IniFile::fromBytes(ini.toBytes());
    if (written.readString(section, QStringLiteral("KEY"), QString()) != QStringLiteral("v€"))
        std::abort();
    if (written.readInteger(QStringLiteral("colwidth"), QStringLiteral("0"), 0) != -227)
        std::abort();
    for (const QString &s : sections)
        if (!written.sectionExists(s))
            std::abort();
    return 0;
}
