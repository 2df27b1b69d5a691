// SPDX-License-Identifier: MIT
// A long day of use in one process, through the windows' own handlers:
// 100,000 calculations on the calculator's tape, a 100,000-row price list
// opened from a file, and 1,000 month changes in the calendar. For each tool
// it reports the resident memory before and after, and how long one key
// press (or cell press) takes at the end relative to the start. Ratios in
// one run only; nothing here asserts a time.
#include "bench/procstatus.h"
#include "bench/samplelist.h"
#include "calendar/Unit5.h"
#include "calendar/yearedit.h"
#include "calculator/Unit1.h"
#include "platform/application.h"
#include "platform/bitbutton.h"
#include "shell/forms.h"
#include "pricelist/ArkeloUnit2.h"
#include "pricelist/pricegrid.h"
#include "pricelist/pricegridview.h"
#include "shell/ArkeloUnit1.h"
#include "shell/startup.h"
#include "tests/support/recordingplatform.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <malloc.h>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace arkelo;

namespace {

// What the process holds, not what the allocator keeps after a free.
double heldMiB(const char *field)
{
    malloc_trim(0);
    return statusMiB(field);
}

// Starts the peak (VmHWM) afresh at the current resident memory, so that
// each tool's figure is its own work's, not a peak left by the one before.
bool resetPeak()
{
    malloc_trim(0);
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

// Median time in microseconds of one action with the events it causes
// (painting included), over a number of repeats.
double medianMicros(int repeats, const std::function<void()> &action)
{
    std::vector<double> samples;
    samples.reserve(repeats);
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer timer;
        timer.start();
        action();
        QCoreApplication::processEvents();
        samples.push_back(timer.nsecsElapsed() / 1e3);
    }
    std::nth_element(samples.begin(), samples.begin() + samples.size() / 2, samples.end());
    return samples[samples.size() / 2];
}

struct Phase {
    const char *name;
    double rssBefore, rssAfter, pressStart, pressEnd, seconds, peak;
    bool ownPeak; // the peak is this phase's own, not the process's so far
};

void report(const Phase &p, const char *work)
{
    printf("%-11s %-30s %6.1f s  RSS %6.1f -> %6.1f MiB (%+6.1f), peak %s %6.1f  press %7.1f -> %7.1f us,"
           " end/start %6.2f\n",
           p.name, work, p.seconds, p.rssBefore, p.rssAfter, p.rssAfter - p.rssBefore, p.ownPeak ? "in it " : "so far",
           p.peak, p.pressStart, p.pressEnd, p.pressEnd / p.pressStart);
    fflush(stdout);
}

// One calculation typed into the display: 12 + 3, Enter.
void typeCalculation(QLineEdit *display, int i)
{
    QTest::keyClicks(display, QString::number(1 + i % 997) + QLatin1Char('+') + QString::number(i % 89));
    QTest::keyClick(display, Qt::Key_Return);
}

Phase calculator(int calculations)
{
    Phase p{"calculator", 0, 0, 0, 0, 0, 0, false};
    Form1->BitBtn1->click();
    QCoreApplication::processEvents();
    QLineEdit *display = EUROForm1->Edit1;
    display->setFocus();
    // One key: a digit typed into the display.
    auto press = [&] { QTest::keyClick(display, Qt::Key_5, Qt::NoModifier); };
    auto clear = [&] { display->clear(); };
    p.pressStart = medianMicros(101, [&] {
        press();
        clear();
    });
    p.rssBefore = heldMiB("VmRSS");
    p.ownPeak = resetPeak();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < calculations; ++i) {
        typeCalculation(display, i);
        if (i % 16 == 0)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    p.seconds = timer.elapsed() / 1e3;
    p.rssAfter = heldMiB("VmRSS");
    p.peak = heldMiB("VmHWM");
    p.pressEnd = medianMicros(101, [&] {
        press();
        clear();
    });
    printf("calculator  tape rows at the end: %d\n", EUROForm1->Tape.count());
    EUROForm1->close();
    QCoreApplication::processEvents();
    return p;
}

// Written by a child process, so that building it leaves nothing in this
// one's memory.
void writeList(const QString &path, int rows)
{
    const QByteArray bytes = bench::sampleListFile(rows);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) < 0 || !file.flush())
        _exit(1);
    _exit(0);
}

Phase priceList(test::RecordingPlatform &rp, const QString &path)
{
    Phase p{"price list", 0, 0, 0, 0, 0, 0, false};
    Form1->BitBtn2->click();
    QCoreApplication::processEvents();
    PriceGridView *view = Form2->Taulukko;
    // One press: a click on the first row's quantity cell, which recomputes
    // the row and the grand total, then a digit typed into it.
    auto press = [&] {
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                          view->cellCentre(2, 1) - QPoint(0, view->horizontalHeader()->height()));
        QTest::keyClick(view, Qt::Key_Escape);
    };
    p.pressStart = medianMicros(51, press);
    p.rssBefore = heldMiB("VmRSS");
    p.ownPeak = resetPeak();
    QElapsedTimer timer;
    timer.start();
    rp.openAnswers.push_back(path);
    Form2->Avaa1Click();
    QCoreApplication::processEvents();
    p.seconds = timer.elapsed() / 1e3;
    p.rssAfter = heldMiB("VmRSS");
    p.peak = heldMiB("VmHWM");
    p.pressEnd = medianMicros(51, press);
    printf("price list  rows at the end: %d, total %s\n", Form2->Grid.gridRowCount() - 1,
           qPrintable(Form2->panelText(2)));
    Form2->close();
    QCoreApplication::processEvents();
    return p;
}

Phase calendar(int changes)
{
    Phase p{"calendar", 0, 0, 0, 0, 0, 0, false};
    Form1->BitBtn3->click();
    QCoreApplication::processEvents();
    // One key: Enter, which presses "Aseta" and redraws the month.
    auto press = [&] { QTest::keyClick(Form5, Qt::Key_Return); };
    p.pressStart = medianMicros(51, press);
    p.rssBefore = heldMiB("VmRSS");
    p.ownPeak = resetPeak();
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < changes; ++i) {
        Form5->Kuukausi->setCurrentIndex(i % 12);
        Form5->Vuosi->setValue(1900 + i % 200);
        Form5->Button1->click();
        QCoreApplication::processEvents();
    }
    p.seconds = timer.elapsed() / 1e3;
    p.rssAfter = heldMiB("VmRSS");
    p.peak = heldMiB("VmHWM");
    p.pressEnd = medianMicros(51, press);
    Form5->close();
    QCoreApplication::processEvents();
    return p;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const int scale = argc > 1 ? std::max(1, atoi(argv[1])) : 1;
    QTemporaryDir listDir;
    const QString listPath = listDir.filePath(QStringLiteral("pitka-lista.txt"));
    const pid_t writer = fork();
    if (writer == 0)
        writeList(listPath, 100000 / scale);
    int status = 0;
    if (writer < 0 || waitpid(writer, &status, 0) != writer || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        fprintf(stderr, "cannot write the price list file\n");
        return 1;
    }
    Application app(argc, argv);
    test::RecordingPlatform rp; // answers the open dialog; keeps files in a temporary folder
    createForms();
    QCoreApplication::processEvents();
    printf("long day (divisor %d), RSS after start-up %.1f MiB\n", scale, statusMiB("VmRSS"));
    const Phase calc = calculator(100000 / scale);
    const Phase list = priceList(rp, listPath);
    const Phase cal = calendar(1000 / scale);
    printf("\n");
    report(calc, "calculations on the tape");
    report(list, "rows opened in the price list");
    report(cal, "month changes in the calendar");
    printf("(RSS after returning freed memory to the system; peak in it = the highest resident memory during the"
           " work, counted afresh for each tool; press = median of one key or cell press with its repaint)\n");
    return 0;
}
