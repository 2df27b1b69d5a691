// SPDX-License-Identifier: MIT
#include "calculator/Unit3.h"

#include "platform/activation.h"
#include "platform/window.h"

TEUROForm3::TEUROForm3(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("EUROForm3"));
    arkelo::setupWindow(this, QStringLiteral("Lasku:"), QSize(424, 235), arkelo::Border::Sizeable);
    arkelo::ActivationRule::instance().registerWindow(this);
}
