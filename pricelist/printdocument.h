// SPDX-License-Identifier: MIT
// The printed price list: the lines in a text document with the grid's
// font, the heading emphasised, printed over the whole printable area.
#pragma once

#include <QFont>
#include <QStringList>
#include <functional>
#include <memory>

class QTextDocument;

namespace arkelo {

class PrintJob;

// The document of the lines (heading first), its heading bold and
// underlined through "YhteisHinta".
std::unique_ptr<QTextDocument> makePrintDocument(const QStringList &lines, const QFont &font);

// Lays the document out in pages of the printer's shape; returns the number
// of pages. Nothing reaches the printer yet.
int paginateForPrinter(QTextDocument &document, PrintJob &job);

// Prints on the printer without a dialog, the text flowing over as many
// pages as it needs; pageStarting(page, pages) is told of each page, from
// 1, before it is drawn. Throws PrintError when the job fails.
void printDocument(QTextDocument &document, PrintJob &job, const std::function<void(int, int)> &pageStarting = nullptr);

} // namespace arkelo
