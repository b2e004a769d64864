#include "ZPCoverReader.h"

#include "ZPFormats.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QImageReader>
#include <QObject>
#include <ZManifest.h>
#include <ZZipArchive.h>
#include <taglib/aifffile.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mpegfile.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

namespace {
QByteArray bytesOf(const TagLib::ByteVector& data)
{
    return QByteArray(data.data(), int(data.size()));
}

// The front cover when the file names one, else its first picture.
QByteArray id3Picture(TagLib::ID3v2::Tag* tag)
{
    if (!tag)
        return QByteArray();
    const TagLib::ID3v2::AttachedPictureFrame* chosen = nullptr;
    for (TagLib::ID3v2::Frame* frame : tag->frameListMap()["APIC"]) {
        const auto* picture = dynamic_cast<const TagLib::ID3v2::AttachedPictureFrame*>(frame);
        if (picture &&
            (!chosen || (picture->type() == TagLib::ID3v2::AttachedPictureFrame::FrontCover &&
                         chosen->type() != TagLib::ID3v2::AttachedPictureFrame::FrontCover)))
            chosen = picture;
    }
    return chosen ? bytesOf(chosen->picture()) : QByteArray();
}

QByteArray flacPicture(const TagLib::List<TagLib::FLAC::Picture*>& pictures)
{
    const TagLib::FLAC::Picture* chosen = nullptr;
    for (const TagLib::FLAC::Picture* picture : pictures) {
        if (!chosen || (picture->type() == TagLib::FLAC::Picture::FrontCover &&
                        chosen->type() != TagLib::FLAC::Picture::FrontCover))
            chosen = picture;
    }
    return chosen ? bytesOf(chosen->data()) : QByteArray();
}

QByteArray mp4Picture(const TagLib::MP4::Tag* tag)
{
    if (!tag || !tag->contains("covr"))
        return QByteArray();
    const TagLib::MP4::CoverArtList covers = tag->item("covr").toCoverArtList();
    return covers.isEmpty() ? QByteArray() : bytesOf(covers.front().data());
}

// The picture in an ordinary file's tags, whatever its suffix says it is.
QByteArray taggedPicture(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    TagLib::FileRef ref(name.constData(), false);
    TagLib::File* file = ref.file();
    if (!file || !file->isValid())
        return QByteArray();
    if (auto* mpeg = dynamic_cast<TagLib::MPEG::File*>(file))
        return id3Picture(mpeg->ID3v2Tag());
    if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file))
        return flacPicture(flac->pictureList());
    if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(file))
        return mp4Picture(mp4->tag());
    if (auto* wav = dynamic_cast<TagLib::RIFF::WAV::File*>(file))
        return id3Picture(wav->ID3v2Tag());
    if (auto* aiff = dynamic_cast<TagLib::RIFF::AIFF::File*>(file))
        return id3Picture(aiff->tag());
    // Vorbis, Opus and Ogg FLAC.
    if (auto* xiph = dynamic_cast<TagLib::Ogg::XiphComment*>(file->tag()))
        return flacPicture(xiph->pictureList());
    return QByteArray();
}

QByteArray containerPicture(const QString& path, QString* reason)
{
    ZZipArchive zip;
    QByteArray xml;
    ZManifest manifest;
    QString error;
    QByteArray bytes;
    if (!zip.openFile(path) ||
        !zip.readEntry(QStringLiteral("manifest.xml"), ZManifest::MaxBytes, &xml) ||
        !manifest.parse(xml, &error) || manifest.coverEntry.isEmpty())
        return QByteArray();
    // One byte more than allowed tells a picture that is too large from one that fits.
    if (!zip.readEntry(manifest.coverEntry, ZPCoverReader::MaxBytes + 1, &bytes)) {
        *reason = zip.errorString();
        return QByteArray();
    }
    return bytes;
}

QByteArray ownPicture(const QString& path, QString* reason)
{
    if (ZPFormats::suffixes(ZPFormats::Kind::Multitrack)
            .contains(QFileInfo(path).suffix(), Qt::CaseInsensitive))
        return containerPicture(path, reason);
    return taggedPicture(path);
}

// The image beside the music, by the names players and rippers give it, best first.
QString folderImage(const QString& path)
{
    static const QStringList names = {QStringLiteral("cover"), QStringLiteral("folder"),
                                      QStringLiteral("front"), QStringLiteral("album")};
    static const QStringList suffixes = {QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                         QStringLiteral("png")};
    QStringList patterns;
    for (const QString& name : names)
        for (const QString& suffix : suffixes)
            patterns << name + QLatin1Char('.') + suffix;
    // QDir matches name filters without regard to case.
    const QDir folder = QFileInfo(path).absoluteDir();
    QHash<QString, QString> found;
    for (const QString& file : folder.entryList(patterns, QDir::Files | QDir::Readable))
        found.insert(file.toLower(), file);
    for (const QString& pattern : patterns)
        if (found.contains(pattern))
            return folder.filePath(found.value(pattern));
    return QString();
}

QByteArray readBounded(const QString& path, QString* reason)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *reason = file.errorString();
        return QByteArray();
    }
    return file.read(ZPCoverReader::MaxBytes + 1);
}
} // namespace

QImage ZPCoverReader::decode(const QByteArray& bytes, const QSize& fit, QString* reason)
{
    if (bytes.size() > MaxBytes) {
        *reason = QObject::tr("the picture takes more than %1 MB").arg(MaxBytes >> 20);
        return QImage();
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // The header alone gives the size: nothing is decoded before the bound is checked.
    const QSize size = reader.size();
    if (!size.isValid()) {
        *reason = QObject::tr("the picture cannot be read: %1").arg(reader.errorString());
        return QImage();
    }
    if (qint64(size.width()) * size.height() > MaxPixels) {
        *reason = QObject::tr("the picture is %1 x %2 pixels, more than the %3 million shown")
                      .arg(size.width())
                      .arg(size.height())
                      .arg(MaxPixels / 1'000'000);
        return QImage();
    }
    // A JPEG decodes straight to the smaller size, much faster than decoding it whole.
    if (fit.isValid() && !fit.isEmpty())
        reader.setScaledSize(size.scaled(fit, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    const QImage image = reader.read();
    if (image.isNull())
        *reason = QObject::tr("the picture cannot be read: %1").arg(reader.errorString());
    return image;
}

ZPCover ZPCoverReader::read(const QString& path, const QSize& fit)
{
    ZPCover cover;
    QStringList refused;
    QString why;
    const QByteArray own = ownPicture(path, &why);
    if (!own.isEmpty()) {
        cover.image = decode(own, fit, &why);
        if (!cover.image.isNull()) {
            cover.bytes = own;
            return cover;
        }
    }
    if (!why.isEmpty())
        refused << QObject::tr("in the file, %1").arg(why);
    const QString image = folderImage(path);
    if (!image.isEmpty()) {
        why.clear();
        const QByteArray bytes = readBounded(image, &why);
        if (why.isEmpty())
            cover.image = decode(bytes, fit, &why);
        if (!cover.image.isNull()) {
            cover.file = image;
            return cover;
        }
        refused << QObject::tr("%1: %2").arg(QFileInfo(image).fileName(), why);
    }
    cover.reason = refused.join(QStringLiteral("; "));
    return cover;
}
