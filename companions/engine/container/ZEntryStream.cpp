#include "ZEntryStream.h"

#include "ZZipBytes.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <zlib.h>

ZEntryStream::ZEntryStream() = default;
ZEntryStream::~ZEntryStream()
{
    close();
}

void ZEntryStream::open(std::shared_ptr<const ZZipBytes> bytes, int64_t dataAt, int64_t size,
                        uint32_t crc)
{
    close();
    m_bytes = std::move(bytes);
    m_dataAt = dataAt;
    m_size = size;
    m_expectedCrc = crc;
    m_crc = crc32(0L, Z_NULL, 0);
    m_buffer.resize(BufferBytes);
}

void ZEntryStream::close()
{
    m_bytes.reset();
    m_size = m_offset = m_bufferAt = m_crcAt = 0;
    m_buffered = 0;
}

bool ZEntryStream::fill()
{
    m_buffered = 0;
    const int64_t want = std::min<int64_t>(BufferBytes, m_size - m_offset);
    const int64_t got = m_bytes->readAt(m_dataAt + m_offset, m_buffer.data(), want);
    if (got < 0)
        return false;
    m_bufferAt = m_offset;
    m_buffered = static_cast<int>(got);
    if (m_crcAt >= m_bufferAt && m_crcAt < m_bufferAt + got) {
        const int64_t skip = m_crcAt - m_bufferAt;
        m_crc = crc32(m_crc, reinterpret_cast<const Bytef*>(m_buffer.data() + skip),
                      static_cast<uInt>(got - skip));
        m_crcAt = m_bufferAt + got;
    }
    return true;
}

bool ZEntryStream::checksumMatches() const
{
    return m_bytes && m_crcAt == m_size && m_crc == m_expectedCrc;
}

int64_t ZEntryStream::read(void* to, int64_t bytes)
{
    if (!m_bytes)
        return -1;
    if (bytes > 0 && m_offset >= m_size)
        return m_crcAt == m_size && m_crc != m_expectedCrc ? -1 : 0;
    char* out = static_cast<char*>(to);
    int64_t done = 0;
    while (done < bytes && m_offset < m_size) {
        const int64_t at = m_offset - m_bufferAt;
        if (at < 0 || at >= m_buffered) {
            if (!fill())
                return done > 0 ? done : -1;
            if (m_buffered == 0)
                break;
            continue;
        }
        const int64_t take = std::min<int64_t>(bytes - done, m_buffered - at);
        std::memcpy(out + done, m_buffer.data() + at, static_cast<size_t>(take));
        done += take;
        m_offset += take;
    }
    return done;
}

int64_t ZEntryStream::seek(int64_t offset, int whence)
{
    if (whence == SEEK_CUR)
        offset += m_offset;
    else if (whence == SEEK_END)
        offset += m_size;
    if (!m_bytes || offset < 0 || offset > m_size)
        return -1;
    m_offset = offset;
    return offset;
}
