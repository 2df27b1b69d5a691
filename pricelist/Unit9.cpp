// SPDX-License-Identifier: MIT
#include "pricelist/Unit9.h"

#include "ui_Unit9.h"

#include "platform/activation.h"
#include "platform/guard.h"
#include "platform/window.h"

#include <QPalette>
#include <QTextEdit>

using namespace arkelo;

TForm9::TForm9(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("Form9"));
    setWindowTitle(QStringLiteral("Ostokset"));
    setModal(true);
    ActivationRule::instance().registerWindow(this);
}

void TForm9::buildControls()
{
    ui->setupUi(this);
    QFont f = font();
    f.setPixelSize(13);
    setFont(f);
    // The question reads as a label: the button face behind it.
    QPalette p = RichEdit1->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Button));
    RichEdit1->setPalette(p);

    // A screen reader reads the question as the window's description when
    // the window opens, not only the two answers.
    connect(RichEdit1, &QTextEdit::textChanged, this, [this] { setAccessibleDescription(RichEdit1->toPlainText()); });
    connect(Button1, &QPushButton::clicked, this, guarded([this] { Button1Click(); }));
    connect(Button2, &QPushButton::clicked, this, guarded([this] { Button2Click(); }));

    setupWindow(this, QStringLiteral("Ostokset"), QSize(492, 128), Border::Fixed);
}

TForm9::~TForm9() = default;

bool TForm9::ask(const QString &question)
{
    RichEdit1->setPlainText(question);
    exec();
    return Vastaus;
}

void TForm9::FormActivate() { Vastaus = false; }

void TForm9::showEvent(QShowEvent *event)
{
    // Each showing starts without an answer. This runs as the window is
    // shown, not when the window manager gets round to activating it, so a
    // quick "Kyllä" is never undone by a late activation.
    FormActivate();
    // Enter at the opening answers no, whichever answer had the focus the
    // last time: a quick Enter must not delete a row or empty the list.
    Button2->setFocus(Qt::OtherFocusReason);
    QDialog::showEvent(event);
}

void TForm9::Button1Click()
{
    Vastaus = true;
    accept();
}

// "En" answers no and closes the window, as the question expects.
void TForm9::Button2Click()
{
    Vastaus = false;
    reject();
}
