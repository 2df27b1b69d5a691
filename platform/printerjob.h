// SPDX-License-Identifier: MIT
// The print job on a QPrinter, for the printing module and for tests that
// print to a PDF file. Needs Qt Print Support.
#pragma once

#include "platform/printjob.h"

#include <QPrinter>

namespace arkelo {

class PrinterJob final : public PrintJob {
public:
    template <class... Args>
    explicit PrinterJob(Args &&...args) : m_printer(std::forward<Args>(args)...) {}
    QPrinter &printer() { return m_printer; }
    QPagedPaintDevice *device() override { return &m_printer; }
    bool failed() const override { return m_printer.printerState() == QPrinter::Error; }

private:
    QPrinter m_printer;
};

} // namespace arkelo
