// SPDX-License-Identifier: MIT
#include "calculator/Unit1.h"

#include "ui_Unit1.h"

#include "platform/activation.h"
#include "platform/errors.h"
#include "platform/launcher.h"
#include "platform/guard.h"
#include "platform/keyfilter.h"
#include "platform/pastefilter.h"
#include "platform/platform.h"
#include "platform/window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QStyle>

using namespace arkelo;

namespace {

// The rate strip reads as one sentence with the rate field over the run of
// blanks in its label: "Kurssi: 1 euro on", the field, "markkaa!". The face
// the window uses has narrower blanks than the one the strip was laid out
// for, so the word after the run would slip under the field. The label
// draws the words before the run as they are, single blanks and all, and
// the word after it just clear of the field; its text stays as it is.
class RateStripLayout : public QObject {
public:
    RateStripLayout(QLabel *label, QWidget *field, int gap) : QObject(label), m_label(label), m_field(field), m_gap(gap)
    {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::Paint)
            return false;
        const QString text = m_label->text();
        // The longest run of blanks is the one the field lies over.
        qsizetype runStart = -1, runLength = 1;
        for (qsizetype i = 0; i < text.size();) {
            qsizetype j = i;
            while (j < text.size() && text.at(j) == QLatin1Char(' '))
                ++j;
            if (j - i > runLength) {
                runStart = i;
                runLength = j - i;
            }
            i = j > i ? j : i + 1;
        }
        if (runStart < 0)
            return false;
        QPainter painter(m_label);
        const QRect area = m_label->contentsRect();
        const int flags = int(m_label->alignment() & Qt::AlignVertical_Mask) | Qt::AlignLeft;
        const int after = m_field->geometry().right() + 1 + m_gap - m_label->x();
        QStyle *style = m_label->style();
        style->drawItemText(&painter, area, flags, m_label->palette(), m_label->isEnabled(), text.left(runStart),
                            QPalette::WindowText);
        style->drawItemText(&painter, area.adjusted(after, 0, 0, 0), flags, m_label->palette(), m_label->isEnabled(),
                            text.mid(runStart + runLength), QPalette::WindowText);
        return true;
    }

private:
    QLabel *m_label;
    QWidget *m_field;
    int m_gap;
};

} // namespace

bool TEUROForm1::settleRateEditing()
{
    if (!m_rateExitPending)
        return false;
    m_rateExitPending = false;
    Edit3Exit();
    return true;
}

TEUROForm1::TEUROForm1(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("EUROForm1"));
    setWindowTitle(QStringLiteral("RAHURI"));
    ActivationRule::instance().registerWindow(this, [this] { FormActivate(); });
}

void TEUROForm1::buildControls()
{
    ui->setupUi(this);

    ListBox1->setModel(&Tape);
    // The rows that close a calculation are the widest the chain writes.
    ui->ListBox1->fitRowsTo(TapeSeparator);
    new RateStripLayout(Label7, Edit3, RateWordGap);
    // Names a screen reader reads for the fields that have no label.
    Edit1->setAccessibleName(QStringLiteral("Näyttö"));
    ListBox1->setAccessibleName(QStringLiteral("Nauha"));
    Edit3->setAccessibleName(QStringLiteral("Kurssi"));
    auto *popup = new QMenu(this);
    popup->setObjectName(QStringLiteral("PopupMenu1"));
    popup->addAction(ui->Kopioi1);
    connect(ListBox1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &pos) { PopupMenu1->popup(ListBox1->viewport()->mapToGlobal(pos)); });

    setupWindow(this, QStringLiteral("RAHURI"), QSize(471, 417));

    installKeyPress(Edit1, [this](QChar c) { return settleRateEditing() ? QChar() : Edit1KeyPress(c); });
    // Pasted and dropped text keeps to the display's limit and first line.
    installPasteFilter(Edit1, DisplayTypingLimit);

    QPushButton *const digitKeys[] = {ui->Button8,  ui->Button11, ui->Button12, ui->Button13, ui->Button14,
                                      ui->Button15, ui->Button16, ui->Button17, ui->Button18, ui->Button19};
    for (int digit = 0; digit < 10; ++digit)
        connectCommand(digitKeys[digit], &QPushButton::clicked, [digit](TEUROForm1 *w) { w->DigitClick(digit); });
    connectCommand(ui->Button1, &QPushButton::clicked, &TEUROForm1::Button1Click);
    connectCommand(ui->Button2, &QPushButton::clicked, &TEUROForm1::Button2Click);
    connectCommand(ui->Button3, &QPushButton::clicked, &TEUROForm1::Button3Click);
    connectCommand(ui->Button4, &QPushButton::clicked, &TEUROForm1::Button4Click);
    connectCommand(ui->Button5, &QPushButton::clicked, &TEUROForm1::Button5Click);
    connectCommand(ui->Button6, &QPushButton::clicked, &TEUROForm1::Button6Click);
    connectCommand(ui->Button9, &QPushButton::clicked, &TEUROForm1::Button9Click);
    connectCommand(ui->Button10, &QPushButton::clicked, &TEUROForm1::Button10Click);
    connectCommand(ui->Button20, &QPushButton::clicked, &TEUROForm1::Button20Click);
    connectCommand(ui->Button21, &QPushButton::clicked, &TEUROForm1::Button21Click);
    connectCommand(ui->Button22, &QPushButton::clicked, &TEUROForm1::Button22Click);
    connectCommand(ui->Sulje1, &QAction::triggered, &TEUROForm1::Sulje1Click);
    connectCommand(ui->Tietoja1, &QAction::triggered, &TEUROForm1::Tietoja1Click);
    connectCommand(ui->Tyhjennlaskutoimituksetkentt1, &QAction::triggered,
                   &TEUROForm1::Tyhjennlaskutoimituksetkentt1Click);

    connectTools();
}

TEUROForm1::~TEUROForm1() = default;

void TEUROForm1::closeEvent(QCloseEvent *event)
{
    runGuarded([this] { FormClose(); });
    event->accept();
}

void TEUROForm1::FormActivate() { Chain.activate(); }

void TEUROForm1::FormClose() { showLauncher(); }

void TEUROForm1::focusDisplayAtEnd()
{
    Edit1->setFocus();
    Edit1->end(false);
}

QChar TEUROForm1::Edit1KeyPress(QChar key)
{
    if (key == QLatin1Char(','))
        key = QLatin1Char('.');
    const bool isOperator =
        key == QLatin1Char('*') || key == QLatin1Char('+') || key == QLatin1Char('-') || key == QLatin1Char('/');
    if (!isOperator && BlockedKeys(key))
        return QChar();
    if (key == QLatin1Char('/'))
        Button3Click();
    else if (key == QLatin1Char('*'))
        Button4Click();
    else if (key == QLatin1Char('-'))
        Button5Click();
    else if (key == QLatin1Char('+'))
        Button6Click();
    if (isOperator)
        return QChar();
    if (key == QChar(13)) {
        Button1Click();
        return QChar();
    }
    if (key == QLatin1Char('.') && Edit1->text().contains(QLatin1Char('.'))) {
        platform().beep();
        return QChar();
    }
    if (key >= QLatin1Char('0') && key <= QLatin1Char('9') && Chain.AwaitingOperand) {
        QString display = Edit1->text();
        Chain.beginOperand(display);
        Edit1->setText(display);
    }
    // The field's own typing limit: only typed characters count against it,
    // so results longer than the limit still show whole.
    // Delete (0x7F) and the other editing keys are no characters to count.
    if (key.unicode() >= 32 && key.unicode() != 127
        && Edit1->text().size() - Edit1->selectedText().size() >= DisplayTypingLimit)
        return QChar();
    return key;
}

void TEUROForm1::DigitClick(int digit)
{
    QString display = Edit1->text();
    Chain.beginOperand(display);
    display += QChar(QLatin1Char('0' + digit));
    Edit1->setText(display);
    focusDisplayAtEnd();
}

void TEUROForm1::Button9Click()
{
    if (Edit1->text().isEmpty())
        return;
    Edit1->setText(negate(Edit1->text()));
    focusDisplayAtEnd();
}

void TEUROForm1::Button10Click()
{
    const QString display = Edit1->text();
    if (display.isEmpty())
        return;
    if (display.contains(QLatin1Char('.'))) {
        platform().beep();
        return;
    }
    Edit1->setText(display + QLatin1Char('.'));
    focusDisplayAtEnd();
}

void TEUROForm1::Button20Click() { Edit1->setText(CurrencyToText(Currency::fromRaw(31416))); }

void TEUROForm1::Button2Click() { Chain.evaluate(Edit1->text()); }

void TEUROForm1::operatorKey(const QString &op)
{
    QString display = Edit1->text();
    Chain.operatorKey(op, display);
    Edit1->setText(display);
    Edit1->setFocus();
    ListBox1->scrollToBottom();
}

void TEUROForm1::Button3Click() { operatorKey(QStringLiteral("/")); }
void TEUROForm1::Button4Click() { operatorKey(QStringLiteral("*")); }
void TEUROForm1::Button5Click() { operatorKey(QStringLiteral("-")); }
void TEUROForm1::Button6Click() { operatorKey(QStringLiteral("+")); }

void TEUROForm1::Button1Click()
{
    QString display = Edit1->text();
    switch (Chain.equals(display)) {
    case OperationChain::EqualsResult::EmptyTape:
        platform().showMessage(this, QStringLiteral("Et ole laskenut mitään."));
        break;
    case OperationChain::EqualsResult::Failed:
        platform().showMessage(this, QStringLiteral("Virhe laskettaessa, luku voi olla liian suuri."));
        break;
    case OperationChain::EqualsResult::Done:
        Edit1->setText(display);
        ListBox1->scrollToBottom();
        break;
    }
}

void TEUROForm1::Button21Click()
{
    QString result;
    if (!squareRoot(Edit1->text(), result)) {
        platform().beep();
        platform().showMessage(this, QStringLiteral("Negatiivisesta luvusta ei voida ottaa neliöjuurta!"));
        return;
    }
    Edit1->setText(result);
    focusDisplayAtEnd();
}

void TEUROForm1::Button22Click()
{
    if (Edit1->text().isEmpty())
        return;
    QString result;
    try {
        result = square(Edit1->text());
    } catch (const Error &) {
        platform().showMessage(this, QStringLiteral("Virhe laskettaessa, luku voi olla liian suuri!"));
        return;
    }
    Edit1->setText(result);
    focusDisplayAtEnd();
}

void TEUROForm1::Tyhjennlaskutoimituksetkentt1Click()
{
    QString display;
    Chain.reset(display);
    Edit1->setText(display);
}

void TEUROForm1::Tietoja1Click()
{
    platform().showMessage(this, QStringLiteral("Tämän tuotteen on teille tuottanut: Pelvanto!"));
}

void TEUROForm1::Sulje1Click()
{
    // Ends the whole program at once: no window is asked to close, so no
    // close handler runs and nothing is saved.
    QCoreApplication::exit(0);
}
