// SPDX-License-Identifier: MIT
// The printing module: the system's default printer as a print job. Loaded
// by the program when it first prints (see RealPlatform::defaultPrinter).
#include "platform/printerjob.h"

#include <QPrinterInfo>

extern "C" Q_DECL_EXPORT arkelo::PrintJob *arkeloOpenDefaultPrinter(const QString &jobTitle, bool highResolution)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull())
        return nullptr;
    auto *job = new arkelo::PrinterJob(info, highResolution ? QPrinter::HighResolution : QPrinter::ScreenResolution);
    job->printer().setDocName(jobTitle);
    return job;
}
