// SPDX-License-Identifier: MIT
// The calculator's small modal dialog: the percentage of the "%" key, or the
// VAT rate of the VAT commands. One pair of field and OK button shows at a
// time; both texts last for the run.
#pragma once

#include "platform/formbase.h"

#include <QDialog>

namespace Ui {
class TEUROForm2;
}
class QLabel;
class QLineEdit;
class QPushButton;

class TEUROForm2 : public arkelo::Form<QDialog> {
    Q_OBJECT
public:
    explicit TEUROForm2(QWidget *parent = nullptr);
    ~TEUROForm2() override;

    arkelo::Control<QLineEdit> Edit1{this};     // percentage
    arkelo::Control<QLabel> Label1{this};
    arkelo::Control<QPushButton> Button1{this};
    arkelo::Control<QLineEdit> Edit2{this};     // VAT rate
    arkelo::Control<QLabel> Label2{this};
    arkelo::Control<QPushButton> Button2{this};

    // Which pair shows: the percentage (computes on OK) or the VAT rate
    // (only kept on OK).
    void showPercentageMode();
    void showVatRateMode();

    void Button1Click();  // the percentage into the calculator's display
    void Button2Click();  // keep the VAT rate

protected:
    void buildControls() override;
    void showEvent(QShowEvent *event) override;

private:
    arkelo::LazyUi<Ui::TEUROForm2> ui{this};
};
