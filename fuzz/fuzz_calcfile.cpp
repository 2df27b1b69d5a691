// SPDX-License-Identifier: MIT
// The viewer's reading of calculation files: any bytes give a text without
// CR, cut at the first NUL, whose bytes read back as the same text.
#include "calculator/calcfile.h"
#include "platform/errors.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const QString text = arkelo::FileBytesToViewerText(bytes);
    if (text.contains(QLatin1Char('\r')) || text.contains(QChar(0)))
        std::abort();
    if (text.size() > bytes.size())
        std::abort();
    try {
        arkelo::CheckViewerCapacity(text, 64);
    } catch (const arkelo::MemoCapacityError &) {}
    // Written back and read again, the text stays as it is.
    const QByteArray written = arkelo::ViewerTextToFileBytes(text);
    if (arkelo::FileBytesToViewerText(written) != text)
        std::abort();
    return 0;
}
