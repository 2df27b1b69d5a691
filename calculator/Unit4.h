// SPDX-License-Identifier: MIT
#pragma once

#include <QWidget>

class TEUROForm4 : public QWidget {
    Q_OBJECT
public:
    explicit TEUROForm4(QWidget *parent = nullptr);
};
