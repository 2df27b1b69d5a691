// SPDX-License-Identifier: MIT
// The user's pictures for the calendar: bitmaps (.bmp, .dib), icons (.ico)
// and metafiles (.emf, .wmf), read by extension and drawn at their natural
// size or stretched.
#pragma once

#include "platform/errors.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <memory>

class QPainter;

namespace arkelo {

// A sound picture with more pixels than the readers take. Its text is the
// program's own message, shown as it is (not as the general error report).
class PictureTooLargeError : public PictureError {
public:
    using PictureError::PictureError;
};
QString pictureTooLargeText();

class Picture {
public:
    Picture(); // the empty picture: size 0 x 0, draws nothing

    // Reads a picture file; the extension decides the kind. Throws
    // PictureError with the reader's own message ("Bitmap image is not
    // valid", "Icon image is not valid", "Metafile is not valid", "Unknown
    // picture file extension (.xyz)") before anything is drawn, or
    // PictureTooLargeError for a sound bitmap too large to load. Metafiles get
    // their natural size at the given logical dots per inch.
    static Picture load(const QString &path, qreal logicalDpiX = 96, qreal logicalDpiY = 96);

    bool isEmpty() const;
    QSize size() const;                                        // natural size in screen pixels
    void draw(QPainter &painter, const QPoint &topLeft) const; // at natural size
    void draw(QPainter &painter, const QRect &target) const;   // stretched
    // The picture on a transparent image of its natural size (previews).
    QImage toImage() const;

    class Impl;

private:
    std::shared_ptr<const Impl> d;
};

} // namespace arkelo
