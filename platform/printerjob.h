// SPDX-License-Identifier: MIT
// The print job on a QPrinter, for the printing module and for tests that
// print to a PDF file. Needs Qt Print Support.
#pragma once

#include "platform/printjob.h"

#include <QPageLayout>
#include <QPrinter>

namespace arkelo {

class PrinterJob final : public PrintJob {
public:
    template <class... Args> explicit PrinterJob(Args &&...args) : m_printer(std::forward<Args>(args)...)
    {
        usePrintableArea();
    }
    QPrinter &printer() { return m_printer; }
    QPagedPaintDevice *device() override { return &m_printer; }
    bool failed() const override { return m_printer.printerState() == QPrinter::Error; }

private:
    // QPrinter starts with page margins of its own, 10 points on every side
    // inside what the device can print. The pages use the device's own
    // printable area instead: its corner is the origin, nothing is added.
    void usePrintableArea()
    {
        m_printer.setFullPage(false);
        QPageLayout layout = m_printer.pageLayout();
        layout.setMode(QPageLayout::StandardMode);
        layout.setMargins(layout.minimumMargins());
        m_printer.setPageLayout(layout);
    }

    QPrinter m_printer;
};

} // namespace arkelo
