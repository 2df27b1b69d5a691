// SPDX-License-Identifier: MIT
#include "calendar/calendarsheet.h"

#include "calendar/weekofyear.h"
#include "platform/faces.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <vector>

namespace arkelo {

namespace {

// Paints the calendar sheet into images, describes it as text and prints it. CalendarSheet holds
// the month, title, picture and positions, and makes its background and grid images on first use.
// MaalaaKalenteri() repaints the grid from the month and year, and compose() lays title, grid and
// picture over a copy of the background for printSheet(). The free functions supply fonts, fills
// and tiles, and work on any raster they are given. Code that paints over the background must call
// MaalaaReunat() afterwards to get the frame back.
const QColor kBlack(0, 0, 0);
const QColor kWhite(255, 255, 255);
const QColor kCellOutline(128, 128, 128);

} // namespace

QImage blankRaster(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // 96 dots per inch, as on a standard screen, so point sizes give the
    // same pixels here as in the window.
    image.setDotsPerMeterX(3780);
    // 96 dots per inch is 96 / 0.0254 = 3779.5 dots per metre, rounded to 3780.
    image.setDotsPerMeterY(3780);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(kWhite);
    return image;
}

QFont defaultTitleFont()
{
    QFont font;
    font.setFamily(faces::serif());
    font.setPixelSize(32);
    font.setBold(true);
    return font;
}

// Gives the font the name of an installed style, chosen by equal slant and nearest weight. For
// weight 700 with upright styles of 400 and 600 the distances are 300 and 100, so the 600 one is
// taken; on a tie the first listed stays. A font that already has a style name, or whose family
// offers no style of its slant, comes back unchanged.
QFont fontForDialog(const QFont &font)
{
    if (!font.styleName().isEmpty())
        return font;
    const QString family = font.family();
    QString best;
    int bestDistance = std::numeric_limits<int>::max();
    for (const QString &style : QFontDatabase::styles(family)) {
        if (QFontDatabase::italic(family, style) != font.italic())
            continue;
        const int distance = std::abs(QFontDatabase::weight(family, style) - int(font.weight()));
        if (distance < bestDistance) {
            best = style;
            bestDistance = distance;
        }
    }
    QFont named = font;
    if (!best.isEmpty())
        named.setStyleName(best);
    return named;
}

// Turns points into pixels: 24 points at 96 dots per inch are 24 * 96 / 72 = 32 pixels. A font
// already sized in pixels is left alone, and the result is at least 1, as Qt takes no pixel size
// of 0.
QFont titleFontFromDialog(const QFont &chosen, int logicalDpi)
{
    QFont title = chosen;
    if (chosen.pixelSize() <= 0 && chosen.pointSizeF() > 0 && logicalDpi > 0)
        title.setPixelSize(std::max(1, int(std::lround(chosen.pointSizeF() * logicalDpi / 72.0))));
    return title;
}

QFont sansFont(int pixelSize, bool bold)
{
    QFont font;
    font.setFamily(faces::sans());
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

// The 13 has no effect on the result, because setPointSize() replaces the pixel size.
QFont sansPointFont(int pointSize, bool bold)
{
    QFont font = sansFont(13, bold);
    font.setPointSize(pointSize);
    return font;
}

CalendarSheet::CalendarSheet(const QDate &today)
    : ShownMonth(today.month()), ShownYear(today.year()), titleFont(defaultTitleFont()), titleColor(255, 0, 0)
{}

// The frame is drawn along with the first white fill, so even a sheet nobody has painted on has
// its border.
const QImage &CalendarSheet::background() const
{
    if (m_background.isNull()) {
        m_background = blankRaster(Width, Height);
        drawFrame(m_background);
    }
    return m_background;
}

// Goes through the const overload so that the image is created in one place. The cast is legal
// because this object is not const here.
QImage &CalendarSheet::background() { return const_cast<QImage &>(std::as_const(*this).background()); }

const QImage &CalendarSheet::grid() const
{
    if (m_grid.isNull())
        m_grid = blankRaster(GridWidth, GridHeight);
    return m_grid;
}

QImage &CalendarSheet::grid() { return const_cast<QImage &>(std::as_const(*this).grid()); }

// Row 0 holds the weekday headings and column 0 the week numbers, which leaves six rows of seven
// days. ShownMonth and ShownYear must be set before the call.
void CalendarSheet::MaalaaKalenteri(const QStringList &weekdayHeadings)
{
    QImage &grid = this->grid();
    grid.fill(kWhite);
    QPainter painter(&grid);
    const QFont font = sansPointFont(10);
    painter.setFont(font);
    painter.setBackgroundMode(Qt::OpaqueMode);
    // Measured for the image, so that the ascent fits the 10-point font at the image's own
    // resolution.
    const int ascent = QFontMetrics(font, &grid).ascent();
    for (int i = 0; i <= 6; ++i) {
        for (int j = 0; j <= 7; ++j) {
            // Cells repeat every 62 by 30 pixels: row 2, column 3 starts at (186, 60).
            const int x = 62 * j;
            const int y = 30 * i;
            const bool heading = i == 0 || j == 0;
            const QColor fill = heading ? kBlack : kWhite;
            // 61 x 29 with a grey outline; the column and row between cells stay white.
            painter.fillRect(QRect(x, y, 61, 29), kCellOutline);
            painter.fillRect(QRect(x + 1, y + 1, 59, 27), fill);
            QString text;
            if (i == 0 && j == 0)
                text = QStringLiteral("vk");
            else if (j == 0)
                text = QString::number(monthgrid::rowWeek(ShownYear, ShownMonth, i));
            else if (i == 0)
                text = weekdayHeadings.value(j - 1);
            else
                text = monthgrid::dayText(ShownYear, ShownMonth, i, j - 1);
            if (text.isEmpty())
                continue;
            painter.setPen(heading ? kWhite : kBlack);
            painter.setBackground(fill);
            // drawText() takes the baseline, so adding the ascent puts the top of the text 5
            // pixels below the cell's.
            painter.drawText(QPoint(x + 20, y + 5 + ascent), text);
        }
    }
    // Kept from the same month and headings as the drawn grid, so textAlternative() describes what
    // is on show even if ShownMonth has been changed since.
    m_weekLines = monthgrid::weekLines(ShownYear, ShownMonth, weekdayHeadings);
}

QStringList CalendarSheet::textAlternative() const
{
    struct Part {
        QPoint pos;
        QStringList lines;
    };
    std::vector<Part> parts;
    if (!titleText.isEmpty())
        parts.push_back({titlePos, {titleText}});
    if (!m_weekLines.isEmpty())
        parts.push_back({gridPos, m_weekLines});
    if (pictureShown)
        parts.push_back({picturePos, {QStringLiteral("Kuva")}});
    // Top to bottom, and left to right at the same height.
    std::stable_sort(parts.begin(), parts.end(), [](const Part &a, const Part &b) {
        return a.pos.y() != b.pos.y() ? a.pos.y() < b.pos.y() : a.pos.x() < b.pos.x();
    });
    QStringList lines;
    for (const Part &part : parts)
        lines << part.lines;
    return lines;
}

void CalendarSheet::MaalaaReunat() { drawFrame(background()); }

// Draws two nested one-pixel rectangles: on a raster 200 pixels wide the vertical lines are
// columns 0 and 199, then 1 and 198. Drawing it again over itself changes nothing.
void drawFrame(QImage &raster)
{
    QPainter painter(&raster);
    const int w = raster.width();
    const int h = raster.height();
    for (int inset = 0; inset < 2; ++inset) {
        const QRect r(inset, inset, w - 2 * inset, h - 2 * inset);
        painter.fillRect(QRect(r.left(), r.top(), r.width(), 1), kBlack);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), kBlack);
        painter.fillRect(QRect(r.left(), r.top(), 1, r.height()), kBlack);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), kBlack);
    }
}

QImage CalendarSheet::compose() const
{
    // A copy, so that title, grid and picture never end up in the stored background.
    QImage raster = background().copy();
    QPainter painter(&raster);
    drawTitle(painter, titlePos, titleText, titleFont, titleColor);
    // Later parts cover earlier ones: the grid hides a title beneath it, and the picture lies on
    // top of both.
    painter.drawImage(gridPos, grid());
    if (pictureShown)
        picture.draw(painter, picturePos);
    return raster;
}

QSize titleSize(const QFont &font, const QString &text)
{
    // An empty title has no box. The windows hold one until their first
    // showing, and measuring it would load the title font at start-up.
    if (text.isEmpty())
        return QSize(0, 0);
    const QFontMetrics metrics(font);
    return QSize(metrics.horizontalAdvance(text), metrics.height());
}

void drawTitle(QPainter &painter, const QPoint &topLeft, const QString &text, const QFont &font, const QColor &color)
{
    if (text.isEmpty())
        return;
    painter.save();
    // A device's own font (a window's bold face) must not fill in what the
    // title font leaves unsaid: the screen and the paper draw the same.
    QFont definite = font;
    definite.setWeight(font.weight());
    definite.setStyle(font.style());
    definite.setUnderline(font.underline());
    definite.setStrikeOut(font.strikeOut());
    painter.setFont(definite);
    painter.setPen(color);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawText(QPoint(topLeft.x(), topLeft.y() + QFontMetrics(definite, painter.device()).ascent()), text);
    painter.restore();
}

void fillOutlined(QImage &raster, const QColor &fill)
{
    QPainter painter(&raster);
    painter.fillRect(raster.rect(), kBlack);
    painter.fillRect(raster.rect().adjusted(1, 1, -1, -1), fill);
}

QImage pictureTile(const Picture &picture, QSize largestRaster)
{
    const QSize natural = picture.size();
    if (natural.width() <= 0 || natural.height() <= 0)
        return QImage();
    // Only what fits on the raster is ever seen: a huge picture is drawn
    // once from (1, 1) and cut at the edges.
    QImage tile(natural.boundedTo(largestRaster), QImage::Format_ARGB32_Premultiplied);
    tile.setDotsPerMeterX(3780);
    tile.setDotsPerMeterY(3780);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    picture.draw(painter, QPoint(0, 0));
    return tile;
}

void tileBackground(QImage &raster, const QImage &tile)
{
    // Nothing to tile with a picture of no width or height.
    if (tile.isNull() || tile.width() <= 0 || tile.height() <= 0)
        return;
    QPainter painter(&raster);
    QBrush brush(tile);
    brush.setTransform(QTransform::fromTranslate(1, 1));
    painter.fillRect(QRect(1, 1, raster.width() - 1, raster.height() - 1), brush);
}

QRect printTarget(int printerDpiX, int printerDpiY, int screenDpiX, int screenDpiY)
{
    const qint64 sx = screenDpiX > 0 ? printerDpiX / screenDpiX : 0;
    const qint64 sy = screenDpiY > 0 ? printerDpiY / screenDpiY : 0;
    const qint64 width = (CalendarSheet::Width * sx * 17) / 10;
    const qint64 height = (CalendarSheet::Height * sy * 17) / 10;
    return QRect(15, 15, static_cast<int>(width), static_cast<int>(height));
}

void printSheet(QPainter &painter, const QImage &composed, int printerDpiX, int printerDpiY, int screenDpiX,
                int screenDpiY)
{
    const QRect target = printTarget(printerDpiX, printerDpiY, screenDpiX, screenDpiY);
    if (target.isEmpty())
        return;
    // Pixel for pixel: a printer's PDF would otherwise carry the sheet as a
    // JPEG, which blurs the colours at every edge; no smoothing either.
    painter.setRenderHint(QPainter::LosslessImageRendering, true);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(target, composed);
}

} // namespace arkelo
