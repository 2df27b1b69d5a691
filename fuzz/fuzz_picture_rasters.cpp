// SPDX-License-Identifier: MIT
// Bitmaps and icons through Qt's readers: any bytes are refused with the
// kind's message (a sound bitmap too large to load with the program's own)
// or give an image of the size the header promised.
#include "calendar/pictures/picture.h"
#include "calendar/pictures/rasters.h"
#include "platform/errors.h"

#include <QGuiApplication>
#include <QPainter>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication app(*argc, *argv);
    return 0;
}

namespace {

void check(const arkelo::pictures::Raster &raster)
{
    if (!raster.size.isEmpty() && raster.image.size() != raster.size)
        std::abort();
    if (qint64(raster.size.width()) * raster.size.height() > arkelo::pictures::kMaxPixels)
        std::abort();
    QImage sheet(16, 16, QImage::Format_ARGB32);
    sheet.fill(Qt::white);
    QPainter painter(&sheet);
    painter.drawImage(QPoint(1, 1), raster.image);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    try {
        check(arkelo::pictures::readBitmapFile(bytes));
    } catch (const arkelo::PictureError &e) {
        if (e.text() != QLatin1String("Bitmap image is not valid") && e.text() != arkelo::pictureTooLargeText())
            std::abort();
    }
    try {
        check(arkelo::pictures::readIconFile(bytes));
    } catch (const arkelo::PictureError &e) {
        if (e.text() != QLatin1String("Icon image is not valid"))
            std::abort();
    }
    return 0;
}
