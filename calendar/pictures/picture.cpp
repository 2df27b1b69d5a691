// SPDX-License-Identifier: MIT
#include "calendar/pictures/picture.h"

#include "calendar/pictures/metafile.h"
#include "calendar/pictures/rasters.h"
#include "platform/errors.h"
#include "platform/textfile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>

namespace arkelo {

class Picture::Impl {
public:
    QSize size;
    QImage image;                                       // bitmaps and icons
    std::shared_ptr<const pictures::Metafile> metafile; // .emf and .wmf
};

namespace {

// No icon or metafile the readers accept comes near this; a larger file is
// refused with its kind's message instead of being read into memory.
// Bitmaps are decoded from the file and need no such bound.
constexpr qint64 kMaxFileBytes = qint64(300) * 1024 * 1024;

enum class Kind { Bitmap, Icon, Enhanced, Windows };

QByteArray readWhole(QFile &file, const QString &shownPath, const QString &invalidText)
{
    if (file.size() > kMaxFileBytes)
        throw PictureError(invalidText);
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw cannotOpenFile(shownPath);
    return bytes;
}

} // namespace

QString pictureTooLargeText()
{
    return QStringLiteral("Liian iso kuva, kuvaa ei voi avata! Valitse pienempi kuva ja yritä uudelleen!");
}

Picture::Picture() = default;

Picture Picture::load(const QString &path, qreal logicalDpiX, qreal logicalDpiY)
{
    const QString suffix = QFileInfo(path).suffix();
    const QString lower = suffix.toLower();
    Kind kind;
    QString invalidText;
    if (lower == QLatin1String("bmp") || lower == QLatin1String("dib")) {
        kind = Kind::Bitmap;
        invalidText = QStringLiteral("Bitmap image is not valid");
    } else if (lower == QLatin1String("ico")) {
        kind = Kind::Icon;
        invalidText = QStringLiteral("Icon image is not valid");
    } else if (lower == QLatin1String("emf") || lower == QLatin1String("wmf")) {
        kind = lower == QLatin1String("emf") ? Kind::Enhanced : Kind::Windows;
        invalidText = invalidMetafile().text();
    } else {
        throw PictureError(QStringLiteral("Unknown picture file extension (.%1)").arg(suffix));
    }

    QFile file;
    const QString shownPath = QDir::toNativeSeparators(path);
    if (!openRegularFile(file, path))
        throw cannotOpenFile(shownPath);
    auto impl = std::make_shared<Impl>();
    switch (kind) {
    case Kind::Bitmap:
    case Kind::Icon: {
        pictures::Raster raster = kind == Kind::Bitmap
                                      ? pictures::readBitmapFile(file, file.size())
                                      : pictures::readIconFile(readWhole(file, shownPath, invalidText));
        impl->size = raster.size;
        impl->image = std::move(raster.image);
        break;
    }
    case Kind::Enhanced:
    case Kind::Windows:
        impl->metafile = pictures::Metafile::read(readWhole(file, shownPath, invalidText), kind == Kind::Enhanced,
                                                  logicalDpiX, logicalDpiY);
        impl->size = impl->metafile->size();
        break;
    }
    Picture picture;
    picture.d = std::move(impl);
    return picture;
}

bool Picture::isEmpty() const { return !d || d->size.isEmpty(); }

QSize Picture::size() const { return d ? d->size : QSize(0, 0); }

void Picture::draw(QPainter &painter, const QPoint &topLeft) const
{
    if (!isEmpty())
        draw(painter, QRect(topLeft, d->size));
}

void Picture::draw(QPainter &painter, const QRect &target) const
{
    if (isEmpty() || target.isEmpty())
        return;
    if (d->metafile) {
        d->metafile->play(painter, target);
    } else if (!d->image.isNull()) {
        if (target.size() == d->image.size())
            painter.drawImage(target.topLeft(), d->image);
        else
            painter.drawImage(target, d->image);
    }
}

QImage Picture::toImage() const
{
    if (isEmpty())
        return QImage();
    if (!d->metafile)
        return d->image;
    if (qint64(d->size.width()) * d->size.height() > pictures::kMaxPixels)
        return QImage(); // a preview of this would not fit in memory
    QImage image(d->size, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return image;
    image.fill(Qt::transparent);
    QPainter painter(&image);
    d->metafile->play(painter, QRect(QPoint(0, 0), d->size));
    return image;
}

} // namespace arkelo
