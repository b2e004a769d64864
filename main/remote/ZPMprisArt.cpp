#include "ZPMprisArt.h"

#include "ZPCoverReader.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace {
// One cache file per picture: a name from its bytes, written once.
QString cacheFile(const QByteArray& picture)
{
    const QString folder =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + QStringLiteral("/covers");
    if (!QDir().mkpath(folder))
        return QString();
    const QString path =
        folder + QLatin1Char('/') +
        QString::fromLatin1(QCryptographicHash::hash(picture, QCryptographicHash::Sha1).toHex());
    if (QFileInfo::exists(path))
        return path;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(picture) != picture.size() ||
        !file.commit()) {
        file.cancelWriting();
        return QString();
    }
    return path;
}
} // namespace

QString ZPMprisArt::pictureFor(const ZPCover& cover)
{
    if (cover.image.isNull())
        return QString();
    if (cover.bytes.isEmpty())
        return cover.file;
    if (cover.bytes != m_bytes) {
        m_bytes = cover.bytes;
        m_picture = cacheFile(cover.bytes);
    }
    return m_picture;
}
