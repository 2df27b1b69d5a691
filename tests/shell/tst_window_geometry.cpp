// SPDX-License-Identifier: MIT
// Every window as designed: the client area of each of the eleven windows and
// the place, size, caption and font of every control the design places, on
// each page of a window that has pages; and no label's words covered by
// another control. Runs at scale 1 and 2 (sizes are logical pixels).
#include "calculator/Unit1.h"
#include "calculator/Unit2.h"
#include "calculator/Unit3.h"
#include "calculator/Unit4.h"
#include "calculator/chain.h"
#include "calendar/Unit5.h"
#include "calendar/Unit6.h"
#include "shell/forms.h"
#include "pricelist/ArkeloUnit2.h"
#include "pricelist/Unit7.h"
#include "pricelist/pricegridview.h"
#include "pricelist/Unit8.h"
#include "pricelist/Unit9.h"
#include "shell/ArkeloUnit1.h"
#include "shell/startup.h"
#include "tests/support/recordingplatform.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QListView>
#include <QMainWindow>
#include <QMenuBar>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QTest>

#include <cmath>

using namespace arkelo;

namespace {

// A font as the design gives it: points or pixels, bold or not; 0 = not given.
struct Face {
    enum Unit { None, Points, Pixels } unit = None;
    int size = 0;
    bool bold = true;
};
constexpr Face pt(int size) { return {Face::Points, size, true}; }
constexpr Face px(int size) { return {Face::Pixels, size, true}; }

// One control: where the design puts it within its parent (the window's
// client area, or the panel it lies on); -1 for a size the design leaves
// open. Text is the caption or starting text; a null text is not checked.
struct Placed {
    const char *name;
    int x, y, w, h;
    const char *text = nullptr;
    Face face = {};
    bool visible = true;
};

struct Window {
    const char *name;
    QWidget *(*form)();
    QSize client;
    Face face;
    std::vector<Placed> controls;
};

// The client area: below the menu bar, the status bar included.
QWidget *clientOf(QWidget *window)
{
    if (auto *main = qobject_cast<QMainWindow *>(window))
        return main->centralWidget();
    return window;
}

QSize clientSize(QWidget *window)
{
    QSize size = clientOf(window)->size();
    if (auto *main = qobject_cast<QMainWindow *>(window))
        if (auto *status = main->findChild<QStatusBar *>(QString(), Qt::FindDirectChildrenOnly))
            size.rheight() += status->height();
    return size;
}

QString captionOf(QWidget *w)
{
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    return w->property("text").toString();
}

QString faceText(const QFont &f)
{
    return QStringLiteral("%1 pt / %2 px, %3")
        .arg(f.pointSizeF())
        .arg(f.pixelSize())
        .arg(f.bold() ? "bold" : "regular");
}

std::vector<Window> designedWindows()
{
    const char *digits[] = {"Button8",  "Button11", "Button12", "Button13", "Button14",
                            "Button15", "Button16", "Button17", "Button18", "Button19"};
    // The keypad: 7 8 9 / sqrt, 4 5 6 * x^2, 1 2 3 - %, 0 +/- . + pi.
    const int columns[] = {0, 32, 64, 112, 160};
    const int rows[] = {256, 296, 336, 376};
    const char *keypad[4][5] = {{digits[7], digits[8], digits[9], "Button3", "Button21"},
                                {digits[4], digits[5], digits[6], "Button4", "Button22"},
                                {digits[1], digits[2], digits[3], "Button5", "Button23"},
                                {digits[0], "Button9", "Button10", "Button6", "Button20"}};
    const char *captions[4][5] = {{"7", "8", "9", "/", "sqrt"},
                                  {"4", "5", "6", "*", "x^2"},
                                  {"1", "2", "3", "-", "%"},
                                  {"0", "+/-", ".", "+", "pi"}};
    std::vector<Placed> calculator{
        {"Label7", 0, 8, 304, 20, "Kurssi: 1 euro on                   markkaa!", pt(12), false},
        {"Edit3", 144, 8, 81, 28, "5.9457", pt(12), false},
        {"Button7", 312, 8, 75, 25, "OK", pt(14), false},
        {"ListBox1", 0, 40, 465, 169, nullptr, pt(12)},
        {"Bevel2", 0, 216, 465, -1},
        {"Edit1", 0, 224, 393, 28, "0", pt(12)},
        {"Edit2", 152, 224, 17, 28, nullptr, {}, false},
        {"Button1", 408, 224, 57, 25, "=", pt(14)},
        {"Button2", 392, 256, 75, 25, "LASKE", {}, false},
    };
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 5; ++c) {
            const bool windowFont = !qstrcmp(captions[r][c], "x^2") || !qstrcmp(captions[r][c], "%");
            calculator.push_back(
                {keypad[r][c], columns[c], rows[r], 33, 33, captions[r][c], windowFont ? pt(12) : pt(10)});
        }

    std::vector<Placed> interest{
        {"Label1", 8, 8, 146, 24, "ANNA TIEDOT!"},
        {"Bevel1", 0, 32, 481, 10},
        {"Label2", 0, 72, 121, 20, "Rahaa alunperin:"},
        {"Edit1", 360, 64, 121, 28, ""},
        {"Label3", 0, 112, 107, 20, "Korkoprosentti:"},
        {"Edit2", 360, 104, 121, 28, ""},
        {"Label4", 0, 152, 351, 20, "Montako vuotta lasketaan korkoa ja koron korkoa:"},
        {"Edit3", 360, 144, 121, 28, ""},
        {"Label5", 0, 192, 166, 20, "Tarkkuus desimaaleina:"},
        {"Button1", 8, 232, 465, 25, "Laske.."},
        {"Label6", 8, 272, 191, 20, "Rahaa kun korko on lisätty:"},
        {"Label7", 208, 272, -1, -1, "0"},
        {"Button2", 8, 304, 75, 25, "Kopioi"},
        {"Edit4", 120, 304, 121, 28, "", {}, false},
    };
    const int radios[] = {176, 232, 288, 344, 400};
    for (int i = 0; i < 5; ++i) {
        static const char *names[] = {"RadioButton1", "RadioButton2", "RadioButton3", "RadioButton4", "RadioButton5"};
        static const char *texts[] = {"0", "1", "2", "3", "4"};
        interest.push_back({names[i], radios[i], 192, 41, 17, texts[i]});
    }

    return {
        {"launcher",
         [] { return static_cast<QWidget *>(Form1); },
         {419, 113},
         pt(12),
         {{"BitBtn1", 8, 8, 121, 57, "Rahuri", pt(12)},
          {"BitBtn2", 144, 8, 121, 57, "Hinnoittelu", pt(12)},
          {"BitBtn3", 280, 8, 121, 57, "Kalenteri", pt(12)}}},
        {"calculator", [] { return static_cast<QWidget *>(EUROForm1); }, {471, 417}, pt(12), calculator},
        {"percentage and VAT",
         [] { return static_cast<QWidget *>(EUROForm2); },
         {275, 59},
         {},
         {{"Edit1", 8, 16, 161, 28, "100"},
          {"Label1", 176, 24, 14, 20, "%"},
          {"Button1", 200, 16, 75, 25, "OK"},
          {"Edit2", 8, 16, 161, 28, "24", {}, false},
          {"Label2", 176, 24, 14, 20, "%", {}, false},
          {"Button2", 200, 16, 75, 25, "OK", {}, false}}},
        {"interest", [] { return static_cast<QWidget *>(EUROForm4); }, {482, 355}, {}, interest},
        {"price list",
         [] { return static_cast<QWidget *>(Form2); },
         {673, 495},
         px(16),
         {{"Taulukko", 8, 8, 609, 265}}},
        {"question",
         [] { return static_cast<QWidget *>(Form9); },
         {492, 128},
         px(13),
         {{"Button1", 128, 96, 75, 25, "&Kyllä", px(13)},
          {"Button2", 272, 96, 75, 25, "&En", px(13)},
          {"RichEdit1", 8, 8, 473, 73}}},
        {"product dialog",
         [] { return static_cast<QWidget *>(Form7); },
         {457, 234},
         px(16),
         {{"Panel1", 0, 0, 457, 261, nullptr, {}, false},
          {"Edit1", 8, 32, 441, 28, nullptr, px(16)},
          {"Edit2", 8, 104, 441, 28, nullptr, px(16)},
          {"Label1", 8, 8, -1, -1, "Nimi:", px(16)},
          {"Label2", 8, 72, -1, -1, "Hinta/kpl:", px(16)},
          {"Button1", 184, 184, 113, 41, "LISÄÄ", px(19)},
          {"Panel2", 0, 0, 457, 113, nullptr, {}, false},
          {"Button2", 176, 8, 81, 33, "OK", px(24)},
          {"Edit3", 8, 8, 153, 28, "€", px(16)}}},
        {"catalogue",
         [] { return static_cast<QWidget *>(Form8); },
         {448, 234},
         px(13),
         {{"TuoteList", 7, 9, 425, 192, nullptr, px(13)}, {"Button1", 160, 208, 89, 25, "Lisää", px(13)}}},
        {"calendar",
         [] { return static_cast<QWidget *>(Form5); },
         {544, 573},
         px(13),
         {{"Label1", 8, 8, -1, -1, "Päivämäärä:", px(13)},
          {"Kuukausi", 8, 32, 145, -1},
          {"Vuosi", 168, 32, 121, -1},
          {"Button1", 304, 32, 75, 25, "Aseta", px(13)},
          {"Button3", 392, 0, 137, 33, "&Asetukset..", px(13)},
          {"Button2", 392, 32, 137, 33, "&Tulosta", px(13)}}},
        {"calendar settings",
         [] { return static_cast<QWidget *>(Form6); },
         {536, 460},
         px(13),
         {{"TaustaLabel", 8, 8, -1, -1, "Tausta", px(13)},
          {"Button1", 8, 32, 75, 25, "Aseta...", px(13)},
          {"Button4", 8, 72, 75, 25, "Väri...", px(13)},
          {"Button3", 8, 112, 73, 25, "Poista", px(13)},
          {"Button2", 8, 160, 161, 25, "Otsikon Fontti...", px(13)},
          {"Label2", 16, 208, -1, -1, "Kuva", px(13)},
          {"Button5", 16, 232, 73, 25, "Aseta...", px(13)},
          {"Button6", 16, 272, 73, 25, "Poista...", px(13)},
          {"Image1", 264, 0, 260, 250}}},
    };
}

// What is drawn in a band of an image (all of it when the band is null), as
// the rectangles of its runs of inked columns in the image's logical
// pixels. Ink is whatever is darker than the face it is drawn on, the
// smoothed edges of letters included; the face is the lightest pixel of each
// line, so a shaded face (a heading's) is no ink. Columns closer than
// `join` logical pixels belong to one run: 1 keeps every gap, a blank's
// width keeps only the gaps between words.
QList<QRect> inkRuns(const QImage &image, QRect band = {}, int join = 1)
{
    const qreal dpr = image.devicePixelRatio();
    const QRect area =
        band.isNull() ? image.rect() : QRect(band.topLeft() * dpr, band.size() * dpr).intersected(image.rect());
    std::vector<int> face(size_t(image.height()), 0);
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            face[size_t(y)] = qMax(face[size_t(y)], qGray(image.pixel(x, y)));
    const auto isInk = [&](int x, int y) { return qGray(image.pixel(x, y)) < face[size_t(y)] - 40; };
    QList<QRect> runs;
    int start = -1, last = -1, top = 0, bottom = 0;
    const auto close = [&] {
        runs << QRect(QPoint(int(std::floor(start / dpr)), int(std::floor(top / dpr))),
                      QPoint(int(std::ceil((last + 1) / dpr)) - 1, int(std::ceil((bottom + 1) / dpr)) - 1));
    };
    for (int x = area.left(); x <= area.right(); ++x) {
        int first = -1, lowest = -1;
        for (int y = area.top(); y <= area.bottom(); ++y)
            if (isInk(x, y)) {
                if (first < 0)
                    first = y;
                lowest = y;
            }
        if (first < 0)
            continue;
        if (start >= 0 && x - last - 1 >= join * dpr) {
            close();
            start = -1;
        }
        if (start < 0) {
            start = x;
            top = first;
            bottom = lowest;
        }
        top = qMin(top, first);
        bottom = qMax(bottom, lowest);
        last = x;
    }
    if (start >= 0)
        close();
    return runs;
}

// A label's text as it would show with room to spare around it, its ink
// in the label's own pixels: a text that needs more room than the label
// has shows ink outside the label's rectangle.
QList<QRect> roomyInk(QLabel *label)
{
    constexpr int room = 200;
    const QRect was = label->geometry();
    const Qt::Alignment horizontal = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
    const int shift = horizontal & Qt::AlignRight ? room : horizontal & Qt::AlignHCenter ? room / 2 : 0;
    label->setGeometry(was.adjusted(-shift, 0, room - shift, 0));
    const QImage image = label->grab().toImage();
    const QRect contents = label->contentsRect();
    label->setGeometry(was);
    // A frame the label draws at its edges is no text.
    QList<QRect> ink = inkRuns(image, contents.adjusted(2, 2, -2, -2));
    for (QRect &run : ink)
        run.translate(-shift, 0);
    return ink;
}

} // namespace

class TestWindowGeometry : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void windows_data();
    void windows();
    void priceListStatusBarLiesInsideTheClientArea();
    void noLabelWordIsCovered_data();
    void noLabelWordIsCovered();
    void controlsAsAReaderSeesThem_data();
    void controlsAsAReaderSeesThem();
    void rateStripReadsAsOneSentence();
    void tapeShowsEveryRowWhole();
    void priceGridHeadingsShowWhole();
    void priceGridRowsResizeByTheirBorders();

private:
    test::RecordingPlatform *rec = nullptr;
};

void TestWindowGeometry::initTestCase()
{
    rec = new test::RecordingPlatform;
    createForms();
    // The geometry of every window as its first showing builds it.
    for (const ProgramWindow &w : programWindows())
        w.controls()->ensureControls();
}

void TestWindowGeometry::cleanupTestCase()
{
    destroyForms();
    delete rec;
}

void TestWindowGeometry::windows_data()
{
    QTest::addColumn<int>("index");
    const auto all = designedWindows();
    for (size_t i = 0; i < all.size(); ++i)
        QTest::newRow(all[i].name) << int(i);
}

void TestWindowGeometry::windows()
{
    QFETCH(int, index);
    const Window design = designedWindows().at(size_t(index));
    QWidget *window = design.form();
    QVERIFY(window);
    QCOMPARE(clientSize(window), design.client);
    if (auto *main = qobject_cast<QMainWindow *>(window); main && main->menuWidget())
        QCOMPARE(window->height(), design.client.height() + main->menuWidget()->sizeHint().height());
    else
        QCOMPARE(window->size(), design.client);
    // Fixed border: the window cannot be resized.
    QCOMPARE(window->minimumSize(), window->maximumSize());
    if (design.face.unit == Face::Points)
        QCOMPARE(window->font().pointSize(), design.face.size);
    else if (design.face.unit == Face::Pixels)
        QCOMPARE(window->font().pixelSize(), design.face.size);

    for (const Placed &c : design.controls) {
        auto *w = window->findChild<QWidget *>(QLatin1String(c.name));
        QVERIFY2(w, c.name);
        const QRect g = w->geometry();
        const QByteArray where = QByteArray(c.name) + " at " + QByteArray::number(g.x()) + ","
                                 + QByteArray::number(g.y()) + " " + QByteArray::number(g.width()) + "x"
                                 + QByteArray::number(g.height());
        QVERIFY2(g.topLeft() == QPoint(c.x, c.y), where);
        if (c.w >= 0)
            QVERIFY2(g.width() == c.w, where);
        if (c.h >= 0)
            QVERIFY2(g.height() == c.h, where);
        if (c.text)
            QCOMPARE(captionOf(w), QString::fromUtf8(c.text));
        QVERIFY2(w->isVisibleTo(w->parentWidget()) == c.visible, c.name);
        const QFont f = w->font();
        const QByteArray face = QByteArray(c.name) + ": " + faceText(f).toUtf8();
        if (c.face.unit == Face::Points)
            QVERIFY2(f.pointSize() == c.face.size && f.bold() == c.face.bold, face);
        else if (c.face.unit == Face::Pixels)
            QVERIFY2(f.pixelSize() == c.face.size && f.bold() == c.face.bold, face);
    }
}

// The price list's 495-pixel client area holds its 27-pixel status bar along
// the bottom edge; the menu bar comes on top of the 495.
void TestWindowGeometry::priceListStatusBarLiesInsideTheClientArea()
{
    Form2->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    QCOMPARE(Form2->StatusBar1->height(), 27);
    const int menu = Form2->menuWidget()->height();
    QCOMPARE(Form2->StatusBar1->geometry().bottom(), Form2->height() - 1);
    QCOMPARE(Form2->StatusBar1->y() - menu, 495 - 27);
    QCOMPARE(Form2->size(), QSize(673, 495 + menu));
    Form2->hide();
}

void TestWindowGeometry::noLabelWordIsCovered_data()
{
    QTest::addColumn<int>("index");
    const auto all = designedWindows();
    for (size_t i = 0; i < all.size(); ++i)
        QTest::newRow(all[i].name) << int(i);
}

// Every label shows its whole text: what it draws needs no more room than
// the label has, and no control drawn above the label lies over it. On the
// calculator this covers the rate strip, shown as the user shows it while
// editing the rate.
void TestWindowGeometry::noLabelWordIsCovered()
{
    QFETCH(int, index);
    const Window design = designedWindows().at(size_t(index));
    QWidget *window = design.form();
    if (window == EUROForm1) {
        EUROForm1->show();
        EUROForm1->findChild<QAction *>(QStringLiteral("Muuta1"))->trigger();
        QVERIFY(EUROForm1->Label7->isVisible());
    }
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (!label->isVisibleTo(window) || label->text().isEmpty() || label->wordWrap())
            continue;
        const QWidget *parent = label->parentWidget();
        const QList<QObject *> siblings = parent->children();
        const qsizetype own = siblings.indexOf(label);
        const QByteArray what = label->objectName().toUtf8() + " \"" + label->text().toUtf8() + "\"";
        const QList<QRect> ink = roomyInk(label);
        QVERIFY2(!ink.isEmpty(), what + " shows nothing");
        QVERIFY2(ink.first().left() >= 0 && ink.last().right() < label->width(),
                 what + " needs " + QByteArray::number(ink.first().left()) + ".."
                     + QByteArray::number(ink.last().right()) + " of its " + QByteArray::number(label->width())
                     + " pixels");
        for (const QRect &run : ink) {
            for (qsizetype i = own + 1; i < siblings.size(); ++i) {
                auto *other = qobject_cast<QWidget *>(siblings.at(i));
                if (!other || !other->isVisibleTo(window) || other->isWindow())
                    continue;
                QVERIFY2(!other->geometry().intersects(run.translated(label->pos())),
                         what + " is covered by " + other->objectName().toUtf8());
            }
        }
    }
    // Button captions fit their buttons.
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (!button->isVisibleTo(window) || button->text().isEmpty())
            continue;
        const int text = button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&')));
        QVERIFY2(text <= button->width() - 4, button->objectName().toUtf8() + " \"" + button->text().toUtf8()
                                                  + "\": " + QByteArray::number(text) + " of "
                                                  + QByteArray::number(button->width()));
    }
    if (window == EUROForm1)
        EUROForm1->hide();
}

void TestWindowGeometry::controlsAsAReaderSeesThem_data() { windows_data(); }

// A screen reader or magnifier is told each control's rectangle as it is on
// screen: a radio button's whole control, not only its circle and caption.
void TestWindowGeometry::controlsAsAReaderSeesThem()
{
    QFETCH(int, index);
    const Window design = designedWindows().at(size_t(index));
    QWidget *window = design.form();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    for (const Placed &c : design.controls) {
        auto *w = window->findChild<QWidget *>(QLatin1String(c.name));
        if (!w->isVisible())
            continue;
        QAccessibleInterface *reader = QAccessible::queryAccessibleInterface(w);
        QVERIFY2(reader, c.name);
        const QRect told = reader->rect();
        const QRect shown(w->mapToGlobal(QPoint(0, 0)), w->size());
        QVERIFY2(told == shown, QByteArray(c.name) + " is told as " + QByteArray::number(told.width()) + "x"
                                    + QByteArray::number(told.height()) + ", shown " + QByteArray::number(shown.width())
                                    + "x" + QByteArray::number(shown.height()));
        // A radio button is chosen by a click anywhere on it, as told.
        if (auto *radio = qobject_cast<QRadioButton *>(w); radio && !radio->isChecked()) {
            QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(radio->width() - 2, radio->height() / 2));
            QVERIFY2(radio->isChecked(), c.name);
        }
    }
    window->hide();
}

// The rate strip reads as one sentence: "Kurssi: 1 euro on", the rate
// field, "markkaa!". The words before the field stand a single blank apart,
// and the field is clear of the words on either side of it.
void TestWindowGeometry::rateStripReadsAsOneSentence()
{
    EUROForm1->show();
    QVERIFY(QTest::qWaitForWindowExposed(EUROForm1));
    EUROForm1->findChild<QAction *>(QStringLiteral("Muuta1"))->trigger();
    QLabel *label = EUROForm1->Label7;
    const QRect field = EUROForm1->Edit3->geometry().translated(-label->pos());
    const qreal blank = QFontMetricsF(label->font()).horizontalAdvance(QLatin1Char(' '));
    const QList<QRect> words = inkRuns(label->grab().toImage(), label->contentsRect(), 4);
    QByteArray found;
    for (const QRect &word : words)
        found += " " + QByteArray::number(word.left()) + ".." + QByteArray::number(word.right());
    QVERIFY2(words.size() == 5, "words at" + found);
    for (int i = 1; i < 4; ++i)
        QVERIFY2(words[i].left() - words[i - 1].right() - 1 <= blank + 4, "a blank widened: words at" + found);
    QVERIFY2(words[3].right() + 4 < field.left(), "\"on\" against the field: words at" + found);
    QVERIFY2(words[4].left() > field.right() + 2, "\"markkaa!\" under the field: words at" + found);
    QVERIFY2(words[4].right() < label->width(), "\"markkaa!\" cut: words at" + found);
    EUROForm1->Edit1->setFocus();
    EUROForm1->hide();
}

// The tape shows every row whole beside its vertical scroll bar, the rows
// that close a calculation too, and its last row after "=". A screen reader
// or magnifier is told the rows as they are on screen: within the list's
// visible part, and the rows scrolled out of view not showing.
void TestWindowGeometry::tapeShowsEveryRowWhole()
{
    EUROForm1->show();
    QVERIFY(QTest::qWaitForWindowExposed(EUROForm1));
    QListView *tape = EUROForm1->ListBox1;
    // Two calculations: more rows than the list shows.
    for (const char *keys : {"1+2", "3*4"}) {
        QTest::keyClicks(EUROForm1->Edit1, QLatin1String(keys));
        QTest::keyClick(EUROForm1->Edit1, Qt::Key_Return);
    }
    QTRY_VERIFY(tape->verticalScrollBar()->isVisible());
    QVERIFY(!tape->horizontalScrollBar()->isVisible());
    QCOMPARE(tape->textElideMode(), Qt::ElideNone);
    QWidget *port = tape->viewport();
    const int rows = tape->model()->rowCount();
    const QModelIndex last = tape->model()->index(rows - 1, 0);
    QCOMPARE(last.data().toString(), TapeSeparator);
    const QRect lastRow = tape->visualRect(last);
    QVERIFY2(lastRow.top() >= 0 && lastRow.bottom() < port->height(), "the last row is cut at the bottom");
    // The separator's ink: as wide as its text, and ending inside the list
    // clear of the scroll bar.
    const QList<QRect> ink =
        inkRuns(port->grab().toImage(), QRect(0, lastRow.top(), port->width(), lastRow.height()), port->width());
    QCOMPARE(ink.size(), 1);
    const qreal text = QFontMetricsF(tape->font()).horizontalAdvance(TapeSeparator);
    QVERIFY2(ink[0].width() >= text - 3 && ink[0].right() < port->width() - 1,
             "separator drawn at " + QByteArray::number(ink[0].left()) + ".." + QByteArray::number(ink[0].right())
                 + ", its text " + QByteArray::number(text) + " wide, in a list " + QByteArray::number(port->width())
                 + " wide");

    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(tape);
    QCOMPARE(list->childCount(), rows);
    const QRect shown(port->mapToGlobal(QPoint(0, 0)), port->size());
    int showing = 0;
    for (int i = 0; i < rows; ++i) {
        const QModelIndex at = tape->model()->index(i, 0);
        QAccessibleInterface *row = list->child(i);
        QCOMPARE(row->text(QAccessible::Name), at.data().toString());
        QCOMPARE(list->indexOfChild(row), i);
        const bool onScreen = port->rect().intersects(tape->visualRect(at));
        const QAccessible::State state = row->state();
        QVERIFY2((!state.offscreen && !state.invisible) == onScreen, QByteArray::number(i));
        if (onScreen) {
            ++showing;
            QVERIFY2(shown.contains(row->rect()) && row->rect().width() == shown.width(), QByteArray::number(i));
            QCOMPARE(list->childAt(row->rect().center().x(), row->rect().center().y()), row);
        }
    }
    QVERIFY(showing > 0 && showing < rows);
    EUROForm1->hide();
}

// The price grid's headings show whole in the columns' designed widths:
// each draws in its column exactly as it does in one with room to spare.
void TestWindowGeometry::priceGridHeadingsShowWhole()
{
    Form2->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    PriceGridView *grid = Form2->Taulukko;
    QHeaderView *heading = grid->horizontalHeader();
    const int widths[] = {227, 125, 125, 125};
    for (int c = 0; c < 4; ++c) {
        QCOMPARE(heading->sectionSize(c), widths[c]);
        const QPoint at(heading->sectionViewportPosition(c), 0);
        // The text's ink, short of the section's edge lines.
        const auto text = [&](int width) {
            const QImage image = heading->viewport()->grab(QRect(at, QSize(width, heading->height()))).toImage();
            return inkRuns(image, QRect(1, 0, width - 2, heading->height()));
        };
        const QList<QRect> shown = text(widths[c]);
        grid->setColumnWidth(c, widths[c] + 200);
        const QList<QRect> roomy = text(widths[c] + 200);
        grid->setColumnWidth(c, widths[c]);
        const QByteArray what = heading->model()->headerData(c, Qt::Horizontal).toString().toUtf8();
        QVERIFY2(!roomy.isEmpty() && roomy.last().right() < widths[c] - 1, what + " needs more than its column");
        QVERIFY2(shown == roomy, what + " is cut");
    }
    Form2->hide();
}

// A row of the price grid is resized by dragging the line under it, anywhere
// along the line; the pointer shows it. The drag is no press on a cell.
void TestWindowGeometry::priceGridRowsResizeByTheirBorders()
{
    Form2->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form2));
    Form2->Grid.setGridRowCount(5); // the heading and four rows, as a list opened from a file
    PriceGridView *grid = Form2->Taulukko;
    QWidget *port = grid->viewport();
    const int before = grid->rowHeight(1);
    const int line = grid->rowViewportPosition(1) + before;
    const QPoint onLine(grid->columnViewportPosition(2) + 30, line);
    QTest::mouseMove(port, onLine);
    QTRY_COMPARE(port->cursor().shape(), Qt::SizeVerCursor);
    const QString status = Form2->findChild<QLabel *>(QStringLiteral("Panel1"))->text();
    QTest::mousePress(port, Qt::LeftButton, {}, onLine);
    QTest::mouseMove(port, onLine + QPoint(0, 15));
    QTest::mouseRelease(port, Qt::LeftButton, {}, onLine + QPoint(0, 15));
    QCOMPARE(grid->rowHeight(1), before + 15);
    QCOMPARE(grid->rowHeight(0), before);
    QCOMPARE(grid->rowHeight(2), before);
    // No cell press was reported.
    QCOMPARE(Form2->findChild<QLabel *>(QStringLiteral("Panel1"))->text(), status);
    // Dragged up to its top, the row keeps a sliver that can be grabbed again.
    const int top = grid->rowViewportPosition(1);
    const QPoint again(onLine.x(), top + grid->rowHeight(1));
    QTest::mousePress(port, Qt::LeftButton, {}, again);
    QTest::mouseMove(port, QPoint(again.x(), top + 1));
    QTest::mouseRelease(port, Qt::LeftButton, {}, QPoint(again.x(), top + 1));
    QVERIFY2(grid->rowHeight(1) >= 2 && grid->rowHeight(1) < 5, QByteArray::number(grid->rowHeight(1)));
    // Away from a line, the pointer is the usual one.
    QTest::mouseMove(port, QPoint(onLine.x(), grid->rowViewportPosition(3) + grid->rowHeight(3) / 2));
    QTRY_VERIFY(port->cursor().shape() != Qt::SizeVerCursor);
    Form2->Grid.setGridRowCount(2);
    Form2->hide();
}

QTEST_MAIN(TestWindowGeometry)
#include "tst_window_geometry.moc"
