// SPDX-License-Identifier: MIT
// A print job: the pages a window paints, on their way to a printer. The
// printing machinery lives in a module of its own (arkelo-printing), loaded
// the first time something is printed, so a program that never prints never
// carries it.
#pragma once

#include <QString>
#include <memory>

class QPagedPaintDevice;

namespace arkelo {

class PrintJob {
public:
    virtual ~PrintJob() = default;
    // The pages: a painter begun on it starts the job, its end sends it.
    virtual QPagedPaintDevice *device() = 0;
    // The printing layer reported an error for the job.
    virtual bool failed() const = 0;
};

} // namespace arkelo
