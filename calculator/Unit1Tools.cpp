// SPDX-License-Identifier: MIT
// The calculator's tool commands: precision, conversions, percentage and
// VAT, clipboard, calculation files and interest.
#include "calculator/Unit1.h"

#include "calculator/Unit2.h"
#include "calculator/Unit3.h"
#include "calculator/Unit4.h"
#include "calculator/calcfile.h"
#include "calculator/conversion.h"
#include "calculator/currency.h"
#include "calculator/percent.h"
#include "platform/errors.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/keyfilter.h"
#include "platform/pastefilter.h"
#include "platform/platform.h"

#include <QAction>
#include <QEvent>
#include <QFocusEvent>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMouseEvent>
#include <QPushButton>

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

const char *const PrecisionItems[] = {"N0desimaalia1", "N1desimaali1", "N2desimaalia1", "N3desimaalia1",
                                      "N4desimaalia1"};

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
    const std::pair<const char *, void (TEUROForm1::*)()> items[] = {
        {"N0desimaalia1", &TEUROForm1::N0desimaalia1Click},
        {"N1desimaali1", &TEUROForm1::N1desimaalia1Click},
        {"N2desimaalia1", &TEUROForm1::N2desimaalia1Click},
        {"N3desimaalia1", &TEUROForm1::N3desimaalia1Click},
        {"N4desimaalia1", &TEUROForm1::N4desimaalia1Click},
        {"MK1", &TEUROForm1::MK1Click},
        {"Euro1", &TEUROForm1::Euro1Click},
        {"Nyt1", &TEUROForm1::Nyt1Click},
        {"Muuta1", &TEUROForm1::Muuta1Click},
        {"Lisarvonlisvero1", &TEUROForm1::Lisarvonlisvero1Click},
        {"ErotaArvonlisvero1", &TEUROForm1::ErotaArvonlisvero1Click},
        {"Mritsuuruus1", &TEUROForm1::Mritsuuruus1Click},
        {"KopioiCtrlc1", &TEUROForm1::KopioiCtrlc1Click},
        {"Liit1", &TEUROForm1::Liit1Click},
        {"Kopioi1", &TEUROForm1::Kopioi1Click},
        {"Tallenna1", &TEUROForm1::Tallenna1Click},
        {"Tarkastele1", &TEUROForm1::Tarkastele1Click},
        {"Tarkastelu1", &TEUROForm1::Tarkastelu1Click},
        {"Koronlaskeminen1", &TEUROForm1::Koronlaskeminen1Click},
        {"Korko2", &TEUROForm1::Korko2Click},
    };
    for (const auto &[name, handler] : items) {
        const auto h = handler;
        connect(action(name), &QAction::triggered, this, command([this, h] { (this->*h)(); }));
    }
    connect(button("Button23"), &QPushButton::clicked, this, command([this] { Button23Click(); }));
    connect(Button7, &QPushButton::clicked, this, command([this] { Edit3Exit(); }));
    installNumberKeyPress(Edit3, NumberKeys::Decimals, BlockedKeys);
    installPasteFilter(Edit3);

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
                QMetaObject::invokeMethod(this, [this] { runGuarded([this] { settleRateEditing(); }); },
                                          Qt::QueuedConnection);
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
        default:
            return false;
        }
    });
}

// --- Precision -------------------------------------------------------------

int TEUROForm1::CurrentPrecision() const
{
    for (int d = 0; d < 5; ++d)
        if (action(PrecisionItems[d])->isChecked())
            return d;
    return 2;
}

void TEUROForm1::N0desimaalia1Click() { setPrecisionItem(0); }
void TEUROForm1::N1desimaalia1Click() { setPrecisionItem(1); }
void TEUROForm1::N2desimaalia1Click() { setPrecisionItem(2); }
void TEUROForm1::N3desimaalia1Click() { setPrecisionItem(3); }
void TEUROForm1::N4desimaalia1Click() { setPrecisionItem(4); }

void TEUROForm1::setPrecisionItem(int decimals)
{
    for (int d = 0; d < 5; ++d)
        action(PrecisionItems[d])->setChecked(d == decimals);
}

// --- Markka conversion -----------------------------------------------------

void TEUROForm1::MK1Click()
{
    const int decimals = CurrentPrecision();
    platform().showMessage(this, EurosToMarkkasMessage(Edit1->text(), Edit3->text(), decimals));
}

void TEUROForm1::Euro1Click()
{
    const int decimals = CurrentPrecision();
    platform().showMessage(this, MarkkasToEurosMessage(Edit1->text(), Edit3->text(), decimals));
}

void TEUROForm1::Nyt1Click() { platform().showMessage(this, RateMessage(Edit3->text())); }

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
    EUROForm2->showPercentageMode();
    EUROForm2->exec();
}

void TEUROForm1::Mritsuuruus1Click()
{
    EUROForm2->showVatRateMode();
    EUROForm2->exec();
}

void TEUROForm1::Lisarvonlisvero1Click()
{
    const Currency rate = TextToCurrency(EUROForm2->Edit2->text());
    const Currency value = TextToCurrency(Edit1->text());
    Edit1->setText(CurrencyToText(AddVat(value, rate)));
}

void TEUROForm1::ErotaArvonlisvero1Click()
{
    const Currency rate = TextToCurrency(EUROForm2->Edit2->text());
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
    WriteFileAtomically(WithCalcFileSuffix(*name), TapeToFileBytes(Tape.rows()));
}

void TEUROForm1::Tarkastele1Click()
{
    const std::optional<QString> name = platform().openFileName(this, calcFileDialog());
    if (!name)
        return;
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
