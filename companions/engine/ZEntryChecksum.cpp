#include "ZEntryChecksum.h"

#include "ZEntryStream.h"
#include "ZZipArchive.h"

#include <QObject>
#include <vector>

QString ZEntryChecksum::verify(const ZZipArchive& container, const QString& entry)
{
    const int64_t index = container.indexOf(entry);
    if (index < 0)
        return QObject::tr("the entry is missing");
    // Compressed entries (the manifest, a cover) were read whole at open; the checksum that
    // matters is that of the stored audio, which decoding never reads to its end.
    if (!container.isStored(index))
        return QString();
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
        return QObject::tr("the entry's bytes do not match its CRC-32");
    if (total != stream.size())
        return QObject::tr("the entry holds %1 of its %2 bytes").arg(total).arg(stream.size());
    return QString();
}
