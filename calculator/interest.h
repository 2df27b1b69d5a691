// SPDX-License-Identifier: MIT
// Compound interest: the check of the three fields and the grown sum.
#pragma once

#include "calculator/currency.h"

#include <QString>
#include <QStringList>

namespace arkelo {

// The most years the calculator multiplies out; a longer run would freeze
// the window and tells nothing a person could use.
constexpr qint32 MaxInterestYears = 1000000;

struct InterestInput {
    Currency amount;
    Currency rate; // percent a year
    qint32 years = 0;
};

// Checks the amount, interest and year texts. Returns the messages to show,
// in order, each in its own box; empty when the input can be computed (and
// `input` then holds it). A year count that reads as a number but is not a
// whole number from 1 to MaxInterestYears counts as an error without a
// message of its own, so only the closing message shows for it.
QStringList CheckInterestInput(const QString &amount, const QString &rate, const QString &years, InterestInput &input);

// The message that closes every failed check.
QString InterestTooManyErrors();

// amount x (1 + rate / 100)^years, multiplied out year by year in extended
// precision, as FixedText(.., 20, decimals). Throws OverflowError
// ("Floating point overflow") when the sum leaves the extended range.
QString InterestResultText(const InterestInput &input, int decimals);

} // namespace arkelo
