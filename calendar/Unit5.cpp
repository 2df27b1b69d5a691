// SPDX-License-Identifier: MIT
#include "calendar/Unit5.h"

#include "platform/activation.h"
#include "platform/forms.h"
#include "platform/guard.h"
#include "platform/window.h"

#include <QCloseEvent>

TForm5::TForm5(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("Form5"));
    arkelo::setupWindow(this, QStringLiteral("Kalenteri"), QSize(544, 573), arkelo::Border::Fixed);
    arkelo::ActivationRule::instance().registerWindow(this);
}

void TForm5::FormClose() { arkelo::showLauncher(); }

void TForm5::closeEvent(QCloseEvent *event)
{
    arkelo::runGuarded([this] { FormClose(); });
    event->accept();
}
