#ifndef ZENTRYSTREAM_H
#define ZENTRYSTREAM_H

#include <cstdint>
#include <memory>
#include <vector>

class ZZipBytes;

// A stored container entry read as a byte stream through a buffer of its own. The decoders ask
// for a few KiB at a time; the buffer turns those into one large read of the container's
// bytes, which many streams share (each on its own thread if need be). Seeks inside the
// buffered bytes cost nothing. The bytes read in order from the start are checked against the
// entry's CRC-32. One thread at a time.
class ZEntryStream
{
public:
    static constexpr int BufferBytes = 32 * 1024;

    ZEntryStream();
    ~ZEntryStream();
    ZEntryStream(const ZEntryStream&) = delete;
    ZEntryStream& operator=(const ZEntryStream&) = delete;

    // The entry's size bytes from offset dataAt of bytes, whose checksum is crc.
    void open(std::shared_ptr<const ZZipBytes> bytes, int64_t dataAt, int64_t size, uint32_t crc);
    void close();
    bool isOpen() const { return m_bytes != nullptr; }

    int64_t size() const { return m_size; }
    int64_t tell() const { return m_offset; }
    // Bytes copied to to: fewer at the end, -1 when the entry cannot be read. A read at the end
    // fails when every byte has been read in order and the checksum does not match.
    int64_t read(void* to, int64_t bytes);
    // whence as for fseek; the new offset, or -1 outside the entry.
    int64_t seek(int64_t offset, int whence);
    // The entry has been read in order to its end and its checksum matches.
    bool checksumMatches() const;

private:
    bool fill();

    std::shared_ptr<const ZZipBytes> m_bytes;
    int64_t m_dataAt = 0;
    int64_t m_size = 0;
    int64_t m_offset = 0;   // the stream position seen by the reader
    int64_t m_bufferAt = 0; // entry offset of m_buffer[0]
    int m_buffered = 0;
    uint32_t m_expectedCrc = 0;
    unsigned long m_crc = 0;
    int64_t m_crcAt = 0; // bytes before this have gone into m_crc
    std::vector<char> m_buffer;
};

#endif
