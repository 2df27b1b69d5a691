// SPDX-License-Identifier: MIT
#include "calculator/chain.h"

#include "platform/errors.h"

namespace arkelo {

// Calculates strictly left to right, with no precedence: 2 + 3 * 4 = gives 20. operatorKey applies
// the operator before it and stores the new one, beginOperand clears the display for the next
// number, and equals finishes the calculation. They share the running total, the pending operator
// and the count; while the count is zero the total is not yet in use.
const QString TapeSeparator = QStringLiteral("-------------xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx-------------");
const QString TapeNewCalculation = QStringLiteral("                          UUSI  LASKU                          ");

void OperationChain::evaluate(const QString &display)
{
    // After activate an old operator is still stored; the zero count keeps it from being applied.
    if (OperationCount <= 0)
        return;
    const QString &op = PendingOperator;
    if (op != QLatin1String("/") && op != QLatin1String("*") && op != QLatin1String("-") && op != QLatin1String("+"))
        return;
    const Currency d = TextToCurrency(display);
    if (op == QLatin1String("/"))
        RunningTotal = currencyDiv(RunningTotal, d);
    else if (op == QLatin1String("*"))
        RunningTotal = currencyMul(RunningTotal, d);
    else if (op == QLatin1String("-"))
        RunningTotal = currencySub(RunningTotal, d);
    else
        RunningTotal = currencyAdd(RunningTotal, d);
}

void OperationChain::operatorKey(const QString &op, QString &display)
{
    // A second operator in a row replaces the first, here and on the tape, and computes nothing.
    if (AwaitingOperand) {
        PendingOperator = op;
        m_tape.replaceLast(op);
    } else {
        // Must run before PendingOperator changes, since it applies the earlier operator.
        evaluate(display);
        ++OperationCount;
        PendingOperator = op;
        m_tape.append({display, op});
        // The first operator had nothing to apply, so the display value starts the total.
        if (OperationCount == 1)
            RunningTotal = TextToCurrency(display);
    }
    display = CurrencyToText(RunningTotal);
    AwaitingOperand = true;
}

// Pressed right after an operator, it takes the shown total as the operand too: 5 + = gives 10. On
// Failed the tape, total, operator and count are as before.
OperationChain::EqualsResult OperationChain::equals(QString &display)
{
    if (m_tape.count() == 0)
        return EqualsResult::EmptyTape;
    try {
        // With no operator counted the evaluation does nothing: "=" then
        // writes the display value itself as the result.
        if (OperationCount <= 0)
            RunningTotal = TextToCurrency(display);
        else
            evaluate(display);
    } catch (const Error &) {
        return EqualsResult::Failed;
    }
    const QString result = CurrencyToText(RunningTotal);
    m_tape.append({display, QStringLiteral("="), result, TapeSeparator, TapeNewCalculation, TapeSeparator});
    PendingOperator.clear();
    AwaitingOperand = false;
    display = result;
    RunningTotal = Currency();
    OperationCount = 0;
    return EqualsResult::Done;
}

void OperationChain::beginOperand(QString &display)
{
    if (AwaitingOperand) {
        AwaitingOperand = false;
        display.clear();
    }
}

void OperationChain::activate()
{
    AwaitingOperand = false;
    OperationCount = 0;
}

void OperationChain::reset(QString &display)
{
    m_tape.clear();
    display = QStringLiteral("0");
    PendingOperator.clear();
    RunningTotal = Currency();
    AwaitingOperand = false;
    OperationCount = 0;
}

bool squareRoot(const QString &display, QString &result)
{
    const Currency v = TextToCurrency(display);
    if (v.raw < 0)
        return false;
    result = CurrencyToText(currencySqrt(v));
    return true;
}

QString square(const QString &display)
{
    const Currency v = TextToCurrency(display);
    return CurrencyToText(currencyMul(v, v));
}

// Zero stays "0" without a sign; the lowest value throws, as its opposite is out of range.
QString negate(const QString &display) { return CurrencyToText(currencyNeg(TextToCurrency(display))); }

} // namespace arkelo
