#include "ZEntryStream.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <zip.h>

ZEntryStream::ZEntryStream() = default;
ZEntryStream::~ZEntryStream()
{
    close();
}

void ZEntryStream::open(zip_file* file, int64_t size)
{
    close();
    m_file = file;
    m_size = size;
    m_buffer.resize(BufferBytes);
}

void ZEntryStream::close()
{
    if (m_file)
        zip_fclose(m_file);
    m_file = nullptr;
    m_size = m_offset = m_fileAt = m_bufferAt = 0;
    m_buffered = 0;
}

bool ZEntryStream::moveHandle()
{
    if (m_fileAt != m_offset && zip_fseek(m_file, m_offset, SEEK_SET) != 0)
        return false;
    m_fileAt = m_offset;
    return true;
}

bool ZEntryStream::fill()
{
    m_buffered = 0;
    if (!moveHandle())
        return false;
    const zip_int64_t got = zip_fread(m_file, m_buffer.data(), m_buffer.size());
    if (got < 0) {
        m_fileAt = -1; // unknown: seek before the next read
        return false;
    }
    m_fileAt += got;
    m_bufferAt = m_offset;
    m_buffered = static_cast<int>(got);
    return true;
}

int64_t ZEntryStream::read(void* to, int64_t bytes)
{
    if (!m_file)
        return -1;
    if (bytes > 0 && m_offset >= m_size) {
        char byte = 0;
        const zip_int64_t got = moveHandle() ? zip_fread(m_file, &byte, 1) : -1;
        m_fileAt = got < 0 ? -1 : m_fileAt + got;
        return got < 0 ? -1 : 0;
    }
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
    if (!m_file || offset < 0 || offset > m_size)
        return -1;
    m_offset = offset;
    return offset;
}
