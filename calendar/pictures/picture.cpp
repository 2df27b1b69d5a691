// SPDX-License-Identifier: MIT
#include "calendar/pictures/picture.h"

#include "platform/errors.h"

#include <QFileInfo>
#include <QPainter>

namespace arkelo {

class Picture::Impl {
public:
    QImage image;
};

Picture::Picture() = default;

Picture Picture::load(const QString &path, qreal, qreal)
{
    throw PictureError(QStringLiteral("Unknown picture file extension (.%1)").arg(QFileInfo(path).suffix()));
}

bool Picture::isEmpty() const { return !d || d->image.isNull(); }
QSize Picture::size() const { return d ? d->image.size() : QSize(0, 0); }
void Picture::draw(QPainter &painter, const QPoint &topLeft) const
{
    if (!isEmpty())
        painter.drawImage(topLeft, d->image);
}
void Picture::draw(QPainter &painter, const QRect &target) const
{
    if (!isEmpty())
        painter.drawImage(target, d->image);
}
QImage Picture::toImage() const { return d ? d->image : QImage(); }

} // namespace arkelo
