// SPDX-License-Identifier: MIT
#include "calendar/yearedit.h"

#include <QLineEdit>
#include <limits>

namespace arkelo {

YearEdit::YearEdit(QWidget *parent) : QAbstractSpinBox(parent)
{
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    setText(QStringLiteral("0"));
}

int YearEdit::value() const
{
    bool ok = false;
    const int v = text().toInt(&ok);
    return ok ? v : 0;
}

void YearEdit::setValue(int value) { setText(QString::number(value)); }

void YearEdit::setText(const QString &text) { lineEdit()->setText(text); }

void YearEdit::stepBy(int steps)
{
    // Saturate rather than wrap at the ends of the whole-number range.
    const qint64 next = static_cast<qint64>(value()) + steps;
    const qint64 lo = std::numeric_limits<int>::min();
    const qint64 hi = std::numeric_limits<int>::max();
    setValue(static_cast<int>(next < lo ? lo : next > hi ? hi : next));
    selectAll();
}

QValidator::State YearEdit::validate(QString &input, int &) const
{
    for (const QChar c : input) {
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('+') && c != QLatin1Char('-')
            && c != QLatin1Char('.'))
            return QValidator::Invalid;
    }
    return QValidator::Acceptable;
}

QAbstractSpinBox::StepEnabled YearEdit::stepEnabled() const { return StepUpEnabled | StepDownEnabled; }

} // namespace arkelo
