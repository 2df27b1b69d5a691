// SPDX-License-Identifier: MIT
#include "calculator/Unit4.h"

#include "platform/activation.h"
#include "platform/window.h"

TEUROForm4::TEUROForm4(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("EUROForm4"));
    arkelo::setupWindow(this, QStringLiteral("Koron laskeminen"), QSize(482, 355), arkelo::Border::Fixed);
    arkelo::ActivationRule::instance().registerWindow(this);
}
