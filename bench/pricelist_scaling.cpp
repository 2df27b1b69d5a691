// SPDX-License-Identifier: MIT
// How the price list's work grows with the list: each step is timed at
// 10,000 and at 100,000 rows in the same run, and the ratio is reported. A
// ratio near 10 is linear; near 100 would be quadratic.
#include "bench/samplelist.h"
#include "platform/inifile.h"
#include "pricelist/pricefiles.h"
#include "pricelist/pricegrid.h"
#include "pricelist/printdocument.h"
#include "pricelist/printlayout.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QTextDocument>
#include <cstdio>
#include <functional>

using namespace arkelo;

namespace {

// The best of three runs, in milliseconds.
double best(const std::function<void()> &step)
{
    // Larger than any real timing, so the first run always replaces it.
    double fastest = 1e300;
    for (int i = 0; i < 3; ++i) {
        QElapsedTimer timer;
        timer.start();
        step();
        // Nanoseconds become milliseconds here. Keeping the smallest drops runs slowed by other
        // load: 12, 10 and 15 ms give 10.
        fastest = qMin(fastest, timer.nsecsElapsed() / 1e6);
    }
    return fastest;
}

struct Times {
    double open, totals, save, layout, document;
};

// The order of the steps matters: the open fills the grid that the later steps read, the totals
// step leaves the text that ends the printed lines, and those lines feed the document.
Times measure(int rows)
{
    const QByteArray bytes = bench::sampleListFile(rows);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("lista.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    // Closing writes out what QFile still buffers; without it the timed open could read a short
    // file.
    file.close();
    PriceGrid grid;
    Times t{};
    t.open = best([&] { readListFile(path, grid, [&](int r) { computeRowTotal(grid, r); }); });
    QString total;
    t.totals = best([&] { total = grandTotalText(grid, QStringLiteral("€")); });
    t.save = best([&] {
        // Parsed anew in every run, so the save figure includes the parse, and no run starts from
        // lines an earlier one wrote.
        IniFile ini = IniFile::fromBytes(bytes); // saving over the list it came from
        writeList(ini, grid);
        // The volatile store keeps the result in use.
        volatile qsizetype size = ini.toBytes().size();
        (void)size;
    });
    QStringList lines;
    t.layout = best([&] {
        // Assigned, not appended, so three runs still leave one listing.
        lines = printLines(grid, DesignedColumnWidths);
        lines << QString() << printTotalLine(total);
    });
    QFont font(QStringLiteral("Courier New"));
    font.setPixelSize(19);
    font.setBold(true);
    t.document = best([&] {
        const auto document = makePrintDocument(lines, font);
        document->setPageSize(QSizeF(794, 1123));
        // Asking for the page count forces the layout, which Qt otherwise puts off.
        volatile int pages = document->pageCount();
        (void)pages;
    });
    return t;
}

} // namespace

int main(int argc, char **argv)
{
    // Must precede the QGuiApplication, which picks its platform plugin when constructed; a value
    // already set wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const Times small = measure(10000);
    const Times large = measure(100000);
    std::printf("%-28s %12s %12s %8s\n", "step", "10000 rows", "100000 rows", "ratio");
    const auto row = [](const char *name, double a, double b) {
        // The floor avoids dividing by zero; 2 ms against 20 ms prints 10.0.
        std::printf("%-28s %10.2fms %10.2fms %8.1f\n", name, a, b, b / qMax(a, 1e-6));
    };
    row("open (file read + row totals)", small.open, large.open);
    row("grand total", small.totals, large.totals);
    row("save over the old file", small.save, large.save);
    row("print lines", small.layout, large.layout);
    row("print document", small.document, large.document);
    return 0;
}
