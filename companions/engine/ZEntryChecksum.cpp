#include "ZEntryChecksum.h"

#include "ZZipArchive.h"

#include <QObject>
#include <vector>
#include <zip.h>

QString ZEntryChecksum::verify(const ZZipArchive& container, const QString& entry)
{
    ZZipArchive zip; // a handle of its own: the caller's may be in use
    if (!zip.reopen(container))
        return zip.errorString();
    const int64_t index = zip.indexOf(entry);
    zip_file* file = index < 0 ? nullptr : zip.openEntry(index);
    if (!file)
        return QObject::tr("the entry cannot be read");
    // libzip checks the CRC-32 when a whole entry has been read from its start.
    std::vector<char> buffer(256 * 1024);
    int64_t total = 0;
    zip_int64_t got = 0;
    while ((got = zip_fread(file, buffer.data(), buffer.size())) > 0)
        total += got;
    const bool badCrc = got < 0 && zip_error_code_zip(zip_file_get_error(file)) == ZIP_ER_CRC;
    const QString reason = got < 0 ? QString::fromUtf8(zip_file_strerror(file)) : QString();
    zip_fclose(file);
    if (badCrc)
        return QObject::tr("the entry's bytes do not match its CRC-32");
    if (got < 0)
        return QObject::tr("the entry cannot be read: %1").arg(reason);
    if (total != zip.entrySize(index))
        return QObject::tr("the entry holds %1 of its %2 bytes")
            .arg(total)
            .arg(zip.entrySize(index));
    return QString();
}
