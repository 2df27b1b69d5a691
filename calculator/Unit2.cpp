// SPDX-License-Identifier: MIT
#include "calculator/Unit2.h"

#include "ui_Unit2.h"

#include "calculator/currency.h"
#include "calculator/percent.h"
#include "platform/activation.h"
#include "platform/guard.h"
#include "platform/keyfilter.h"
#include "platform/platform.h"
#include "platform/window.h"

#include <QLineEdit>
#include <utility>

using namespace arkelo;

TEUROForm2::TEUROForm2(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("EUROForm2"));
    setWindowTitle(QStringLiteral("RAHURI"));
    setModal(true);
    ActivationRule::instance().registerWindow(this);
}

void TEUROForm2::buildControls()
{
    ui->setupUi(this);
    setupWindow(this, QStringLiteral("RAHURI"), QSize(275, 59), Border::Fixed);
    // The two fields share a spot, one for each mode; their names say which.
    Edit1->setAccessibleName(QStringLiteral("Prosentti"));
    Edit2->setAccessibleName(QStringLiteral("Arvonlisäveron suuruus"));

    for (QLineEdit *field : {Edit1, Edit2})
        installNumberKeyPress(field, NumberKeys::Decimals, BlockedKeys);
    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, guarded([this] { Button2Click(); }));
}

TEUROForm2::~TEUROForm2() = default;

// Runs the dialog modally and returns what Button1Click stored in m_result; closing it any other
// way gives nullopt. Edit1 isn't cleared here, so the percentage typed last time is offered again.
std::optional<Currency> TEUROForm2::askPercentage(const QString &display)
{
    showPercentageMode();
    m_display = display;
    // Cleared before exec(), so that a dismissed dialog can't hand back an earlier result.
    m_result.reset();
    exec();
    return std::exchange(m_result, std::nullopt);
}

QString TEUROForm2::askVatRate(const QString &current)
{
    showVatRateMode();
    // QLineEdit::setText drops the undo history and moves the caret, so text that already matches
    // is left alone.
    if (Edit2->text() != current)
        Edit2->setText(current);
    exec();
    // The field itself carries the answer: its text is returned as it stands, however the dialog
    // was closed.
    return Edit2->text();
}

// Must run before exec(), because showEvent picks the field to focus by which one is hidden.
void TEUROForm2::showPercentageMode()
{
    Edit1->show();
    Label1->show();
    Button1->show();
    Edit2->hide();
    Label2->hide();
    Button2->hide();
    Button1->setDefault(true); // Enter presses the visible OK
}

void TEUROForm2::showVatRateMode()
{
    Edit1->hide();
    Label1->hide();
    Button1->hide();
    Edit2->show();
    Label2->show();
    Button2->show();
    Button2->setDefault(true);
}

void TEUROForm2::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Ready to type over: the visible field, all of it selected.
    QLineEdit *field = Edit1->isHidden() ? Edit2 : Edit1;
    field->setFocus();
    field->selectAll();
}

// accept() comes last: if a step before it throws, the dialog stays open and m_result stays empty.
void TEUROForm2::Button1Click()
{
    const Currency percent = TextToCurrency(Edit1->text());
    const Currency value = TextToCurrency(m_display);
    m_result = PercentOf(value, percent);
    accept();
}

// Stores nothing, since askVatRate reads Edit2 once exec() returns.
void TEUROForm2::Button2Click() { accept(); }
