// SPDX-License-Identifier: MIT
#include "calculator/Unit4.h"

#include "ui_Unit4.h"

#include "calculator/currency.h"
#include "calculator/interest.h"
#include "platform/accessibility.h"
#include "platform/activation.h"
#include "platform/errors.h"
#include "platform/guard.h"
#include "platform/keyfilter.h"
#include "platform/pastefilter.h"
#include "platform/platform.h"
#include "platform/window.h"

#include <QKeyEvent>

using namespace arkelo;

TEUROForm4::TEUROForm4(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("EUROForm4"));
    setWindowTitle(QStringLiteral("Koron laskeminen"));
    ActivationRule::instance().registerWindow(this);
}

void TEUROForm4::buildControls()
{
    ui->setupUi(this);
    Label7->adjustSize();
    Button1->setDefault(true);
    setupWindow(this, QStringLiteral("Koron laskeminen"), QSize(482, 355), Border::Fixed);

    for (QLineEdit *field : {Edit1, Edit2, Edit3}) {
        installNumberKeyPress(field, NumberKeys::WholeNumbers, BlockedKeys);
        // A pasted result ("Kopioi" gives it with blanks in front) goes in
        // as its number, within the field's own length.
        installPasteFilter(field);
    }
    // A screen reader names each field by the label beside it.
    ui->Label2->setBuddy(Edit1);
    ui->Label3->setBuddy(Edit2);
    ui->Label4->setBuddy(Edit3);
    // The result is read with its caption, and spoken when it changes.
    ui->Label6->setBuddy(Label7);
    // The decimals are one tab stop, the checked button, as on the classic
    // desktop; the arrow keys move within the group.
    const QList<QRadioButton *> decimalButtons{RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5};
    const auto oneTabStop = [decimalButtons] {
        for (QRadioButton *b : decimalButtons)
            b->setFocusPolicy(b->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    for (QRadioButton *b : decimalButtons)
        connect(b, &QRadioButton::toggled, this, oneTabStop);
    oneTabStop();
    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, guarded([this] { Button2Click(); }));
}

TEUROForm4::~TEUROForm4() = default;

int TEUROForm4::decimals() const
{
    const QRadioButton *buttons[] = {RadioButton1, RadioButton2, RadioButton3, RadioButton4, RadioButton5};
    for (int d = 0; d < 5; ++d)
        if (buttons[d]->isChecked())
            return d;
    return 2;
}

void TEUROForm4::Button1Click()
{
    InterestInput input;
    const QStringList messages = CheckInterestInput(Edit1->text(), Edit2->text(), Edit3->text(), input);
    if (!messages.isEmpty()) {
        for (const QString &message : messages)
            platform().showMessage(this, message);
        return;
    }
    // "Laske.." is off while the sum is worked out, and on again whatever
    // the outcome.
    QString result;
    bool overflowed = false;
    Button1->setEnabled(false);
    try {
        result = InterestResultText(input, decimals());
    } catch (const OverflowError &) {
        overflowed = true;
    } catch (...) {
        Button1->setEnabled(true);
        throw;
    }
    Button1->setEnabled(true);
    if (overflowed) {
        // A sum beyond the floating-point range is one more input error:
        // the closing message, and the last result stays.
        platform().showMessage(this, InterestTooManyErrors());
        return;
    }
    Label7->setText(result);
    Label7->adjustSize();
    Button2->setEnabled(true);
    announce(this, ui->Label6->text() + QLatin1Char(' ') + result.trimmed());
}

void TEUROForm4::Button2Click()
{
    Edit4->setText(Label7->text());
    Edit4->selectAll();
    platform().setClipboardText(Edit4->selectedText());
    platform().showMessage(this, QStringLiteral("Kopiointi leikepöydälle suoritettu. Saat luvun leikepöydältä "
                                                "valitsemalla \"Muokkaa\", \"Liitä\" tai painamalla Ctrl+V"));
}

void TEUROForm4::keyPressEvent(QKeyEvent *event)
{
    // Enter on a focused button presses that button (the window's keyboard
    // routes see to it, so "Kopioi" copies); from anywhere else it presses
    // "Laske..", as a default button.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        if (Button1->isEnabled())
            Button1->click();
        return;
    }
    QWidget::keyPressEvent(event);
}
