// SPDX-License-Identifier: MIT
// Metafiles: any bytes are refused with the metafile message or read and
// played onto a small raster, never a crash, a hang or a huge allocation.
#include "calendar/pictures/metafile.h"
#include "platform/errors.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv); // fonts for the text outlines
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    for (const bool enhanced : {true, false}) {
        try {
            const auto metafile = arkelo::pictures::Metafile::read(bytes, enhanced, 96, 96);
            if (metafile->size().width() < 0 || metafile->size().height() < 0)
                std::abort();
            QImage image(48, 32, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            metafile->play(painter, QRectF(2, 2, 44, 28));
        } catch (const arkelo::PictureError &e) {
            if (e.text() != QLatin1String("Metafile is not valid"))
                std::abort();
        }
    }
    return 0;
}
