// SPDX-License-Identifier: MIT
// A test's own files: written whole, read back whole.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

namespace arkelo::test {

// Writes the bytes as the whole file; a failure fails the test.
inline void put(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The file's bytes, or "<missing>" when it cannot be read.
inline QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace arkelo::test
