// SPDX-License-Identifier: MIT
// The product dialog: a new catalogue product on one page, the currency
// symbol on the other. Each command shows only its own page.
#pragma once

#include <QDialog>
#include <QScopedPointer>

namespace Ui {
class TForm7;
}
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace arkelo {
class LineField;
}

class TForm7 : public QDialog {
    Q_OBJECT
public:
    explicit TForm7(QWidget *parent = nullptr);
    ~TForm7() override;

    QFrame *Panel1;
    QLineEdit *Edit1;
    QLineEdit *Edit2;
    QLabel *Label1;
    QLabel *Label2;
    QPushButton *Button1;
    QFrame *Panel2;
    QPushButton *Button2;
    QLineEdit *Edit3;

    // Puts a symbol into Edit3 whole: its length limit is for typing only.
    void setSymbol(const QString &symbol);

    void Button1Click();
    void Button2Click();
    void FormClose();

    // Closing the dialog any way runs FormClose.
    void done(int result) override;

private:
    QScopedPointer<Ui::TForm7> ui;
    arkelo::LineField *m_symbolField = nullptr;
};
