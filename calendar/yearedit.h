// SPDX-License-Identifier: MIT
// A whole-number field with up and down buttons and no limits. It takes
// digits, '+', '-' and '.', and reads an empty or non-numeric text as 0 and
// a number beyond the whole numbers as the largest (or smallest) one.
#pragma once

#include <QAbstractSpinBox>

namespace arkelo {

class YearEdit : public QAbstractSpinBox {
    Q_OBJECT
    // Read by a screen reader as the field's value.
    Q_PROPERTY(int value READ value WRITE setValue USER true)
public:
    explicit YearEdit(QWidget *parent = nullptr);

    int value() const;
    void setValue(int value);
    void setText(const QString &text);

    void stepBy(int steps) override;
    QValidator::State validate(QString &input, int &pos) const override;

protected:
    StepEnabled stepEnabled() const override;
};

} // namespace arkelo
