// SPDX-License-Identifier: MIT
// Opening a saved price list through the window, the way the user does it:
// the open command's dialog answered with the file, the grid filled, the
// row totals and the grand total computed, the window repainted. Each open
// runs in a fresh process of the whole program, so that its peak resident
// memory is its own; the sizes are interleaved over a number of runs and
// the medians reported, with the ratio between the sizes (near 10 is
// linear). Usage: arkelo_bench_pricelist_open [runs]
#include "bench/procstatus.h"
#include "bench/samplelist.h"
#include "platform/application.h"
#include "platform/bitbutton.h"
#include "pricelist/ArkeloUnit2.h"
#include "pricelist/pricegrid.h"
#include "shell/ArkeloUnit1.h"
#include "shell/forms.h"
#include "shell/startup.h"
#include "tests/support/recordingplatform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

using namespace arkelo;

namespace {

// One open in this process; prints "seconds peak-MiB rss-before-MiB rows".
int openOnce(int argc, char **argv, const QString &path)
{
    Application app(argc, argv);
    test::RecordingPlatform rp;
    createForms();
    Form1->BitBtn2->click();
    QCoreApplication::processEvents();
    const double before = statusMiB("VmRSS");
    QElapsedTimer timer;
    timer.start();
    rp.openAnswers.push_back(path);
    Form2->Avaa1Click();
    QCoreApplication::processEvents();
    const double seconds = timer.nsecsElapsed() / 1e9;
    printf("%.4f %.1f %.1f %d %s\n", seconds, statusMiB("VmHWM"), before, Form2->Grid.gridRowCount() - 1,
           qPrintable(Form2->panelText(2)));
    return 0;
}

struct Sample {
    double seconds, peak, before;
    int rows;
};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 2 && qstrcmp(argv[1], "--open") == 0)
        return openOnce(argc, argv, QString::fromLocal8Bit(argv[2]));

    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 5;
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const int sizes[] = {10000, 100000};
    QString paths[2];
    for (int i = 0; i < 2; ++i) {
        paths[i] = dir.filePath(QStringLiteral("lista-%1.txt").arg(sizes[i]));
        QFile file(paths[i]);
        if (!file.open(QIODevice::WriteOnly) || file.write(bench::sampleListFile(sizes[i])) < 0 || !file.flush()) {
            fprintf(stderr, "cannot write %s\n", qPrintable(paths[i]));
            return 1;
        }
    }
    std::vector<Sample> samples[2];
    for (int run = 0; run < runs; ++run) {
        for (int i = 0; i < 2; ++i) {
            QProcess child;
            child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--open"), paths[i]});
            if (!child.waitForFinished(600000) || child.exitCode() != 0) {
                fprintf(stderr, "the open of %d rows failed\n", sizes[i]);
                return 1;
            }
            const QList<QByteArray> f = child.readAllStandardOutput().trimmed().split(' ');
            if (f.size() < 4 || f[3].toInt() != sizes[i]) {
                fprintf(stderr, "the open of %d rows gave other rows\n", sizes[i]);
                return 1;
            }
            samples[i].push_back({f[0].toDouble(), f[1].toDouble(), f[2].toDouble(), f[3].toInt()});
        }
    }
    double t[2], peak[2], growth[2];
    for (int i = 0; i < 2; ++i) {
        std::vector<double> ts, ps, gs;
        for (const Sample &s : samples[i]) {
            ts.push_back(s.seconds);
            ps.push_back(s.peak);
            gs.push_back(s.peak - s.before);
        }
        t[i] = median(ts);
        peak[i] = median(ps);
        growth[i] = median(gs);
    }
    printf("price list opened through the window, median of %d runs each\n", runs);
    printf("%-34s %12s %12s %8s\n", "", "10000 rows", "100000 rows", "ratio");
    printf("%-34s %10.3f s %10.3f s %8.1f\n", "time to the grid on screen", t[0], t[1], t[1] / t[0]);
    printf("%-34s %8.1f MiB %8.1f MiB\n", "peak resident memory (VmHWM)", peak[0], peak[1]);
    printf("%-34s %8.1f MiB %8.1f MiB %8.1f\n", "peak above the memory before", growth[0], growth[1],
           growth[1] / std::max(growth[0], 0.1));
    return 0;
}
