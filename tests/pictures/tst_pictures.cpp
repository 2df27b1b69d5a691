// SPDX-License-Identifier: MIT
#include "calendar/pictures/picture.h"
#include "pictures_fixtures.h"
#include "platform/errors.h"

#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

using namespace fixtures;
using arkelo::Picture;

namespace {

constexpr QRgb kRed = 0xffff0000, kBlue = 0xff0000ff, kGreen = 0xff00ff00, kSheet = 0xff808080;

QRgb checker(int x, int y) { return (x + y) % 2 ? kRed : kBlue; }

// A picture drawn at (0, 0) of a grey sheet of the given size.
QImage onSheet(const Picture &picture, QSize size = QSize(), QRect target = QRect())
{
    QImage sheet(size.isValid() ? size : picture.size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
    sheet.fill(kSheet);
    QPainter painter(&sheet);
    if (target.isValid())
        picture.draw(painter, target);
    else
        picture.draw(painter, QPoint(0, 0));
    return sheet;
}

QRect boundsOf(const QImage &image, const std::function<bool(QRgb)> &match)
{
    QRect bounds;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (match(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
    return bounds;
}

bool near(QRgb a, QRgb b, int tolerance = 40)
{
    return qAlpha(a) > 200
           && std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b))
                  <= tolerance;
}

QByteArray utf16(const QString &s)
{
    QByteArray b;
    for (QChar c : s)
        put16(b, c.unicode());
    return b;
}

// EMR_EXTCREATEFONTINDIRECTW with a character height in logical units.
QByteArray fontRecord(int handle, int height, const QString &face)
{
    QByteArray p;
    put32(p, handle);
    for (int v : {height, 0, 0, 0, 400})
        put32(p, v);
    p.append(8, '\0');
    QByteArray name = utf16(face);
    name.resize(64, '\0');
    return p + name;
}

// EMR_EXTTEXTOUTW at (x, y), without advances.
QByteArray textRecord(int x, int y, const QString &text)
{
    QByteArray p;
    for (int v : {0, 0, 0, 0, 1, 0, 0, x, y, int(text.size()), 76, 0, 0, 0, 0, 0, 0})
        put32(p, v);
    return p + utf16(text) + QByteArray(text.size() % 2 ? 2 : 0, '\0');
}

QByteArray brushRecord(int handle, QRgb color)
{
    QByteArray p;
    put32(p, handle);
    put32(p, 0);
    putColor(p, color);
    put32(p, 0);
    return p;
}

// Picks: no pen, a solid brush in handle 1.
Emf redFill()
{
    Emf e;
    e.rec(39, brushRecord(1, kRed)).recInts(37, 1).recInts(37, qint64(0x80000008));
    return e;
}

const QRect kFrame(0, 0, 10001, 10001); // 100 mm, 378 pixels at 96 dpi: logical unit = pixel

QByteArray polygon16(int type, const QVector<QPoint> &points)
{
    QByteArray p(16, '\0');
    put32(p, points.size());
    for (const QPoint &pt : points) {
        put16(p, pt.x());
        put16(p, pt.y());
    }
    return p;
}

QVector<QPoint> square(int a, int b) { return {{a, a}, {b, a}, {b, b}, {a, b}}; }

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString write(const QString &name, const QByteArray &bytes)
    {
        const QString path = dir.filePath(name);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
    Picture load(const QString &name, const QByteArray &bytes, qreal dpi = 96)
    {
        return Picture::load(write(name, bytes), dpi, dpi);
    }

private slots:
    // Every kind refuses its own bad files with its own message, before
    // anything can be drawn; the extension decides the kind.
    // clang-format off
    void refusedFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QString bitmap = "Bitmap image is not valid", icon = "Icon image is not valid",
                      metafile = "Metafile is not valid";
        const QByteArray goodBmp = bmp24(4, 4, checker);
        QByteArray png;
        {
            QBuffer buffer(&png);
            buffer.open(QIODevice::WriteOnly);
            QImage(4, 4, QImage::Format_RGB32).save(&buffer, "PNG");
        }
        const QByteArray goodIco = ico24(16, checker, [](int, int) { return false; });
        Emf rect = redFill();
        rect.recInts(43, 10, 10, 50, 50);
        const QByteArray goodEmf = rect.finish(kFrame);
        Wmf w;
        w.rec(0x041B, 50, 50, 10, 10);
        const QByteArray goodWmf = w.finish(QRect(0, 0, 378, 378), 96);

        QTest::newRow("bmp garbage") << "a.bmp" << QByteArray("not a picture at all") << bitmap;
        QTest::newRow("bmp empty") << "a.bmp" << QByteArray() << bitmap;
        QTest::newRow("bmp pixels cut short") << "a.bmp" << goodBmp.left(goodBmp.size() - 1) << bitmap;
        QTest::newRow("bmp header cut short") << "a.bmp" << goodBmp.left(30) << bitmap;
        QTest::newRow("bmp claims 100000 x 100000") << "a.bmp" << bmpClaiming(100000, 100000) << bitmap;
        // Sound bitmaps with more pixels than the readers take say so.
        const QString tooLarge = arkelo::pictureTooLargeText();
        QTest::newRow("sound bmp wider than 2^20")
            << "a.bmp" << bmpHeader((1 << 20) + 1, 1, 1) + QByteArray(bmpPixelBytes((1 << 20) + 1, 1, 1), '\0')
            << tooLarge;
        QTest::newRow("sound bmp of 8200 x 8200")
            << "a.bmp" << bmpHeader(8200, 8200, 1) + QByteArray(bmpPixelBytes(8200, 8200, 1), '\0') << tooLarge;
        QTest::newRow("sound bmp of 8200 x 8200, top-down")
            << "a.bmp" << bmpHeader(8200, -8200, 1) + QByteArray(bmpPixelBytes(8200, 8200, 1), '\0') << tooLarge;
        QTest::newRow("bmp of 8200 x 8200 missing a byte")
            << "a.bmp" << bmpHeader(8200, 8200, 1) + QByteArray(bmpPixelBytes(8200, 8200, 1) - 1, '\0') << bitmap;
        QTest::newRow("bmp of 2^31 - 1 rows of 2^31 - 1 pixels")
            << "a.bmp" << bmpClaiming(0x7fffffff, 0x7fffffff) + QByteArray(64, '\0') << bitmap;
        QTest::newRow("bmp claims 100000 x -100000") << "a.bmp" << bmpClaiming(100000, -100000) << bitmap;
        QTest::newRow("bmp negative width") << "a.bmp" << bmpClaiming(-4, 4) << bitmap;
        QTest::newRow("png named bmp") << "a.bmp" << png << bitmap;
        QTest::newRow("dib cut short") << "a.dib" << goodBmp.left(goodBmp.size() - 8) << bitmap;
        QTest::newRow("ico garbage") << "a.ico" << QByteArray("garbage garbage garbage") << icon;
        QTest::newRow("ico without images") << "a.ico" << QByteArray("\0\0\1\0\0\0", 6) << icon;
        QTest::newRow("ico mask cut short") << "a.ico" << goodIco.left(goodIco.size() - 10) << icon;
        QTest::newRow("ico header cut short") << "a.ico" << goodIco.left(30) << icon;
        QByteArray hugeIco = goodIco;
        hugeIco.replace(22 + 4, 8, QByteArray("\xa0\x86\x01\x00\x40\x0d\x03\x00", 8));   // 100000 x 2 * 100000
        QTest::newRow("ico claims 100000 x 100000") << "a.ico" << hugeIco << icon;
        QTest::newRow("bmp named ico") << "a.ico" << goodBmp << icon;
        QTest::newRow("emf garbage") << "a.emf" << QByteArray(200, 'x') << metafile;
        QTest::newRow("emf empty") << "a.emf" << QByteArray() << metafile;
        QTest::newRow("emf cut in a record") << "a.emf" << goodEmf.left(goodEmf.size() - 24) << metafile;
        QTest::newRow("emf cut in the header") << "a.emf" << goodEmf.left(60) << metafile;
        QTest::newRow("wmf named emf") << "a.emf" << goodWmf << metafile;
        Emf lying = redFill();
        QByteArray points = polygon16(86, square(0, 10));
        points[16] = char(200);   // 200 points, 4 present
        lying.rec(86, points);
        QTest::newRow("emf point count beyond record") << "a.emf" << lying.finish(kFrame) << metafile;
        QTest::newRow("emf frame of a kilometre")
            << "a.emf" << rect.finish(QRect(0, 0, 100000000, 100)) << metafile;
        QTest::newRow("wmf garbage") << "a.wmf" << QByteArray(200, 'x') << metafile;
        QTest::newRow("wmf cut in a record") << "a.wmf" << goodWmf.left(goodWmf.size() - 10) << metafile;
        QTest::newRow("wmf units per inch 0") << "a.wmf" << w.finish(QRect(0, 0, 378, 378), 0).prepend(QByteArray("\xd7\xcd\xc6\x9a\0\0\0\0\0\0\x7a\x01\x7a\x01\0\0\0\0\0\0\0\0", 22)) << metafile;
        QTest::newRow("unknown extension") << "a.png" << png << "Unknown picture file extension (.png)";
        QTest::newRow("extension as given") << "a.Txt" << QByteArray() << "Unknown picture file extension (.Txt)";
        QTest::newRow("no extension") << "picture" << goodBmp << "Unknown picture file extension (.)";
    }
    // clang-format on
    void refusedFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        try {
            load(name, bytes);
            QFAIL("the file was accepted");
        } catch (const arkelo::PictureError &e) {
            QCOMPARE(e.text(), message);
        }
    }

    // A file too large to be read whole: its header decides the message.
    void tooLargeToRead()
    {
        const qint64 pixels = bmpPixelBytes(10000, 8000, 32); // 320 000 000 bytes
        const QByteArray header = bmpHeader(10000, 8000, 32);
        const QString sound = write("suuri.bmp", header);
        const QString broken = write("rikki.bmp", "BM" + QByteArray(60, '\xff'));
        for (const QString &path : {sound, broken}) {
            QFile file(path);
            QVERIFY(file.resize(header.size() + pixels)); // sparse: no disk space taken
        }
        try {
            Picture::load(sound);
            QFAIL("accepted");
        } catch (const arkelo::PictureTooLargeError &e) {
            QCOMPARE(e.text(), arkelo::pictureTooLargeText());
        }
        try {
            Picture::load(broken);
            QFAIL("accepted");
        } catch (const arkelo::PictureTooLargeError &) {
            QFAIL("a broken file called too large");
        } catch (const arkelo::PictureError &e) {
            QCOMPARE(e.text(), QStringLiteral("Bitmap image is not valid"));
        }
    }

    // Sound pictures up to the readers' own limit load whole, also those
    // that decode to far more than the toolkit allows by default (128 MB).
    // The files are written sparse: the pixels are black but for a white
    // marker at the start of the pixel data.
    void largePicturesLoad_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("head"); // everything before the pixels
        QTest::addColumn<qint64>("size");     // of the whole file
        QTest::addColumn<QByteArray>("marker");
        QTest::addColumn<QSize>("natural");
        QTest::addColumn<QPoint>("white"); // where the marker shows on the sheet
        const auto bmp = [](int w, int h, int bits) {
            const QByteArray head = bmpHeader(w, h, bits);
            return std::make_pair(head, head.size() + bmpPixelBytes(w, std::abs(h), bits));
        };
        const auto row = [&](const char *what, const char *name, std::pair<QByteArray, qint64> file,
                             const QByteArray &marker, QSize natural, QPoint white) {
            QTest::newRow(what) << name << file.first << file.second << marker << natural << white;
        };
        const QByteArray white24("\xff\xff\xff", 3), white32("\xff\xff\xff\xff", 4);
        row("photo of 7000 x 5000 at 24 bits", "kuva.bmp", bmp(7000, 5000, 24), white24, QSize(7000, 5000),
            QPoint(0, 4999));
        row("8192 x 8192 at 24 bits", "kuva.bmp", bmp(8192, 8192, 24), white24, QSize(8192, 8192), QPoint(0, 8191));
        row("8192 x 8192 at 8 bits", "kuva.dib", bmp(8192, 8192, 8), QByteArray("\x01", 1), QSize(8192, 8192),
            QPoint(0, 8191));
        row("8192 x 8192 at 32 bits, top-down", "kuva.bmp", bmp(8192, -8192, 32), white32, QSize(8192, 8192),
            QPoint(0, 0));
        row("2^20 x 64 at 32 bits", "kuva.bmp", bmp(1 << 20, 64, 32), white32, QSize(1 << 20, 64), QPoint(0, 63));

        // An icon keeping a 6000 x 6000 PNG (144 MB decoded).
        const int side = 6000;
        QByteArray line = QByteArray(1, '\0'); // no filter, then opaque black RGBA pixels
        for (int x = 0; x < side; ++x)
            line.append("\0\0\0\xff", 4);
        QByteArray scanlines = line.repeated(side);
        scanlines.replace(1, 4, white32);
        const QByteArray zlib = qCompress(scanlines, 1).mid(4); // qCompress puts the length first
        scanlines.clear();
        const auto chunk = [](const char *type, const QByteArray &data) {
            QByteArray c;
            for (int i = 3; i >= 0; --i)
                c.append(char((data.size() >> (8 * i)) & 0xff));
            const QByteArray body = QByteArray(type) + data;
            c += body;
            quint32 crc = 0xffffffffu;
            for (const char byte : body) {
                crc ^= quint8(byte);
                for (int bit = 0; bit < 8; ++bit)
                    crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
            }
            crc = ~crc;
            for (int i = 3; i >= 0; --i)
                c.append(char((crc >> (8 * i)) & 0xff));
            return c;
        };
        QByteArray ihdr;
        for (int v : {side, side})
            for (int i = 3; i >= 0; --i)
                ihdr.append(char((v >> (8 * i)) & 0xff));
        ihdr.append("\x08\x06\0\0\0", 5); // 8 bits a channel, RGBA
        const QByteArray png = "\x89PNG\r\n\x1a\n" + chunk("IHDR", ihdr) + chunk("IDAT", zlib) + chunk("IEND", {});
        const QByteArray ico = icoHolding(png, 0);
        row("icon holding a PNG of 6000 x 6000", "kuva.ico", {ico, ico.size()}, {}, QSize(side, side), QPoint(0, 0));

        // A metafile drawing a 6000 x 6000 bitmap of 24 bits (144 MB decoded)
        // at its own size: its top-left pixel, stored last, is white.
        const QByteArray dibHead = bmpHeader(side, side, 24).mid(14);
        const qint64 bits = bmpPixelBytes(side, side, 24);
        QByteArray params;
        for (qint64 v : {0, 0, 0, 0, 0, 0, 0, 0, side, side, 80, 40, 120, int(bits), 0, 0x00CC0020, side, side})
            put32(params, v);
        QByteArray pixels(bits, '\0');
        pixels.replace(bits - (side * 3 + 3) / 4 * 4, 3, white24);
        const QByteArray emf = Emf().rec(81, params + dibHead + pixels).finish(QRect(0, 0, 158751, 158751));
        row("metafile drawing a bitmap of 6000 x 6000", "kuva.emf", {emf, emf.size()}, {}, QSize(side, side),
            QPoint(0, 0));
    }
    void largePicturesLoad()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, head);
        QFETCH(qint64, size);
        QFETCH(QByteArray, marker);
        QFETCH(QSize, natural);
        QFETCH(QPoint, white);
        const QString path = write(name, head + marker);
        {
            QFile file(path);
            QVERIFY(file.resize(size));
        }
        Picture picture;
        try {
            picture = Picture::load(path);
        } catch (const arkelo::Error &e) {
            QFAIL(qPrintable("refused: " + e.text()));
        }
        QCOMPARE(picture.size(), natural);
        // Drawn at its place on a sheet as the calendar draws it: the
        // marker and a black pixel beside it.
        const QRect view(white - QPoint(1, 1), QSize(3, 3));
        QImage sheet(view.size(), QImage::Format_ARGB32);
        sheet.fill(kSheet);
        {
            QPainter painter(&sheet);
            picture.draw(painter, -view.topLeft());
        }
        const QPoint at = white - view.topLeft();
        QCOMPARE(sheet.pixel(at), 0xffffffffu);
        const QPoint beside = at + QPoint(1, white.y() == 0 ? 1 : -1);
        QCOMPARE(sheet.pixel(beside), 0xff000000u);
        QFile::remove(path);
    }

    void unreadableFiles()
    {
        const QString missing = dir.filePath("missing.bmp");
        const QString folder = dir.filePath("folder.emf");
        QDir().mkpath(folder);
        // A named pipe would keep the program waiting for a writer.
        const QString pipe = dir.filePath("pipe.bmp");
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        for (const QString &path : {missing, folder, pipe}) {
            try {
                Picture::load(path);
                QFAIL("no error");
            } catch (const arkelo::FileError &e) {
                QCOMPARE(e.text(), "Cannot open file " + path);
            }
        }
        // An unknown extension is refused before the file is looked at.
        QVERIFY_THROWS_EXCEPTION(arkelo::PictureError, Picture::load(dir.filePath("missing.gif")));
    }

    // Bottom-up and top-down rows, extensions in any case: the same pixels.
    void bitmaps_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("bottom-up bmp") << "a.bmp" << bmp24(5, 3, checker);
        QTest::newRow("top-down bmp") << "a.bmp" << bmp24(5, -3, checker);
        QTest::newRow("upper-case DIB") << "a.DIB" << bmp24(5, 3, checker);
    }
    void bitmaps()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        const Picture picture = load(name, bytes);
        QCOMPARE(picture.size(), QSize(5, 3));
        QVERIFY(!picture.isEmpty());
        const QImage sheet = onSheet(picture, QSize(7, 4));
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 5; ++x)
                QCOMPARE(sheet.pixel(x, y), checker(x, y));
        QCOMPARE(sheet.pixel(5, 0), kSheet); // nothing outside its rectangle
        QCOMPARE(sheet.pixel(0, 3), kSheet);
        // Stretched: each pixel becomes a 2 x 2 block.
        const QImage stretched = onSheet(picture, QSize(10, 6), QRect(0, 0, 10, 6));
        QCOMPARE(stretched.pixel(3, 1), checker(1, 0));
        QCOMPARE(stretched.pixel(9, 5), checker(4, 2));
    }

    // Pixels may index past a short colour table: they show black, and
    // drawing never reads outside the table.
    void paletteIndexBeyondTable()
    {
        QByteArray dib;
        put32(dib, 40);
        put32(dib, 4);
        put32(dib, 1);
        put16(dib, 1);
        put16(dib, 8);
        put32(dib, 0);
        put32(dib, 4);
        put32(dib, 0);
        put32(dib, 0);
        put32(dib, 2); // two colours
        put32(dib, 0);
        putColor(dib, qRgb(0, 0, 255)); // stored blue, green, red: this is red
        putColor(dib, qRgb(0, 255, 0));
        dib.append("\x00\x01\xe2\xff", 4);
        QByteArray file("BM");
        put32(file, 14 + dib.size());
        put32(file, 0);
        put32(file, 14 + 48);
        const QImage sheet = onSheet(load("a.bmp", file + dib), QSize(4, 1));
        QCOMPARE(sheet.pixel(0, 0), kRed);
        QCOMPARE(sheet.pixel(1, 0), kGreen);
        QCOMPARE(sheet.pixel(2, 0), 0xff000000u);
        QCOMPARE(sheet.pixel(3, 0), 0xff000000u);
    }

    // Masked pixels of a 24-bit icon leave the sheet as it was.
    void iconMask()
    {
        const auto masked = [](int x, int y) { return x < 8 && y < 4; };
        const Picture picture = load("a.ico", ico24(
                                                  16, [](int, int) { return kGreen; }, masked));
        QCOMPARE(picture.size(), QSize(16, 16));
        const QImage sheet = onSheet(picture);
        QCOMPARE(sheet.pixel(0, 0), kSheet);
        QCOMPARE(sheet.pixel(7, 3), kSheet);
        QCOMPARE(sheet.pixel(8, 3), kGreen);
        QCOMPARE(sheet.pixel(0, 4), kGreen);
        QCOMPARE(picture.toImage().pixel(0, 0), 0u); // previews see the transparency too
    }

    // A PNG inside an icon keeps its partial transparency.
    void iconHoldingPng()
    {
        QImage image(20, 20, QImage::Format_ARGB32);
        image.fill(qRgba(0, 0, 255, 128));
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        const Picture picture = load("a.ico", icoHolding(png, 20));
        QCOMPARE(picture.size(), QSize(20, 20));
        const QRgb blended = onSheet(picture).pixel(10, 10);
        QVERIFY(std::abs(qRed(blended) - 64) <= 2 && std::abs(qBlue(blended) - 192) <= 2);
        // Its header is bounded like any other.
        QByteArray huge = icoHolding(png, 20);
        huge.replace(22 + 16, 8, QByteArray("\0\x01\x86\xa0\0\x01\x86\xa0", 8)); // 100000 x 100000
        QVERIFY_THROWS_EXCEPTION(arkelo::PictureError, load("b.ico", huge));
    }

    // A zero-sized picture loads and draws nothing.
    // clang-format off
    void zeroSized_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QSize>("size");
        QTest::newRow("bmp 0 x 3") << "a.bmp" << bmpClaiming(0, 3) << QSize(0, 3);
        QTest::newRow("emf empty frame") << "a.emf" << redFill().recInts(43, 0, 0, 50, 50).finish(QRect(0, 0, 1, 1)) << QSize(0, 0);
        QTest::newRow("wmf without window") << "a.wmf" << Wmf().rec(0x041B, 50, 50, 0, 0).finish(QRect(), 0) << QSize(0, 0);
    }
    // clang-format on
    void zeroSized()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QSize, size);
        const Picture picture = load(name, bytes);
        QCOMPARE(picture.size(), size);
        QVERIFY(picture.isEmpty());
        const QImage sheet = onSheet(picture, QSize(60, 60));
        QCOMPARE(boundsOf(sheet, [](QRgb c) { return c != kSheet; }), QRect());
        const QImage stretched = onSheet(picture, QSize(60, 60), QRect(0, 0, 60, 60));
        QCOMPARE(boundsOf(stretched, [](QRgb c) { return c != kSheet; }), QRect());
    }

    void naturalSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<qreal>("dpi");
        QTest::addColumn<QSize>("size");
        const QByteArray emf = Emf().finish(QRect(QPoint(1000, 0), QPoint(6000, 2000))); // 50 x 20 mm
        QTest::newRow("emf frame at 96 dpi") << "a.emf" << emf << 96.0 << QSize(189, 76);
        QTest::newRow("emf frame at 192 dpi") << "a.emf" << emf << 192.0 << QSize(378, 151);
        const QByteArray placeable = Wmf().finish(QRect(-720, 0, 1440, 720), 1440);
        QTest::newRow("placeable wmf at 96 dpi") << "a.wmf" << placeable << 96.0 << QSize(96, 48);
        QTest::newRow("placeable wmf at 120 dpi") << "a.wmf" << placeable << 120.0 << QSize(120, 60);
        QTest::newRow("wmf window extent in pixels")
            << "a.wmf" << Wmf().rec(0x0103, 8).rec(0x020C, 100, 200).finish(QRect(), 0) << 96.0 << QSize(200, 100);
        QTest::newRow("wmf window extent in 0.01 mm")
            << "a.wmf" << Wmf().rec(0x0103, 3).rec(0x020C, 1270, 2540).finish(QRect(), 0) << 96.0 << QSize(96, 48);
    }
    void naturalSize()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(qreal, dpi);
        QFETCH(QSize, size);
        QCOMPARE(load(name, bytes, dpi).size(), size);
    }

    // Synthetic metafiles, one behaviour each, read back through probe
    // pixels of the transparent preview image (logical unit = pixel).
    // clang-format off
    void metafileRecords_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QPoint>("inside");    // expected red
        QTest::addColumn<QPoint>("outside");   // expected untouched
        const QPoint a(30, 30), b(60, 60);

        QTest::newRow("rectangle") << "a.emf" << redFill().recInts(43, 10, 10, 50, 50).finish(kFrame) << a << b;
        QTest::newRow("unknown record skipped")
            << "a.emf" << redFill().rec(250, "junk").recInts(43, 10, 10, 50, 50).finish(kFrame) << a << b;
        QTest::newRow("clip rectangle")
            << "a.emf" << redFill().recInts(30, 0, 0, 40, 100).recInts(43, 10, 10, 50, 50).finish(kFrame)
            << QPoint(20, 30) << QPoint(45, 30);
        QTest::newRow("excluded rectangle")
            << "a.emf" << redFill().recInts(29, 0, 0, 40, 100).recInts(43, 10, 10, 50, 50).finish(kFrame)
            << QPoint(45, 30) << QPoint(20, 30);
        QTest::newRow("restore brings the brush back")
            << "a.emf"
            << redFill().recInts(33).rec(39, brushRecord(2, kBlue)).recInts(37, 2).recInts(34, -1)
                   .recInts(43, 10, 10, 50, 50).finish(kFrame)
            << a << b;
        QTest::newRow("restore brings the clip back")
            << "a.emf"
            << redFill().recInts(33).recInts(30, 0, 0, 5, 5).recInts(34, -1).recInts(43, 10, 10, 50, 50).finish(kFrame)
            << a << b;
        QTest::newRow("deleted brush no longer selectable")
            << "a.emf" << redFill().rec(39, brushRecord(2, kBlue)).recInts(40, 2).recInts(37, 2)
                   .recInts(43, 10, 10, 50, 50).finish(kFrame)
            << a << b;
        QTest::newRow("handles beyond the table ignored")
            << "a.emf" << redFill().rec(39, brushRecord(9999, kBlue)).recInts(37, 9999).recInts(40, 1)
                   .recInts(43, 10, 10, 50, 50).finish(kFrame)
            << a << b;
        Emf deep = redFill();
        for (int i = 0; i < 3000; ++i)
            deep.recInts(33);
        deep.recInts(43, 10, 10, 50, 50);
        for (int i = 0; i < 3000; ++i)
            deep.recInts(34, -1);
        QTest::newRow("deep nesting") << "a.emf" << deep.finish(kFrame) << a << b;
        QTest::newRow("anisotropic mapping")
            << "a.emf" << redFill().recInts(17, 8).recInts(9, 1000, 1000).recInts(11, 100, 100)
                   .recInts(43, 100, 100, 500, 500).finish(kFrame)
            << a << b;
        QByteArray shift;
        for (float f : {1.0f, 0.0f, 0.0f, 1.0f, 100.0f, 0.0f}) {
            quint32 bits;
            memcpy(&bits, &f, 4);
            put32(shift, bits);
        }
        put32(shift, 4);
        QTest::newRow("world transform")
            << "a.emf" << redFill().rec(36, shift).recInts(43, 10, 10, 50, 50).finish(kFrame)
            << QPoint(130, 30) << a;
        QTest::newRow("even-odd path leaves the hole")
            << "a.emf" << redFill().recInts(19, 1).recInts(59).rec(86, polygon16(86, square(10, 90)))
                   .rec(86, polygon16(86, square(30, 70))).recInts(60).recInts(62, 0, 0, 0, 0).finish(kFrame)
            << QPoint(20, 20) << QPoint(50, 50);
        QTest::newRow("winding path fills the hole")
            << "a.emf" << redFill().recInts(19, 2).recInts(59).rec(86, polygon16(86, square(10, 90)))
                   .rec(86, polygon16(86, square(30, 70))).recInts(60).recInts(62, 0, 0, 0, 0).finish(kFrame)
            << QPoint(50, 50) << QPoint(95, 95);
        QTest::newRow("path clips")
            << "a.emf" << redFill().recInts(59).rec(86, polygon16(86, square(0, 40))).recInts(60).recInts(67, 5)
                   .recInts(43, 10, 10, 80, 80).finish(kFrame)
            << QPoint(30, 30) << QPoint(60, 60);
        QByteArray dibRecord;
        {
            const QByteArray dib = dib24(2, 2, [](int x, int y) { return x == y ? kRed : kBlue; });
            for (int v : {0, 0, 0, 0, 10, 10, 0, 0, 2, 2, 80, 40, 120, int(dib.size()) - 40, 0, 0x00CC0020, 40, 40})
                put32(dibRecord, v);
            dibRecord += dib;
        }
        // The top-left source pixel is red; upside down it would be blue.
        QTest::newRow("stretched bitmap, bottom-up rows")
            << "a.emf" << Emf().rec(81, dibRecord).finish(kFrame) << QPoint(15, 15) << QPoint(60, 60);

        const QRect box(0, 0, 378, 378);
        const Wmf wmfBrush = Wmf().raw(0x02FC, QByteArray("\0\0\xff\0\0\0\0\0", 8)).rec(0x012D, 0)
                                 .rec(0x02FA, 5, 0, 0, 0, 0).rec(0x012D, 1);
        QTest::newRow("wmf rectangle") << "a.wmf" << Wmf(wmfBrush).rec(0x041B, 50, 50, 10, 10).finish(box, 96) << a << b;
        QTest::newRow("wmf lowest free slot")
            << "a.wmf"
            << Wmf(wmfBrush).rec(0x01F0, 0).raw(0x02FC, QByteArray("\0\0\0\0\xff\0\0\0", 8)).rec(0x02FC, 0, 0, 0, 0)
                   .rec(0x01F0, 0).raw(0x02FC, QByteArray("\0\0\xff\0\0\0\0\0", 8)).rec(0x012D, 0)
                   .rec(0x041B, 50, 50, 10, 10).finish(box, 96)
            << a << b;
        QTest::newRow("wmf window scales")
            << "a.wmf" << Wmf(wmfBrush).rec(0x020B, 0, 0).rec(0x020C, 3780, 3780).rec(0x041B, 500, 500, 100, 100).finish(box, 96)
            << a << b;
        QTest::newRow("wmf poly-polygon hole")
            << "a.wmf" << Wmf(wmfBrush).rec(0x0106, 1).rec(0x0538, 2, 4, 4, 10, 10, 90, 10, 90, 90, 10, 90, 30, 30, 70, 30, 70, 70, 30, 70).finish(box, 96)
            << QPoint(20, 20) << QPoint(50, 50);
        QTest::newRow("wmf pie")
            << "a.wmf" << Wmf(wmfBrush).rec(0x081A, 10, 100, 100, 10, 100, 100, 0, 0).finish(box, 96)
            << QPoint(70, 70) << QPoint(30, 30);   // counter-clockwise from lower left to upper right
    }
    // clang-format on
    void metafileRecords()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QPoint, inside);
        QFETCH(QPoint, outside);
        const Picture picture = load(name, bytes);
        QCOMPARE(picture.size(), QSize(378, 378));
        const QImage image = picture.toImage();
        QCOMPARE(QColor::fromRgba(image.pixel(inside)), QColor(kRed));
        QCOMPARE(qAlpha(image.pixel(outside)), 0);
        QCOMPARE(qAlpha(image.pixel(370, 370)), 0); // a metafile draws only its figures
    }

    // A 2 x 1 bitmap, red then blue, stretched 20 times to (10, 10)-(50, 30)
    // after the stretch mode record (none: the device's own, black-on-white).
    // Only the halftone mode blends neighbouring pixels.
    // clang-format off
    void stretchModes_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("smooth");
        const QByteArray dib = dib24(2, 1, [](int x, int) { return x == 0 ? kRed : kBlue; });
        const auto emf = [&](int mode) {
            QByteArray stretch;   // EMR_STRETCHDIBITS
            for (int v : {0, 0, 0, 0, 10, 10, 0, 0, 2, 1, 80, 40, 120, int(dib.size()) - 40, 0, 0x00CC0020, 40, 20})
                put32(stretch, v);
            Emf e;
            if (mode)
                e.recInts(21, mode);   // EMR_SETSTRETCHBLTMODE
            return e.rec(81, stretch + dib).finish(kFrame);
        };
        const auto wmf = [&](int mode) {
            QByteArray stretch;   // META_STRETCHDIB
            put32(stretch, 0x00CC0020);
            for (int v : {0, 1, 2, 0, 0, 20, 40, 10, 10})
                put16(stretch, v);
            Wmf w;
            if (mode)
                w.rec(0x0107, mode);   // META_SETSTRETCHBLTMODE
            return w.raw(0x0F43, stretch + dib).finish(QRect(0, 0, 378, 378), 96);
        };
        const struct { const char *name; int mode; bool smooth; } modes[] = {
            {"no mode record", 0, false}, {"BLACKONWHITE", 1, false}, {"WHITEONBLACK", 2, false},
            {"COLORONCOLOR", 3, false}, {"HALFTONE", 4, true},
        };
        for (const auto &m : modes) {
            QTest::newRow(qPrintable(QStringLiteral("emf, %1").arg(m.name))) << "a.emf" << emf(m.mode) << m.smooth;
            QTest::newRow(qPrintable(QStringLiteral("wmf, %1").arg(m.name))) << "a.wmf" << wmf(m.mode) << m.smooth;
        }
        // The mode is part of the saved state.
        Emf restored;
        restored.recInts(21, 3).recInts(33).recInts(21, 4).recInts(34, -1);
        QByteArray stretch;
        for (int v : {0, 0, 0, 0, 10, 10, 0, 0, 2, 1, 80, 40, 120, int(dib.size()) - 40, 0, 0x00CC0020, 40, 20})
            put32(stretch, v);
        QTest::newRow("emf, COLORONCOLOR restored") << "a.emf" << restored.rec(81, stretch + dib).finish(kFrame) << false;
    }
    // clang-format on
    void stretchModes()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, smooth);
        const Picture picture = load(name, bytes);
        // As the sheet and the preview draw it: at its natural size on an opaque raster.
        const QImage sheet = onSheet(picture);
        int blended = 0;
        for (int y = 10; y < 30; ++y)
            for (int x = 10; x < 50; ++x)
                blended += sheet.pixel(x, y) != (x < 30 ? kRed : kBlue) ? 1 : 0;
        if (smooth) {
            QVERIFY(blended > 0);
            return;
        }
        QCOMPARE(blended, 0);
        QCOMPARE(boundsOf(sheet, [](QRgb c) { return c != kSheet; }), QRect(10, 10, 40, 20));
    }

    // The frame fits the target: the same figure at half the size.
    void metafileStretched()
    {
        const Picture picture = load("a.emf", redFill().recInts(43, 100, 100, 200, 200).finish(kFrame));
        const QImage sheet = onSheet(picture, QSize(200, 200), QRect(0, 0, 189, 189));
        QCOMPARE(boundsOf(sheet, [](QRgb c) { return c == kRed; }), QRect(50, 50, 50, 50));
        QCOMPARE(sheet.pixel(20, 20), kSheet);
    }

    // Text is drawn as filled outlines in the text colour, placed by the
    // alignment. Height -40: capitals about 29 pixels tall.
    void text_data()
    {
        QTest::addColumn<int>("align");
        QTest::addColumn<QRect>("within");
        QTest::newRow("left top") << 0 << QRect(100, 100, 120, 45);
        QTest::newRow("right baseline") << (2 | 24) << QRect(0, 55, 101, 46);
        QTest::newRow("centre bottom") << (6 | 8) << QRect(40, 50, 120, 50);
    }
    void text()
    {
        QFETCH(int, align);
        QFETCH(QRect, within);
        QByteArray color;
        putColor(color, kBlue);
        Emf e;
        e.rec(82, fontRecord(1, -40, "Liberation Sans"))
            .recInts(37, 1)
            .recInts(18, 1)
            .recInts(22, align)
            .rec(24, color)
            .rec(84, textRecord(100, 100, "HÄH"));
        const QImage image = load("a.emf", e.finish(kFrame)).toImage();
        const QRect drawn = boundsOf(image, [](QRgb c) { return near(c, kBlue); });
        QVERIFY2(drawn.width() > 60 && drawn.height() > 25,
                 qPrintable(QString("%1 x %2").arg(drawn.width()).arg(drawn.height())));
        QVERIFY2(
            within.contains(drawn),
            qPrintable(
                QString("drawn at %1,%2 %3x%4").arg(drawn.x()).arg(drawn.y()).arg(drawn.width()).arg(drawn.height())));
        QCOMPARE(qAlpha(image.pixel(300, 300)), 0);
    }

    // Files from two drawing programs against the drawing's own rendering:
    // natural size, and where each colour lies relative to the whole.
    // clang-format off
    void realFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QSizeF>("millimetres");
        const QString dir = QStringLiteral(ARKELO_METAFILE_FIXTURES);
        if (!QFileInfo::exists(dir + "/README.md"))
            QSKIP("the shared metafile fixtures are not beside the clone");
        // Inkscape keeps the page; LibreOffice crops to the figures.
        const struct { const char *name; qreal w, h; } files[] = {
            {"shapes.inkscape.emf", 80, 60}, {"shapes.inkscape.wmf", 80, 60},
            {"shapes.libreoffice.emf", 74.5, 54.5}, {"shapes.libreoffice.wmf", 74.5, 54.5},
            {"curves.inkscape.emf", 60, 40}, {"curves.inkscape.wmf", 60, 40},
            {"curves.libreoffice.emf", 56.2, 36.2}, {"curves.libreoffice.wmf", 56.2, 36.2},
            {"text.inkscape.emf", 70, 30}, {"text.inkscape.wmf", 70, 30},
            {"text.libreoffice.emf", 66.2, 26.2}, {"text.libreoffice.wmf", 66.2, 26.2},
        };
        for (const auto &f : files)
            QTest::newRow(f.name) << dir + "/" + f.name << QSizeF(f.w, f.h);
    }
    // clang-format on
    void realFiles()
    {
        QFETCH(QString, file);
        QFETCH(QSizeF, millimetres);
        const Picture picture = Picture::load(file, 96, 96);
        const qreal pxPerMm = 96 / 25.4;
        QVERIFY2(std::abs(picture.size().width() - millimetres.width() * pxPerMm) <= 1.2 * pxPerMm,
                 qPrintable(QString::number(picture.size().width())));
        QVERIFY(std::abs(picture.size().height() - millimetres.height() * pxPerMm) <= 1.2 * pxPerMm);
        const QSize twice = Picture::load(file, 192, 192).size();
        QVERIFY(std::abs(twice.width() - 2 * picture.size().width()) <= 1);
        QVERIFY(std::abs(twice.height() - 2 * picture.size().height()) <= 1);

        const QString drawing = QFileInfo(file).fileName().section('.', 0, 0);
        const QImage reference(QFileInfo(file).dir().filePath(drawing + ".reference.png"));
        QVERIFY(!reference.isNull());
        const QImage image = picture.toImage();
        QVERIFY(!image.isNull());

        QList<QRgb> colours;
        if (drawing == "shapes")
            colours = {0xffffcc00, 0xff3080ff, 0xffc00000, 0xff00a000};
        else if (drawing == "curves")
            colours = {0xff8000a0, 0xffe06000, 0xff20c0c0, 0xff0000ff};
        else
            colours = {0xffc00000, 0xff000080, 0xff006000};
        // Positions relative to the bounds of all these colours together,
        // since the two programs choose different frames.
        QList<QRect> want, got;
        QRect wantAll, gotAll;
        for (QRgb colour : colours) {
            // Loose enough to take in the anti-aliased edges of thin letters.
            const auto match = [colour](QRgb c) { return near(c, colour, 150); };
            want << boundsOf(reference, match);
            got << boundsOf(image, match);
            wantAll |= want.last();
            gotAll |= got.last();
        }
        const auto relative = [](const QRect &r, const QRect &all) {
            return QRectF((r.left() - all.left()) / qreal(all.width()), (r.top() - all.top()) / qreal(all.height()),
                          r.width() / qreal(all.width()), r.height() / qreal(all.height()));
        };
        for (int i = 0; i < colours.size(); ++i) {
            const QRectF w = relative(want[i], wantAll), g = relative(got[i], gotAll);
            const qreal tolerance = 0.05;
            QVERIFY2(std::abs(w.left() - g.left()) < tolerance && std::abs(w.top() - g.top()) < tolerance
                         && std::abs(w.right() - g.right()) < tolerance
                         && std::abs(w.bottom() - g.bottom()) < tolerance,
                     qPrintable(QString("colour %1: want %2,%3 %4x%5, got %6,%7 %8x%9")
                                    .arg(colours[i], 0, 16)
                                    .arg(w.x())
                                    .arg(w.y())
                                    .arg(w.width())
                                    .arg(w.height())
                                    .arg(g.x())
                                    .arg(g.y())
                                    .arg(g.width())
                                    .arg(g.height())));
        }
        if (drawing == "curves") {
            // The even-odd shape keeps its hole: the hole's centre is SVG (160, 320).
            const QRect orange = boundsOf(image, [](QRgb c) { return near(c, 0xffe06000, 60); });
            const QPoint hole(orange.left() + orange.width() / 2, orange.top() + orange.height() * 60 / 120);
            QVERIFY(!near(image.pixel(hole), 0xffe06000, 60));
        }
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
