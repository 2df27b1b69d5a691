// SPDX-License-Identifier: MIT
#include "calendar/Unit6.h"

#include "platform/activation.h"
#include "platform/window.h"

TForm6::TForm6(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form6"));
    arkelo::setupWindow(this, QStringLiteral("Kalenteri - Asetukset"), QSize(536, 460), arkelo::Border::Fixed);
    arkelo::ActivationRule::instance().registerWindow(this);
}
