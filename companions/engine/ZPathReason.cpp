#include "ZPathReason.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>

QString ZPathReason::forReading(const QString& path)
{
    const QFileInfo info(path);
    // Directories exist too, so this test comes before exists().
    if (info.isDir())
        return QObject::tr("is a directory");
    if (!info.exists())
        return QObject::tr("no such file");
    return QString();
}

QString ZPathReason::forWriting(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QObject::tr("is a directory");
    // A relative name such as song.zabu is looked up against the working directory.
    if (!info.absoluteDir().exists())
        return QObject::tr("no such folder");
    return QString();
}
