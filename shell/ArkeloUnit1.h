// SPDX-License-Identifier: MIT
// The launcher "Arkelo": three picture buttons that hand over to the tools.
#pragma once

#include "platform/formbase.h"

#include <QWidget>

namespace Ui {
class TForm1;
}
namespace arkelo {
class BitButton;
}

class TForm1 : public arkelo::Form<QWidget> {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    ARKELO_CONTROL(arkelo::BitButton, BitBtn1);
    ARKELO_CONTROL(arkelo::BitButton, BitBtn2);
    ARKELO_CONTROL(arkelo::BitButton, BitBtn3);

    void BitBtn1Click();
    void FormCreate();
    void BitBtn2Click();
    void BitBtn3Click();

protected:
    void buildControls() override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void handOver(QWidget *tool);
    // The tool a launcher button hands over to.
    QWidget *toolOf(QObject *button) const;

    arkelo::LazyUi<Ui::TForm1> ui{this};
};
