// SPDX-License-Identifier: MIT
// The interest calculator "Koron laskeminen": how a sum grows with compound
// interest. Modeless beside the calculator; its fields last for the run.
#pragma once

#include <QScopedPointer>
#include <QWidget>

namespace Ui {
class TEUROForm4;
}
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TEUROForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TEUROForm4(QWidget *parent = nullptr);
    ~TEUROForm4() override;

    QLineEdit *Edit1;     // amount
    QLineEdit *Edit2;     // interest, percent a year
    QLineEdit *Edit3;     // years
    QRadioButton *RadioButton1;
    QRadioButton *RadioButton2;
    QRadioButton *RadioButton3;
    QRadioButton *RadioButton4;
    QRadioButton *RadioButton5;
    QPushButton *Button1; // "Laske..", the default button
    QLabel *Label7;       // the result
    QPushButton *Button2; // "Kopioi"
    QLineEdit *Edit4;     // never shown: carries the result to the clipboard

    // The decimals of the checked radio button.
    int decimals() const;

    void Button1Click();
    void Button2Click();

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    QScopedPointer<Ui::TEUROForm4> ui;
};
