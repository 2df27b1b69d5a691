// SPDX-License-Identifier: MIT
// A field of /proc/self/status in MiB (VmRSS, VmHWM), for the benchmarks'
// memory figures; -1 where the system does not tell.
#pragma once

#include <QByteArray>
#include <QFile>

inline double statusMiB(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray key = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(key))
            return line.mid(key.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}
