// SPDX-License-Identifier: MIT
// The calculator's small modal dialog: the percentage of the "%" key, or the
// VAT rate of the VAT commands. One pair of field and OK button shows at a
// time. The percentage text lasts for the run in its field; the VAT rate is
// the caller's, shown here and handed back.
#pragma once

#include "calculator/currency.h"
#include "platform/formbase.h"

#include <QDialog>
#include <optional>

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

    ARKELO_CONTROL(QLineEdit, Edit1); // percentage
    ARKELO_CONTROL(QLabel, Label1);
    ARKELO_CONTROL(QPushButton, Button1);
    ARKELO_CONTROL(QLineEdit, Edit2); // VAT rate
    ARKELO_CONTROL(QLabel, Label2);
    ARKELO_CONTROL(QPushButton, Button2);

    // Asks for a percentage of the display text and computes it on OK: the
    // result, or nothing when the dialog was closed by its close box. A
    // percentage or display that cannot be read, or a result out of range,
    // is reported on OK and the dialog stays open.
    std::optional<arkelo::Currency> askPercentage(const QString &display);
    // Shows the VAT rate for editing and returns the rate as the field holds
    // it when the dialog closes: by OK or by the close box alike. The text is
    // not read here; the VAT commands read it.
    QString askVatRate(const QString &current);

    void Button1Click(); // compute the percentage and close
    void Button2Click(); // close, keeping the VAT rate

protected:
    void buildControls() override;
    void showEvent(QShowEvent *event) override;

private:
    // Which pair shows: the percentage or the VAT rate.
    void showPercentageMode();
    void showVatRateMode();

    arkelo::LazyUi<Ui::TEUROForm2> ui{this};
    // The display text the percentage is taken of, and the result of OK.
    QString m_display;
    std::optional<arkelo::Currency> m_result;
};
