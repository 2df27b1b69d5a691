// SPDX-License-Identifier: MIT
// The launcher "Arkelo": three picture buttons that hand over to the tools.
#pragma once

#include <QScopedPointer>
#include <QWidget>

namespace Ui {
class TForm1;
}
namespace arkelo {
class BitButton;
}

class TForm1 : public QWidget {
    Q_OBJECT
public:
    explicit TForm1(QWidget *parent = nullptr);
    ~TForm1() override;

    arkelo::BitButton *BitBtn1;
    arkelo::BitButton *BitBtn2;
    arkelo::BitButton *BitBtn3;

    void BitBtn1Click();
    void FormCreate();
    void BitBtn2Click();
    void BitBtn3Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void handOver(QWidget *tool);

    QScopedPointer<Ui::TForm1> ui;
};
