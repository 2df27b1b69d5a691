// SPDX-License-Identifier: MIT
#include "calendar/yearedit.h"

#include <QAccessible>
#include <QLineEdit>
#include <algorithm>
#include <limits>

namespace arkelo {

YearEdit::YearEdit(QWidget *parent) : QAbstractSpinBox(parent)
{
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
    setKeyboardTracking(true);
    setText(QStringLiteral("0"));
    // A reader hears the new year when the arrows or a typed digit change it.
    connect(lineEdit(), &QLineEdit::textChanged, this, [this] {
        QAccessibleValueChangeEvent event(this, value());
        QAccessible::updateAccessibility(&event);
    });
}

int YearEdit::value() const
{
    // A sign and digits, nothing else; a number beyond the whole numbers is
    // still a number, far above (or below) every year, not 0.
    const QString t = text();
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        negative = t[i++] == QLatin1Char('-');
    if (i == t.size())
        return 0;
    qint64 v = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return 0;
        v = std::min<qint64>(v * 10 + (c - u'0'), qint64(std::numeric_limits<int>::max()) + 1);
    }
    if (negative)
        return v > std::numeric_limits<int>::max() ? std::numeric_limits<int>::min() : int(-v);
    return int(std::min<qint64>(v, std::numeric_limits<int>::max()));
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
