// SPDX-License-Identifier: MIT
#include "pricelist/Unit7.h"

#include "platform/activation.h"
#include "platform/window.h"

TForm7::TForm7(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form7"));
    arkelo::setupWindow(this, QStringLiteral("Uuden tuotteen lisääminen/rahatunnuksen asetus"), QSize(457, 234), arkelo::Border::Fixed);
    arkelo::ActivationRule::instance().registerWindow(this);
}
