// SPDX-License-Identifier: MIT
// The catalogue list "TuoteLista": the catalogue's product names, from which
// "Lisää" puts a product into the price list.
#pragma once

#include "platform/formbase.h"

#include <QDialog>
#include <QStringList>

namespace Ui {
class TForm8;
}
class QListWidget;
class QPushButton;

class TForm8 : public arkelo::Form<QDialog> {
    Q_OBJECT
public:
    explicit TForm8(QWidget *parent = nullptr);
    ~TForm8() override;

    arkelo::Control<QListWidget> TuoteList{this};
    arkelo::Control<QPushButton> Button1{this};

    void Button1Click();

    // The catalogue's names, in order.
    QStringList names() const;
    // Replaces the names; the selection goes with them.
    void setNames(const QStringList &names);
    // Whether a name is in the catalogue, letter case aside.
    bool contains(const QString &name) const;

protected:
    void buildControls() override;

private:
    arkelo::LazyUi<Ui::TForm8> ui{this};
};
