// SPDX-License-Identifier: MIT
// Large work through the windows, the way the user meets it. Each step runs
// in a fresh process of the whole program, so that its peak memory is its
// own (the peak is counted afresh as the step starts):
//   - saving a list of 100,000 rows, and the same list written the earlier
//     way, through the INI file's lines;
//   - printing a list of 10,000 and of 100,000 rows to a PDF file: the time
//     until the progress window shows and until control returns;
//   - a cell press (row total and grand total) at 100 and at 100,000 rows;
//   - a 10 MB calculation file opened in the viewer, and a key typed at its
//     top, also with a screen reader asking at the caret after every key.
// Usage: arkelo_bench_large
#include "bench/procstatus.h"
#include "bench/samplelist.h"
#include "calculator/Unit1.h"
#include "calculator/Unit3.h"
#include "calculator/forms.h"
#include "platform/application.h"
#include "platform/bitbutton.h"
#include "pricelist/ArkeloUnit2.h"
#include "pricelist/pricefiles.h"
#include "pricelist/pricegrid.h"
#include "shell/ArkeloUnit1.h"
#include "shell/forms.h"
#include "shell/startup.h"
#include "tests/support/recordingplatform.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <vector>

using namespace arkelo;

namespace {

// The peak resident memory counts from here on.
void resetPeak()
{
    QFile refs(QStringLiteral("/proc/self/clear_refs"));
    if (refs.open(QIODevice::WriteOnly))
        refs.write("5");
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.flush())
        qFatal("cannot write %s", qPrintable(path));
}

// The price list open with the list at path.
void openList(test::RecordingPlatform &rp, const QString &path)
{
    Form1->BitBtn2->click();
    QCoreApplication::processEvents();
    rp.openAnswers.push_back(path);
    Form2->Avaa1Click();
    QCoreApplication::processEvents();
}

// Steps in the child; each prints its figures on one line.
int step(const QString &what, const QString &path, const QString &dir)
{
    test::RecordingPlatform rp;
    createForms();
    QElapsedTimer timer;
    if (what == QLatin1String("save") || what == QLatin1String("save-lines")) {
        openList(rp, path);
        const QString out = dir + QStringLiteral("/saved.txt");
        malloc_trim(0);
        const double before = statusMiB("VmRSS");
        resetPeak();
        timer.start();
        if (what == QLatin1String("save")) {
            rp.saveAnswers.push_back(out);
            Form2->Tallenna1Click();
        } else {
            IniFile ini = newListFile(out);
            writeList(ini, Form2->Grid);
            ini.save();
        }
        printf("%.4f %.1f\n", timer.nsecsElapsed() / 1e9, statusMiB("VmHWM") - before);
    } else if (what == QLatin1String("print")) {
        openList(rp, path);
        rp.printerOutput = dir + QStringLiteral("/print.pdf");
        double shown = -1;
        QObject watcher;
        timer.start();
        // The progress window's first showing.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, &watcher, [&] {
            if (shown < 0 && Form2->findChild<QProgressDialog *>())
                shown = timer.nsecsElapsed() / 1e9;
        });
        poll.start(1);
        Form2->Tulosta1Click();
        const double seconds = timer.nsecsElapsed() / 1e9;
        printf("%.4f %.4f\n", seconds, shown);
    } else if (what == QLatin1String("press")) {
        openList(rp, path);
        const int rows = Form2->Grid.gridRowCount() - 1;
        constexpr int Presses = 2000;
        timer.start();
        for (int i = 0; i < Presses; ++i)
            Form2->TaulukkoKeyDown(QPoint(1 + i % 2, 1 + (i * 7919) % rows), false);
        printf("%.3f %s\n", timer.nsecsElapsed() / 1e3 / Presses, qPrintable(Form2->panelText(2)));
    } else if (what == QLatin1String("viewer")) {
        EUROForm1->show();
        QCoreApplication::processEvents();
        malloc_trim(0);
        const double before = statusMiB("VmRSS");
        resetPeak();
        rp.openAnswers.push_back(path);
        timer.start();
        EUROForm1->Tarkastele1Click();
        QCoreApplication::processEvents();
        const double seconds = timer.nsecsElapsed() / 1e9;
        const double peak = statusMiB("VmHWM") - before;
        TextArea *memo = EUROForm3->Memo1;
        memo->setFocus();
        memo->setCursorPosition(0);
        std::vector<double> keys;
        for (int i = 0; i < 21; ++i) {
            QElapsedTimer key;
            key.start();
            QTest::keyClick(memo, Qt::Key_A);
            QCoreApplication::processEvents();
            keys.push_back(key.nsecsElapsed() / 1e6);
        }
        std::sort(keys.begin(), keys.end());
        // The same keys with a screen reader listening: for every change it
        // hears, it asks for the word and the line at the caret.
        QAccessible::installUpdateHandler([](QAccessibleEvent *event) {
            QAccessibleInterface *node = event->accessibleInterface();
            QAccessibleTextInterface *text = node ? node->textInterface() : nullptr;
            if (!text)
                return;
            int start = 0, end = 0;
            text->textAtOffset(-2, QAccessible::WordBoundary, &start, &end);
            text->textAtOffset(-2, QAccessible::LineBoundary, &start, &end);
        });
        QAccessible::setActive(true);
        std::vector<double> heard;
        for (int i = 0; i < 21; ++i) {
            QElapsedTimer key;
            key.start();
            QTest::keyClick(memo, Qt::Key_A);
            QCoreApplication::processEvents();
            heard.push_back(key.nsecsElapsed() / 1e6);
        }
        std::sort(heard.begin(), heard.end());
        printf("%.4f %.1f %.2f %.2f\n", seconds, peak, keys[keys.size() / 2], heard[heard.size() / 2]);
    }
    return 0;
}

QList<QByteArray> child(const QStringList &args)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), args);
    if (!process.waitForFinished(600000) || process.exitCode() != 0)
        qFatal("step %s failed", qPrintable(args.join(' ')));
    return process.readAllStandardOutput().trimmed().split(' ');
}

// A calculation file of about size bytes: tape rows as the calculator saves them.
QByteArray calculationFile(qsizetype size)
{
    QByteArray bytes;
    bytes.reserve(size + 64);
    for (int n = 1; bytes.size() < size; ++n)
        bytes += (QByteArray::number(n % 100000) + ',' + QByteArray::number(10 + n % 90)).rightJustified(16) + " +\r\n";
    return bytes;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 4 && qstrcmp(argv[1], "--step") == 0) {
        Application app(argc, argv);
        return step(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const auto list = [&](int rows) {
        const QString path = dir.filePath(QStringLiteral("lista-%1.txt").arg(rows));
        if (!QFile::exists(path))
            writeFile(path, bench::sampleListFile(rows));
        return path;
    };
    const auto run = [&](const char *what, const QString &path) {
        return child({QStringLiteral("--step"), QString::fromLatin1(what), path, dir.path()});
    };
    const QList<QByteArray> save = run("save", list(100000)), lines = run("save-lines", list(100000));
    printf("save of 100,000 rows: %.3f s, peak %.1f MiB above the memory before "
           "(through the INI file's lines: %.3f s, %.1f MiB)\n",
           save[0].toDouble(), save[1].toDouble(), lines[0].toDouble(), lines[1].toDouble());
    for (const int rows : {10000, 100000}) {
        const QList<QByteArray> print = run("print", list(rows));
        printf("print of %d rows: %.3f s until control returns, progress window after %.3f s\n", rows,
               print[0].toDouble(), print[1].toDouble());
    }
    const QList<QByteArray> few = run("press", list(100)), many = run("press", list(100000));
    printf("cell press: %.1f us at 100 rows, %.1f us at 100,000 rows (%.2f x)\n", few[0].toDouble(), many[0].toDouble(),
           many[0].toDouble() / std::max(few[0].toDouble(), 1e-3));
    const QString calc = dir.filePath(QStringLiteral("lasku.las"));
    const QByteArray calcBytes = calculationFile(10 * 1000 * 1000);
    writeFile(calc, calcBytes);
    const QList<QByteArray> viewer = run("viewer", calc);
    const double fileMiB = calcBytes.size() / 1048576.0;
    printf("viewer, %.1f MiB calculation file: open %.3f s, peak %.1f MiB above the memory before (%.2f x the file), "
           "key at its top %.2f ms (%.2f ms with a screen reader asking at the caret)\n",
           fileMiB, viewer[0].toDouble(), viewer[1].toDouble(), viewer[1].toDouble() / fileMiB, viewer[2].toDouble(),
           viewer[3].toDouble());
    return 0;
}
