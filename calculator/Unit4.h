// SPDX-License-Identifier: MIT
// The interest calculator "Koron laskeminen": how a sum grows with compound
// interest. Modeless beside the calculator; its fields last for the run.
#pragma once

#include "platform/formbase.h"

#include <QWidget>

namespace Ui {
class TEUROForm4;
}
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TEUROForm4 : public arkelo::Form<QWidget> {
    Q_OBJECT
public:
    explicit TEUROForm4(QWidget *parent = nullptr);
    ~TEUROForm4() override;

    arkelo::Control<QLineEdit> Edit1{this}; // amount
    arkelo::Control<QLineEdit> Edit2{this}; // interest, percent a year
    arkelo::Control<QLineEdit> Edit3{this}; // years
    arkelo::Control<QRadioButton> RadioButton1{this};
    arkelo::Control<QRadioButton> RadioButton2{this};
    arkelo::Control<QRadioButton> RadioButton3{this};
    arkelo::Control<QRadioButton> RadioButton4{this};
    arkelo::Control<QRadioButton> RadioButton5{this};
    arkelo::Control<QPushButton> Button1{this}; // "Laske..", the default button
    arkelo::Control<QLabel> Label7{this};       // the result
    arkelo::Control<QPushButton> Button2{this}; // "Kopioi"
    arkelo::Control<QLineEdit> Edit4{this};     // never shown: carries the result to the clipboard

    // The decimals of the checked radio button.
    int decimals() const;

    void Button1Click();
    void Button2Click();

protected:
    void buildControls() override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    arkelo::LazyUi<Ui::TEUROForm4> ui{this};
};
