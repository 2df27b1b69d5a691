// SPDX-License-Identifier: MIT
// The catalogue list "TuoteLista": the catalogue's product names, from which
// "Lisää" puts a product into the price list.
#pragma once

#include <QDialog>
#include <QPointer>
#include <QScopedPointer>
#include <functional>

namespace Ui {
class TForm8;
}
namespace arkelo {
class CatalogueModel;
struct Product;
} // namespace arkelo
class QListView;
class QPushButton;

class TForm8 : public QDialog {
    Q_OBJECT
public:
    explicit TForm8(QWidget *parent = nullptr);
    ~TForm8() override;

    // The list of the catalogue's names.
    QListView *TuoteList;
    QPushButton *Button1;

    // Shows catalogue and waits; "Lisää" (or a double click) hands the
    // selected product to take and closes the window. An error from take, or
    // a name without a price, keeps the window open. The selection stays
    // for the next showing of the same catalogue.
    void choose(arkelo::CatalogueModel &catalogue, const std::function<void(const arkelo::Product &)> &take);

    void Button1Click();

private:
    void setCatalogue(arkelo::CatalogueModel *catalogue);

    QScopedPointer<Ui::TForm8> ui;
    QPointer<arkelo::CatalogueModel> m_catalogue;
    std::function<void(const arkelo::Product &)> m_take;
};
