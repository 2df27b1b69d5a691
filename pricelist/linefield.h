// SPDX-License-Identifier: MIT
// The price list's one-line text fields (product name, unit price, currency
// symbol, grid cells). Whatever way text comes in (typing, the field's own
// context menu, Ctrl+V, middle-click, drag-and-drop, an input method), the
// field shows exactly what the program's files will store: one line, with
// '?' for each character the code page lacks.
#pragma once

#include "platform/pastefilter.h"

#include <QString>
#include <QValidator>

class QLineEdit;

namespace arkelo {

class LineField : public QValidator {
public:
    enum class Kind {
        Text,   // any text of one line
        Digits, // whole currency units: only digits
    };

    // Filters field's input from now on. typedLimit > 0: what the user puts
    // in never makes the text longer than that, while setProgramText() may.
    static LineField *install(QLineEdit *field, Kind kind = Kind::Text, int typedLimit = 0);

    // Sets the field's text as the program holds it, whole.
    void setProgramText(const QString &text);

    State validate(QString &input, int &pos) const override;

protected:
    // A drop the field refuses is not taken: a move from another field then
    // leaves the text where it was.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LineField(QLineEdit *field, Kind kind, int typedLimit);

    QLineEdit *m_field;
    // What goes in when text is pasted, dropped or typed: the first line in
    // its stored form; for Digits without the blanks around it, and nothing
    // at all when it holds anything but digits. typedLimit is its limit.
    LineRule m_rule;
    // The text the field held after its last accepted change; what differs
    // from it is what has just been put in.
    mutable QString m_last;
    bool m_programText = false;
};

} // namespace arkelo
