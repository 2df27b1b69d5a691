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

#include <QWidget>
#include <initializer_list>

namespace arkelo::test {

// Returns the stand-in launcher.
inline QWidget *createToolWindows()
{
    ActivationRule::instance().reset();
    auto *launcher = new QWidget;
    setLauncherWindow(launcher);
    ActivationRule::instance().registerWindow(launcher);
    EUROForm1 = new TEUROForm1;
    EUROForm2 = new TEUROForm2;
    EUROForm3 = new TEUROForm3;
    EUROForm4 = new TEUROForm4;
    Form2 = new TForm2;
    Form7 = new TForm7;
    Form8 = new TForm8;
    Form9 = new TForm9;
    // The tests reach menu items by their names, as on a window once shown.
    for (LazyControls *w :
         std::initializer_list<LazyControls *>{EUROForm1, EUROForm2, EUROForm3, EUROForm4, Form2, Form7, Form8, Form9})
        w->ensureControls();
    return launcher;
}

inline void destroyToolWindows(QWidget *&launcher)
{
    for (QWidget *w : std::initializer_list<QWidget *>{Form9, Form8, Form7, Form2, EUROForm4, EUROForm3, EUROForm2,
                                                       EUROForm1, launcher})
        delete w;
    Form2 = nullptr;
    Form7 = nullptr;
    Form8 = nullptr;
    Form9 = nullptr;
    EUROForm1 = nullptr;
    EUROForm2 = nullptr;
    EUROForm3 = nullptr;
    EUROForm4 = nullptr;
    launcher = nullptr;
}

} // namespace arkelo::test
