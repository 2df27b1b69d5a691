// SPDX-License-Identifier: MIT
// The price list's yes/no question window "Ostokset".
#pragma once

#include "platform/formbase.h"

#include <QDialog>

namespace Ui {
class TForm9;
}
class QPushButton;
class QTextEdit;

class TForm9 : public arkelo::Form<QDialog> {
    Q_OBJECT
public:
    explicit TForm9(QWidget *parent = nullptr);
    ~TForm9() override;

    ARKELO_CONTROL(QPushButton, Button1);
    ARKELO_CONTROL(QPushButton, Button2);
    ARKELO_CONTROL(QTextEdit, RichEdit1);

    // Shows the question and waits for the answer: true for "Kyllä"; "En",
    // Enter at the opening, Escape and the close box all answer no.
    bool ask(const QString &question);

    void FormActivate();
    void Button1Click();
    void Button2Click();

protected:
    void buildControls() override;
    void showEvent(QShowEvent *event) override;

private:
    arkelo::LazyUi<Ui::TForm9> ui{this};
    // The answer of the showing under way.
    bool Vastaus = false;
};
