#include "ZPMprisArt.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <ZManifest.h>
#include <ZZipArchive.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/wavfile.h>

namespace {
constexpr int64_t MaxPictureBytes = 16 << 20;

QByteArray coverEntry(const QString& path)
{
    ZZipArchive zip;
    QByteArray xml;
    ZManifest manifest;
    QString error;
    QByteArray bytes;
    if (!zip.openFile(path) ||
        !zip.readEntry(QStringLiteral("manifest.xml"), ZManifest::MaxBytes, &xml) ||
        !manifest.parse(xml, &error) || manifest.coverEntry.isEmpty() ||
        !zip.readEntry(manifest.coverEntry, MaxPictureBytes, &bytes))
        return QByteArray();
    return bytes;
}

QByteArray firstPicture(const TagLib::ID3v2::Tag* tag)
{
    if (!tag)
        return QByteArray();
    const TagLib::ID3v2::FrameList frames = tag->frameListMap()["APIC"];
    if (frames.isEmpty())
        return QByteArray();
    const auto* picture = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame*>(frames.front());
    if (!picture)
        return QByteArray();
    const TagLib::ByteVector data = picture->picture();
    return QByteArray(data.data(), int(data.size()));
}

QByteArray embeddedPicture(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("mp3")) {
        TagLib::MPEG::File file(name.constData(), false);
        return file.isValid() ? firstPicture(file.ID3v2Tag()) : QByteArray();
    }
    if (suffix == QLatin1String("wav")) {
        TagLib::RIFF::WAV::File file(name.constData(), false);
        return file.isValid() ? firstPicture(file.ID3v2Tag()) : QByteArray();
    }
    if (suffix == QLatin1String("flac")) {
        TagLib::FLAC::File file(name.constData(), false);
        if (!file.isValid() || file.pictureList().isEmpty())
            return QByteArray();
        const TagLib::ByteVector data = file.pictureList().front()->data();
        return QByteArray(data.data(), int(data.size()));
    }
    return QByteArray();
}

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

QString ZPMprisArt::pictureFor(const QString& path, bool multitrack)
{
    if (path == m_path)
        return m_picture;
    m_path = path;
    const QByteArray picture = multitrack ? coverEntry(path) : embeddedPicture(path);
    m_picture = picture.isEmpty() ? QString() : cacheFile(picture);
    return m_picture;
}
