// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class TEUROForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TEUROForm2(QWidget *parent = nullptr);
};
