// SPDX-License-Identifier: MIT
// The product dialog: a new catalogue product on one page, the currency
// symbol on the other. Each command shows only its own page.
#pragma once

#include "platform/formbase.h"

#include <QDialog>
#include <QPointer>
#include <optional>

namespace Ui {
class TForm7;
}
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
namespace arkelo {
class CatalogueModel;
class LineField;
} // namespace arkelo

class TForm7 : public arkelo::Form<QDialog> {
    Q_OBJECT
public:
    explicit TForm7(QWidget *parent = nullptr);
    ~TForm7() override;

    ARKELO_CONTROL(QFrame, Panel1);
    ARKELO_CONTROL(QLineEdit, Edit1);
    ARKELO_CONTROL(QLineEdit, Edit2);
    ARKELO_CONTROL(QLabel, Label1);
    ARKELO_CONTROL(QLabel, Label2);
    ARKELO_CONTROL(QPushButton, Button1);
    ARKELO_CONTROL(QFrame, Panel2);
    ARKELO_CONTROL(QPushButton, Button2);
    ARKELO_CONTROL(QLineEdit, Edit3);

    // Puts a symbol into Edit3 whole: its length limit is for typing only.
    void setSymbol(const QString &symbol);

    // The product page: "LISÄÄ" adds the product to catalogue and closes.
    // True when a product was added.
    bool addProduct(arkelo::CatalogueModel &catalogue);
    // The currency symbol page: the symbol "OK" took, none when the dialog
    // was closed otherwise.
    std::optional<QString> askSymbol();

    void Button1Click();
    void Button2Click();
    void FormClose();

    // Closing the dialog any way runs FormClose.
    void done(int result) override;

protected:
    void buildControls() override;

private:
    arkelo::LazyUi<Ui::TForm7> ui{this};
    arkelo::LineField *m_symbolField = nullptr;
    // The symbol last given, for a field not built yet.
    std::optional<QString> m_symbol;
    // The catalogue the product page adds to while it shows.
    QPointer<arkelo::CatalogueModel> m_catalogue;
    std::optional<QString> m_chosenSymbol;
};
