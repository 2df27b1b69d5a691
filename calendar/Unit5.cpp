// SPDX-License-Identifier: MIT
#include "calendar/Unit5.h"

#include "ui_Unit5.h"

#include "calendar/Unit6.h"
#include "calendar/sheetwidgets.h"
#include "calendar/weekofyear.h"
#include "calendar/yearedit.h"
#include "platform/activation.h"
#include "platform/errors.h"
#include "calendar/forms.h"
#include "platform/launcher.h"
#include "platform/guard.h"
#include "platform/platform.h"
#include "platform/window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPagedPaintDevice>

using namespace arkelo;

TForm5::TForm5(QWidget *parent) : Form(parent), Sheet(platform().today())
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("Kalenteri"));
    ActivationRule::instance().registerWindow(this, [this] { FormActivate(); });
}

void TForm5::buildControls()
{
    // The window's font before its controls: each text field lays its text
    // out once, in the font it shows.
    setFont(sansFont(13));
    ui->setupUi(this);

    Label1->adjustSize();
    // The month is taken as typed: no completion (which would spell a typed
    // name the list's way, finish a partial one and eat the first Enter), no
    // insertion, and the list's entries matched only letter for letter.
    Kuukausi->setCompleter(nullptr);
    Kuukausi->setInsertPolicy(QComboBox::NoInsert);
    // The heading labels the date's fields; as it names neither, each field
    // has a name of its own. (A combo box on this desktop is read by its
    // label and its text, the month field inside it by its name.)
    Label1->setBuddy(Kuukausi);
    Kuukausi->setAccessibleName(QStringLiteral("Kuukausi"));
    Kuukausi->lineEdit()->setAccessibleName(QStringLiteral("Kuukausi"));
    Vuosi->setAccessibleName(QStringLiteral("Vuosi"));
    OikeaKalenteri->setAccessibleName(QStringLiteral("Päivät"));
    Image2->setAccessibleName(QStringLiteral("Kuva"));
    Image1->setRaster([this]() -> const QImage & { return std::as_const(Sheet).background(); });
    OikeaKalenteri->setRaster([this]() -> const QImage & { return std::as_const(Sheet).grid(); });
    Image2->setPicture(&Sheet.picture);
    setupWindow(this, QStringLiteral("Kalenteri"), QSize(544, 573), Border::Fixed);

    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, guarded([this] { Button2Click(); }));
    connect(Button3, &QPushButton::clicked, this, guarded([this] { Button3Click(); }));
    showSheet();
}

TForm5::~TForm5() = default;

void TForm5::FormActivate()
{
    // Every activation shows the month last set, so that title, selectors
    // and grid always agree. The first one shows today's month.
    MaalaaKalenteri();
    Kuukausi->setCurrentIndex(Sheet.ShownMonth - 1);
    Kuukausi->setEditText(monthgrid::monthNames().at(Sheet.ShownMonth - 1));
    Vuosi->setValue(Sheet.ShownYear);
    Sheet.titleText = Kuukausi->currentText() + QLatin1Char(' ') + QString::number(Sheet.ShownYear);
    MaalaaReunat();
}

void TForm5::Button1Click()
{
    const QString month = Kuukausi->currentText();
    const int index = monthgrid::monthFromName(month);
    if (index == 0) {
        platform().showMessage(this,
                               month + QStringLiteral(" ei ole oikea kuukausi! Valitse kuukausi ja yritä uudelleen!"));
        return;
    }
    Sheet.ShownMonth = index;
    const int year = Vuosi->value();
    if (year > 9999)
        throw DateEncodeError(QStringLiteral("Invalid argument to date encode"));
    if (year >= 1)
        Sheet.ShownYear = year;
    Sheet.titleText = month + QLatin1Char(' ') + QString::number(Sheet.ShownYear);
    MaalaaKalenteri();
}

void TForm5::Button2Click()
{
    const QImage composed = Sheet.compose();
    const std::unique_ptr<PrintJob> job = platform().defaultPrinter(QStringLiteral("Kalenteri"), true);
    QPagedPaintDevice *printer = job->device();
    QPainter painter;
    if (!painter.begin(printer))
        throw printingFailed();
    printSheet(painter, composed, printer->logicalDpiX(), printer->logicalDpiY(), logicalDpiX(), logicalDpiY());
    if (!painter.end())
        throw printingFailed();
}

void TForm5::Button3Click()
{
    m_settings->prepareShowing();
    m_settings->exec();
}

void TForm5::connectSettings(TForm6 &settings)
{
    m_settings = &settings;
    settings.setSheet(Sheet);
    connect(&settings, &TForm6::sheetChanged, this, &TForm5::showSheet);
}

void TForm5::MaalaaKalenteri()
{
    Sheet.MaalaaKalenteri(monthgrid::weekdayHeadings(platform().locale()));
    showSheet();
}

void TForm5::MaalaaReunat()
{
    Sheet.MaalaaReunat();
    showSheet();
}

void TForm5::showSheet()
{
    KuukausiVuosiLabel->setTitle(Sheet.titleText, Sheet.titleFont, Sheet.titleColor);
    KuukausiVuosiLabel->move(Sheet.titlePos);
    OikeaKalenteri->setGeometry(QRect(Sheet.gridPos, QSize(CalendarSheet::GridWidth, CalendarSheet::GridHeight)));
    Image2->setGeometry(QRect(Sheet.picturePos, Sheet.picture.size()));
    Image2->setVisible(Sheet.pictureShown);
    Image1->setTextAlternative(Sheet.titleText, Sheet.textAlternative());
    Image1->update();
    OikeaKalenteri->update();
    Image2->update();
}

void TForm5::FormClose() { showLauncher(); }

void TForm5::closeEvent(QCloseEvent *event)
{
    runGuarded([this] { FormClose(); });
    event->accept();
}

void TForm5::keyPressEvent(QKeyEvent *event)
{
    // "Aseta" is the default button: Enter anywhere else presses it.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Button1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
