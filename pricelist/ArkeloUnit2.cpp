// SPDX-License-Identifier: MIT
#include "pricelist/ArkeloUnit2.h"

#include "platform/activation.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/window.h"

#include <QCloseEvent>

TForm2::TForm2(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form2"));
    arkelo::setupWindow(this, QStringLiteral("Ostokset - Hinnat"), QSize(673, 495), arkelo::Border::Fixed);
    arkelo::ActivationRule::instance().registerWindow(this);
}

void TForm2::FormClose() { arkelo::showLauncher(); }

void TForm2::closeEvent(QCloseEvent *event)
{
    arkelo::runGuarded([this] { FormClose(); });
    event->accept();
}
