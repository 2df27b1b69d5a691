// SPDX-License-Identifier: MIT
#include "pricelist/Unit9.h"

#include "platform/activation.h"
#include "platform/window.h"

TForm9::TForm9(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form9"));
    arkelo::setupWindow(this, QStringLiteral("Ostokset"), QSize(492, 128), arkelo::Border::Fixed);
    arkelo::ActivationRule::instance().registerWindow(this);
}
