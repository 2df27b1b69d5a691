// SPDX-License-Identifier: MIT
// The calculator's tool commands: precision, conversions, percentage and
// VAT, clipboard, calculation files and interest.
#include "calculator/Unit1.h"

#include "ui_Unit1.h"

#include "calculator/Unit2.h"
#include "calculator/Unit3.h"
#include "calculator/Unit4.h"
#include "calculator/calcfile.h"
#include "calculator/conversion.h"
#include "calculator/currency.h"
#include "calculator/percent.h"
#include "platform/errors.h"
#include "calculator/forms.h"
#include "platform/guard.h"
#include "platform/keyfilter.h"
#include "platform/pastefilter.h"
#include "platform/platform.h"
#include "platform/window.h"

#include <QAction>
#include <QApplication>
#include <QActionGroup>
#include <QEvent>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyleOptionMenuItem>

using namespace arkelo;

namespace {

// An event filter made of a function: true swallows the event.
class EventHook : public QObject {
public:
    EventHook(QObject *watched, std::function<bool(QEvent *)> hook) : QObject(watched), m_hook(std::move(hook))
    {
        watched->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override { return m_hook(event); }

private:
    std::function<bool(QEvent *)> m_hook;
};

// Draws the items of an exclusive group with check marks, as plain
// checkable items: the precision items keep the look they always had, where
// the style would draw radio buttons.
class CheckMarkMenuStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override
    {
        const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
        if (element == CE_MenuItem && item && item->checkType == QStyleOptionMenuItem::Exclusive) {
            QStyleOptionMenuItem plain(*item);
            plain.checkType = QStyleOptionMenuItem::NonExclusive;
            QProxyStyle::drawControl(element, &plain, painter, widget);
            return;
        }
        QProxyStyle::drawControl(element, option, painter, widget);
    }
};

FileDialogOptions calcFileDialog()
{
    FileDialogOptions options;
    options.filters = CalcFileFilters();
    options.defaultSuffix = CalcFileSuffix;
    return options;
}

} // namespace

void TEUROForm1::connectTools()
{
    // One check mark among the precision items: the group moves it, and
    // choosing the checked item again leaves it where it is.
    auto *precisionGroup = new QActionGroup(this);
    precisionGroup->setExclusionPolicy(QActionGroup::ExclusionPolicy::Exclusive);
    for (int decimals = 0; decimals < 5; ++decimals) {
        QAction *item = precisionItem(decimals);
        precisionGroup->addAction(item);
        connect(item, &QAction::toggled, this, [this, decimals](bool checked) {
            if (checked)
                m_rates.precision = decimals;
        });
    }
    precisionItem(m_rates.precision)->setChecked(true);
    auto *checkMarks = new CheckMarkMenuStyle(QApplication::style()->name());
    checkMarks->setParent(ui->Tarkkuus1);
    ui->Tarkkuus1->setStyle(checkMarks);
    connectCommand(ui->N0desimaalia1, &QAction::triggered, &TEUROForm1::N0desimaalia1Click);
    connectCommand(ui->N1desimaali1, &QAction::triggered, &TEUROForm1::N1desimaalia1Click);
    connectCommand(ui->N2desimaalia1, &QAction::triggered, &TEUROForm1::N2desimaalia1Click);
    connectCommand(ui->N3desimaalia1, &QAction::triggered, &TEUROForm1::N3desimaalia1Click);
    connectCommand(ui->N4desimaalia1, &QAction::triggered, &TEUROForm1::N4desimaalia1Click);

    connectCommand(ui->MK1, &QAction::triggered, &TEUROForm1::MK1Click);
    connectCommand(ui->Euro1, &QAction::triggered, &TEUROForm1::Euro1Click);
    connectCommand(ui->Nyt1, &QAction::triggered, &TEUROForm1::Nyt1Click);
    connectCommand(ui->Muuta1, &QAction::triggered, &TEUROForm1::Muuta1Click);
    connectCommand(ui->Lisarvonlisvero1, &QAction::triggered, &TEUROForm1::Lisarvonlisvero1Click);
    connectCommand(ui->ErotaArvonlisvero1, &QAction::triggered, &TEUROForm1::ErotaArvonlisvero1Click);
    connectCommand(ui->Mritsuuruus1, &QAction::triggered, &TEUROForm1::Mritsuuruus1Click);
    connectCommand(ui->KopioiCtrlc1, &QAction::triggered, &TEUROForm1::KopioiCtrlc1Click);
    connectCommand(ui->Liit1, &QAction::triggered, &TEUROForm1::Liit1Click);
    connectCommand(ui->Kopioi1, &QAction::triggered, &TEUROForm1::Kopioi1Click);
    connectCommand(ui->Tallenna1, &QAction::triggered, &TEUROForm1::Tallenna1Click);
    connectCommand(ui->Tarkastele1, &QAction::triggered, &TEUROForm1::Tarkastele1Click);
    connectCommand(ui->Tarkastelu1, &QAction::triggered, &TEUROForm1::Tarkastelu1Click);
    connectCommand(ui->Koronlaskeminen1, &QAction::triggered, &TEUROForm1::Koronlaskeminen1Click);
    connectCommand(ui->Korko2, &QAction::triggered, &TEUROForm1::Korko2Click);
    connectCommand(ui->Button23, &QPushButton::clicked, &TEUROForm1::Button23Click);
    connectCommand(ui->Button7, &QPushButton::clicked, &TEUROForm1::Edit3Exit);
    installNumberKeyPress(Edit3, NumberKeys::Decimals, BlockedKeys);
    installPasteFilter(Edit3);
    // The rate is the field's text, however it got there: typed, pasted or dropped.
    Edit3->setText(m_rates.markkaRate);
    connect(Edit3, &QLineEdit::textChanged, this, [this](const QString &text) { m_rates.markkaRate = text; });

    // Rate editing ends when the focus moves from the rate field to another
    // control of this window; not when a menu, a message box or another
    // window takes it for a while. Run after the focus has settled, so
    // that the message box never opens in the middle of a mouse press; a
    // click that lands before that (a quick one on "=" or a keypad key)
    // ends it instead, in settleRateEditing().
    new EventHook(Edit3, [this](QEvent *event) {
        if (event->type() == QEvent::FocusOut) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                m_rateExitPending = true;
                QMetaObject::invokeMethod(
                    this, [this] { runGuarded([this] { settleRateEditing(); }); }, Qt::QueuedConnection);
            }
        }
        return false;
    });

    // Only the left button chooses the tape row to copy; the right one
    // opens the context menu and leaves the choice as it was.
    new EventHook(ListBox1->viewport(), [](QEvent *event) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove: {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            return mouse->button() == Qt::RightButton || (mouse->buttons() & Qt::RightButton);
        }
        default: return false;
        }
    });
}

// --- Precision -------------------------------------------------------------

QAction *TEUROForm1::precisionItem(int decimals) const
{
    QAction *const items[] = {ui->N0desimaalia1, ui->N1desimaali1, ui->N2desimaalia1, ui->N3desimaalia1,
                              ui->N4desimaalia1};
    return items[decimals];
}

int TEUROForm1::CurrentPrecision() const { return m_rates.precision; }

void TEUROForm1::N0desimaalia1Click() { setPrecision(0); }
void TEUROForm1::N1desimaalia1Click() { setPrecision(1); }
void TEUROForm1::N2desimaalia1Click() { setPrecision(2); }
void TEUROForm1::N3desimaalia1Click() { setPrecision(3); }
void TEUROForm1::N4desimaalia1Click() { setPrecision(4); }

void TEUROForm1::setPrecision(int decimals)
{
    m_rates.precision = decimals;
    precisionItem(decimals)->setChecked(true);
}

// --- Markka conversion -----------------------------------------------------

void TEUROForm1::MK1Click()
{
    const int decimals = CurrentPrecision();
    platform().showMessage(this, EurosToMarkkasMessage(Edit1->text(), m_rates.markkaRate, decimals));
}

void TEUROForm1::Euro1Click()
{
    const int decimals = CurrentPrecision();
    platform().showMessage(this, MarkkasToEurosMessage(Edit1->text(), m_rates.markkaRate, decimals));
}

void TEUROForm1::Nyt1Click() { platform().showMessage(this, RateMessage(m_rates.markkaRate)); }

void TEUROForm1::Muuta1Click()
{
    Label7->show();
    Edit3->show();
    Button7->show();
    platform().showMessage(this, QStringLiteral("Kurssia muutettaessa 4 desimaalia on maximi. Ylimääräisiä "
                                                "desimaaleja ei huomioida laskettaessa."));
    Edit3->setFocus();
}

void TEUROForm1::Edit3Exit()
{
    // Leaving the field and pressing OK both end the editing: once.
    if (Edit3->isHidden())
        return;
    Label7->hide();
    Edit3->hide();
    Button7->hide();
    platform().showMessage(this, QStringLiteral("Kurssi muutettu. Kun käynnistät laskimen uudelleen, arvo "
                                                "palautuu takaisin arvoksi 5,9457!"));
}

// --- Percentage and VAT ----------------------------------------------------

void TEUROForm1::Button23Click()
{
    if (Edit1->text().isEmpty())
        return;
    const std::optional<Currency> result = EUROForm2->askPercentage(Edit1->text());
    if (!result)
        return;
    Edit1->setText(CurrencyToText(*result));
    focusDisplayAtEnd();
}

void TEUROForm1::Mritsuuruus1Click() { m_rates.vatRate = EUROForm2->askVatRate(m_rates.vatRate); }

void TEUROForm1::Lisarvonlisvero1Click()
{
    const Currency rate = TextToCurrency(m_rates.vatRate);
    const Currency value = TextToCurrency(Edit1->text());
    Edit1->setText(CurrencyToText(AddVat(value, rate)));
}

void TEUROForm1::ErotaArvonlisvero1Click()
{
    const Currency rate = TextToCurrency(m_rates.vatRate);
    const Currency value = TextToCurrency(Edit1->text());
    Edit1->setText(CurrencyToText(RemoveVat(value, rate)));
}

// --- Clipboard -------------------------------------------------------------

void TEUROForm1::KopioiCtrlc1Click()
{
    const QString display = Edit1->text();
    if (display.isEmpty())
        return;
    platform().setClipboardText(display);
    Edit1->deselect();
    Edit1->end(false);
}

void TEUROForm1::Liit1Click()
{
    if (!platform().clipboardHasText()) {
        platform().showMessage(this, QStringLiteral("Leikepöytä ei sisällä tekstiä! Kopioi teksti leikepöydälle ja "
                                                    "yritä uudelleen!"));
        return;
    }
    QString pasted;
    try {
        pasted = platform().clipboardText();
    } catch (const std::exception &) {
        platform().showMessage(this, QStringLiteral("Virhe liitettäessä! Liittäminen epäonnistui!"));
        return;
    }
    // The first line, without the blanks around it, within the limit: as
    // every other way of pasting into the display.
    pasteInto(Edit1, pasted, DisplayTypingLimit);
}

void TEUROForm1::Kopioi1Click()
{
    if (Tape.count() == 0) {
        platform().showMessage(this, QStringLiteral("Et ole vielä laskenut mitään!"));
        return;
    }
    const QModelIndexList selected = ListBox1->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) {
        platform().showMessage(this, QStringLiteral("Valitse ensin rivi, jonka haluat kopioida, napsauttamalla sitä "
                                                    "vasemmalla näppäimellä ja yritä uudelleen!"));
        return;
    }
    // The row goes whole, blanks included (also beyond a line field's limit).
    const QString row = Tape.row(selected.first().row());
    Edit2->setText(row);
    platform().setClipboardText(row);
}

// --- Calculation files -----------------------------------------------------

void TEUROForm1::Tallenna1Click()
{
    const std::optional<QString> name = platform().saveFileName(this, calcFileDialog());
    if (!name)
        return;
    // The format keeps its code page; the user hears first what it changes.
    const QString question = UnstorableQuestion(Tape.rows());
    if (!question.isEmpty() && !platform().ask(this, question))
        return;
    WriteFileAtomically(WithCalcFileSuffix(*name), TapeToFileBytes(Tape.rows()));
}

void TEUROForm1::Tarkastele1Click()
{
    const std::optional<QString> name = platform().openFileName(this, calcFileDialog());
    if (!name)
        return;
    BusyCursor busy;
    EUROForm3->show();
    EUROForm3->raise();
    EUROForm3->activateWindow();
    EUROForm3->setText(QString());
    const QString text = FileBytesToViewerText(ReadViewerFile(*name));
    CheckViewerCapacity(text);
    EUROForm3->setText(text);
}

void TEUROForm1::Tarkastelu1Click()
{
    platform().showMessage(this, QStringLiteral("Voit tallentaa laskusi ja tutkia ja muokata niitä myöhemmin "
                                                "valitsemalla \"Tiedosto\", \"Avaa\"."));
}

// --- Interest --------------------------------------------------------------

void TEUROForm1::Koronlaskeminen1Click()
{
    // Shown when hidden; an open one is left where it is.
    if (!EUROForm4->isVisible())
        EUROForm4->show();
}

void TEUROForm1::Korko2Click()
{
    platform().showMessage(this, QStringLiteral("Korkolaskurin avulla voit laskea kuinka suureksi tietty rahasumma "
                                                "kasvaa, antamalla rahasumman, koron määrän sekä ajan ja painamalla "
                                                "\"Laske\"."));
}
