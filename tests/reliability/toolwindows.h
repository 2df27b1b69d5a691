// SPDX-License-Identifier: MIT
// The calculator's and the price list's windows beside a stand-in launcher,
// made and dropped as a pair for every test.
#pragma once

#include "calculator/Unit1.h"
#include "calculator/Unit2.h"
#include "calculator/Unit3.h"
#include "calculator/Unit4.h"
#include "platform/activation.h"
#include "calculator/forms.h"
#include "pricelist/forms.h"
#include "platform/launcher.h"
#include "pricelist/ArkeloUnit2.h"
#include "pricelist/Unit7.h"
#include "pricelist/Unit8.h"
#include "pricelist/Unit9.h"
#include "tests/support/programwindows.h"

#include <QWidget>

namespace arkelo::test {

// Returns the stand-in launcher.
inline QWidget *createToolWindows()
{
    ActivationRule::instance().reset();
    auto *launcher = new QWidget;
    setLauncherWindow(launcher);
    ActivationRule::instance().registerWindow(launcher);
    createWindowsOf({Tool::Calculator, Tool::PriceList});
    return launcher;
}

inline void destroyToolWindows(QWidget *&launcher)
{
    destroyWindowsOf({Tool::Calculator, Tool::PriceList});
    delete launcher;
    launcher = nullptr;
}

} // namespace arkelo::test
