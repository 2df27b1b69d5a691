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

    ARKELO_CONTROL(QLineEdit, Edit1); // amount
    ARKELO_CONTROL(QLineEdit, Edit2); // interest, percent a year
    ARKELO_CONTROL(QLineEdit, Edit3); // years
    ARKELO_CONTROL(QRadioButton, RadioButton1);
    ARKELO_CONTROL(QRadioButton, RadioButton2);
    ARKELO_CONTROL(QRadioButton, RadioButton3);
    ARKELO_CONTROL(QRadioButton, RadioButton4);
    ARKELO_CONTROL(QRadioButton, RadioButton5);
    ARKELO_CONTROL(QPushButton, Button1); // "Laske..", the default button
    ARKELO_CONTROL(QLabel, Label7);       // the result
    ARKELO_CONTROL(QPushButton, Button2); // "Kopioi"
    ARKELO_CONTROL(QLineEdit, Edit4);     // never shown: carries the result to the clipboard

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
