#include "ZEntryChecksum.h"

#include "ZEntryStream.h"
#include "ZZipArchive.h"

#include <QObject>
#include <vector>
#include <zlib.h>

namespace {
QString wrongChecksum()
{
    return QObject::tr("the entry's bytes do not match its CRC-32");
}

// Reading an entry whole at open stops at its size, short of where libzip compares the CRC-32.
QString verifyCompressed(const ZZipArchive& container, int64_t index)
{
    unsigned long crc = crc32(0L, Z_NULL, 0);
    int64_t total = 0;
    QString reason;
    const bool read = container.inflateEntry(
        index,
        [&crc, &total](const char* bytes, int64_t size) {
            crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes), static_cast<uInt>(size));
            total += size;
        },
        &reason);
    if (read && total != container.entrySize(index))
        reason = QObject::tr("it inflates to %1 of its %2 bytes")
                     .arg(total)
                     .arg(container.entrySize(index));
    if (!reason.isEmpty())
        return QObject::tr("the entry's data is damaged: %1").arg(reason);
    if (crc != container.entryCrc(index))
        return wrongChecksum();
    return QString();
}
} // namespace

QString ZEntryChecksum::verify(const ZZipArchive& container, const QString& entry)
{
    const int64_t index = container.indexOf(entry);
    if (index < 0)
        return QObject::tr("the entry is missing");
    if (!container.isStored(index))
        return verifyCompressed(container, index);
    // A stream of its own: the container's bytes may be shared by decoders in use.
    ZEntryStream stream;
    QString reason;
    if (!container.openStream(index, &stream, &reason))
        return QObject::tr("the entry cannot be read: %1").arg(reason);
    std::vector<char> buffer(256 * 1024);
    int64_t total = 0;
    int64_t got = 0;
    while ((got = stream.read(buffer.data(), int64_t(buffer.size()))) > 0)
        total += got;
    // The stream fails the read at the end when the whole entry does not match its CRC-32.
    if (total == stream.size() && (got < 0 || !stream.checksumMatches()))
        return wrongChecksum();
    if (total != stream.size())
        return QObject::tr("the entry holds %1 of its %2 bytes").arg(total).arg(stream.size());
    return QString();
}
