// SPDX-License-Identifier: MIT
#include <QTest>
class TestWindowCalculator : public QObject { Q_OBJECT };
QTEST_MAIN(TestWindowCalculator)
#include "tst_window_calculator.moc"
