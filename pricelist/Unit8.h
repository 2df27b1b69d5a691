// SPDX-License-Identifier: MIT
// The catalogue list "TuoteLista": the catalogue's product names, from which
// "Lisää" puts a product into the price list.
#pragma once

#include "platform/formbase.h"

#include <QDialog>
#include <QPointer>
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

class TForm8 : public arkelo::Form<QDialog> {
    Q_OBJECT
public:
    explicit TForm8(QWidget *parent = nullptr);
    ~TForm8() override;

    // The list of the catalogue's names.
    ARKELO_CONTROL(QListView, TuoteList);
    ARKELO_CONTROL(QPushButton, Button1);

    // Shows catalogue and waits; "Lisää" (or a double click) hands the
    // selected product to take and closes the window. An error from take, or
    // a name without a price, keeps the window open. The selection stays
    // for the next showing of the same catalogue.
    void choose(arkelo::CatalogueModel &catalogue, const std::function<void(const arkelo::Product &)> &take);

    void Button1Click();

protected:
    void buildControls() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setCatalogue(arkelo::CatalogueModel *catalogue);

    arkelo::LazyUi<Ui::TForm8> ui{this};
    QPointer<arkelo::CatalogueModel> m_catalogue;
    std::function<void(const arkelo::Product &)> m_take;
};
