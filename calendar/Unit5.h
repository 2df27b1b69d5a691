// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class TForm5 : public QWidget {
    Q_OBJECT
public:
    explicit TForm5(QWidget *parent = nullptr);

    void FormClose();

protected:
    void closeEvent(QCloseEvent *event) override;
};
