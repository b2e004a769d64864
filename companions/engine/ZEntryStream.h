#ifndef ZENTRYSTREAM_H
#define ZENTRYSTREAM_H

#include <cstdint>
#include <vector>

struct zip_file;

// A stored container entry read as a byte stream through a buffer of its own. The decoders ask
// for a few KiB at a time, and every libzip read seeks the container and reads it again (two
// system calls per 8 KiB); the buffer turns those into one large read. Seeks inside the
// buffered bytes cost nothing. One thread at a time.
class ZEntryStream
{
public:
    static constexpr int BufferBytes = 32 * 1024;

    ZEntryStream();
    ~ZEntryStream();
    ZEntryStream(const ZEntryStream&) = delete;
    ZEntryStream& operator=(const ZEntryStream&) = delete;

    // Takes the entry's handle (closed here) and its size in bytes.
    void open(zip_file* file, int64_t size);
    void close();
    bool isOpen() const { return m_file != nullptr; }

    int64_t size() const { return m_size; }
    int64_t tell() const { return m_offset; }
    // Bytes copied to to: fewer at the end, -1 when the entry cannot be read. A read at the end
    // still goes to libzip, which then checks the entry's checksum, as an unbuffered read would.
    int64_t read(void* to, int64_t bytes);
    // whence as for fseek; the new offset, or -1 outside the entry.
    int64_t seek(int64_t offset, int whence);

private:
    bool moveHandle();
    bool fill();

    zip_file* m_file = nullptr;
    int64_t m_size = 0;
    int64_t m_offset = 0;   // the stream position seen by the reader
    int64_t m_fileAt = 0;   // where the entry handle stands
    int64_t m_bufferAt = 0; // entry offset of m_buffer[0]
    int m_buffered = 0;
    std::vector<char> m_buffer;
};

#endif
