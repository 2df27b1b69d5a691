// SPDX-License-Identifier: MIT
// The calculator tools' pure parts: fixed-decimal text, conversions,
// percentage and VAT, the interest check and sum, calculation-file bytes.
#include "calculator/calcfile.h"
#include "calculator/conversion.h"
#include "calculator/fixedtext.h"
#include "calculator/interest.h"
#include "calculator/percent.h"
#include "calculator/chain.h"
#include "platform/errors.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <fcntl.h>
#include <future>
#include <sys/stat.h>
#include <unistd.h>

using namespace arkelo;

namespace {

QString blanks(int n) { return QString(n, QLatin1Char(' ')); }

Currency money(const char *text) { return TextToCurrency(QString::fromLatin1(text)); }

// The error text a call throws, or "" when it throws none.
template <class F> QString errorOf(F f)
{
    try {
        f();
    } catch (const Error &e) {
        return e.text();
    }
    return QString();
}

} // namespace

class TestCalcTools : public QObject {
    Q_OBJECT
private slots:
    void fixedText_data();
    void fixedText();
    void conversions_data();
    void conversions();
    void conversionErrors_data();
    void conversionErrors();
    void rateMessage();
    void percentAndVat_data();
    void percentAndVat();
    void percentAndVatErrors();
    void interest_data();
    void interest();
    void interestOverflow();
    void tapeToFileBytes();
    void fileBytesToViewerText_data();
    void fileBytesToViewerText();
    void viewerTextToFileBytes();
    void unstorableQuestion_data();
    void unstorableQuestion();
    void calculatorFileSurvivesViewer();
    void everyByteSurvivesViewer();
    void writeReplacesWhole();
    void writeFailures();
    void readFailuresAndCapacity();
    void readOnlyRegularFiles();
    void suffix_data();
    void suffix();
};

void TestCalcTools::fixedText_data()
{
    QTest::addColumn<long double>("x");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    const long double grown = 1000.0L * std::pow(1.05L, 10);
    QTest::newRow("100 euros in markkas") << 100.0L * (59457.0L / 10000.0L) << 20 << 2 << blanks(14) + "594.57";
    QTest::newRow("2.5 rounds half up") << 2.5L << 20 << 0 << blanks(19) + "3";
    QTest::newRow("0.125 rounds half up") << 0.125L << 20 << 2 << blanks(16) + "0.13";
    QTest::newRow("zero") << 0.0L << 20 << 2 << blanks(16) + "0.00";
    QTest::newRow("negative rounding to zero keeps its sign") << -0.001L << 20 << 2 << blanks(15) + "-0.00";
    QTest::newRow("interest at 4 decimals") << grown << 20 << 4 << blanks(11) + "1628.8946";
    QTest::newRow("interest at 0 decimals") << grown << 20 << 0 << blanks(16) + "1629";
    // 9.995 is just below itself in binary; fixed to 17 decimals it is 9.995.
    QTest::newRow("binary neighbour of a tie rounds up, new digit") << 9.995L << 20 << 2 << blanks(15) + "10.00";
    QTest::newRow("carry out of the leading digit") << 999.5L << 8 << 0 << blanks(4) + "1000";
    QTest::newRow("more decimals than fixed digits are zeros") << 0.1L << 20 << 18 << "0.100000000000000000";
    QTest::newRow("18 significant digits, then zeros")
        << 123456789012345678901234.0L << 0 << 2 << "123456789012345679000000.00";
    QTest::newRow("just below 10^36 stays fixed") << 1e35L << 20 << 0 << "100000000000000000000000000000000000";
    QTest::newRow("longer than the width is used whole") << 123456.789L << 3 << 2 << "123456.79";
    QTest::newRow("scientific from 10^36") << 1000.0L * std::ldexp(1.0L, 110) << 20 << 2 << " 1.29807421463E+0036";
    QTest::newRow("scientific ignores decimals")
        << 1000.0L * std::ldexp(1.0L, 110) << 20 << 0 << " 1.29807421463E+0036";
    QTest::newRow("scientific negative") << -2e36L << 20 << 2 << "-2.00000000000E+0036";
    QTest::newRow("scientific carry") << 9.9999999999999e40L << 20 << 2 << " 1.00000000000E+0041";
    QTest::newRow("scientific four-digit exponent") << 1.5e1234L << 20 << 2 << " 1.50000000000E+1234";
    QTest::newRow("scientific pads to a wider width") << 1e40L << 22 << 2 << " 1.0000000000000E+0040";
}

void TestCalcTools::fixedText()
{
    QFETCH(long double, x);
    QFETCH(int, width);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(FixedText(x, width, decimals), expected);
}

void TestCalcTools::conversions_data()
{
    QTest::addColumn<bool>("toMarkkas");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    QTest::newRow("euros to markkas") << true << "100"
                                      << "5.9457" << 2 << "100 euroa on " + blanks(14) + "594.57 markkaa.";
    QTest::newRow("markkas to euros") << false << "100"
                                      << "5.9457" << 2 << "100 markkaa on " + blanks(15) + "16.82 euroa.";
    QTest::newRow("0 decimals round half up") << true << "2.5"
                                              << "1" << 0 << "2.5 euroa on " + blanks(19) + "3 markkaa.";
    QTest::newRow("0.125 gives 0.13") << true << "0.125"
                                      << "1" << 2 << "0.125 euroa on " + blanks(16) + "0.13 markkaa.";
    QTest::newRow("zero display") << true << "0"
                                  << "5.9457" << 2 << "0 euroa on " + blanks(16) + "0.00 markkaa.";
    QTest::newRow("4 decimals") << false << "1"
                                << "5.9457" << 4 << "1 markkaa on " + blanks(14) + "0.1682 euroa.";
    QTest::newRow("rate tie rounds to even (down)") << true << "1"
                                                    << "5.94565" << 4 << "1 euroa on " + blanks(14) + "5.9456 markkaa.";
    QTest::newRow("rate tie rounds to even (up)") << true << "1"
                                                  << "5.94575" << 4 << "1 euroa on " + blanks(14) + "5.9458 markkaa.";
    QTest::newRow("display quoted as typed") << true << "007"
                                             << "1" << 2 << "007 euroa on " + blanks(16) + "7.00 markkaa.";
    QTest::newRow("negative rounding to zero") << true << "-0.0001"
                                               << "5.9457" << 2 << "-0.0001 euroa on " + blanks(15) + "-0.00 markkaa.";
    QTest::newRow("zero rate to markkas is 0") << true << "12"
                                               << "0" << 2 << "12 euroa on " + blanks(16) + "0.00 markkaa.";
}

void TestCalcTools::conversions()
{
    QFETCH(bool, toMarkkas);
    QFETCH(QString, display);
    QFETCH(QString, rate);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(toMarkkas ? EurosToMarkkasMessage(display, rate, decimals)
                       : MarkkasToEurosMessage(display, rate, decimals),
             expected);
}

void TestCalcTools::conversionErrors_data()
{
    QTest::addColumn<bool>("toMarkkas");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("error");
    QTest::newRow("letters in the display") << true << "abc"
                                            << "5.9457"
                                            << "'abc' is not a valid floating point value";
    QTest::newRow("display read before rate") << false << "1..2"
                                              << "x"
                                              << "'1..2' is not a valid floating point value";
    QTest::newRow("empty rate") << true << "100"
                                << ""
                                << "'' is not a valid floating point value";
    QTest::newRow("rate beyond range") << true << "1"
                                       << "1e20"
                                       << "'1e20' is not a valid floating point value";
    QTest::newRow("zero rate to euros") << false << "100"
                                        << "0"
                                        << "Floating point division by zero";
    QTest::newRow("zero by zero rate") << false << "0"
                                       << "0.00"
                                       << "Invalid floating point operation";
}

void TestCalcTools::conversionErrors()
{
    QFETCH(bool, toMarkkas);
    QFETCH(QString, display);
    QFETCH(QString, rate);
    QFETCH(QString, error);
    QCOMPARE(
        errorOf([&] { toMarkkas ? EurosToMarkkasMessage(display, rate, 2) : MarkkasToEurosMessage(display, rate, 2); }),
        error);
}

void TestCalcTools::rateMessage()
{
    QCOMPARE(RateMessage(QStringLiteral("5.94565")),
             QStringLiteral("1 euro on noin 5.94565 markkaa. 4 desimaalia maximi."));
    QCOMPARE(RateMessage(QString()), QStringLiteral("1 euro on noin  markkaa. 4 desimaalia maximi."));
}

void TestCalcTools::percentAndVat_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("operand");
    QTest::addColumn<QString>("expected");
    QTest::newRow("400 * 20 %") << "%"
                                << "400"
                                << "20"
                                << "80";
    QTest::newRow("100 % normalises") << "%"
                                      << "12.50"
                                      << "100"
                                      << "12.5";
    QTest::newRow("0 % gives 0") << "%"
                                 << "123.45"
                                 << "0"
                                 << "0";
    QTest::newRow("tie to even down") << "%"
                                      << "0.0001"
                                      << "50"
                                      << "0";
    QTest::newRow("tie to even up") << "%"
                                    << "0.0003"
                                    << "50"
                                    << "0.0002";
    QTest::newRow("negative percentage") << "%"
                                         << "80"
                                         << "-12.5"
                                         << "-10";
    QTest::newRow("add 24 % to 100") << "+vat"
                                     << "100"
                                     << "24"
                                     << "124";
    QTest::newRow("add 24 % to 10") << "+vat"
                                    << "10"
                                    << "24"
                                    << "12.4";
    QTest::newRow("take 24 % out of 124") << "-vat"
                                          << "124"
                                          << "24"
                                          << "100";
    QTest::newRow("take 24 % out of 100") << "-vat"
                                          << "100"
                                          << "24"
                                          << "80.6452";
    QTest::newRow("take 0 % out") << "-vat"
                                  << "7.5"
                                  << "0"
                                  << "7.5";
}

void TestCalcTools::percentAndVat()
{
    QFETCH(QString, operation);
    QFETCH(QString, value);
    QFETCH(QString, operand);
    QFETCH(QString, expected);
    const Currency v = TextToCurrency(value), o = TextToCurrency(operand);
    const Currency result = operation == "%" ? PercentOf(v, o) : operation == "+vat" ? AddVat(v, o) : RemoveVat(v, o);
    QCOMPARE(CurrencyToText(result), expected);
}

void TestCalcTools::percentAndVatErrors()
{
    QCOMPARE(errorOf([] { RemoveVat(money("100"), money("-100")); }),
             QStringLiteral("Floating point division by zero"));
    QCOMPARE(errorOf([] { RemoveVat(money("0"), money("-100")); }), QStringLiteral("Invalid floating point operation"));
    QCOMPARE(errorOf([] { PercentOf(money("900000000000000"), money("200")); }),
             QStringLiteral("Invalid floating point operation"));
    QCOMPARE(errorOf([] { AddVat(money("-900000000000000"), money("24")); }),
             QStringLiteral("Invalid floating point operation"));
}

void TestCalcTools::interest_data()
{
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("years");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QString>("result");
    const QString tooMany =
        QStringLiteral("Liikaa virheitä! Laskutoimitus peruttu! Korjaa virheet ja yritä uudelleen!");
    const QStringList none;
    QTest::newRow("1 year") << "1000"
                            << "10"
                            << "1" << 2 << none << blanks(13) + "1100.00";
    QTest::newRow("2 years") << "1000"
                             << "10"
                             << "2" << 2 << none << blanks(13) + "1210.00";
    QTest::newRow("10 years at 2") << "1000"
                                   << "5"
                                   << "10" << 2 << none << blanks(13) + "1628.89";
    QTest::newRow("10 years at 0") << "1000"
                                   << "5"
                                   << "10" << 0 << none << blanks(16) + "1629";
    QTest::newRow("10 years at 4") << "1000"
                                   << "5"
                                   << "10" << 4 << none << blanks(11) + "1628.8946";
    QTest::newRow("past 10^36 at 0") << "1000"
                                     << "100"
                                     << "110" << 0 << none << " 1.29807421463E+0036";
    QTest::newRow("past 10^36 at 4") << "1000"
                                     << "100"
                                     << "110" << 4 << none << " 1.29807421463E+0036";
    QTest::newRow("amount 00 computes 0") << "00"
                                          << "5"
                                          << "3" << 2 << none << blanks(16) + "0.00";
    QTest::newRow("interest 00 keeps the amount") << "1000"
                                                  << "00"
                                                  << "7" << 2 << none << blanks(13) + "1000.00";
    QTest::newRow("pasted negative amount") << "-1000"
                                            << "10"
                                            << "1" << 2 << none << blanks(12) + "-1100.00";
    QTest::newRow("rate -100 stops at zero") << "1000"
                                             << "-100"
                                             << "1000000" << 2 << none << blanks(16) + "0.00";
    QTest::newRow("rate -200 alternates") << "1000"
                                          << "-200"
                                          << "3" << 2 << none << blanks(12) + "-1000.00";
    QTest::newRow("a million years still computes") << "1000"
                                                    << "0.0001"
                                                    << "1000000" << 2 << none << blanks(13) + "2718.28";
    QTest::newRow("padded years read") << "1000"
                                       << "10"
                                       << " +2 " << 2 << none << blanks(13) + "1210.00";
    QTest::newRow("amount 0") << "0"
                              << "5"
                              << "3" << 2 << QStringList{"Rahamäärän täytyy olla suurempi kuin 0!", tooMany}
                              << QString();
    QTest::newRow("interest 0") << "1000"
                                << "0"
                                << "3" << 2 << QStringList{"Koron täytyy olla suurempi kuin 0!", tooMany} << QString();
    QTest::newRow("years 0") << "1000"
                             << "5"
                             << "0" << 2 << QStringList{"Vuosimäärän täytyy olla suurempi kuin 0!", tooMany}
                             << QString();
    QTest::newRow("all three 0") << "0"
                                 << "0"
                                 << "0" << 2
                                 << QStringList{"Rahamäärän täytyy olla suurempi kuin 0!",
                                                "Koron täytyy olla suurempi kuin 0!",
                                                "Vuosimäärän täytyy olla suurempi kuin 0!", tooMany}
                                 << QString();
    QTest::newRow("all three empty") << ""
                                     << ""
                                     << "" << 2
                                     << QStringList{"Rahamäärä ei ole kelvollinen!", "Koron määrä ei ole kelvollinen!",
                                                    "Vuosimäärä ei ole kelvollinen!", tooMany}
                                     << QString();
    QTest::newRow("pasted letters") << "1000"
                                    << "5%"
                                    << "3" << 2 << QStringList{"Koron määrä ei ole kelvollinen!", tooMany} << QString();
    // Year counts that read as a number but cannot be multiplied out: only
    // the closing message, like the zero count.
    QTest::newRow("years 00") << "1000"
                              << "5"
                              << "00" << 2 << QStringList{tooMany} << QString();
    QTest::newRow("negative years") << "1000"
                                    << "5"
                                    << "-3" << 2 << QStringList{tooMany} << QString();
    QTest::newRow("years with decimals") << "1000"
                                         << "5"
                                         << "2.5" << 2 << QStringList{tooMany} << QString();
    QTest::newRow("years as exponent") << "1000"
                                       << "5"
                                       << "1e2" << 2 << QStringList{tooMany} << QString();
    QTest::newRow("years beyond 32 bits") << "1000"
                                          << "5"
                                          << "4294967297" << 2 << QStringList{tooMany} << QString();
    QTest::newRow("years beyond the bound") << "1000"
                                            << "5"
                                            << "1000001" << 2 << QStringList{tooMany} << QString();
    QTest::newRow("bad amount and bad years")
        << "x"
        << "5"
        << "-1" << 2 << QStringList{"Rahamäärä ei ole kelvollinen!", tooMany} << QString();
}

void TestCalcTools::interest()
{
    QFETCH(QString, amount);
    QFETCH(QString, rate);
    QFETCH(QString, years);
    QFETCH(int, decimals);
    QFETCH(QStringList, messages);
    QFETCH(QString, result);
    InterestInput input;
    QCOMPARE(CheckInterestInput(amount, rate, years, input), messages);
    if (messages.isEmpty())
        QCOMPARE(InterestResultText(input, decimals), result);
}

void TestCalcTools::interestOverflow()
{
    InterestInput input;
    QVERIFY(CheckInterestInput("1000", "9999999999", "1000000", input).isEmpty());
    QCOMPARE(errorOf([&] { InterestResultText(input, 2); }), QStringLiteral("Floating point overflow"));
    // Even a zero amount: the factor itself left the range.
    QVERIFY(CheckInterestInput("00", "9999999999", "1000000", input).isEmpty());
    QCOMPARE(errorOf([&] { InterestResultText(input, 2); }), QStringLiteral("Floating point overflow"));
}

void TestCalcTools::tapeToFileBytes()
{
    QCOMPARE(TapeToFileBytes({QStringLiteral("12"), QStringLiteral("+")}), QByteArray("12\r\n+\r\n"));
    QCOMPARE(TapeToFileBytes({}), QByteArray());
    QCOMPARE(TapeToFileBytes({TapeNewCalculation}), QByteArray(26, ' ') + "UUSI  LASKU" + QByteArray(26, ' ') + "\r\n");
    QCOMPARE(TapeToFileBytes({QStringLiteral("ä€"), QString()}), QByteArray("\xe4\x80\r\n\r\n"));
}

void TestCalcTools::fileBytesToViewerText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("CR LF") << QByteArray("12\r\n+\r\n") << "12\n+\n";
    QTest::newRow("lone LF") << QByteArray("a\nb\n") << "a\nb\n";
    QTest::newRow("lone CR") << QByteArray("a\rb") << "a\nb";
    QTest::newRow("CR CR LF") << QByteArray("a\r\r\nb") << "a\n\nb";
    QTest::newRow("LF CR") << QByteArray("a\n\rb") << "a\n\nb";
    QTest::newRow("NUL ends the text") << QByteArray("ab\0cd\r\n", 7) << "ab";
    QTest::newRow("Windows-1252") << QByteArray("\x80 \xe4\xf6 \x85") << QString::fromUtf8("€ äö …");
    QTest::newRow("empty") << QByteArray() << "";
}

void TestCalcTools::fileBytesToViewerText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    QCOMPARE(FileBytesToViewerText(bytes), text);
}

void TestCalcTools::viewerTextToFileBytes()
{
    QCOMPARE(ViewerTextToFileBytes(QStringLiteral("a\nb")), QByteArray("a\r\nb"));
    QCOMPARE(ViewerTextToFileBytes(QString::fromUtf8("€ä\n")), QByteArray("\x80\xe4\r\n"));
    QCOMPARE(ViewerTextToFileBytes(QString::fromUtf8("Ω1")), QByteArray("?1"));
    QCOMPARE(ViewerTextToFileBytes(QString()), QByteArray());
}

// What the question before saving lists: each row with characters the
// code page lacks, the characters once each.
void TestCalcTools::unstorableQuestion_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("listed"); // empty: no question
    QTest::newRow("all of the code page") << QStringList{"12", "€ ä Ž œ ÿ", "?", ""} << QStringList();
    QTest::newRow("two rows") << QStringList{"12", "数数Ж", "=", "€Ж"} << QStringList{"Rivi 2: 数 Ж", "Rivi 4: Ж"};
    QTest::newRow("beyond the first plane, one character")
        << QStringList{QString::fromUtf8("a😀b😀")} << QStringList{QString::fromUtf8("Rivi 1: 😀")};
    QStringList eleven, twelve;
    QStringList listed;
    for (int i = 1; i <= 12; ++i) {
        (i <= 11 ? eleven : twelve) << QStringLiteral("Ж%1").arg(i);
        if (i <= 10)
            listed << QStringLiteral("Rivi %1: Ж").arg(i);
    }
    twelve = eleven + twelve;
    QTest::newRow("eleven rows") << eleven << listed + QStringList{"ja 1 muu rivi"};
    QTest::newRow("twelve rows") << twelve << listed + QStringList{"ja 2 muuta riviä"};
    QTest::newRow("many characters") << QStringList{"АБВГДЕЖЗИЙКЛ"} << QStringList{"Rivi 1: А Б В Г Д Е Ж З И Й …"};
}

void TestCalcTools::unstorableQuestion()
{
    QFETCH(QStringList, rows);
    QFETCH(QStringList, listed);
    const QString expected =
        listed.isEmpty() ? QString()
                         : QStringLiteral("Tiedostoon ei voi tallentaa kaikkia merkkejä! Näiden merkkien tilalle "
                                          "tallentuu kysymysmerkki (?):\n\n")
                               + listed.join('\n') + QStringLiteral("\n\nTallennetaanko silti?");
    QCOMPARE(UnstorableQuestion(std::vector<QString>(rows.begin(), rows.end())), expected);
    // The viewer's text: the same rows as lines.
    QCOMPARE(UnstorableQuestion(rows.join('\n')), expected);
}

void TestCalcTools::calculatorFileSurvivesViewer()
{
    const std::vector<QString> rows{"12", "+", "3", "=", "15", TapeSeparator, TapeNewCalculation, TapeSeparator};
    const QByteArray bytes = TapeToFileBytes(rows);
    QCOMPARE(ViewerTextToFileBytes(FileBytesToViewerText(bytes)), bytes);
}

void TestCalcTools::everyByteSurvivesViewer()
{
    QByteArray bytes;
    for (int b = 1; b < 256; ++b)
        if (b != '\r' && b != '\n')
            bytes.append(static_cast<char>(b));
    bytes += "\r\n";
    QCOMPARE(ViewerTextToFileBytes(FileBytesToViewerText(bytes)), bytes);
}

void TestCalcTools::writeReplacesWhole()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("lasku.las");
    WriteFileAtomically(path, QByteArray(1000, 'x'));
    WriteFileAtomically(path, QByteArray("12\r\n"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("12\r\n"));
    WriteFileAtomically(path, QByteArray());
    QCOMPARE(QFileInfo(path).size(), 0);
}

void TestCalcTools::writeFailures()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("no-such-folder/lasku.las");
    QCOMPARE(errorOf([&] { WriteFileAtomically(missing, "x"); }), "Cannot create file " + missing);
    if (geteuid() == 0)
        QSKIP("permissions do not bind root");
    // A file the user may not write, in a folder the user may not write.
    const QString path = dir.filePath("lasku.las");
    WriteFileAtomically(path, "old\r\n");
    QFile::setPermissions(path, QFile::ReadOwner);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    QCOMPARE(errorOf([&] { WriteFileAtomically(path, "new\r\n"); }), "Cannot create file " + path);
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("old\r\n"));
}

void TestCalcTools::readFailuresAndCapacity()
{
    QTemporaryDir dir;
    const QString missing = dir.filePath("missing.las");
    QCOMPARE(errorOf([&] { ReadViewerFile(missing); }), "Cannot open file " + missing);
    QCOMPARE(errorOf([&] { ReadViewerFile(dir.path()); }), "Cannot open file " + dir.path());
    const QString path = dir.filePath("ten.las");
    WriteFileAtomically(path, QByteArray(10, 'x'));
    QCOMPARE(ReadViewerFile(path, 10), QByteArray(10, 'x'));
    QCOMPARE(errorOf([&] { ReadViewerFile(path, 9); }), QStringLiteral("Text exceeds memo capacity"));
    // Lines longer than the line capacity are refused, whichever line it is.
    CheckViewerCapacity(QStringLiteral("0123456789\n0123456789"), 10);
    QCOMPARE(errorOf([] { CheckViewerCapacity(QStringLiteral("1\n0123456789A\n"), 10); }),
             QStringLiteral("Text exceeds memo capacity"));
    QCOMPARE(errorOf([] { CheckViewerCapacity(QStringLiteral("0123456789A"), 10); }),
             QStringLiteral("Text exceeds memo capacity"));
    // A file whose size says nothing is still read no further than the capacity.
    QCOMPARE(errorOf([&] { ReadViewerFile(QStringLiteral("/proc/self/maps"), 64); }),
             QStringLiteral("Text exceeds memo capacity"));
}

void TestCalcTools::readOnlyRegularFiles()
{
    // Anything but a regular file is refused before a byte is read: a named
    // pipe without a writer (which would block the program for good), a
    // device, a folder.
    QTemporaryDir dir;
    const QString fifo = dir.filePath("putki.las");
    QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
    auto reading = std::async(std::launch::async, [&] { return errorOf([&] { ReadViewerFile(fifo); }); });
    if (reading.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        // Let the blocked reader go before failing, so the test ends.
        const int writer = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0)
            ::close(writer);
        reading.wait();
        QFAIL("reading a named pipe blocked");
    }
    QCOMPARE(reading.get(), "Cannot open file " + fifo);
    for (const QString &path : {QStringLiteral("/dev/zero"), QStringLiteral("/dev/null"), dir.path()})
        QCOMPARE(errorOf([&] { ReadViewerFile(path); }), "Cannot open file " + path);
    // A link to a regular file reads as the file.
    const QString file = dir.filePath("lasku.las");
    WriteFileAtomically(file, "12\r\n");
    QVERIFY(QFile::link(file, dir.filePath("linkki.las")));
    QCOMPARE(ReadViewerFile(dir.filePath("linkki.las")), QByteArray("12\r\n"));
}

void TestCalcTools::suffix_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("saved");
    QTest::newRow("no extension") << "/tmp/lasku"
                                  << "/tmp/lasku.las";
    QTest::newRow("own extension kept") << "/tmp/lasku.txt"
                                        << "/tmp/lasku.txt";
    QTest::newRow("point in a folder name only") << "/tmp/a.b/lasku"
                                                 << "/tmp/a.b/lasku.las";
}

void TestCalcTools::suffix()
{
    QFETCH(QString, typed);
    QFETCH(QString, saved);
    QCOMPARE(WithCalcFileSuffix(typed), saved);
}

QTEST_GUILESS_MAIN(TestCalcTools)
#include "tst_calctools.moc"
