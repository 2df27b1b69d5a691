// SPDX-License-Identifier: MIT
// Faults of the file system made on purpose, for the duration of a scope.
#pragma once

#include <QString>

namespace arkelo::test {

// Permission bits bind this process even when it runs as root: the
// capabilities that let root read and write past them are lowered from the
// effective set and raised again at the end of the scope. Without them
// (an ordinary user) nothing needs doing. ok() is false when the bits
// cannot be made to bind.
class PermissionsBind {
public:
    PermissionsBind();
    ~PermissionsBind();
    PermissionsBind(const PermissionsBind &) = delete;
    PermissionsBind &operator=(const PermissionsBind &) = delete;
    bool ok() const { return m_ok; }

private:
    bool m_ok = true;
    bool m_lowered = false;
};

// A full disk: no file of this process may grow beyond `bytes`; a write
// past it fails (EFBIG) after writing what fits, as on a disk that fills
// up halfway through a save.
class DiskFull {
public:
    explicit DiskFull(long bytes);
    ~DiskFull();
    DiskFull(const DiskFull &) = delete;
    DiskFull &operator=(const DiskFull &) = delete;

private:
    long m_soft = 0;
};

// Every entry of a folder with its bytes ("name=bytes", folders as
// "name/" followed by their own entries), to show that nothing changed.
QString snapshot(const QString &folder);

} // namespace arkelo::test
