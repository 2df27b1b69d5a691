// SPDX-License-Identifier: MIT
// The price list's yes/no question window "Ostokset".
#pragma once

#include <QDialog>
#include <QScopedPointer>

namespace Ui {
class TForm9;
}
class QPushButton;
class QTextEdit;

class TForm9 : public QDialog {
    Q_OBJECT
public:
    explicit TForm9(QWidget *parent = nullptr);
    ~TForm9() override;

    QPushButton *Button1;
    QPushButton *Button2;
    QTextEdit *RichEdit1;

    // Shows the question and waits for the answer: true for "Kyllä"; "En",
    // Enter at the opening, Escape and the close box all answer no.
    bool ask(const QString &question);

    void FormActivate();
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QScopedPointer<Ui::TForm9> ui;
    // The answer of the showing under way.
    bool Vastaus = false;
};
