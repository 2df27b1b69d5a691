// SPDX-License-Identifier: MIT
#include "pricelist/Unit8.h"

#include "platform/activation.h"
#include "platform/window.h"

TForm8::TForm8(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form8"));
    arkelo::setupWindow(this, QStringLiteral("TuoteLista"), QSize(448, 234), arkelo::Border::Fixed);
    arkelo::ActivationRule::instance().registerWindow(this);
}
