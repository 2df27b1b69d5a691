// SPDX-License-Identifier: MIT
// The printed price list: the lines in a text document with the grid's
// font, the heading emphasised, printed over the whole printable area.
#pragma once

#include <QFont>
#include <QStringList>
#include <memory>

class QTextDocument;

namespace arkelo {

class PrintJob;

// The document of the lines (heading first), its heading bold and
// underlined through "YhteisHinta".
std::unique_ptr<QTextDocument> makePrintDocument(const QStringList &lines, const QFont &font);

// Prints on the printer without a dialog, the text flowing over as many
// pages as it needs. Throws PrintError when the job fails.
void printDocument(QTextDocument &document, PrintJob &job);

} // namespace arkelo
