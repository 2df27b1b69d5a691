// SPDX-License-Identifier: MIT
// The sheet's rasters: day grid, frame, backgrounds, tiling, composition,
// the drag rule and placing the sheet on a page.
#include "calendar/calendarsheet.h"
#include "calendar/sheetpreview.h"
#include "calendar/weekofyear.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPainter>
#include <QtTest>

using namespace arkelo;

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kGrey = qRgb(128, 128, 128);
const QRgb kGreen = qRgb(0, 160, 0);
const QRgb kRed = qRgb(255, 0, 0);

// How many pixels of a rectangle have the given colour.
int count(const QImage &image, const QRect &r, QRgb colour)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += image.pixel(x, y) == colour ? 1 : 0;
    return n;
}

// Pixels of a text drawn over a fill: anything not of the fill colour.
int inked(const QImage &image, const QRect &r, QRgb fill) { return r.width() * r.height() - count(image, r, fill); }

QRect cellInterior(int i, int j) { return QRect(62 * j + 1, 30 * i + 1, 59, 27); }

QStringList headings() { return monthgrid::weekdayHeadings(QLocale(QLocale::Finnish, QLocale::Finland)); }

} // namespace

class TestCalendarSheet : public QObject {
    Q_OBJECT
private slots:
    void gridCellsAndSeparators();
    void gridTexts();
    void gridRedrawLeavesNothingOfTheMonthBefore();
    void frame();
    void outlinedFill();
    void tiling_data();
    void tiling();
    void tilingKeepsTransparentPixels();
    void previewEdges();
    void composeOrder();
    void textAlternativeInSheetOrder();
    void acceptance_data();
    void acceptance();
    void previewPointSize_data();
    void previewPointSize();
    void printTarget_data();
    void printTarget();
    void printedFrameAtPlaceAndScale();
};

void TestCalendarSheet::gridCellsAndSeparators()
{
    CalendarSheet sheet(QDate(2005, 1, 15));
    sheet.MaalaaKalenteri(headings());
    const QImage &g = sheet.grid();
    QCOMPARE(g.size(), QSize(495, 209));
    for (int i = 0; i <= 6; ++i) {
        for (int j = 0; j <= 7; ++j) {
            const int x = 62 * j, y = 30 * i;
            QCOMPARE(g.pixel(x, y), kGrey);
            QCOMPARE(g.pixel(x + 60, y + 28), kGrey);
            QCOMPARE(g.pixel(x + 60, y), kGrey);
            // The interior's corner pixel lies outside any text.
            QCOMPARE(g.pixel(x + 1, y + 1), (i == 0 || j == 0) ? kBlack : kWhite);
            QCOMPARE(g.pixel(x + 59, y + 27), (i == 0 || j == 0) ? kBlack : kWhite);
            if (j < 7)
                QCOMPARE(count(g, QRect(x + 61, 0, 1, 209), kWhite), 209); // never painted
            if (i < 6)
                QCOMPARE(count(g, QRect(0, y + 29, 495, 1), kWhite), 495);
        }
    }
    QCOMPARE(g.pixel(494, 208), kGrey); // the last cell ends at the raster's edges
}

void TestCalendarSheet::gridTexts()
{
    // January 2005: "vk" white on black, 1 and 2 under Saturday and Sunday,
    // only 31 in the last row.
    CalendarSheet sheet(QDate(2005, 1, 15));
    sheet.MaalaaKalenteri(headings());
    const QImage &g = sheet.grid();
    QVERIFY(count(g, cellInterior(0, 0), kWhite) > 10);
    QVERIFY(inked(g, cellInterior(0, 1), kBlack) > 10); // weekday heading
    for (int i = 1; i <= 6; ++i)
        QVERIFY2(inked(g, cellInterior(i, 0), kBlack) > 10, "every row has a week number");
    for (int j = 1; j <= 5; ++j)
        QCOMPARE(count(g, cellInterior(1, j), kWhite), 59 * 27);
    QVERIFY(inked(g, cellInterior(1, 6), kWhite) > 10);
    QVERIFY(inked(g, cellInterior(1, 7), kWhite) > 10);
    QVERIFY(inked(g, cellInterior(6, 1), kWhite) > 10);
    for (int j = 2; j <= 7; ++j)
        QCOMPARE(count(g, cellInterior(6, j), kWhite), 59 * 27);
    // The text's corner sits at (20, 5) in its cell.
    const QRect text = cellInterior(6, 1);
    QCOMPARE(count(g, QRect(text.left(), text.top(), 19, 27), kWhite), 19 * 27);
    QCOMPARE(count(g, QRect(text.left(), text.top(), 59, 4), kWhite), 59 * 4);
}

void TestCalendarSheet::gridRedrawLeavesNothingOfTheMonthBefore()
{
    CalendarSheet sheet(QDate(2005, 1, 15));
    sheet.MaalaaKalenteri(headings());
    sheet.ShownMonth = 12;
    sheet.ShownYear = 2004;
    sheet.MaalaaKalenteri(headings());
    for (int j = 1; j <= 7; ++j)
        QCOMPARE(count(sheet.grid(), cellInterior(6, j), kWhite), 59 * 27);
    CalendarSheet fresh(QDate(2004, 12, 1));
    fresh.MaalaaKalenteri(headings());
    QCOMPARE(sheet.grid(), fresh.grid());
}

void TestCalendarSheet::frame()
{
    CalendarSheet sheet(QDate(2005, 1, 15));
    QImage &bg = sheet.background();
    QCOMPARE(bg.size(), QSize(520, 500));
    for (int inset : {0, 1}) {
        QCOMPARE(count(bg, QRect(inset, inset, 520 - 2 * inset, 1), kBlack), 520 - 2 * inset);
        QCOMPARE(count(bg, QRect(inset, 499 - inset, 520 - 2 * inset, 1), kBlack), 520 - 2 * inset);
        QCOMPARE(count(bg, QRect(inset, inset, 1, 500 - 2 * inset), kBlack), 500 - 2 * inset);
        QCOMPARE(count(bg, QRect(519 - inset, inset, 1, 500 - 2 * inset), kBlack), 500 - 2 * inset);
    }
    QCOMPARE(count(bg, QRect(2, 2, 516, 496), kWhite), 516 * 496);
    const QImage once = bg.copy();
    sheet.MaalaaReunat();
    QCOMPARE(bg, once);
}

void TestCalendarSheet::outlinedFill()
{
    QImage raster(260, 250, QImage::Format_RGB32);
    raster.fill(kGreen);
    fillOutlined(raster, QColor(kRed));
    QCOMPARE(count(raster, raster.rect(), kBlack), 2 * 260 + 2 * 248);
    QCOMPARE(count(raster, QRect(1, 1, 258, 248), kRed), 258 * 248);
}

void TestCalendarSheet::tiling_data()
{
    QTest::addColumn<QSize>("raster");
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QList<int>>("xStarts");
    QTest::addColumn<QList<int>>("yStarts");
    QTest::newRow("100 x 100 on the sheet")
        << QSize(520, 500) << QSize(100, 100) << QList<int>{1, 101, 201, 301, 401, 501}
        << QList<int>{1, 101, 201, 301, 401};
    QTest::newRow("100 x 100 on the preview")
        << QSize(260, 250) << QSize(100, 100) << QList<int>{1, 101, 201} << QList<int>{1, 101, 201};
    QTest::newRow("600 x 600 once on the sheet")
        << QSize(520, 500) << QSize(600, 600) << QList<int>{1} << QList<int>{1};
    QTest::newRow("600 x 600 once on the preview")
        << QSize(260, 250) << QSize(600, 600) << QList<int>{1} << QList<int>{1};
    QTest::newRow("60 x 70 on the preview")
        << QSize(260, 250) << QSize(60, 70) << QList<int>{1, 61, 121, 181, 241} << QList<int>{1, 71, 141, 211};
    QTest::newRow("1 x 1 covers all but row and column 0")
        << QSize(4, 3) << QSize(1, 1) << QList<int>{1, 2, 3} << QList<int>{1, 2};
}

void TestCalendarSheet::tiling()
{
    QFETCH(QSize, raster);
    QFETCH(QSize, picture);
    QFETCH(QList<int>, xStarts);
    QFETCH(QList<int>, yStarts);
    // The picture: blue with a red top-left pixel, so each tile's corner shows.
    QImage tile(picture, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::blue);
    tile.setPixel(0, 0, kRed);
    QImage target(raster, QImage::Format_RGB32);
    target.fill(kGreen);
    tileBackground(target, tile);
    QCOMPARE(count(target, QRect(0, 0, raster.width(), 1), kGreen), raster.width());
    QCOMPARE(count(target, QRect(0, 0, 1, raster.height()), kGreen), raster.height());
    int corners = 0;
    for (int y = 1; y < raster.height(); ++y)
        for (int x = 1; x < raster.width(); ++x)
            corners += target.pixel(x, y) == kRed ? 1 : 0;
    int expected = 0;
    for (int y : yStarts) {
        for (int x : xStarts) {
            if (x < raster.width() && y < raster.height()) {
                QCOMPARE(target.pixel(x, y), kRed);
                ++expected;
            }
        }
    }
    QCOMPARE(corners, expected);
}

void TestCalendarSheet::tilingKeepsTransparentPixels()
{
    QImage tile(10, 10, QImage::Format_ARGB32_Premultiplied);
    tile.fill(Qt::transparent);
    tile.setPixel(5, 5, kRed);
    QImage target(260, 250, QImage::Format_RGB32);
    target.fill(kGreen);
    tileBackground(target, tile);
    QCOMPARE(target.pixel(6, 6), kRed);
    QCOMPARE(target.pixel(7, 6), kGreen);
    QCOMPARE(count(target, target.rect(), kRed), 26 * 25);
}

void TestCalendarSheet::previewEdges()
{
    QImage preview(260, 250, QImage::Format_RGB32);
    preview.fill(kGreen);
    drawPreviewEdges(preview);
    QCOMPARE(count(preview, QRect(259, 0, 1, 249), kBlack), 249);
    QCOMPARE(count(preview, QRect(0, 249, 259, 1), kBlack), 259);
    QCOMPARE(preview.pixel(259, 249), kGreen);
    QCOMPARE(count(preview, preview.rect(), kBlack), 249 + 259);
}

void TestCalendarSheet::composeOrder()
{
    CalendarSheet sheet(QDate(2005, 1, 15));
    sheet.background().fill(kGreen);
    sheet.MaalaaReunat();
    sheet.MaalaaKalenteri(headings());
    sheet.titleText = QStringLiteral("Tammikuu 2005");
    const QImage before = sheet.background().copy();
    QImage r = sheet.compose();
    QCOMPARE(sheet.background(), before); // printing leaves the sheet alone
    QCOMPARE(r.size(), QSize(520, 500));
    QCOMPARE(r.pixel(0, 0), kBlack);
    // The title's characters only: no white box around them.
    const QRect title(sheet.titlePos, titleSize(sheet.titleFont, sheet.titleText));
    QCOMPARE(count(r, title, kWhite), 0);
    QVERIFY(count(r, title, kRed) > 50);
    QCOMPARE(r.copy(QRect(sheet.gridPos, sheet.grid().size())), sheet.grid());

    // The grid covers the title where they meet.
    sheet.gridPos = sheet.titlePos;
    r = sheet.compose();
    QCOMPARE(count(r, QRect(sheet.gridPos, sheet.grid().size()).intersected(r.rect()), kRed), 0);
}

void TestCalendarSheet::textAlternativeInSheetOrder()
{
    CalendarSheet sheet(QDate(2020, 12, 24));
    QCOMPARE(sheet.textAlternative(), QStringList()); // nothing drawn yet
    sheet.titleText = QStringLiteral("Joulukuu 2020");
    sheet.MaalaaKalenteri(headings());
    const QStringList weeks = monthgrid::weekLines(2020, 12, headings());
    QCOMPARE(sheet.textAlternative(), (QStringList{"Joulukuu 2020"} + weeks));

    // The title moved below the grid is read after it; a shown picture is
    // read where it lies.
    sheet.titlePos = QPoint(40, 400);
    sheet.pictureShown = true;
    QCOMPARE(sheet.textAlternative(), (weeks + QStringList{"Kuva", "Joulukuu 2020"}));
    sheet.picturePos = QPoint(300, 400); // level with the title, right of it
    QCOMPARE(sheet.textAlternative(), (weeks + QStringList{"Joulukuu 2020", "Kuva"}));

    // What is read is the month the grid shows, not one chosen but not drawn.
    sheet.pictureShown = false;
    sheet.ShownMonth = 1;
    QCOMPARE(sheet.textAlternative(), (weeks + QStringList{"Joulukuu 2020"}));
    sheet.MaalaaKalenteri(headings());
    QCOMPARE(sheet.textAlternative().constFirst(), QStringLiteral("Viikko 1: ke 1, to 2, pe 3, la 4, su 5"));
}

void TestCalendarSheet::acceptance_data()
{
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("accepted");
    const QSize grid(248, 105);
    QTest::newRow("left edge 0") << QPoint(0, 10) << grid << false;
    QTest::newRow("left edge 1") << QPoint(1, 10) << grid << true;
    QTest::newRow("top edge 0") << QPoint(5, 0) << grid << false;
    QTest::newRow("top edge 1") << QPoint(5, 1) << grid << true;
    QTest::newRow("right edge 259") << QPoint(11, 10) << grid << true;
    QTest::newRow("right edge 260") << QPoint(12, 10) << grid << false;
    QTest::newRow("bottom edge 249") << QPoint(5, 144) << grid << true;
    QTest::newRow("bottom edge 250") << QPoint(5, 145) << grid << false;
    QTest::newRow("negative") << QPoint(-3, 10) << QSize(10, 10) << false;
    QTest::newRow("wider than 258 fits nowhere") << QPoint(1, 1) << QSize(259, 10) << false;
    QTest::newRow("258 wide fits at 1") << QPoint(1, 1) << QSize(258, 10) << true;
    QTest::newRow("higher than 248 fits nowhere") << QPoint(1, 1) << QSize(10, 249) << false;
}

void TestCalendarSheet::acceptance()
{
    QFETCH(QPoint, position);
    QFETCH(QSize, size);
    QFETCH(bool, accepted);
    QCOMPARE(SheetPreview::accepts(position, size), accepted);
}

void TestCalendarSheet::previewPointSize_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("points");
    QFont f;
    f.setPointSize(24);
    QTest::newRow("24 points") << f << 12;
    f.setPointSize(25);
    QTest::newRow("25 points") << f << 12;
    f.setPointSizeF(25.5);
    QTest::newRow("25.5 points") << f << 12;
    f.setPointSize(3);
    QTest::newRow("3 points") << f << 1;
    f.setPointSize(1);
    QTest::newRow("1 point still shows") << f << 1;
    QTest::newRow("the first title font, 32 pixels") << defaultTitleFont() << 12;
}

void TestCalendarSheet::previewPointSize()
{
    QFETCH(QFont, font);
    QFETCH(int, points);
    QCOMPARE(arkelo::previewPointSize(font, 96), points);
}

void TestCalendarSheet::printTarget_data()
{
    QTest::addColumn<int>("printerDpi");
    QTest::addColumn<int>("screenDpi");
    QTest::addColumn<QSize>("size");
    QTest::newRow("300 / 96") << 300 << 96 << QSize(2652, 2550);
    QTest::newRow("360 / 96") << 360 << 96 << QSize(2652, 2550);
    QTest::newRow("600 / 96") << 600 << 96 << QSize(5304, 5100);
    QTest::newRow("720 / 96") << 720 << 96 << QSize(6188, 5950);
    QTest::newRow("600 / 120") << 600 << 120 << QSize(4420, 4250);
    QTest::newRow("1200 / 96") << 1200 << 96 << QSize(10608, 10200);
}

void TestCalendarSheet::printTarget()
{
    QFETCH(int, printerDpi);
    QFETCH(int, screenDpi);
    QFETCH(QSize, size);
    QCOMPARE(arkelo::printTarget(printerDpi, printerDpi, screenDpi, screenDpi), QRect(QPoint(15, 15), size));
    // Each direction by its own resolution.
    QCOMPARE(arkelo::printTarget(600, 300, 96, 96), QRect(15, 15, 5304, 2550));
}

void TestCalendarSheet::printedFrameAtPlaceAndScale()
{
    // A 300-dpi page: each sheet pixel becomes 5.1 dots from (15, 15).
    CalendarSheet sheet(QDate(2005, 1, 15));
    const QImage r = sheet.compose();
    QImage page(2700, 2600, QImage::Format_RGB32);
    page.fill(kWhite);
    {
        QPainter painter(&page);
        printSheet(painter, r, 300, 300, 96, 96);
    }
    QCOMPARE(page.pixel(14, 14), kWhite);
    QCOMPARE(page.pixel(15, 15), kBlack);
    QCOMPARE(page.pixel(24, 24), kBlack); // two sheet pixels are 10.2 dots
    QCOMPARE(page.pixel(26, 26), kWhite);
    QCOMPARE(page.pixel(15 + 2651, 15 + 2549), kBlack);
    QCOMPARE(page.pixel(15 + 2652, 15 + 2549), kWhite);
    QCOMPARE(page.pixel(15 + 2651, 15 + 2550), kWhite);
    QCOMPARE(page.pixel(15 + 2645, 1000), kBlack);
    QCOMPARE(page.pixel(15 + 2630, 1000), kWhite);
}

QTEST_MAIN(TestCalendarSheet)
#include "tst_calendar_sheet.moc"
