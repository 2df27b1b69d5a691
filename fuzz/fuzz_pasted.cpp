// SPDX-License-Identifier: MIT
// Pasted text through the calculator's tools: the display, the rate field,
// the percentage and VAT operands and the interest fields take clipboard
// text unfiltered. Any text gives a result or one of the program's errors,
// never a crash, undefined arithmetic or a hang.
#include "calculator/chain.h"
#include "calculator/conversion.h"
#include "calculator/currency.h"
#include "calculator/interest.h"
#include "calculator/percent.h"
#include "calculator/tape.h"
#include "platform/errors.h"

#include <cstdlib>

namespace {

// The first NUL splits the input in two: display text and a second field.
void split(const QString &all, QString &first, QString &second)
{
    const qsizetype cut = all.indexOf(QChar(0));
    first = cut < 0 ? all : all.left(cut);
    second = cut < 0 ? QString() : all.mid(cut + 1);
}

template <class Fn> void expectOrderly(Fn fn)
{
    try {
        fn();
    } catch (const arkelo::Error &e) {
        if (e.text().isEmpty())
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace arkelo;
    const QString all = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    QString display;
    QString field;
    split(all, display, field);

    expectOrderly([&] { (void)EurosToMarkkasMessage(display, field, 2); });
    expectOrderly([&] { (void)MarkkasToEurosMessage(display, field, 4); });
    expectOrderly([&] {
        const Currency a = TextToCurrency(display);
        const Currency b = TextToCurrency(field);
        (void)PercentOf(a, b);
        (void)AddVat(a, b);
        (void)RemoveVat(a, b);
    });
    expectOrderly([&] {
        QString result;
        (void)squareRoot(display, result);
        (void)square(display);
        (void)negate(display);
    });
    expectOrderly([&] {
        Tape tape;
        OperationChain chain(tape);
        QString shown = display;
        chain.operatorKey(QStringLiteral("*"), shown);
        shown = field;
        chain.operatorKey(QStringLiteral("/"), shown);
        shown = display;
        (void)chain.equals(shown);
    });

    // Interest: amount, rate and years from the three parts of the input.
    QString rate;
    QString years;
    split(field, rate, years);
    InterestInput input;
    const QStringList messages = CheckInterestInput(display, rate, years, input);
    if (messages.isEmpty()) {
        if (input.years < 1 || input.years > MaxInterestYears)
            std::abort();
        expectOrderly([&] { (void)InterestResultText(input, 2); });
    }
    return 0;
}
