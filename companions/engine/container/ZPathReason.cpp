#include "ZPathReason.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>

QString ZPathReason::forReading(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QObject::tr("is a directory");
    if (!info.exists())
        return QObject::tr("no such file");
    return QString();
}

QString ZPathReason::forReadingRegular(const QString& path)
{
    const QString reason = forReading(path);
    if (!reason.isEmpty())
        return reason;
    // QFileInfo::isFile() holds for regular files (and links to them) only.
    return QFileInfo(path).isFile() ? QString() : QObject::tr("is not a regular file");
}

QString ZPathReason::forWriting(const QString& path)
{
    const QFileInfo info(path);
    if (info.isDir())
        return QObject::tr("is a directory");
    if (!info.absoluteDir().exists())
        return QObject::tr("no such folder");
    return QString();
}
