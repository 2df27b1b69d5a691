// SPDX-License-Identifier: MIT
#pragma once

#include <QMainWindow>

class TEUROForm3 : public QMainWindow {
    Q_OBJECT
public:
    explicit TEUROForm3(QWidget *parent = nullptr);
};
