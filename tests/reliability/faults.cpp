// SPDX-License-Identifier: MIT
#include "tests/reliability/faults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <csignal>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace arkelo::test {

namespace {

// Makes file access fail on demand and records a folder as text. The two guards change thread or
// process state in their constructors and put it back in their destructors, so a fault lasts as
// long as its object. The recursive snapshot gives strings that can be compared for changes.
constexpr quint32 kDacBits = (1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH) | (1u << CAP_FOWNER);

bool capabilities(__user_cap_data_struct (&data)[2], bool set)
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    return syscall(set ? SYS_capset : SYS_capget, &header, data) == 0;
}

} // namespace

PermissionsBind::PermissionsBind()
{
    if (geteuid() != 0)
        return;
    __user_cap_data_struct data[2] = {};
    if (!capabilities(data, false)) {
        m_ok = false;
        return;
    }
    // Only the effective set loses the bits; they stay permitted, which lets the destructor raise
    // them again.
    data[0].effective &= ~kDacBits;
    m_ok = m_lowered = capabilities(data, true);
}

PermissionsBind::~PermissionsBind()
{
    if (!m_lowered)
        return;
    __user_cap_data_struct data[2] = {};
    if (capabilities(data, false)) {
        // Masking with the permitted set matters because capset refuses an effective bit that is
        // not permitted.
        data[0].effective |= data[0].permitted & kDacBits;
        capabilities(data, true);
    }
}

DiskFull::DiskFull(long bytes)
{
    // The signal a write past the limit raises would end the process.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    m_soft = long(limit.rlim_cur);
    // The hard limit stays as it was, so the soft one can be raised again without privilege.
    limit.rlim_cur = rlim_t(bytes);
    setrlimit(RLIMIT_FSIZE, &limit);
}

DiskFull::~DiskFull()
{
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = rlim_t(m_soft);
    setrlimit(RLIMIT_FSIZE, &limit);
}

QString snapshot(const QString &folder)
{
    QString out;
    const QDir dir(folder);
    // Sorting by name keeps the text independent of directory order.
    for (const QFileInfo &entry :
         dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name)) {
        if (entry.isDir()) {
            out += entry.fileName() + QLatin1String("/ {") + snapshot(entry.filePath()) + QLatin1String("} ");
            continue;
        }
        QFile file(entry.filePath());
        const QByteArray bytes = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
        // Encoding keeps spaces and braces in contents apart from the separators: file a holding
        // "x y" gives "a=x%20y ".
        out += entry.fileName() + QLatin1Char('=') + QString::fromLatin1(bytes.toPercentEncoding()) + QLatin1Char(' ');
    }
    return out;
}

} // namespace arkelo::test
