// Fuzzes the settings store: the bytes become the playlist file "playlist.ini", the settings
// file and a mix file of the default mix folder, read through a store on a temporary folder.
#include "FuzzSetup.h"
#include "PlayerParams.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<int>(size));
    // A fresh folder each time: QSettings caches files by path, and a rewrite within the same
    // timestamp could be served from the cache instead of parsed.
    QTemporaryDir dir;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    writeFile(dir.filePath(QStringLiteral("playlist.ini")), bytes);
    writeFile(dir.filePath(QStringLiteral("Zabu Media/Zabu Player.conf")), bytes);
    writeFile(dir.filePath(QStringLiteral("Mix/m.zabumix")), bytes);

    const PlayerParams params({dir.path(), QString()}, nullptr);
    if (params.getPLPath() !=
        QDir::toNativeSeparators(dir.filePath(QStringLiteral("playlist.ini"))))
        __builtin_trap(); // the store must read the folder it was given
    const QList<QStringList> table = params.getPL();
    if (table.size() != 4)
        __builtin_trap(); // an existing playlist file always gives four columns
    params.getPlayListPath();
    params.getPlayListName();
    params.getPlayListGnl();
    params.getPlayListIndex();
    params.getPlayListIndexLast();
    params.getLastUrls();
    params.getLastFile();
    params.getLastVolume();
    params.getCurrentVersion();
    params.getMakerSite();
    params.getZabumix(QStringLiteral("3f2b8c1e-5d4a-4e6f-9a7b-0c1d2e3f4a5b"));
    return 0;
}
