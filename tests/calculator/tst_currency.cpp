// SPDX-License-Identifier: MIT
// The money type: exact reading, writing, the key set and the arithmetic.
#include "calculator/currency.h"
#include "platform/errors.h"

#include <QRandomGenerator>
#include <QTest>

#include <algorithm>

using namespace arkelo;

namespace {

// Raw values count ten-thousandths, so these limits read as -922337203685477.5808 and
// 922337203685477.5807. The negative side reaches one step further, which is why negating MinRaw
// has to fail.
constexpr qint64 MinRaw = std::numeric_limits<qint64>::min();
constexpr qint64 MaxRaw = std::numeric_limits<qint64>::max();

// Exact rational rounding of a / b to the nearest integer, ties to even.
qint64 roundHalfEven(__int128 a, __int128 b)
{
    // A negative divisor passes its sign to the dividend, so the remainder tests below can rely on
    // a positive b. Zero is not handled here and callers must keep it out.
    if (b < 0) {
        a = -a;
        b = -b;
    }
    __int128 q = a / b, r = a % b;
    // C++ division truncates toward zero. Stepping a negative case down turns q into the floor and
    // leaves r between 0 and b - 1: -25000 / 10000 first gives q = -2, r = -5000, then q = -3, r =
    // 5000.
    if (r < 0) {
        q -= 1;
        r += b;
    }
    const __int128 twice = 2 * r;
    // Doubling the remainder compares it with half of b without needing a fraction. On a tie an
    // odd q goes up to its even neighbour, so the -3 from -25000 / 10000 becomes -2, while 25000 /
    // 10000 stays at 2.
    if (twice > b || (twice == b && (q & 1)))
        q += 1;
    return static_cast<qint64>(q);
}

} // namespace

// Qt Test runs the private slots in declaration order, and a slot ending in _data fills the table
// for the slot of the same name without that ending. The random checks use fixed seeds, so a
// failure comes back on the next run.
class TestCurrency : public QObject {
    Q_OBJECT
private slots:
    void textToCurrency_data();
    void textToCurrency();
    void refused_data();
    void refused();
    void currencyToText_data();
    void currencyToText();
    void roundTrip();
    void blockedKeys();
    void arithmetic_data();
    void arithmetic();
    void arithmeticErrors();
    void productsAgainstExactRounding();
    void quotientsAgainstExactRounding();
    void hugeTextIsLinear();
};

void TestCurrency::textToCurrency_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qint64>("raw");
    // 5.94565 is 59456.5 ten-thousandths, a tie that goes to the even 59456; 5.94575 is 59457.5
    // and goes to 59458.
    QTest::newRow("tie to even down") << "5.94565" << qint64(59456);
    QTest::newRow("tie to even up") << "5.94575" << qint64(59458);
    QTest::newRow("rate") << "5.9457" << qint64(59457);
    // One more digit past the tie settles it: 59456.51 is above the half, so it rounds up to the
    // odd 59457. A reader that stopped at the fifth decimal would return 59456.
    QTest::newRow("above tie") << "5.945651" << qint64(59457);
    QTest::newRow("tie with zeros after") << "0.000050000" << qint64(0);
    QTest::newRow("odd tie") << "0.00015" << qint64(2);
    QTest::newRow("negative tie") << "-0.00015" << qint64(-2);
    QTest::newRow("point alone") << "." << qint64(0);
    QTest::newRow("signed point") << "-." << qint64(0);
    QTest::newRow("leading point") << ".5" << qint64(5000);
    QTest::newRow("trailing point") << "12." << qint64(120000);
    QTest::newRow("leading zeros") << "05" << qint64(50000);
    QTest::newRow("plus") << "+7" << qint64(70000);
    QTest::newRow("blanks") << "   12.5  " << qint64(125000);
    QTest::newRow("exponent") << "1.5E3" << qint64(15000000);
    QTest::newRow("small exponent") << "25e-4" << qint64(25);
    QTest::newRow("exponent plus") << "1e+2" << qint64(1000000);
    QTest::newRow("tiny") << "1E-99999" << qint64(0);
    QTest::newRow("zero huge exponent") << "0E99999" << qint64(0);
    QTest::newRow("fraction zeros") << "0.005" << qint64(50);
    QTest::newRow("max") << "922337203685477.5807" << MaxRaw;
    QTest::newRow("min") << "-922337203685477.5808" << MinRaw;
    // The limit applies after rounding: 5806.9 in the last places becomes 5807 and still fits. The
    // refused table holds the counterpart ending in 58075, where the tie goes to 5808 and leaves
    // the range.
    QTest::newRow("rounds to max") << "922337203685477.58069" << MaxRaw;
    QTest::newRow("many digits") << QString(QStringLiteral("0.") + QString(300, QLatin1Char('3'))) << qint64(3333);
}

void TestCurrency::textToCurrency()
{
    QFETCH(QString, text);
    QFETCH(qint64, raw);
    QCOMPARE(TextToCurrency(text).raw, raw);
}

void TestCurrency::refused_data()
{
    QTest::addColumn<QString>("text");
    // Spaces around a number are accepted, but a leading tab, a space between digits and a decimal
    // comma are not.
    for (const char *t : {"",
                          " ",
                          "-",
                          "+",
                          "abc",
                          "1,5",
                          "1.2.3",
                          "1e",
                          "1e+",
                          "e5",
                          "1 000",
                          "0x10",
                          "12a",
                          "1e5.5",
                          "--1",
                          "1_0",
                          "\t1",
                          "922337203685477.5808",
                          "-922337203685477.5809",
                          "922337203685477.58075",
                          "1E15",
                          "9999999999999999999999"})
        QTest::newRow(t) << QString::fromLatin1(t);
}

void TestCurrency::refused()
{
    QFETCH(QString, text);
    Currency v;
    QVERIFY(!TryTextToCurrency(text, v));
    try {
        TextToCurrency(text);
        QFAIL("accepted");
    } catch (const ConvertError &e) {
        QCOMPARE(e.text(), QStringLiteral("'%1' is not a valid floating point value").arg(text));
    }
}

void TestCurrency::currencyToText_data()
{
    QTest::addColumn<qint64>("raw");
    QTest::addColumn<QString>("text");
    // Trailing zeros and an unneeded point are dropped, but a zero before the point is kept: 50000
    // gives 5, -15000 gives -1.5 and -5 gives -0.0005.
    QTest::newRow("whole") << qint64(50000) << "5";
    QTest::newRow("negative half") << qint64(-15000) << "-1.5";
    QTest::newRow("smallest") << qint64(1) << "0.0001";
    QTest::newRow("pi") << qint64(31416) << "3.1416";
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("negative fraction") << qint64(-5) << "-0.0005";
    QTest::newRow("max") << MaxRaw << "922337203685477.5807";
    QTest::newRow("min") << MinRaw << "-922337203685477.5808";
}

void TestCurrency::currencyToText()
{
    QFETCH(qint64, raw);
    QFETCH(QString, text);
    QCOMPARE(CurrencyToText(Currency::fromRaw(raw)), text);
}

void TestCurrency::roundTrip()
{
    QRandomGenerator rng(42);
    for (int i = 0; i < 100000; ++i) {
        const qint64 raw = static_cast<qint64>(rng.generate64());
        QCOMPARE(TextToCurrency(CurrencyToText(Currency::fromRaw(raw))).raw, raw);
    }
}

void TestCurrency::blockedKeys()
{
    QList<int> blocked;
    for (int c = 32; c <= 43; ++c)
        blocked << c;
    blocked << 45 << 47;
    for (int c = 58; c <= 60; ++c)
        blocked << c;
    for (int c = 62; c <= 124; ++c)
        blocked << c;
    blocked << 126 << 163 << 164 << 167 << 168 << 180 << 189 << 196 << 197 << 214 << 228 << 229 << 246;
    // The list leaves out the comma 44, the point 46, the digits 48 to 57, = at 61 and } at 125,
    // so these pass, as do the control codes below 32 and 127. Going on to 0x3000 shows that
    // nothing between 246 and there is blocked.
    for (int c = 0; c < 0x3000; ++c)
        QVERIFY2(BlockedKeys(QChar(c)) == blocked.contains(c), qPrintable(QString::number(c)));
}

void TestCurrency::arithmetic_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("op");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("result");
    // In raw units this is 5000 * 1 / 10000 = 0.5, a tie that goes to 0; the next row gives 1.5
    // and goes to 2. The two halving rows check the same rule for division.
    QTest::newRow("half of smallest to even 0") << "0.5"
                                                << "*"
                                                << "0.0001"
                                                << "0";
    QTest::newRow("1.5 smallest to even 2") << "1.5"
                                            << "*"
                                            << "0.0001"
                                            << "0.0002";
    QTest::newRow("smallest halved") << "0.0001"
                                     << "/"
                                     << "2"
                                     << "0";
    QTest::newRow("three halved") << "0.0003"
                                  << "/"
                                  << "2"
                                  << "0.0002";
    QTest::newRow("one third") << "1"
                               << "/"
                               << "3"
                               << "0.3333";
    QTest::newRow("two thirds") << "2"
                                << "/"
                                << "3"
                                << "0.6667";
    QTest::newRow("product") << "12.34"
                             << "*"
                             << "5.6"
                             << "69.104";
    QTest::newRow("sum") << "0.1"
                         << "+"
                         << "0.2"
                         << "0.3";
    QTest::newRow("difference") << "5"
                                << "-"
                                << "8"
                                << "-3";
    QTest::newRow("sum at max") << "922337203685477.5806"
                                << "+"
                                << "0.0001"
                                << "922337203685477.5807";
    QTest::newRow("sqrt 2") << "2"
                            << "sqrt"
                            << ""
                            << "1.4142";
    QTest::newRow("sqrt 0") << "0"
                            << "sqrt"
                            << ""
                            << "0";
    QTest::newRow("sqrt max") << "922337203685477.5807"
                              << "sqrt"
                              << ""
                              << "30370004.9998";
}

void TestCurrency::arithmetic()
{
    QFETCH(QString, a);
    QFETCH(QString, op);
    QFETCH(QString, b);
    QFETCH(QString, result);
    const Currency x = TextToCurrency(a);
    Currency r;
    // The root is tested first because its rows have no second operand to read. An operator not
    // named in this chain falls through to subtraction.
    if (op == "sqrt")
        r = currencySqrt(x);
    else if (op == "*")
        r = currencyMul(x, TextToCurrency(b));
    else if (op == "/")
        r = currencyDiv(x, TextToCurrency(b));
    else if (op == "+")
        r = currencyAdd(x, TextToCurrency(b));
    else
        r = currencySub(x, TextToCurrency(b));
    QCOMPARE(CurrencyToText(r), result);
}

void TestCurrency::arithmeticErrors()
{
    // The failing macros return from this lambda only, so one wrong case does not keep the later
    // ones from being checked.
    const auto expect = [](auto fn, const QString &text) {
        try {
            fn();
            QFAIL("no error");
        } catch (const Error &e) {
            QCOMPARE(e.text(), text);
        }
    };
    const Currency max = Currency::fromRaw(MaxRaw), min = Currency::fromRaw(MinRaw);
    const QString invalid = QStringLiteral("Invalid floating point operation");
    // A nonzero amount divided by zero has its own message, while 0 / 0 counts as an invalid
    // operation.
    expect([&] { currencyDiv(TextToCurrency("7"), Currency()); }, QStringLiteral("Floating point division by zero"));
    expect([&] { currencyDiv(Currency(), Currency()); }, invalid);
    expect([&] { currencyAdd(max, Currency::fromRaw(1)); }, invalid);
    expect([&] { currencySub(min, Currency::fromRaw(1)); }, invalid);
    expect([&] { currencyNeg(min); }, invalid);
    expect([&] { currencyMul(max, TextToCurrency("2")); }, invalid);
    expect([&] { currencyDiv(max, TextToCurrency("0.5")); }, invalid);
}

// The extended-precision evaluation agrees with exact rounding except where
// a product's 64-bit significand cannot hold r*d exactly; show such a case
// and that differences are rare and never more than one ten-thousandth.
void TestCurrency::productsAgainstExactRounding()
{
    QRandomGenerator rng(7);
    int differ = 0;
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        const int bits = 1 + static_cast<int>(rng.bounded(62));
        const qint64 a = static_cast<qint64>(rng.generate64() >> (64 - bits)) * (rng.bounded(2) ? 1 : -1);
        // Up to 14 bits more than the range leaves, but never a shift of 64 or more.
        const int bBits = std::min(63, 1 + static_cast<int>(rng.bounded(62 - bits + 14)));
        // The two widths add up to at most 76 bits. 2^76 / 10000 is about 7.56e18, below MaxRaw at
        // about 9.22e18, so the rescaled products get large without outgrowing the range.
        const qint64 b = static_cast<qint64>(rng.generate64() >> (64 - bBits));
        const __int128 exact = static_cast<__int128>(a) * b;
        const qint64 expected = roundHalfEven(exact, 10000);
        // roundHalfEven has already narrowed its result to 64 bits, so the range is judged from
        // the wide quotient. Testing for MinRaw covers a quotient of MaxRaw that rounds up by one
        // and wraps round.
        if (expected == MinRaw || (exact / 10000) > MaxRaw || (exact / 10000) < MinRaw)
            continue;
        Currency got;
        try {
            got = currencyMul(Currency::fromRaw(a), Currency::fromRaw(b));
        } catch (const InvalidOpError &) {
            continue; // at the range's edge the two may disagree on overflow
        }
        if (got.raw != expected) {
            ++differ;
            QVERIFY2(qAbs(got.raw - expected) <= 1, qPrintable(QStringLiteral("%1 * %2").arg(a).arg(b)));
        }
    }
    QVERIFY(differ < n / 100);
    // A product beyond 64 bits loses its last bits in the extended
    // significand, so the result may land one ten-thousandth away from the
    // exact rounding: 13615.3915 * 43879963808.3023 is exactly
    // 597442886255866.76489..., which rounds to ...6649; the extended
    // evaluation, which is the rule, gives ...6648.
    const Currency a = TextToCurrency(QStringLiteral("13615.3915"));
    const Currency b = TextToCurrency(QStringLiteral("43879963808.3023"));
    // The raw product is about 5.97e22 and takes 76 bits, 12 more than the significand holds.
    // Pinning both results keeps the extended evaluation from being replaced by exact rounding
    // unnoticed.
    QCOMPARE(roundHalfEven(static_cast<__int128>(a.raw) * b.raw, 10000), qint64(5974428862558667649));
    QCOMPARE(currencyMul(a, b).raw, qint64(5974428862558667648));
}

void TestCurrency::quotientsAgainstExactRounding()
{
    QRandomGenerator rng(11);
    int differ = 0;
    const int n = 200000;
    for (int i = 0; i < n; ++i) {
        // A shift of 1 to 63 clears the sign bit and leaves widths from 63 bits down to one, so
        // both operands are nonnegative and vary in size. The divisor may still come out as zero.
        const qint64 a = static_cast<qint64>(rng.generate64() >> (1 + rng.bounded(63)));
        const qint64 b = static_cast<qint64>(rng.generate64() >> (1 + rng.bounded(63)));
        if (b == 0)
            continue;
        const __int128 scaled = static_cast<__int128>(a) * 10000;
        if (scaled / b > MaxRaw)
            continue;
        const qint64 expected = roundHalfEven(scaled, b);
        const qint64 got = currencyDiv(Currency::fromRaw(a), Currency::fromRaw(b)).raw;
        if (got != expected) {
            ++differ;
            QVERIFY(qAbs(got - expected) <= 1);
        }
    }
    QVERIFY(differ < n / 100);
}

void TestCurrency::hugeTextIsLinear()
{
    // A pasted megabyte of digits is read (and refused) without blowing up.
    const QString digits(1 << 20, QLatin1Char('9'));
    Currency v;
    QVERIFY(!TryTextToCurrency(digits, v));
    // The same digits behind a point are just below one, and rounding carries all the way up to
    // 1.0000, which is raw 10000.
    QVERIFY(TryTextToCurrency(QStringLiteral("0.") + digits, v));
    QCOMPARE(v.raw, qint64(10000));
}

// No slot here touches a widget, so an application without a GUI is enough. The moc include has to
// follow because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestCurrency)
#include "tst_currency.moc"
