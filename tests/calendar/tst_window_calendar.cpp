// SPDX-License-Identifier: MIT
// The calendar window and its settings window, driven as a user would.
#include "calendar/Unit5.h"
#include "calendar/Unit6.h"
#include "calendar/sheetwidgets.h"
#include "calendar/weekofyear.h"
#include "calendar/yearedit.h"
#include "platform/activation.h"
#include "calendar/forms.h"
#include "platform/launcher.h"
#include "platform/realplatform.h"
#include "tests/pictures/pictures_fixtures.h"
#include "tests/support/recordingplatform.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QBuffer>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QLibraryInfo>
#include <QTranslator>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

using namespace arkelo;

namespace {

const QRgb kBlack = qRgb(0, 0, 0);
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kBlue = qRgb(0, 0, 255);

int count(const QImage &image, const QRect &r, QRgb colour)
{
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            n += image.pixel(x, y) == colour ? 1 : 0;
    return n;
}

} // namespace

class TestWindowCalendar : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void firstActivationShowsToday();
    void aseta_data();
    void aseta();
    void enterPressesAseta();
    void yearField();
    void laterActivationKeepsTheMonthSet();
    void closeShowsLauncher();
    void settingsOpenWithTheSheetTitle();

    void backgroundColour_data();
    void backgroundColour();
    void removeBackground();
    void refusedBackgroundPictureChangesNothing_data();
    void refusedBackgroundPictureChangesNothing();
    void pictureDialogs();
    void titleFont();
    void titleFontRealDialog();
    void removePicture();
    void pictureSizeLimit_data();
    void pictureSizeLimit();
    void tiledBackgroundPicture();
    void photoAsBackgroundAndAsPicture();
    void newPictureWhereTheOldOneWas();

    void dragTitle();
    void pressAndReleaseOnTheSpot();
    void dragBounds_data();
    void dragBounds();
    void dropOnAnotherElementMovesOnlyTheDragged();
    void releaseOutsideThePreviewMovesNothing();
    void pointerShowsAcceptance();
    void arrowsMoveTheFocusedElement_data();
    void arrowsMoveTheFocusedElement();
    void tabReachesThePreviewElements();

    void fieldsAndButtonsNamed();
    void yearReadWhole();
    void sheetReadAsText();

    void screenStackingAndPrintOrder();
    void printWithoutPrinter();
    void printToPdf();

private:
    std::unique_ptr<test::RecordingPlatform> rec;
    std::unique_ptr<TForm5> form5;
    std::unique_ptr<TForm6> form6;
    std::unique_ptr<QWidget> launcher;
    QTemporaryDir files;

    // Selects all of a field and types the text over it, as a user does.
    static void typeOver(QWidget *field, const QString &text)
    {
        field->setFocus();
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    // A key pressed where the keyboard's focus is, as a user presses it.
    static void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, key, modifiers);
    }

    // Black pixels of a widget's own drawing along a line inset from its edge.
    static int blackOnFrame(QWidget *widget, int inset)
    {
        const QImage image = widget->grab().toImage();
        const qreal dpr = image.devicePixelRatio();
        const int y = int(inset * dpr);
        int n = 0;
        for (int x = int(inset * dpr); x < image.width() - int(inset * dpr); ++x)
            n += image.pixel(x, y) == kBlack ? 1 : 0;
        return n;
    }

    void showActive(QWidget *window)
    {
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
    }

    // A bitmap file of one colour with a red top-left pixel.
    QString bitmap(const QString &name, QSize size, QRgb colour = kBlue)
    {
        QImage image(size, QImage::Format_RGB32);
        image.fill(colour);
        image.setPixel(0, 0, kRed);
        const QString path = files.filePath(name);
        if (!image.save(path, "BMP"))
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }
};

void TestWindowCalendar::init()
{
    ActivationRule::instance().reset();
    rec = std::make_unique<test::RecordingPlatform>();
    launcher = std::make_unique<QWidget>();
    setLauncherWindow(launcher.get());
    form5 = std::make_unique<TForm5>();
    Form5 = form5.get();
    form6 = std::make_unique<TForm6>();
    Form6 = form6.get();
    form5->connectSettings(*form6);
    form5->FormActivate();
}

void TestWindowCalendar::cleanup()
{
    form6.reset();
    form5.reset();
    Form5 = nullptr;
    Form6 = nullptr;
    setLauncherWindow(nullptr);
    launcher.reset();
    rec.reset();
}

void TestWindowCalendar::firstActivationShowsToday()
{
    QCOMPARE(form5->windowTitle(), QStringLiteral("Kalenteri"));
    QCOMPARE(form5->Kuukausi->currentText(), QStringLiteral("Tammikuu"));
    QCOMPARE(form5->Vuosi->text(), QStringLiteral("2005"));
    QCOMPARE(form5->KuukausiVuosiLabel->text(), QStringLiteral("Tammikuu 2005"));
    QCOMPARE(form5->KuukausiVuosiLabel->pos(), QPoint(152, 8));
    QCOMPARE(form5->OikeaKalenteri->geometry(), QRect(16, 80, 495, 209));
    QCOMPARE(form5->Image1->geometry(), QRect(8, 72, 520, 500));
    QVERIFY(!form5->Image2->isVisibleTo(form5.get()));
    QCOMPARE(form5->Kuukausi->count(), 12);
    QCOMPARE(form5->Kuukausi->itemText(5), QStringLiteral("Kesäkuu"));
    QCOMPARE(form5->Button1->text(), QStringLiteral("Aseta"));
    QCOMPARE(form5->Button3->text(), QStringLiteral("&Asetukset.."));
    QCOMPARE(form5->Button2->text(), QStringLiteral("&Tulosta"));
    QCOMPARE(form5->Label1->text(), QStringLiteral("Päivämäärä:"));
    // January 2005: 31 alone in the last row, under Monday.
    const QImage &grid = form5->Sheet.grid();
    QVERIFY(count(grid, QRect(62 + 1, 180 + 1, 59, 27), kBlack) > 10);
    QCOMPARE(count(grid, QRect(124 + 1, 180 + 1, 59, 27), kWhite), 59 * 27);
    QCOMPARE(rec->events, QStringList());
}

void TestWindowCalendar::aseta_data()
{
    QTest::addColumn<QString>("month");
    QTest::addColumn<QString>("year");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("shownMonth");
    QTest::addColumn<int>("shownYear");
    QTest::addColumn<bool>("gridRedrawn");
    const QStringList none;
    QTest::newRow("small letters keep their case") << "maaliskuu"
                                                   << "2010" << none << "maaliskuu 2010" << 3 << 2010 << true;
    QTest::newRow("small letters, not the list's spelling") << "huhtikuu"
                                                            << "2010" << none << "huhtikuu 2010" << 4 << 2010 << true;
    QTest::newRow("capitals") << "HEINÄKUU"
                              << "9999" << none << "HEINÄKUU 9999" << 7 << 9999 << true;
    QTest::newRow("year 1") << "Joulukuu"
                            << "1" << none << "Joulukuu 1" << 12 << 1 << true;
    QTest::newRow("not a month")
        << "Maalis"
        << "2010" << QStringList{"message: Maalis ei ole oikea kuukausi! Valitse kuukausi ja yritä uudelleen!"}
        << "Tammikuu 2005" << 1 << 2005 << false;
    QTest::newRow("empty month") << ""
                                 << "2010"
                                 << QStringList{"message:  ei ole oikea kuukausi! Valitse kuukausi ja yritä uudelleen!"}
                                 << "Tammikuu 2005" << 1 << 2005 << false;
    QTest::newRow("empty year keeps the year") << "Helmikuu"
                                               << "" << none << "Helmikuu 2005" << 2 << 2005 << true;
    QTest::newRow("year 0 keeps the year") << "Helmikuu"
                                           << "0" << none << "Helmikuu 2005" << 2 << 2005 << true;
    QTest::newRow("negative year keeps the year") << "Helmikuu"
                                                  << "-7" << none << "Helmikuu 2005" << 2 << 2005 << true;
    QTest::newRow("non-numeric year keeps the year") << "Helmikuu"
                                                     << "20.05" << none << "Helmikuu 2005" << 2 << 2005 << true;
    QTest::newRow("plus sign") << "Helmikuu"
                               << "+2010" << none << "Helmikuu 2010" << 2 << 2010 << true;
    QTest::newRow("beyond the whole numbers is above 9999")
        << "Helmikuu"
        << "99999999999" << QStringList{"error: Invalid argument to date encode."} << "Tammikuu 2005" << 2 << 2005
        << false;
    QTest::newRow("beyond the whole numbers below zero keeps the year")
        << "Helmikuu"
        << "-99999999999" << none << "Helmikuu 2005" << 2 << 2005 << true;
    QTest::newRow("year above 9999: month taken, nothing redrawn")
        << "Helmikuu"
        << "10000" << QStringList{"error: Invalid argument to date encode."} << "Tammikuu 2005" << 2 << 2005 << false;
}

void TestWindowCalendar::aseta()
{
    QFETCH(QString, month);
    QFETCH(QString, year);
    QFETCH(QStringList, events);
    QFETCH(QString, title);
    QFETCH(int, shownMonth);
    QFETCH(int, shownYear);
    QFETCH(bool, gridRedrawn);
    const QImage gridBefore = form5->Sheet.grid().copy();
    form5->show();
    QVERIFY(QTest::qWaitForWindowExposed(form5.get()));
    // Typed over what the fields show, the month last, and Enter in the
    // month field: the first Enter presses "Aseta".
    typeOver(form5->Vuosi, year);
    typeOver(form5->Kuukausi->lineEdit(), month);
    QCOMPARE(form5->Kuukausi->currentText(), month);
    QTest::keyClick(form5->Kuukausi->lineEdit(), Qt::Key_Return);
    QCOMPARE(rec->events, events);
    QCOMPARE(form5->Kuukausi->currentText(), month);
    QCOMPARE(form5->KuukausiVuosiLabel->text(), title);
    QCOMPARE(form5->Sheet.ShownMonth, shownMonth);
    QCOMPARE(form5->Sheet.ShownYear, shownYear);
    QCOMPARE(form5->Sheet.grid() != gridBefore, gridRedrawn);
    QCOMPARE(form5->KuukausiVuosiLabel->size(), titleSize(form5->Sheet.titleFont, title));
}

void TestWindowCalendar::enterPressesAseta()
{
    form5->show();
    QVERIFY(QTest::qWaitForWindowExposed(form5.get()));
    QLineEdit *month = form5->Kuukausi->lineEdit();
    // A partial name is not finished for the user: the first Enter presses
    // "Aseta", which refuses it, and the field keeps what was typed.
    typeOver(month, QStringLiteral("Maalis"));
    QCOMPARE(month->text(), QStringLiteral("Maalis"));
    QTest::keyClick(month, Qt::Key_Return);
    QCOMPARE(rec->takeEvents(),
             QStringList{"message: Maalis ei ole oikea kuukausi! Valitse kuukausi ja yritä uudelleen!"});
    QCOMPARE(month->text(), QStringLiteral("Maalis"));
    QCOMPARE(form5->KuukausiVuosiLabel->text(), QStringLiteral("Tammikuu 2005"));

    // Leaving the field keeps the typed spelling too.
    typeOver(month, QStringLiteral("elokuu"));
    form5->Vuosi->setFocus();
    QCOMPARE(month->text(), QStringLiteral("elokuu"));
    typeOver(form5->Vuosi, QStringLiteral("2006"));
    QTest::keyClick(form5->Vuosi, Qt::Key_Enter);
    QCOMPARE(form5->KuukausiVuosiLabel->text(), QStringLiteral("elokuu 2006"));
    QCOMPARE(form5->Kuukausi->count(), 12); // nothing added to the list
    QCOMPARE(month->text(), QStringLiteral("elokuu"));

    // Choosing from the list still works.
    form5->Kuukausi->showPopup();
    QAbstractItemView *list = form5->Kuukausi->view();
    QVERIFY(QTest::qWaitForWindowExposed(list->window()));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(4, 0)).center());
    QTRY_VERIFY(!list->isVisible());
    QCOMPARE(month->text(), QStringLiteral("Toukokuu"));
    QTest::keyClick(month, Qt::Key_Return);
    QCOMPARE(form5->KuukausiVuosiLabel->text(), QStringLiteral("Toukokuu 2006"));
    QCOMPARE(rec->events, QStringList());
}

void TestWindowCalendar::yearField()
{
    YearEdit *year = form5->Vuosi;
    year->setText(QString());
    year->stepBy(1);
    QCOMPARE(year->text(), QStringLiteral("1"));
    year->stepBy(-3);
    QCOMPARE(year->text(), QStringLiteral("-2"));
    year->setText(QStringLiteral("2147483647"));
    year->stepBy(1);
    QCOMPARE(year->text(), QStringLiteral("2147483647"));
    year->setText(QString());
    year->show();
    year->setFocus();
    QTest::keyClicks(year, QStringLiteral("2a0,0 5"));
    QCOMPARE(year->text(), QStringLiteral("2005"));
    QTest::keyClicks(year, QStringLiteral(".+-"));
    QCOMPARE(year->text(), QStringLiteral("2005.+-"));
    QCOMPARE(year->value(), 0);
    // The arrow keys step from what the text reads as.
    QTest::keyClick(year, Qt::Key_Up);
    QCOMPARE(year->text(), QStringLiteral("1"));
    year->setText(QStringLiteral("-9999"));
    QTest::keyClick(year, Qt::Key_Down);
    QCOMPARE(year->text(), QStringLiteral("-10000"));
}

void TestWindowCalendar::laterActivationKeepsTheMonthSet()
{
    form5->Kuukausi->setEditText(QStringLiteral("maaliskuu"));
    form5->Vuosi->setText(QStringLiteral("2010"));
    form5->Button1Click();
    const QImage grid = form5->Sheet.grid().copy();
    form5->FormActivate();
    QCOMPARE(form5->Kuukausi->currentText(), QStringLiteral("Maaliskuu"));
    QCOMPARE(form5->Vuosi->text(), QStringLiteral("2010"));
    QCOMPARE(form5->KuukausiVuosiLabel->text(), QStringLiteral("Maaliskuu 2010"));
    QCOMPARE(form5->Sheet.grid(), grid);

    // After a refused year the month was taken: the next activation shows it
    // in grid and title alike.
    form5->Kuukausi->setEditText(QStringLiteral("Toukokuu"));
    form5->Vuosi->setText(QStringLiteral("12000"));
    QTest::mouseClick(form5->Button1, Qt::LeftButton);
    QCOMPARE(form5->KuukausiVuosiLabel->text(), QStringLiteral("Maaliskuu 2010"));
    form5->FormActivate();
    QCOMPARE(form5->KuukausiVuosiLabel->text(), QStringLiteral("Toukokuu 2010"));
    QVERIFY(form5->Sheet.grid() != grid);
}

void TestWindowCalendar::closeShowsLauncher()
{
    form5->show();
    QVERIFY(!launcher->isVisible());
    form5->close();
    QVERIFY(launcher->isVisible());
    QVERIFY(!form5->isVisible());
    QCOMPARE(form5->KuukausiVuosiLabel->text(), QStringLiteral("Tammikuu 2005"));
}

void TestWindowCalendar::settingsOpenWithTheSheetTitle()
{
    form5->Kuukausi->setEditText(QStringLiteral("Kesäkuu"));
    form5->Button1Click();
    form6->ColorDialog1 = QColor(kBlue);
    form6->MaalaaVariTausta();
    form6->Preview.background().fill(Qt::green); // whatever was drawn last
    bool sawIt = false;
    QTimer::singleShot(0, form6.get(), [&] {
        sawIt = form6->isVisible() && form6->isModal();
        form6->close();
    });
    QTest::mouseClick(form5->Button3, Qt::LeftButton);
    QVERIFY(sawIt);
    QCOMPARE(form6->windowTitle(), QStringLiteral("Kalenteri - Asetukset"));
    QCOMPARE(form6->Label1->text(), QStringLiteral("Kesäkuu 2005"));
    const QImage &p = form6->Preview.background();
    QCOMPARE(count(p, p.rect(), kBlack), 2 * 260 + 2 * 248);
    QCOMPARE(count(p, QRect(1, 1, 258, 248), kBlue), 258 * 248);
}

void TestWindowCalendar::backgroundColour_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<QStringList>("messages");
    QTest::newRow("blue") << QColor(kBlue) << QStringList();
    QTest::newRow("the title's red warns")
        << QColor(kRed)
        << QStringList{"message: Valitsit taustan väriksi saman kuin otsikon fontin väriksi! Vaikka otsikko näkyisi "
                       "ohjelmassa se ei luultavasti näy tulostettuna!"};
}

void TestWindowCalendar::backgroundColour()
{
    QFETCH(QColor, colour);
    QFETCH(QStringList, messages);
    rec->colorAnswers.push_back(colour);
    QTest::mouseClick(form6->Button4, Qt::LeftButton);
    QCOMPARE(rec->events, QStringList{"color dialog"} + messages);
    const QImage &sheet = form5->Sheet.background();
    const QImage &preview = form6->Preview.background();
    QCOMPARE(count(sheet, QRect(2, 2, 516, 496), colour.rgb()), 516 * 496);
    QCOMPARE(count(sheet, sheet.rect(), kBlack), 2 * 520 + 2 * 498 + 2 * 518 + 2 * 496);
    QCOMPARE(count(preview, QRect(1, 1, 258, 248), colour.rgb()), 258 * 248);
    QCOMPARE(preview.pixel(0, 0), kBlack);
    QCOMPARE(form6->Preview.PreviewFill, colour);

    // A cancelled dialog changes nothing.
    rec->events.clear();
    rec->colorAnswers.push_back(std::nullopt);
    const QImage before = sheet.copy();
    form6->Button4Click();
    QCOMPARE(rec->events, QStringList{"color dialog"});
    QCOMPARE(form5->Sheet.background(), before);
    QCOMPARE(form6->ColorDialog1, colour); // the dialog remembers its colour
}

void TestWindowCalendar::removeBackground()
{
    const QImage fresh = form5->Sheet.background().copy();
    rec->colorAnswers.push_back(QColor(kBlue));
    form6->Button4Click();
    QTest::mouseClick(form6->Button3, Qt::LeftButton);
    QCOMPARE(form5->Sheet.background(), fresh);
    QCOMPARE(form6->Preview.PreviewFill, QColor(Qt::white));
    QCOMPARE(count(form6->Preview.background(), QRect(1, 1, 258, 248), kWhite), 258 * 248);
    form6->prepareShowing();
    QCOMPARE(count(form6->Preview.background(), QRect(1, 1, 258, 248), kWhite), 258 * 248);
}

void TestWindowCalendar::refusedBackgroundPictureChangesNothing_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("refusal");
    QByteArray png;
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage(4, 4, QImage::Format_RGB32).save(&buffer, "PNG");
    }
    const qint64 wide = (1 << 20) + 1;
    QTest::newRow("unknown kind") << "kuva.png" << png << "error: Unknown picture file extension (.png).";
    QTest::newRow("sound bitmap too large to load")
        << "kuva.bmp" << fixtures::bmpHeader(wide, 1, 1) + QByteArray(fixtures::bmpPixelBytes(wide, 1, 1), '\0')
        << "message: Liian iso kuva, kuvaa ei voi avata! Valitse pienempi kuva ja yritä uudelleen!";
    QTest::newRow("broken bitmap") << "kuva.bmp" << fixtures::bmpHeader(wide, 1, 1)
                                   << "error: Bitmap image is not valid.";
}

void TestWindowCalendar::refusedBackgroundPictureChangesNothing()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, refusal);
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
    file.close();
    rec->colorAnswers.push_back(QColor(kBlue));
    form6->Button4Click();
    rec->events.clear();
    const QImage sheet = form5->Sheet.background().copy();
    const QImage preview = form6->Preview.background().copy();
    rec->openAnswers.push_back(path);
    QTest::mouseClick(form6->Button1, Qt::LeftButton);
    QCOMPARE(rec->events, (QStringList{"open dialog", refusal}));
    QCOMPARE(form5->Sheet.background(), sheet);
    QCOMPARE(form6->Preview.background(), preview);
    QCOMPARE(form6->OpenPictureDialog1, path); // the dialog keeps the name chosen

    // The picture group refuses it the same way, before the size check.
    rec->events.clear();
    rec->openAnswers.push_back(path);
    form6->Button5->click();
    QCOMPARE(rec->events, (QStringList{"open dialog", refusal}));
    QVERIFY(!form6->Preview.pictureShown);
    QVERIFY(!form5->Sheet.pictureShown);
}

void TestWindowCalendar::pictureDialogs()
{
    rec->openAnswers.push_back(std::nullopt);
    rec->openAnswers.push_back(std::nullopt);
    form6->Button1Click();
    form6->OpenPictureDialog2 = QStringLiteral("/tmp/aiempi.bmp");
    form6->Button5Click();
    QCOMPARE(rec->events, (QStringList{"open dialog", "open dialog"}));
    QCOMPARE(rec->fileDialogs.size(), 2);
    for (const FileDialogOptions &o : rec->fileDialogs) {
        // What the user reads, then the patterns the dialog matches.
        QCOMPARE(o.filters, (QStringList{"All (*.dib;*.bmp;*.ico;*.emf;*.wmf) (*.dib *.bmp *.ico *.emf *.wmf)",
                                         "Device Independent Bitmap (*.dib) (*.dib)", "Bitmaps (*.bmp) (*.bmp)",
                                         "Icons (*.ico) (*.ico)", "Enhanced Metafiles (*.emf) (*.emf)",
                                         "Metafiles (*.wmf) (*.wmf)"}));
        QCOMPARE(o.filterIndex, 0);
        QVERIFY(o.picturePreview);
        QVERIFY(o.previewLoader);
        QVERIFY(o.previewLoader(QStringLiteral("/nonexistent/x.bmp")).isNull());
    }
    QCOMPARE(rec->fileDialogs.at(1).initialPath, QStringLiteral("/tmp/aiempi.bmp"));
    QVERIFY(!form5->Sheet.pictureShown);
}

void TestWindowCalendar::titleFont()
{
    QFont chosen(QStringLiteral("Liberation Serif"));
    chosen.setPointSize(25);
    chosen.setItalic(true);
    rec->fontAnswers.push_back(chosen);
    rec->fontColorAnswers.push_back(QColor(kBlue));
    QTest::mouseClick(form6->Button2, Qt::LeftButton);
    QCOMPARE(rec->events, QStringList{"font dialog"});
    // The sheet's title in the sheet's pixels: 25 points make 33 of them.
    const QFont title = form5->Sheet.titleFont;
    QCOMPARE(title.family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(title.pixelSize(), 33);
    QVERIFY(title.italic());
    QCOMPARE(form5->KuukausiVuosiLabel->titleFont(), title);
    QVERIFY(!form5->KuukausiVuosiLabel->titleFont().bold()); // nothing taken from the window's bold face
    QCOMPARE(form5->KuukausiVuosiLabel->size(), titleSize(title, QStringLiteral("Tammikuu 2005")));
    QCOMPARE(form5->KuukausiVuosiLabel->pos(), QPoint(152, 8));
    QCOMPARE(form6->Label1->titleFont().pointSize(), 12);
    QVERIFY(form6->Label1->titleFont().italic());
    QCOMPARE(form6->Label1->pos(), QPoint(77, 4));
    QCOMPARE(form6->FontDialog1, chosen);
    QCOMPARE(form5->Sheet.titleColor, QColor(kBlue));
    QCOMPARE(form5->KuukausiVuosiLabel->color(), QColor(kBlue));
    QCOMPARE(form6->Label1->color(), QColor(kBlue));
    QCOMPARE(form6->FontDialog1Color, QColor(kBlue));

    // The colour warning follows the title's colour; choosing a title font in
    // the background's colour gives none.
    rec->events.clear();
    rec->colorAnswers.push_back(QColor(kRed));
    form6->Button4Click();
    QCOMPARE(rec->events, QStringList{"color dialog"});
    rec->colorAnswers.push_back(QColor(kBlue));
    form6->Button4Click();
    QCOMPARE(rec->events.size(), 3);
    QVERIFY(rec->events.last().startsWith("message: Valitsit taustan väriksi"));
    rec->events.clear();
    rec->fontAnswers.push_back(chosen);
    rec->fontColorAnswers.push_back(QColor(kBlue));
    form6->Button2Click();
    QCOMPARE(rec->events, QStringList{"font dialog"});

    rec->fontAnswers.push_back(std::nullopt);
    form6->Button2Click();
    QCOMPARE(form5->Sheet.titleFont, title);
}

void TestWindowCalendar::titleFontRealDialog()
{
    // Qt's own font dialog in Finnish, as the program shows it; the rest of
    // the platform still records.
    struct RealFontDialog : test::RecordingPlatform {
        std::optional<FontAndColor> chooseFontAndColor(QWidget *parent, const QFont &initial,
                                                       const QColor &initialColor) override
        {
            return RealPlatform().chooseFontAndColor(parent, initial, initialColor);
        }
    };
    rec.reset();
    rec = std::make_unique<RealFontDialog>();
    QTranslator finnish;
    QVERIFY(finnish.load(QLocale(QLocale::Finnish, QLocale::Finland), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    QCoreApplication::installTranslator(&finnish);
    const auto cleanUp = qScopeGuard([&] { QCoreApplication::removeTranslator(&finnish); });

    form6->show();
    QVERIFY(QTest::qWaitForWindowExposed(form6.get()));
    const QFont before = form5->Sheet.titleFont;
    QString family, style, size, okText, colourRead;
    QStringList tabOrder;
    const auto acceptUnchanged = [&] {
        // Read what it shows, then OK; checked once it has closed.
        auto *dialog = qobject_cast<QFontDialog *>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // The colour button reads as a button, and Tab reaches it from the
        // effects before what follows them.
        for (auto *b : dialog->findChildren<QPushButton *>()) {
            if (b->text() != QStringLiteral("Väri..."))
                continue;
            QAccessibleInterface *node = QAccessible::queryAccessibleInterface(b);
            colourRead = QString::number(int(node->role()), 16) + QLatin1Char(' ') + node->text(QAccessible::Name);
            QStringList chain;
            for (QWidget *w = dialog->nextInFocusChain(); w != dialog; w = w->nextInFocusChain())
                if (w->isVisible() && (w->focusPolicy() & Qt::TabFocus))
                    chain << (qobject_cast<QAbstractButton *>(w) ? qobject_cast<QAbstractButton *>(w)->text()
                                                                 : QString::fromLatin1(w->metaObject()->className()));
            tabOrder = chain.mid(chain.indexOf(b->text()) - 1, 3);
        }
        const QList<QLineEdit *> edits = dialog->findChildren<QLineEdit *>(); // family, style, size, sample
        if (edits.size() >= 3) {
            family = edits.at(0)->text();
            style = edits.at(1)->text();
            size = edits.at(2)->text();
        }
        QPushButton *ok = dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok);
        okText = ok->text();
        QTest::mouseClick(ok, Qt::LeftButton);
        if (dialog->isVisible())
            dialog->reject();
    };
    for (int time = 0; time < 2; ++time) {
        QTimer::singleShot(0, this, acceptUnchanged);
        QTest::mouseClick(form6->Button2, Qt::LeftButton);
        QCOMPARE(okText, QStringLiteral("OK"));
        QCOMPARE(colourRead, QStringLiteral("2b Väri..."));
        QCOMPARE(tabOrder,
                 (QStringList{QStringLiteral("&Alleviivaus"), QStringLiteral("Väri..."), QStringLiteral("QLineEdit")}));
        // The dialog shows the title's font as it is...
        QCOMPARE(family, QStringLiteral("Liberation Serif"));
        QCOMPARE(style, QStringLiteral("Bold"));
        QCOMPARE(size, QStringLiteral("24"));
        // ...and accepting it unchanged leaves the title as it was.
        const QFont after = form5->Sheet.titleFont;
        QCOMPARE(after.family(), before.family());
        QCOMPARE(after.pixelSize(), 32);
        QCOMPARE(after.weight(), QFont::Bold);
        QVERIFY(!after.italic());
        QCOMPARE(QFontInfo(after).pixelSize(), QFontInfo(before).pixelSize());
        QCOMPARE(QFontInfo(after).italic(), false);
        QCOMPARE(QFontInfo(after).weight(), int(QFont::Bold));
        QCOMPARE(form5->Sheet.titleColor, QColor(kRed));
        QCOMPARE(form5->KuukausiVuosiLabel->size(), titleSize(before, QStringLiteral("Tammikuu 2005")));
        QCOMPARE(form6->Label1->titleFont().pointSize(), 12);
        QVERIFY(!form6->Label1->titleFont().italic());
    }
    QCOMPARE(rec->events, QStringList());
}

void TestWindowCalendar::removePicture()
{
    // A picture set earlier (its reading is the picture readers' business).
    form6->Preview.pictureShown = true;
    form5->Sheet.pictureShown = true;
    form6->showPreview();
    form5->showSheet();
    QVERIFY(form6->Panel2->isVisibleTo(form6.get()));
    QTest::mouseClick(form6->Button6, Qt::LeftButton);
    QVERIFY(!form6->Panel2->isVisibleTo(form6.get()));
    QVERIFY(!form5->Image2->isVisibleTo(form5.get()));
    QVERIFY(!form5->Sheet.pictureShown);
    QCOMPARE(rec->events, QStringList());
}

void TestWindowCalendar::pictureSizeLimit_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("500 x 200") << QSize(500, 200) << true;
    QTest::newRow("501 x 200") << QSize(501, 200) << false;
    QTest::newRow("500 x 201") << QSize(500, 201) << false;
    QTest::newRow("odd sides halve down") << QSize(41, 7) << true;
}

void TestWindowCalendar::pictureSizeLimit()
{
    QFETCH(QSize, size);
    QFETCH(bool, accepted);
    rec->openAnswers.push_back(bitmap(QStringLiteral("kuva.bmp"), size));
    QTest::mouseClick(form6->Button5, Qt::LeftButton);
    const QStringList refusal{"message: Liian iso kuva, kuvan koko saa olla korkeintaan 500x200!"};
    QCOMPARE(rec->events, QStringList{"open dialog"} + (accepted ? QStringList() : refusal));
    QCOMPARE(form5->Sheet.pictureShown, accepted);
    QCOMPARE(form5->Image2->isVisibleTo(form5.get()), accepted);
    QCOMPARE(form6->Panel2->isVisibleTo(form6.get()), accepted);
    if (!accepted) {
        QCOMPARE(form6->Panel2->size(), QSize(245, 97));
        QCOMPARE(form5->Sheet.picture.size(), QSize(0, 0));
        return;
    }
    QCOMPARE(form5->Image2->geometry(), QRect(QPoint(16, 296), size));
    QCOMPARE(form6->Panel2->geometry(), QRect(8, 148, size.width() / 2, size.height() / 2));
    // On paper the picture lies at its place, inside the frame.
    const QImage paper = form5->Sheet.compose();
    QCOMPARE(paper.pixel(16, 296), kRed);
    QCOMPARE(paper.pixel(16 + size.width() - 1, 296 + size.height() - 1), kBlue);
    QCOMPARE(paper.pixel(518, 498), kBlack);
}

void TestWindowCalendar::tiledBackgroundPicture()
{
    rec->colorAnswers.push_back(QColor(0, 160, 0));
    form6->Button4Click();
    rec->events.clear();
    rec->openAnswers.push_back(bitmap(QStringLiteral("tausta.bmp"), QSize(100, 100)));
    QTest::mouseClick(form6->Button1, Qt::LeftButton);
    QCOMPARE(rec->events, QStringList{"open dialog"});
    const QImage &sheet = form5->Sheet.background();
    for (int y : {101, 201, 301, 401})
        for (int x : {101, 201, 301, 401})
            QCOMPARE(sheet.pixel(x, y), kRed);
    QCOMPARE(sheet.pixel(1, 1), kBlack); // the frame is drawn over the tiles
    QCOMPARE(sheet.pixel(2, 2), kBlue);
    QCOMPARE(sheet.pixel(0, 250), kBlack);
    QCOMPARE(sheet.pixel(517, 497), kBlue); // the last tiles are cut at the edge
    const QImage &preview = form6->Preview.background();
    for (int y : {1, 101, 201})
        for (int x : {1, 101, 201})
            QCOMPARE(preview.pixel(x, y), kRed);
    QCOMPARE(preview.pixel(0, 50), kBlack); // the outline painted before stays
    QCOMPARE(preview.pixel(259, 100), kBlack);
    QCOMPARE(preview.pixel(100, 249), kBlack);
    QCOMPARE(preview.pixel(258, 248), kBlue);
    QCOMPARE(form6->Preview.PreviewFill, QColor(0, 160, 0));

    // Opening the window again repaints the preview with the last colour;
    // the sheet keeps its tiles.
    form6->prepareShowing();
    QCOMPARE(preview.pixel(101, 101), qRgb(0, 160, 0));
    QCOMPARE(sheet.pixel(101, 101), kRed);
}

// A photo of 7000 x 5000 pixels saved as a 24-bit bitmap (140 MB decoded):
// it tiles the background, and as the picture it gets the size limit's
// message, never "not valid".
void TestWindowCalendar::photoAsBackgroundAndAsPicture()
{
    const int w = 7000, h = 5000;
    const QString path = files.filePath(QStringLiteral("valokuva.bmp"));
    {
        // Top-down rows: the first two are blue, the rest black (sparse).
        QByteArray bytes = fixtures::bmpHeader(w, -h, 24);
        const qint64 stride = fixtures::bmpPixelBytes(w, 1, 24);
        QByteArray rows;
        for (int x = 0; x < w; ++x)
            rows.append("\xff\0\0", 3);
        rows.resize(stride, '\0');
        bytes += rows.repeated(2);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        QVERIFY(file.resize(fixtures::bmpHeader(w, -h, 24).size() + stride * h));
    }
    rec->openAnswers.push_back(path);
    QTest::mouseClick(form6->Button1, Qt::LeftButton);
    QCOMPARE(rec->takeEvents(), QStringList{"open dialog"});
    QCOMPARE(form5->Sheet.background().pixel(2, 2), kBlue);
    QCOMPARE(form5->Sheet.background().pixel(2, 3), kBlack);
    QCOMPARE(form6->Preview.background().pixel(100, 2), kBlue);

    rec->openAnswers.push_back(path);
    QTest::mouseClick(form6->Button5, Qt::LeftButton);
    QCOMPARE(rec->takeEvents(),
             (QStringList{"open dialog", "message: Liian iso kuva, kuvan koko saa olla korkeintaan 500x200!"}));
    QVERIFY(!form5->Sheet.pictureShown);
}

void TestWindowCalendar::newPictureWhereTheOldOneWas()
{
    rec->openAnswers.push_back(bitmap(QStringLiteral("a.bmp"), QSize(40, 20)));
    form6->Button5Click();
    form6->show();
    QVERIFY(QTest::qWaitForWindowExposed(form6.get()));
    QTest::mousePress(form6->Panel2, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseRelease(form6->Image1, Qt::LeftButton, {}, QPoint(101, 201));
    QCOMPARE(form5->Sheet.picturePos, QPoint(200, 400));
    form6->Button6Click();
    QCOMPARE(form5->Sheet.compose().pixel(200, 400), kWhite);
    rec->openAnswers.push_back(bitmap(QStringLiteral("b.bmp"), QSize(60, 30), kRed));
    form6->Button5Click();
    QCOMPARE(form5->Image2->geometry(), QRect(200, 400, 60, 30));
    QCOMPARE(form6->Panel2->geometry(), QRect(100, 200, 30, 15));
    QCOMPARE(form5->Sheet.compose().pixel(259, 429), kRed);
}

void TestWindowCalendar::dragTitle()
{
    form6->show();
    QVERIFY(QTest::qWaitForWindowExposed(form6.get()));
    QTest::mousePress(form6->Label1, Qt::LeftButton, {}, QPoint(10, 5));
    QCOMPARE(form6->dragged(), form6->Label1);
    QTest::mouseRelease(form6->Image1, Qt::LeftButton, {}, QPoint(100, 50));
    QCOMPARE(form6->Label1->pos(), QPoint(90, 45));
    QCOMPARE(form6->Preview.titlePos, QPoint(90, 45));
    QCOMPARE(form5->Sheet.titlePos, QPoint(180, 90));
    QCOMPARE(form5->KuukausiVuosiLabel->pos(), QPoint(180, 90));
    QCOMPARE(form6->dragged(), nullptr);
    QCOMPARE(form6->Preview.GrabOffset, QPoint(10, 5));
}

void TestWindowCalendar::pressAndReleaseOnTheSpot()
{
    form6->show();
    QVERIFY(QTest::qWaitForWindowExposed(form6.get()));
    QTest::mouseClick(form6->Label1, Qt::LeftButton, {}, QPoint(3, 3));
    QCOMPARE(form6->Label1->pos(), QPoint(77, 4));
    QCOMPARE(form5->Sheet.titlePos, QPoint(154, 8));
    // Any button starts a drag.
    QTest::mouseClick(form6->Panel1, Qt::RightButton, {}, QPoint(3, 3));
    QCOMPARE(form5->Sheet.gridPos, QPoint(16, 80));
}

void TestWindowCalendar::dragBounds_data()
{
    QTest::addColumn<QPoint>("drop");
    QTest::addColumn<QPoint>("gridPreview");
    QTest::addColumn<QPoint>("gridSheet");
    const QPoint unmoved(8, 40);
    QTest::newRow("left edge 0 refused") << QPoint(0, 20) << unmoved << QPoint(16, 80);
    QTest::newRow("left edge 1 accepted") << QPoint(1, 20) << QPoint(1, 20) << QPoint(2, 40);
    QTest::newRow("top edge 0 refused") << QPoint(5, 0) << unmoved << QPoint(16, 80);
    QTest::newRow("top edge 1 accepted") << QPoint(5, 1) << QPoint(5, 1) << QPoint(10, 2);
    QTest::newRow("right edge 259 accepted") << QPoint(11, 20) << QPoint(11, 20) << QPoint(22, 40);
    QTest::newRow("right edge 260 refused") << QPoint(12, 20) << unmoved << QPoint(16, 80);
    QTest::newRow("bottom edge 249 accepted") << QPoint(5, 144) << QPoint(5, 144) << QPoint(10, 288);
    QTest::newRow("bottom edge 250 refused") << QPoint(5, 145) << unmoved << QPoint(16, 80);
}

void TestWindowCalendar::dragBounds()
{
    QFETCH(QPoint, drop);
    QFETCH(QPoint, gridPreview);
    QFETCH(QPoint, gridSheet);
    form6->show();
    QVERIFY(QTest::qWaitForWindowExposed(form6.get()));
    // Grabbed 20 pixels in, released over the preview background.
    QTest::mousePress(form6->Panel1, Qt::LeftButton, {}, QPoint(20, 20));
    QTest::mouseRelease(form6->Image1, Qt::LeftButton, {}, drop + QPoint(20, 20));
    QCOMPARE(form6->Panel1->pos(), gridPreview);
    QCOMPARE(form5->Sheet.gridPos, gridSheet);
    QCOMPARE(form5->OikeaKalenteri->pos(), gridSheet);
}

void TestWindowCalendar::dropOnAnotherElementMovesOnlyTheDragged()
{
    form6->Preview.pictureShown = true;
    form6->Preview.pictureSize = QSize(50, 20);
    form6->showPreview();
    form6->show();
    QVERIFY(QTest::qWaitForWindowExposed(form6.get()));
    QTest::mousePress(form6->Panel2, Qt::LeftButton, {}, QPoint(5, 5));
    // Released over the grid placeholder, at (30, 10) in its own pixels.
    QTest::mouseRelease(form6->Panel1, Qt::LeftButton, {}, QPoint(30, 10));
    QCOMPARE(form6->Panel2->pos(), QPoint(8 + 30 - 5, 40 + 10 - 5));
    QCOMPARE(form5->Sheet.picturePos, QPoint(66, 90));
    QCOMPARE(form6->Panel1->pos(), QPoint(8, 40));
    QCOMPARE(form5->Sheet.gridPos, QPoint(16, 80));
}

void TestWindowCalendar::releaseOutsideThePreviewMovesNothing()
{
    form6->show();
    QVERIFY(QTest::qWaitForWindowExposed(form6.get()));
    QTest::mousePress(form6->Label1, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(form6->Label1, Qt::LeftButton, {}, form6->Label1->mapFrom(form6.get(), form6->Button5->pos()));
    QCOMPARE(form6->dragged(), nullptr);
    QTest::mousePress(form6->Label1, Qt::LeftButton, {}, QPoint(2, 2));
    QTest::mouseRelease(form6->Label1, Qt::LeftButton, {}, QPoint(-100, 2));
    QCOMPARE(form6->Label1->pos(), QPoint(77, 4));
    QCOMPARE(form5->Sheet.titlePos, QPoint(152, 8));
    // A hidden placeholder is no target: the preview under it is.
    QVERIFY(!form6->Panel2->isVisible());
}

void TestWindowCalendar::pointerShowsAcceptance()
{
    form6->show();
    QVERIFY(QTest::qWaitForWindowExposed(form6.get()));
    QTest::mousePress(form6->Panel1, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(form6->Panel1->cursor().shape(), Qt::DragMoveCursor);
    QMouseEvent outside(QEvent::MouseMove, QPointF(20, 20), form6->Panel1->mapToGlobal(QPointF(-100, 20)), Qt::NoButton,
                        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form6->Panel1, &outside);
    QCOMPARE(form6->Panel1->cursor().shape(), Qt::ForbiddenCursor);
    QMouseEvent inside(QEvent::MouseMove, QPointF(17, 20), form6->Panel1->mapToGlobal(QPointF(17, 20)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form6->Panel1, &inside);
    QCOMPARE(form6->Panel1->cursor().shape(), Qt::DragMoveCursor);
    QMouseEvent tooFar(QEvent::MouseMove, QPointF(25, 20), form6->Panel1->mapToGlobal(QPointF(25, 20)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(form6->Panel1, &tooFar); // its right edge would be at 261
    QCOMPARE(form6->Panel1->cursor().shape(), Qt::ForbiddenCursor);
    QTest::mouseRelease(form6->Panel1, Qt::LeftButton, {}, QPoint(17, 20));
    QCOMPARE(form6->Panel1->cursor().shape(), Qt::ArrowCursor);
    QCOMPARE(form6->Panel1->pos(), QPoint(5, 40));
}

void TestWindowCalendar::arrowsMoveTheFocusedElement_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("presses");
    QTest::addColumn<QPoint>("preview");
    QTest::addColumn<QPoint>("sheet");
    // The grid placeholder (248 x 105 at (8, 40)) to each bound, and one
    // press beyond it, which moves nothing.
    QTest::newRow("grid left to 1") << "Panel1" << int(Qt::Key_Left) << 7 << QPoint(1, 40) << QPoint(2, 80);
    QTest::newRow("grid left beyond 1") << "Panel1" << int(Qt::Key_Left) << 8 << QPoint(1, 40) << QPoint(2, 80);
    QTest::newRow("grid up to 1") << "Panel1" << int(Qt::Key_Up) << 39 << QPoint(8, 1) << QPoint(16, 2);
    QTest::newRow("grid up beyond 1") << "Panel1" << int(Qt::Key_Up) << 45 << QPoint(8, 1) << QPoint(16, 2);
    QTest::newRow("grid right edge to 259") << "Panel1" << int(Qt::Key_Right) << 3 << QPoint(11, 40) << QPoint(22, 80);
    QTest::newRow("grid right edge beyond 259")
        << "Panel1" << int(Qt::Key_Right) << 4 << QPoint(11, 40) << QPoint(22, 80);
    QTest::newRow("grid bottom edge to 249")
        << "Panel1" << int(Qt::Key_Down) << 104 << QPoint(8, 144) << QPoint(16, 288);
    QTest::newRow("grid bottom edge beyond 249")
        << "Panel1" << int(Qt::Key_Down) << 105 << QPoint(8, 144) << QPoint(16, 288);
    // The title's sheet part goes to twice the preview position at the first
    // move, as at a drop on the spot.
    QTest::newRow("title one right") << "Label1" << int(Qt::Key_Right) << 1 << QPoint(78, 4) << QPoint(156, 8);
    QTest::newRow("title up to 1") << "Label1" << int(Qt::Key_Up) << 3 << QPoint(77, 1) << QPoint(154, 2);
    QTest::newRow("title up beyond 1") << "Label1" << int(Qt::Key_Up) << 4 << QPoint(77, 1) << QPoint(154, 2);
    // The picture placeholder, 50 x 20 for a 100 x 40 picture, at (8, 148).
    QTest::newRow("picture down to 229") << "Panel2" << int(Qt::Key_Down) << 81 << QPoint(8, 229) << QPoint(16, 458);
    QTest::newRow("picture down beyond 229")
        << "Panel2" << int(Qt::Key_Down) << 82 << QPoint(8, 229) << QPoint(16, 458);
}

void TestWindowCalendar::arrowsMoveTheFocusedElement()
{
    QFETCH(QString, element);
    QFETCH(int, key);
    QFETCH(int, presses);
    QFETCH(QPoint, preview);
    QFETCH(QPoint, sheet);
    rec->openAnswers.push_back(bitmap(QStringLiteral("kuva.bmp"), QSize(100, 40)));
    QTest::mouseClick(form6->Button5, Qt::LeftButton);
    showActive(form6.get());
    auto *moved = form6->findChild<QWidget *>(element);
    QVERIFY(moved);
    moved->setFocus(Qt::TabFocusReason);
    QCOMPARE(QApplication::focusWidget(), moved);
    for (int i = 0; i < presses; ++i)
        press(Qt::Key(key));
    QCOMPARE(moved->pos(), preview);
    // A screen reader hears where it went.
    QCOMPARE(QAccessible::queryAccessibleInterface(moved)->text(QAccessible::Description),
             QStringLiteral("Vasemmalta %1, ylhäältä %2. Siirrä nuolinäppäimillä").arg(preview.x()).arg(preview.y()));
    QWidget *part = element == QLatin1String("Label1")   ? static_cast<QWidget *>(form5->KuukausiVuosiLabel)
                    : element == QLatin1String("Panel1") ? static_cast<QWidget *>(form5->OikeaKalenteri)
                                                         : static_cast<QWidget *>(form5->Image2);
    QCOMPARE(part->pos(), sheet);
    QCOMPARE(form6->Preview.GrabOffset, QPoint(0, 0)); // no press, no grab
    QCOMPARE(rec->events, QStringList{"open dialog"});
    // A keypad arrow moves too; an arrow with Shift or Ctrl does not.
    press(Qt::Key(key), Qt::ShiftModifier);
    press(Qt::Key(key), Qt::ControlModifier);
    QCOMPARE(moved->pos(), preview);
    const int back = key == Qt::Key_Left    ? Qt::Key_Right
                     : key == Qt::Key_Right ? Qt::Key_Left
                     : key == Qt::Key_Up    ? Qt::Key_Down
                                            : Qt::Key_Up;
    press(Qt::Key(back), Qt::KeypadModifier);
    QCOMPARE(moved->pos() * 2, part->pos());
    QVERIFY(moved->pos() != preview);
}

void TestWindowCalendar::tabReachesThePreviewElements()
{
    showActive(form6.get());
    form6->Button6->setFocus(Qt::TabFocusReason);
    QCOMPARE(blackOnFrame(form6->Panel1, 3), 0);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form6->Label1);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form6->Panel1);
    // The focused element shows a dotted frame inside its bevels.
    QVERIFY(blackOnFrame(form6->Panel1, 3) > 20);
    // The hidden picture placeholder is passed by.
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form6->Button1);
    QCOMPARE(blackOnFrame(form6->Panel1, 3), 0);
    press(Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), form6->Panel1);
    // Enter on an element presses no button of the window; on a button it
    // presses that one.
    press(Qt::Key_Return);
    press(Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(rec->events, QStringList());
    QVERIFY(form6->isVisible());
    form6->Button4->setFocus(Qt::TabFocusReason);
    rec->colorAnswers.push_back(std::nullopt);
    press(Qt::Key_Return);
    QTRY_COMPARE(rec->events, QStringList{"color dialog"});
    rec->events.clear();
    form6->Panel1->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Right);
    QCOMPARE(form6->Panel1->pos(), QPoint(9, 40));
    QCOMPARE(form5->Sheet.gridPos, QPoint(18, 80));

    // With a picture set its placeholder comes after the grid's.
    rec->openAnswers.push_back(bitmap(QStringLiteral("kuva.bmp"), QSize(40, 20)));
    form6->Button5Click();
    form6->Panel1->setFocus(Qt::TabFocusReason);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form6->Panel2);
    press(Qt::Key_Left);
    QCOMPARE(form5->Sheet.picturePos, QPoint(14, 296));

    // A press on an element for dragging also gives it the keyboard's focus,
    // and the drag goes on as before.
    QTest::mousePress(form6->Label1, Qt::LeftButton, {}, QPoint(10, 5));
    QCOMPARE(QApplication::focusWidget(), form6->Label1);
    QTest::mouseRelease(form6->Image1, Qt::LeftButton, {}, QPoint(100, 50));
    QCOMPARE(form6->Label1->pos(), QPoint(90, 45));
    press(Qt::Key_Down);
    QCOMPARE(form5->Sheet.titlePos, QPoint(180, 92));
}

void TestWindowCalendar::fieldsAndButtonsNamed()
{
    const auto named = [](QWidget *w, QAccessible::Text which) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(w);
        return iface ? iface->text(which) : QStringLiteral("<none>");
    };
    QCOMPARE(named(form5->Kuukausi->lineEdit(), QAccessible::Name), QStringLiteral("Kuukausi"));
    QCOMPARE(named(form5->Vuosi, QAccessible::Name), QStringLiteral("Vuosi"));
    // The heading labels the month's box, which reads as its month.
    QAccessibleInterface *month = QAccessible::queryAccessibleInterface(form5->Kuukausi);
    const auto labels = month->relations(QAccessible::Label);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels.constFirst().first->text(QAccessible::Name), QStringLiteral("Päivämäärä:"));
    QCOMPARE(month->text(QAccessible::Value), QStringLiteral("Tammikuu"));

    // Two "Aseta..." and two removals, told apart by their groups.
    QCOMPARE(named(form6->Button1, QAccessible::Name), QStringLiteral("Aseta..."));
    QCOMPARE(named(form6->Button5, QAccessible::Name), QStringLiteral("Aseta..."));
    QCOMPARE(named(form6->Button1, QAccessible::Description), QStringLiteral("Tausta"));
    QCOMPARE(named(form6->Button4, QAccessible::Description), QStringLiteral("Tausta"));
    QCOMPARE(named(form6->Button3, QAccessible::Description), QStringLiteral("Tausta"));
    QCOMPARE(named(form6->Button5, QAccessible::Description), QStringLiteral("Kuva"));
    QCOMPARE(named(form6->Button6, QAccessible::Description), QStringLiteral("Kuva"));
    // The preview's elements: what each is (the title with its text), where
    // it lies, and that the arrows move it; not mere labels.
    QVERIFY(form6->Label1->text().startsWith(QLatin1String("Tammikuu ")));
    QCOMPARE(named(form6->Label1, QAccessible::Name), QStringLiteral("Otsikko: ") + form6->Label1->text());
    QCOMPARE(named(form6->Label1, QAccessible::Value), form6->Label1->text());
    QCOMPARE(named(form6->Panel1, QAccessible::Name), QStringLiteral("Päivät"));
    QCOMPARE(named(form6->Panel2, QAccessible::Name), QStringLiteral("Kuva"));
    QCOMPARE(named(form6->Panel1, QAccessible::Description),
             QStringLiteral("Vasemmalta %1, ylhäältä %2. Siirrä nuolinäppäimillä")
                 .arg(form6->Panel1->x())
                 .arg(form6->Panel1->y()));
    for (QWidget *element : {static_cast<QWidget *>(form6->Label1), static_cast<QWidget *>(form6->Panel1)})
        QCOMPARE(QAccessible::queryAccessibleInterface(element)->role(), QAccessible::Graphic);
    // On the sheet itself the title is text, read as a label reads.
    QAccessibleInterface *title = QAccessible::queryAccessibleInterface(form5->KuukausiVuosiLabel);
    QCOMPARE(title->role(), QAccessible::StaticText);
    QCOMPARE(title->text(QAccessible::Name), form5->Sheet.titleText);
}

// The year reads as the number shown, whole, as text and as a value.
void TestWindowCalendar::yearReadWhole()
{
    showActive(form5.get());
    typeOver(form5->Vuosi, QStringLiteral("10"));
    QAccessibleInterface *year = QAccessible::queryAccessibleInterface(form5->Vuosi);
    QCOMPARE(year->role(), QAccessible::SpinBox);
    QCOMPARE(year->valueInterface()->currentValue().toInt(), 10);
    QCOMPARE(year->text(QAccessible::Value), QStringLiteral("10"));
    int start = 0, end = 0;
    QCOMPARE(year->textInterface()->textAtOffset(-2, QAccessible::WordBoundary, &start, &end), QStringLiteral("10"));
    year->textInterface()->attributes(1, &start, &end);
    QCOMPARE((QList<int>{start, end}), (QList<int>{0, 2}));
    QTest::keyClick(form5->Vuosi, Qt::Key_Up);
    QCOMPARE(year->valueInterface()->currentValue().toInt(), 11);
}

void TestWindowCalendar::sheetReadAsText()
{
    QAccessibleInterface *sheet = QAccessible::queryAccessibleInterface(form5->Image1);
    QVERIFY(sheet);
    QCOMPARE(sheet->role(), QAccessible::Graphic);
    QAccessibleTextInterface *text = sheet->textInterface();
    QVERIFY(text);
    const auto read = [&] { return text->text(0, text->characterCount()); };
    const QStringList fi = monthgrid::weekdayHeadings(QLocale(QLocale::Finnish, QLocale::Finland));
    const auto expected = [&](const QString &title, int year, int month) {
        return (QStringList{title} + monthgrid::weekLines(year, month, fi)).join(QLatin1Char('\n'));
    };
    QCOMPARE(sheet->text(QAccessible::Name), QStringLiteral("Tammikuu 2005"));
    QCOMPARE(read(), expected(QStringLiteral("Tammikuu 2005"), 2005, 1));
    QVERIFY(read().contains(QStringLiteral("\nViikko 53: la 1, su 2\nViikko 1: ma 3, ti 4,")));
    QCOMPARE(sheet->text(QAccessible::Description), read());
    QCOMPARE(text->text(0, -1), read());
    QCOMPARE(text->text(9, 13), QStringLiteral("2005"));

    // Tab reaches the sheet after the buttons, and it shows the focus.
    showActive(form5.get());
    form5->Button2->setFocus(Qt::TabFocusReason);
    QCOMPARE(blackOnFrame(form5->Image1, 3), 0);
    press(Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), form5->Image1);
    QVERIFY(sheet->state().focused);
    QVERIFY(blackOnFrame(form5->Image1, 3) > 100);

    // A month set from the keyboard: the text follows.
    typeOver(form5->Kuukausi->lineEdit(), QStringLiteral("Joulukuu"));
    typeOver(form5->Vuosi, QStringLiteral("2020"));
    press(Qt::Key_Return);
    QCOMPARE(read(), expected(QStringLiteral("Joulukuu 2020"), 2020, 12));
    QVERIFY(read().endsWith(QStringLiteral("\nViikko 53: ma 28, ti 29, ke 30, to 31\nViikko 1")));
    QCOMPARE(sheet->text(QAccessible::Name), QStringLiteral("Joulukuu 2020"));

    // A month starting on a Sunday, typed in small letters as the title keeps it.
    typeOver(form5->Kuukausi->lineEdit(), QStringLiteral("marraskuu"));
    press(Qt::Key_Return);
    QCOMPARE(read(), expected(QStringLiteral("marraskuu 2020"), 2020, 11));
    QVERIFY(read().contains(QStringLiteral("\nViikko 44: su 1\nViikko 45: ma 2,")));

    // A refused year leaves the sheet and its text as they were.
    typeOver(form5->Kuukausi->lineEdit(), QStringLiteral("Toukokuu"));
    typeOver(form5->Vuosi, QStringLiteral("10000"));
    press(Qt::Key_Return);
    QCOMPARE(read(), expected(QStringLiteral("marraskuu 2020"), 2020, 11));
    rec->events.clear();

    // Layout: the title moved below the grid by the arrow keys is read
    // after the weeks; a picture set is read where it lies.
    form6->prepareShowing(); // as "&Asetukset.." does before showing it
    showActive(form6.get());
    form6->Label1->setFocus(Qt::TabFocusReason);
    for (int i = 0; i < 150; ++i)
        press(Qt::Key_Down);
    QCOMPARE(form5->Sheet.titlePos, QPoint(154, 308));
    const QStringList weeks = monthgrid::weekLines(2020, 11, fi);
    QCOMPARE(read(), (weeks + QStringList{"marraskuu 2020"}).join(QLatin1Char('\n')));
    rec->openAnswers.push_back(bitmap(QStringLiteral("kuva.bmp"), QSize(100, 40)));
    QTest::mouseClick(form6->Button5, Qt::LeftButton);
    QCOMPARE(read(), (weeks + QStringList{"Kuva", "marraskuu 2020"}).join(QLatin1Char('\n')));
    QTest::mouseClick(form6->Button6, Qt::LeftButton);
    QCOMPARE(read(), (weeks + QStringList{"marraskuu 2020"}).join(QLatin1Char('\n')));
}

void TestWindowCalendar::screenStackingAndPrintOrder()
{
    // A red background with the title moved over the grid: on the screen the
    // title keeps its white box and the grid lies over it.
    rec->colorAnswers.push_back(QColor(kRed));
    form6->Button4Click();
    form6->Preview.GrabOffset = QPoint(0, 0);
    form6->DragDrop(form6->Image1, form6->Label1, 1, 30);
    QCOMPARE(form5->Sheet.titlePos, QPoint(2, 60));
    // A blue picture over the grid's top-left corner.
    rec->openAnswers.push_back(bitmap(QStringLiteral("kansi.bmp"), QSize(40, 40)));
    form6->Button5Click();
    form6->DragDrop(form6->Image1, form6->Panel2, 5, 35);
    QCOMPARE(form5->Sheet.picturePos, QPoint(10, 70));
    const QImage shot = form5->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal dpr = shot.devicePixelRatio();
    const auto at = [&](int x, int y) { return shot.pixel(qRound((8 + x) * dpr), qRound((72 + y) * dpr)); };
    QCOMPARE(at(0, 0), kBlack);
    QCOMPARE(at(5, 5), kRed);
    // The title's box above its letters is white on the screen...
    QCOMPARE(at(3, 61), kWhite);
    // ...and the grid covers the rest of the title.
    QCOMPARE(at(16, 80), qRgb(128, 128, 128));
    QCOMPARE(at(17, 81), kBlack);
    // On paper the title has no box.
    const QImage paper = form5->Sheet.compose();
    QCOMPARE(paper.pixel(3, 61), kRed);
    // The picture lies under the grid on the screen and over it on paper.
    QCOMPARE(at(12, 100), kBlue);
    QCOMPARE(at(30, 100), kBlack);
    QCOMPARE(paper.pixel(30, 100), kBlue);
    QCOMPARE(paper.pixel(16, 80), kBlue);
}

void TestWindowCalendar::printWithoutPrinter()
{
    QTest::mouseClick(form5->Button2, Qt::LeftButton);
    QCOMPARE(rec->events, (QStringList{"print: Kalenteri", "error: There is no default printer currently selected."}));
}

void TestWindowCalendar::printToPdf()
{
    QTemporaryDir dir;
    rec->printerOutput = dir.filePath(QStringLiteral("kalenteri.pdf"));
    const QImage sheet = form5->Sheet.background().copy();
    QTest::mouseClick(form5->Button2, Qt::LeftButton);
    QCOMPARE(rec->events, QStringList{"print: Kalenteri"});
    QFile pdf(rec->printerOutput);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    QVERIFY(bytes.startsWith("%PDF"));
    QVERIFY(!bytes.contains("/DCTDecode")); // the sheet as it is, not as a JPEG
    QCOMPARE(bytes.count("/Type /Page\n") + bytes.count("/Type /Page>") + bytes.count("/Type /Page "), 1);
    QCOMPARE(form5->Sheet.background(), sheet);
}

QTEST_MAIN(TestWindowCalendar)
#include "tst_window_calendar.moc"
