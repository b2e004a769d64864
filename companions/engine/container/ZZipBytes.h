#ifndef ZZIPBYTES_H
#define ZZIPBYTES_H

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <memory>

// The raw bytes of a container, shared by every reader of its stored entries: a file read with
// pread (no shared file position) or bytes in memory. Read-only once made, so any number of
// threads may read at once, which a libzip handle does not allow.
class ZZipBytes
{
public:
    ~ZZipBytes();
    ZZipBytes(const ZZipBytes&) = delete;
    ZZipBytes& operator=(const ZZipBytes&) = delete;

    // Null with the reason on failure.
    static std::shared_ptr<ZZipBytes> openFile(const QString& path, QString* error);
    static std::shared_ptr<ZZipBytes> fromBuffer(const QByteArray& bytes);

    int64_t size() const { return m_size; }
    // A descriptor of the same open file, for libzip; -1 for memory bytes.
    int descriptor() const { return m_fd; }
    const QByteArray& buffer() const { return m_buffer; }
    // Bytes copied from offset: fewer only at the end, -1 on a read error or when the file has
    // become shorter than it was at the open (cut while in use).
    int64_t readAt(int64_t offset, void* to, int64_t bytes) const;

private:
    ZZipBytes() = default;

    int m_fd = -1;
    QByteArray m_buffer;
    int64_t m_size = 0;
};

#endif
