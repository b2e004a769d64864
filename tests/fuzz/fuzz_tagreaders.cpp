// Fuzzes the player's own readers of what TagLib does not read: the bytes are a Matroska file
// (its tags and length) and a raw AAC file (its length). Each answers in one pass over the
// element or frame headers, whatever the sizes in them claim.
#include "FuzzSetup.h"
#include "ZPAdtsLength.h"
#include "ZPMatroskaTags.h"

#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static QTemporaryDir dir;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    const ZPFileTags tags =
        ZPMatroskaTags::read(writeFile(dir.filePath(QStringLiteral("a.mka")), bytes));
    // Not readable means nothing was taken from it.
    if (!tags.readable && (!tags.title.isEmpty() || tags.seconds != -1))
        __builtin_trap();
    // A frame is at least its 7-byte header and holds at most four blocks of 1024 samples, at
    // 7350 Hz or more.
    const int seconds =
        ZPAdtsLength::seconds(writeFile(dir.filePath(QStringLiteral("a.aac")), bytes));
    if (seconds < -1 || qint64(seconds) > qint64(size) / 7 * 4 * 1024 / 7350 + 1)
        __builtin_trap();
    return 0;
}
