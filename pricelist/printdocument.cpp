// SPDX-License-Identifier: MIT
#include "pricelist/printdocument.h"

#include "platform/errors.h"
#include "platform/printjob.h"
#include "pricelist/printlayout.h"

#include <QPagedPaintDevice>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace arkelo {

std::unique_ptr<QTextDocument> makePrintDocument(const QStringList &lines, const QFont &font)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(font);
    document->setDocumentMargin(0);
    QTextOption option = document->defaultTextOption();
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document->setDefaultTextOption(option);
    // One insertion for the whole text keeps a long list linear.
    QTextCursor cursor(document.get());
    cursor.insertText(lines.join(QChar::ParagraphSeparator));
    if (!lines.isEmpty()) {
        QTextCursor heading(document.get());
        heading.setPosition(0);
        heading.setPosition(int(headingEmphasisLength(lines.constFirst())), QTextCursor::KeepAnchor);
        QTextCharFormat emphasis;
        emphasis.setFontWeight(QFont::Bold);
        emphasis.setFontUnderline(true);
        heading.mergeCharFormat(emphasis);
    }
    return document;
}

void printDocument(QTextDocument &document, PrintJob &job)
{
    QPagedPaintDevice &printer = *job.device();
    // A page size of the printer's own shape makes the document paginated,
    // which prints over the whole printable area without added margins. The
    // layout's 96 units to the inch keep the font's size on paper.
    const qreal unitsX = 96.0 / qMax(1, printer.logicalDpiX());
    const qreal unitsY = 96.0 / qMax(1, printer.logicalDpiY());
    document.setPageSize(QSizeF(printer.width() * unitsX, printer.height() * unitsY));
    document.print(&printer);
    if (job.failed())
        throw printingFailed();
}

} // namespace arkelo
