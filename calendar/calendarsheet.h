// SPDX-License-Identifier: MIT
// The month sheet: its rasters, the title, the day grid and the user's
// picture, where each lies, and how the sheet is drawn, composed and placed
// on a printed page.
#pragma once

#include "calendar/pictures/picture.h"

#include <QColor>
#include <QDate>
#include <QFont>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

class QPainter;

namespace arkelo {

class CalendarSheet {
public:
    static constexpr int Width = 520;
    static constexpr int Height = 500;
    static constexpr int GridWidth = 495;
    static constexpr int GridHeight = 209;

    explicit CalendarSheet(const QDate &today);

    int ShownMonth;
    int ShownYear;

    QString titleText; // KuukausiVuosiLabel
    QFont titleFont;
    QColor titleColor;
    QPoint titlePos{152, 8};
    QPoint gridPos{16, 80};
    Picture picture; // Image2
    QPoint picturePos{16, 296};
    bool pictureShown = false;

    // Image1, the sheet itself, and OikeaKalenteri, the day grid. Each is
    // made the first time it is asked for, as the sheet starts out: the
    // sheet white with its frame, the grid white. A calendar that is never
    // opened holds no pixels.
    QImage &background();
    const QImage &background() const;
    QImage &grid();
    const QImage &grid() const;

    // Redraws the whole day grid for ShownMonth and ShownYear.
    void MaalaaKalenteri(const QStringList &weekdayHeadings);
    // The black two-pixel frame along the background's edge.
    void MaalaaReunat();
    // The sheet as a screen reader reads it: the title, the weeks of the
    // month last drawn (one line each) and the picture where it is shown,
    // in the order they lie on the sheet from the top.
    QStringList textAlternative() const;
    // Background, title (without its box), grid and picture in that order,
    // as the sheet goes to paper.
    QImage compose() const;

private:
    mutable QImage m_background;
    mutable QImage m_grid;
    QStringList m_weekLines; // of the month the grid shows
};

// The title's first font: a 32-pixel bold serif.
QFont defaultTitleFont();
// The font dialog finds a font's style by the style's name in the font
// database. A font without a style name is looked up by a name in the
// user's language ("Lihava"), which the database does not know, and the
// dialog then falls back to its first style (bold italic). This gives the
// font the database's own name of its weight and slant.
QFont fontForDialog(const QFont &font);
// The dialog's font (sized in points) as the title takes it: the same face
// with its size in the sheet's pixels, as many as the points make on a
// screen of logicalDpi (24 points at 96 give 32 pixels).
QFont titleFontFromDialog(const QFont &chosen, int logicalDpi);
// The windows' and the grid's sans-serif face at a pixel or point size.
QFont sansFont(int pixelSize, bool bold = true);
QFont sansPointFont(int pointSize, bool bold = true);

// An opaque label fits its text: the text's advance by the font's height;
// an empty text has no box.
QSize titleSize(const QFont &font, const QString &text);
// The title's characters with their top-left corner at topLeft, no box.
void drawTitle(QPainter &painter, const QPoint &topLeft, const QString &text, const QFont &font, const QColor &color);

// A white raster at 96 dots per inch.
QImage blankRaster(int width, int height);
// The black two-pixel frame along a raster's edge.
void drawFrame(QImage &raster);
// The whole raster as one rectangle: a black one-pixel outline around the fill.
void fillOutlined(QImage &raster, const QColor &fill);
// The picture tiled at its natural size from (1, 1) to the raster's edges;
// tile is the picture drawn once on a transparent image (see pictureTile).
void tileBackground(QImage &raster, const QImage &tile);
// The picture at its natural size on a transparent image, cut to what a
// raster of the given size can show of one tile.
QImage pictureTile(const Picture &picture, QSize largestRaster);

// The page rectangle, in printer dots from the printable area's corner, that
// the 520 x 500 sheet is stretched into.
QRect printTarget(int printerDpiX, int printerDpiY, int screenDpiX, int screenDpiY);
// Stretches the composed sheet onto a page.
void printSheet(QPainter &painter, const QImage &composed, int printerDpiX, int printerDpiY, int screenDpiX,
                int screenDpiY);

} // namespace arkelo
