// SPDX-License-Identifier: MIT
// Start-up, the launcher, hand-over and the activation rule.
#include "calculator/Unit1.h"
#include "calculator/Unit4.h"
#include "calendar/Unit5.h"
#include "platform/activation.h"
#include "platform/bitbutton.h"
#include "shell/forms.h"
#include "pricelist/ArkeloUnit2.h"
#include "pricelist/Unit7.h"
#include "pricelist/Unit8.h"
#include "shell/ArkeloUnit1.h"
#include "shell/startup.h"
#include "tests/support/modal.h"
#include "tests/support/recordingplatform.h"
#include "tests/support/testfiles.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QListWidget>
#include <QPushButton>
#include <QDialog>
#include <QFontInfo>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTimer>

using namespace arkelo;
using test::whileModal;

namespace {

// The glyph the launcher should paint for a text.
QImage expectedGlyph(const QString &text, const QFont &base, qreal ratio)
{
    QImage bitmap(qRound(25 * ratio), qRound(20 * ratio), QImage::Format_RGB32);
    bitmap.setDevicePixelRatio(ratio);
    bitmap.fill(Qt::white);
    QFont font = base;
    font.setPointSize(12);
    font.setBold(true);
    QPainter painter(&bitmap);
    painter.setFont(font);
    painter.setPen(QColor(255, 0, 0));
    painter.drawText(QPoint(1, 1 + QFontMetrics(font).ascent()), text);
    return bitmap;
}

int redPixels(const QImage &image)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == qRgb(255, 0, 0) ? 1 : 0;
    return n;
}

bool waitActive(QWidget *w) { return QTest::qWaitForWindowActive(w, 2000); }

} // namespace

class TestWindowShell : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void startUp();
    void everyControlNamesAnInstalledFace();
    void glyphs_data();
    void glyphs();
    void handOverAndBack();
    void activationRule();
    void priceListReloadsOnlyOnHandOver();

private:
    test::RecordingPlatform *rec = nullptr;
};

void TestWindowShell::init()
{
    rec = new test::RecordingPlatform;
    ActivationRule::instance().reset();
    createForms();
    QVERIFY(waitActive(reinterpret_cast<QWidget *>(Form1)));
}

void TestWindowShell::cleanup()
{
    destroyForms();
    delete rec;
}

void TestWindowShell::startUp()
{
    const QList<QWidget *> forms = {Form1,
                                    Form2,
                                    Form5,
                                    EUROForm1,
                                    reinterpret_cast<QWidget *>(EUROForm2),
                                    reinterpret_cast<QWidget *>(EUROForm3),
                                    EUROForm4,
                                    reinterpret_cast<QWidget *>(Form6),
                                    reinterpret_cast<QWidget *>(Form7),
                                    reinterpret_cast<QWidget *>(Form8),
                                    reinterpret_cast<QWidget *>(Form9)};
    const QStringList names = {"Form1",     "Form2", "Form5", "EUROForm1", "EUROForm2", "EUROForm3",
                               "EUROForm4", "Form6", "Form7", "Form8",     "Form9"};
    for (int i = 0; i < forms.size(); ++i) {
        QVERIFY(forms[i]);
        QCOMPARE(forms[i]->objectName(), names[i]);
        QCOMPARE(forms[i]->isVisible(), i == 0);
    }
    QCOMPARE(Form1->windowTitle(), QStringLiteral("Arkelo"));
    QCOMPARE(Form1->size(), QSize(419, 113));
    QVERIFY(!(Form1->windowFlags() & Qt::WindowMaximizeButtonHint));
    QCOMPARE(Form1->BitBtn1->text(), QStringLiteral("Rahuri"));
    QCOMPARE(Form1->BitBtn2->text(), QStringLiteral("Hinnoittelu"));
    QCOMPARE(Form1->BitBtn3->text(), QStringLiteral("Kalenteri"));
    QCOMPARE(Form1->BitBtn1->geometry(), QRect(8, 8, 121, 57));
    QCOMPARE(Form1->BitBtn2->geometry(), QRect(144, 8, 121, 57));
    QCOMPARE(Form1->BitBtn3->geometry(), QRect(280, 8, 121, 57));
    QCOMPARE(Form1->nextInFocusChain(), Form1->BitBtn1);
    // Finnish standard dialogs: the toolkit's buttons are translated.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Peru"));
    QCOMPARE(Form1->BitBtn1->nextInFocusChain(), Form1->BitBtn2);
    QCOMPARE(Form1->BitBtn2->nextInFocusChain(), Form1->BitBtn3);
}

// A face that is not installed costs a search of every font for fallbacks
// each time a window names it; the windows name the faces they get.
void TestWindowShell::everyControlNamesAnInstalledFace()
{
    for (QWidget *form : QApplication::topLevelWidgets()) {
        QList<QWidget *> widgets = form->findChildren<QWidget *>();
        widgets << form;
        for (QWidget *w : widgets) {
            const QFont font = w->font();
            QVERIFY2(QFontInfo(font).family() == font.family(),
                     qPrintable(w->objectName() + QStringLiteral(": ") + font.family()));
        }
    }
}

void TestWindowShell::glyphs_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("digits");
    // 15 January 2005: day.month.year gives the year's digits; year-month-day the day's.
    QTest::newRow("Finnish") << QLocale(QLocale::Finnish, QLocale::Finland) << "05";
    QTest::newRow("ISO-like") << QLocale(QLocale::Swedish, QLocale::Sweden) << "15";
}

void TestWindowShell::glyphs()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, digits);
    rec->localeValue = locale;
    Form1->FormCreate();
    const QImage dollar = Form1->BitBtn1->glyph();
    const qreal ratio = Form1->devicePixelRatioF();
    QCOMPARE(dollar.deviceIndependentSize().toSize(), QSize(25, 20));
    QCOMPARE(dollar.size(), QSize(qRound(25 * ratio), qRound(20 * ratio)));
    QCOMPARE(Form1->BitBtn2->glyph(), dollar);
    QCOMPARE(dollar.convertToFormat(QImage::Format_RGB32), expectedGlyph("$", Form1->font(), ratio));
    QVERIFY(redPixels(dollar) > 10);
    QCOMPARE(dollar.pixel(0, dollar.height() - 1), qRgb(255, 255, 255)); // white lower-left: transparent
    const QImage calendar = Form1->BitBtn3->glyph().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(calendar, expectedGlyph(digits, Form1->font(), ratio));
}

void TestWindowShell::handOverAndBack()
{
    QWidget *tools[] = {EUROForm1, Form2, Form5};
    arkelo::BitButton *buttons[] = {Form1->BitBtn1, Form1->BitBtn2, Form1->BitBtn3};
    for (int i = 0; i < 3; ++i) {
        QTest::mouseClick(buttons[i], Qt::LeftButton);
        QVERIFY(!Form1->isVisible());
        QVERIFY(tools[i]->isVisible());
        QVERIFY(waitActive(tools[i]));
        tools[i]->close();
        QVERIFY(!tools[i]->isVisible());
        QVERIFY(Form1->isVisible());
        QVERIFY(waitActive(Form1));
    }
    // Contents are kept across closing and reopening.
    QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
    QTest::keyClicks(EUROForm1->Edit1, QStringLiteral("42+"));
    EUROForm1->close();
    QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
    QCOMPARE(EUROForm1->Edit1->text(), QStringLiteral("42"));
    QCOMPARE(EUROForm1->Tape.count(), 2);
    QVERIFY(rec->events.isEmpty());
}

void TestWindowShell::activationRule()
{
    QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
    QVERIFY(waitActive(EUROForm1));
    // Shown from the launcher: the chain's counting was reset.
    QTest::keyClicks(EUROForm1->Edit1, QStringLiteral("5+"));
    QVERIFY(EUROForm1->Chain.AwaitingOperand);

    // Its own modal dialog: returning does not run the handler.
    QDialog own(EUROForm1);
    QTimer::singleShot(0, &own, [&] {
        QVERIFY(waitActive(&own));
        own.accept();
    });
    own.exec();
    QVERIFY(waitActive(EUROForm1));
    QVERIFY(EUROForm1->Chain.AwaitingOperand);

    // A modeless window of the program in between: the handler runs.
    EUROForm4->show();
    EUROForm4->activateWindow();
    QVERIFY(waitActive(EUROForm4));
    EUROForm1->activateWindow();
    QVERIFY(waitActive(EUROForm1));
    QVERIFY(!EUROForm1->Chain.AwaitingOperand);
    QCOMPARE(EUROForm1->Chain.OperationCount, 0);
    EUROForm4->hide();
}

// The catalogue and symbol come from the files when the launcher hands over
// to the price list, and only then: a click on the calculator's interest
// window and back is no hand-over, and must not throw away what was added.
void TestWindowShell::priceListReloadsOnlyOnHandOver()
{
    QTest::mouseClick(Form1->BitBtn1, Qt::LeftButton);
    QVERIFY(waitActive(EUROForm1));
    EUROForm1->findChild<QAction *>("Koronlaskeminen1")->trigger();
    QVERIFY(waitActive(EUROForm4));
    EUROForm1->close();
    QVERIFY(waitActive(Form1));
    QVERIFY(EUROForm4->isVisible());
    QTest::mouseClick(Form1->BitBtn2, Qt::LeftButton);
    QVERIFY(waitActive(Form2));

    whileModal([] {
        QTest::keyClicks(Form7->Edit1, QStringLiteral("Kahvi"));
        QTest::keyClicks(Form7->Edit2, QStringLiteral("6"));
        QTest::mouseClick(Form7->Button1, Qt::LeftButton);
    });
    Form2->findChild<QAction *>("Listuoteohjelmaan1")->trigger();
    whileModal([] {
        Form7->Edit3->selectAll();
        QTest::keyClicks(Form7->Edit3, QStringLiteral("mk"));
        QTest::mouseClick(Form7->Button2, Qt::LeftButton);
    });
    Form2->findChild<QAction *>("Mrittunnus1")->trigger();
    Form2->activateWindow();
    QVERIFY(waitActive(Form2));
    QCOMPARE(Form2->catalogue().names(), QStringList{"Kahvi"});

    EUROForm4->activateWindow();
    QVERIFY(waitActive(EUROForm4));
    Form2->activateWindow();
    QVERIFY(waitActive(Form2));
    QCOMPARE(Form2->catalogue().names(), QStringList{"Kahvi"});
    QCOMPARE(Form2->catalogue().HintaList(), QStringList{"6"});
    QCOMPARE(Form2->Rahamerkki(), QStringLiteral("mk"));
    QCOMPARE(Form7->Edit3->text(), QStringLiteral("mk"));

    Form2->close();
    QVERIFY(waitActive(Form1));
    const QDir folder(rec->folder);
    QCOMPARE(test::bytesOf(folder.filePath("Arkelo-Ostokset-Tuotteet-Nimet.txt")), QByteArray("Kahvi\r\n"));
    QCOMPARE(test::bytesOf(folder.filePath("Arkelo-Ostokset-Tuotteet-Hinnat.txt")), QByteArray("6\r\n"));
    QVERIFY(test::bytesOf(folder.filePath("Arkelo-Ostokset-Asetukset.txt")).startsWith("[Rahatunnus]\r\n1=mk\r\n"));

    // The next hand-over reads the files again.
    test::put(folder.filePath("Arkelo-Ostokset-Tuotteet-Nimet.txt"), "Tee\r\n");
    test::put(folder.filePath("Arkelo-Ostokset-Tuotteet-Hinnat.txt"), "4\r\n");
    QTest::mouseClick(Form1->BitBtn2, Qt::LeftButton);
    QVERIFY(waitActive(Form2));
    QCOMPARE(Form2->catalogue().names(), QStringList{"Tee"});
    QCOMPARE(Form2->catalogue().HintaList(), QStringList{"4"});
    QVERIFY(rec->takeEvents().isEmpty());
    EUROForm4->hide();
}

QTEST_MAIN(TestWindowShell)
#include "tst_window_shell.moc"
