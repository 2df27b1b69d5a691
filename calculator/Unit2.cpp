// SPDX-License-Identifier: MIT
#include "calculator/Unit2.h"

#include "platform/activation.h"
#include "platform/window.h"

TEUROForm2::TEUROForm2(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("EUROForm2"));
    arkelo::setupWindow(this, QStringLiteral("RAHURI"), QSize(275, 59), arkelo::Border::Fixed);
    arkelo::ActivationRule::instance().registerWindow(this);
}
