#include "ZPFolderScan.h"

#include <QDir>
#include <QFileInfo>

const QStringList& ZPFolderScan::suffixes()
{
    static const QStringList list = {"zabu", "zbx", "mp3",  "wav", "wma",
                                     "ogg",  "aif", "aiff", "au"};
    return list;
}

QStringList ZPFolderScan::scan(const QString& path)
{
    QStringList files;
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || m_seen.contains(canonical))
        return files;
    m_seen.insert(canonical);

    const QDir dir(path);
    const QString separator = QDir::separator();
    for (const QString& name : dir.entryList(QDir::Files, QDir::Unsorted))
        if (suffixes().contains(QFileInfo(name).suffix()))
            files << path + separator + name;
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Unsorted)) {
        QString sub = path + separator + name;
        const QFileInfo info(sub);
        if (info.isSymLink())
            sub = info.symLinkTarget();
        files << scan(sub);
    }
    return files;
}
