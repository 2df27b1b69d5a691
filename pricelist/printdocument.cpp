// SPDX-License-Identifier: MIT
#include "pricelist/printdocument.h"

#include "platform/errors.h"
#include "platform/printjob.h"
#include "pricelist/printlayout.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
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

int paginateForPrinter(QTextDocument &document, PrintJob &job)
{
    QPagedPaintDevice &printer = *job.device();
    // A page size of the printer's own shape makes the document paginated,
    // which prints over the whole printable area without added margins. The
    // layout's 96 units to the inch keep the font's size on paper.
    const qreal unitsX = 96.0 / qMax(1, printer.logicalDpiX());
    const qreal unitsY = 96.0 / qMax(1, printer.logicalDpiY());
    const QSizeF pageSize(printer.width() * unitsX, printer.height() * unitsY);
    if (document.pageSize() != pageSize)
        document.setPageSize(pageSize);
    return document.pageCount();
}

void printDocument(QTextDocument &document, PrintJob &job, const std::function<void(int, int)> &pageStarting)
{
    const int pages = paginateForPrinter(document, job);
    QPagedPaintDevice &printer = *job.device();
    // Page by page as the toolkit's own print of a paginated document does
    // it: the layout's units scaled to the printer's, each page's band of
    // the document drawn in black, clipped to the page.
    QPainter painter(&printer);
    if (!painter.isActive()) {
        if (job.failed())
            throw printingFailed();
        return;
    }
    const QSizeF body = document.pageSize();
    painter.scale(printer.width() / body.width(), printer.height() / body.height());
    QAbstractTextDocumentLayout *layout = document.documentLayout();
    for (int page = 1; page <= pages; ++page) {
        if (pageStarting)
            pageStarting(page, pages);
        if (page > 1 && !printer.newPage())
            break;
        painter.save();
        const QRectF view(0, (page - 1) * body.height(), body.width(), body.height());
        painter.translate(0, -view.top());
        painter.setClipRect(view);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        context.palette.setColor(QPalette::Text, Qt::black);
        layout->draw(&painter, context);
        painter.restore();
    }
    painter.end();
    if (job.failed())
        throw printingFailed();
}

} // namespace arkelo
