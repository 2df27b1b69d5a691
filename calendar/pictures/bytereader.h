// SPDX-License-Identifier: MIT
// A little-endian reader over a byte range that never reads outside it.
// Every picture reader takes its fields through this one class, so a short
// or lying file ends in a refusal, never in a read past the buffer.
#pragma once

#include <QByteArray>
#include <cstdint>
#include <cstring>

namespace arkelo::pictures {

// Thrown when a field lies outside the range; each reader turns it into
// its own message.
struct OutOfRange {};

class ByteReader {
public:
    ByteReader() = default;
    ByteReader(const char *data, qsizetype size) : m_data(data), m_size(size < 0 ? 0 : size) {}
    explicit ByteReader(const QByteArray &bytes) : ByteReader(bytes.constData(), bytes.size()) {}

    qsizetype size() const { return m_size; }
    qsizetype pos() const { return m_pos; }
    qsizetype remaining() const { return m_size - m_pos; }
    const char *data() const { return m_data; }

    void seek(qsizetype pos)
    {
        if (pos < 0 || pos > m_size)
            throw OutOfRange();
        m_pos = pos;
    }
    void skip(qsizetype n) { seek(checkedEnd(n)); }

    // A sub-reader over the next n bytes; this reader moves past them.
    ByteReader take(qsizetype n)
    {
        const qsizetype start = m_pos;
        skip(n);
        return ByteReader(m_data + start, n);
    }
    // A sub-reader over [offset, offset + n) of this range.
    ByteReader slice(qint64 offset, qint64 n) const
    {
        if (offset < 0 || n < 0 || offset > m_size || n > m_size - offset)
            throw OutOfRange();
        return ByteReader(m_data + offset, qsizetype(n));
    }

    uint8_t u8() { return uint8_t(*at(1)); }
    int8_t i8() { return int8_t(u8()); }
    uint16_t u16()
    {
        const auto *p = reinterpret_cast<const unsigned char *>(at(2));
        return uint16_t(p[0] | (p[1] << 8));
    }
    int16_t i16() { return int16_t(u16()); }
    uint32_t u32()
    {
        const auto *p = reinterpret_cast<const unsigned char *>(at(4));
        return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
    }
    int32_t i32() { return int32_t(u32()); }
    float f32()
    {
        const uint32_t bits = u32();
        float f;
        std::memcpy(&f, &bits, sizeof f);
        return f;
    }
    QByteArray bytes(qsizetype n)
    {
        const char *p = at(n);
        return QByteArray(p, n);
    }

private:
    qsizetype checkedEnd(qsizetype n) const
    {
        if (n < 0 || n > m_size - m_pos)
            throw OutOfRange();
        return m_pos + n;
    }
    const char *at(qsizetype n)
    {
        const qsizetype start = m_pos;
        m_pos = checkedEnd(n);
        return m_data + start;
    }

    const char *m_data = nullptr;
    qsizetype m_size = 0;
    qsizetype m_pos = 0;
};

} // namespace arkelo::pictures
