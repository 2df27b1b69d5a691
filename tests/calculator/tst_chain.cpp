// SPDX-License-Identifier: MIT
// The operation chain: key sequences, the display, the tape and the errors.
#include "calculator/chain.h"
#include "platform/errors.h"

#include <QTest>

using namespace arkelo;

namespace {

// Plays a key sequence the way the window does and describes the outcome:
// the display, the tape rows joined by '|', and the messages in order.
struct Player {
    Tape tape;
    OperationChain chain{tape};
    QString display = QStringLiteral("0");
    QStringList messages;

    void key(const QString &k)
    {
        try {
            if (k == "=") {
                switch (chain.equals(display)) {
                case OperationChain::EqualsResult::EmptyTape: messages << "Et ole laskenut mitään."; break;
                case OperationChain::EqualsResult::Failed:
                    messages << "Virhe laskettaessa, luku voi olla liian suuri.";
                    break;
                case OperationChain::EqualsResult::Done: break;
                }
            } else if (k == "+" || k == "-" || k == "*" || k == "/") {
                chain.operatorKey(k, display);
            } else if (k == "sqrt") {
                QString r;
                if (squareRoot(display, r))
                    display = r;
                else
                    messages << "beep"
                             << "Negatiivisesta luvusta ei voida ottaa neliöjuurta!";
            } else if (k == "x^2") {
                try {
                    display = square(display);
                } catch (const Error &) {
                    messages << "Virhe laskettaessa, luku voi olla liian suuri!";
                }
            } else if (k == "pi") {
                display = QStringLiteral("3.1416");
            } else if (k == "+/-") {
                display = negate(display);
            } else if (k == "reset") {
                chain.reset(display);
            } else if (k == "activate") {
                chain.activate();
            } else if (k.startsWith('\'')) {
                display = k.mid(1); // text put straight into the display
            } else {
                for (QChar c : k) {
                    if (c.isDigit())
                        chain.beginOperand(display);
                    display += c;
                }
            }
        } catch (const Error &e) {
            messages << QStringLiteral("error: ") + e.text();
        }
    }
};

const QString Sep = QStringLiteral("-------------xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx-------------");
const QString New = QStringLiteral("                          UUSI  LASKU                          ");

QString block(const QString &result) { return QStringLiteral("=|%1|%2|%3|%2").arg(result, Sep, New); }

} // namespace

class TestChain : public QObject {
    Q_OBJECT
private slots:
    void sequences_data();
    void sequences();
    void fieldsAfterFailures();
    void tapeTexts();
    void tapeRowsAreOneLine();
};

void TestChain::sequences_data()
{
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("tape");
    QTest::addColumn<QStringList>("messages");
    const QStringList none;
    // The display starts as "0": typed digits replace it only after an operator.
    QTest::newRow("left to right") << "12 + 3 * 2 ="
                                   << "30"
                                   << "012|+|3|*|2|" + block("30") << none;
    QTest::newRow("operator replaced") << "5 + - 3 ="
                                       << "2"
                                       << "05|-|3|" + block("2") << none;
    QTest::newRow("operator replaced back") << "5 - + 3 ="
                                            << "8"
                                            << "05|+|3|" + block("8") << none;
    QTest::newRow("display as operand") << "5 + ="
                                        << "10"
                                        << "05|+|5|" + block("10") << none;
    QTest::newRow("pi then equals") << "5 + pi ="
                                    << "8.1416"
                                    << "05|+|3.1416|" + block("8.1416") << none;
    QTest::newRow("pi discarded by operator") << "5 + pi *"
                                              << "5"
                                              << "05|*" << none;
    QTest::newRow("one third") << "1 / 3 ="
                               << "0.3333"
                               << "01|/|3|" + block("0.3333") << none;
    QTest::newRow("two thirds") << "2 / 3 ="
                                << "0.6667"
                                << "02|/|3|" + block("0.6667") << none;
    QTest::newRow("tiny quotient") << "'0.0003 / 2 ="
                                   << "0.0002"
                                   << "0.0003|/|2|" + block("0.0002") << none;
    QTest::newRow("divide by zero at equals")
        << "7 / 0 ="
        << "0"
        << "07|/" << QStringList{"Virhe laskettaessa, luku voi olla liian suuri."};
    QTest::newRow("divide by zero at operator") << "7 / 0 +"
                                                << "0"
                                                << "07|/" << QStringList{"error: Floating point division by zero"};
    QTest::newRow("zero by zero") << "'0 / 0 +"
                                  << "0"
                                  << "0|/" << QStringList{"error: Invalid floating point operation"};
    QTest::newRow("equals on empty tape") << "="
                                          << "0"
                                          << "" << QStringList{"Et ole laskenut mitään."};
    QTest::newRow("equals after reset") << "3 + 4 = reset ="
                                        << "0"
                                        << "" << QStringList{"Et ole laskenut mitään."};
    QTest::newRow("equals again repeats result") << "12 + 3 = ="
                                                 << "15"
                                                 << "012|+|3|" + block("15") + "|15|" + block("15") << none;
    QTest::newRow("digit after result appends") << "2 * 4 = 2"
                                                << "82"
                                                << "02|*|4|" + block("8") << none;
    QTest::newRow("reset mid chain") << "5 + 6 reset 7 + 2 ="
                                     << "9"
                                     << "07|+|2|" + block("9") << none;
    QTest::newRow("number rows as typed") << "'05 + 'x 3.1416 ="
                                          << "8.1416"
                                          << "05|+|3.1416|" + block("8.1416") << none;
    QTest::newRow("point after operator vanishes") << "5 + . 5 ="
                                                   << "10"
                                                   << "05|+|5|" + block("10") << none;
    QTest::newRow("activation ends counting") << "5 + 3 activate ="
                                              << "3"
                                              << "05|+|3|=|3|" + Sep + "|" + New + "|" + Sep << none;
    QTest::newRow("sqrt 2") << "'2 sqrt"
                            << "1.4142"
                            << "" << none;
    QTest::newRow("sqrt negative") << "'-4 sqrt"
                                   << "-4"
                                   << "" << QStringList{"beep", "Negatiivisesta luvusta ei voida ottaa neliöjuurta!"};
    QTest::newRow("sqrt not a number") << "'abc sqrt"
                                       << "abc"
                                       << "" << QStringList{"error: 'abc' is not a valid floating point value"};
    QTest::newRow("square") << "'1.5 x^2"
                            << "2.25"
                            << "" << none;
    QTest::newRow("square tiny") << "'0.005 x^2"
                                 << "0"
                                 << "" << none;
    QTest::newRow("square in range") << "'30370004.9995 x^2"
                                     << "922337203669654.995"
                                     << "" << none;
    QTest::newRow("square overflow") << "'30370005 x^2"
                                     << "30370005"
                                     << "" << QStringList{"Virhe laskettaessa, luku voi olla liian suuri!"};
    QTest::newRow("negate") << "'05 +/-"
                            << "-5"
                            << "" << none;
    QTest::newRow("negate point") << "'. +/-"
                                  << "0"
                                  << "" << none;
    QTest::newRow("negate rounds") << "'1.23456 +/-"
                                   << "-1.2346"
                                   << "" << none;
    QTest::newRow("not a number at first operator")
        << "'q +"
        << "q"
        << "q|+" << QStringList{"error: 'q' is not a valid floating point value"};
    QTest::newRow("equals with bad display") << "3 + 'y ="
                                             << "y"
                                             << "03|+" << QStringList{"Virhe laskettaessa, luku voi olla liian suuri."};
}

void TestChain::sequences()
{
    QFETCH(QString, keys);
    QFETCH(QString, display);
    QFETCH(QString, tape);
    QFETCH(QStringList, messages);
    Player p;
    const QStringList tokens = keys.split(' ', Qt::SkipEmptyParts);
    for (int i = 0; i < tokens.size(); ++i) {
        const QString &k = tokens[i];
        if (k == "'x" && i + 1 < tokens.size()) // the next token is put into the display as text
            p.display = tokens[++i];
        else
            p.key(k);
    }
    QCOMPARE(p.display, display);
    QStringList rows;
    for (const QString &r : p.tape.rows())
        rows << r;
    QCOMPARE(rows.join('|'), tape);
    QCOMPARE(p.messages, messages);
}

void TestChain::fieldsAfterFailures()
{
    // A failed operator key changes nothing; a failed "=" changes nothing.
    Player p;
    p.key("7");
    p.key("/");
    p.key("0");
    const auto snapshot = [&] {
        return QStringList{QString::number(p.chain.RunningTotal.raw), QString::number(p.chain.AwaitingOperand),
                           QString::number(p.chain.OperationCount),   p.chain.PendingOperator,
                           QString::number(p.tape.count()),           p.display};
    };
    const QStringList before = snapshot();
    p.key("+");
    QCOMPARE(snapshot(), before);
    p.key("=");
    QCOMPARE(snapshot(), before);
    // At the first operator with a bad display, the count, operator and rows
    // are already done while the total and display stay.
    Player q;
    q.display = "1e";
    q.key("*");
    QCOMPARE(q.chain.OperationCount, 1);
    QCOMPARE(q.chain.PendingOperator, QStringLiteral("*"));
    QCOMPARE(q.chain.RunningTotal.raw, qint64(0));
    QVERIFY(!q.chain.AwaitingOperand);
}

void TestChain::tapeTexts()
{
    QCOMPARE(TapeSeparator.size(), 63);
    QCOMPARE(TapeNewCalculation.size(), 63);
    QCOMPARE(TapeSeparator.count('x'), 37);
    QCOMPARE(TapeNewCalculation.trimmed(), QStringLiteral("UUSI  LASKU"));
}

void TestChain::tapeRowsAreOneLine()
{
    // Whatever text reaches a row, it ends at its first line break or NUL:
    // a calculation file never gets a break inside a row.
    Tape tape;
    tape.append(QStringLiteral("12\n34"));
    tape.append({QStringLiteral("5\r\n6"), QString::fromUtf16(u"7\0"
                                                              "8",
                                                              3)});
    tape.replaceLast(QStringLiteral("9\r0"));
    QCOMPARE(QStringList(tape.rows().begin(), tape.rows().end()), (QStringList{"12", "5", "9"}));
    // The first operator of a chain writes the display as it stands.
    OperationChain chain{tape};
    QString display = QStringLiteral("1\n2");
    try {
        chain.operatorKey(QStringLiteral("+"), display);
    } catch (const Error &) {}
    QCOMPARE(tape.row(3), QStringLiteral("1"));
}

QTEST_GUILESS_MAIN(TestChain)
#include "tst_chain.moc"
