// SPDX-License-Identifier: MIT
// The calculator's small modal dialog: the percentage of the "%" key, or the
// VAT rate of the VAT commands. One pair of field and OK button shows at a
// time; both texts last for the run.
#pragma once

#include <QDialog>
#include <QScopedPointer>

namespace Ui {
class TEUROForm2;
}
class QLabel;
class QLineEdit;
class QPushButton;

class TEUROForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TEUROForm2(QWidget *parent = nullptr);
    ~TEUROForm2() override;

    QLineEdit *Edit1;     // percentage
    QLabel *Label1;
    QPushButton *Button1;
    QLineEdit *Edit2;     // VAT rate
    QLabel *Label2;
    QPushButton *Button2;

    // Which pair shows: the percentage (computes on OK) or the VAT rate
    // (only kept on OK).
    void showPercentageMode();
    void showVatRateMode();

    void Button1Click();  // the percentage into the calculator's display
    void Button2Click();  // keep the VAT rate

protected:
    void showEvent(QShowEvent *event) override;

private:
    QScopedPointer<Ui::TEUROForm2> ui;
};
