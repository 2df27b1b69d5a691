// SPDX-License-Identifier: MIT
// The calculator's left-to-right operation chain and what it writes on the
// tape. The window passes the display text in and shows what comes back.
#pragma once

#include "calculator/currency.h"
#include "calculator/tape.h"

#include <QString>

namespace arkelo {

// The row that rules off a finished calculation, and the one that opens the next.
extern const QString TapeSeparator;
extern const QString TapeNewCalculation;

class OperationChain {
public:
    Currency RunningTotal;
    bool AwaitingOperand = false;
    qint32 OperationCount = 0;
    QString PendingOperator;

    explicit OperationChain(Tape &tape) : m_tape(tape) {}

    Tape &tape() { return m_tape; }

    // The evaluation step: applies the pending operator to the running
    // total and the display value. Throws; the total then keeps its value.
    void evaluate(const QString &display);

    // An operator key ("+", "-", "*", "/"). On return `display` holds the
    // new display text. Throws at the failing step.
    void operatorKey(const QString &op, QString &display);

    enum class EqualsResult { Done, EmptyTape, Failed };
    // "=": on Done `display` holds the result.
    EqualsResult equals(QString &display);

    // A digit key while an operator awaits its operand empties the display.
    void beginOperand(QString &display);

    // Window activation: a new chain starts, the total and tape stay.
    void activate();
    // "Nollaa laskin".
    void reset(QString &display);

private:
    Tape &m_tape;
};

// "sqrt": throws for a display that is not a number; false (and nothing
// computed) for a negative value.
bool squareRoot(const QString &display, QString &result);
// "x^2": throws for a display that is not a number or a square out of range.
QString square(const QString &display);
// "+/-".
QString negate(const QString &display);

} // namespace arkelo
