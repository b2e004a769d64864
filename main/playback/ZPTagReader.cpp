#include "ZPTagReader.h"

#include "ZPAdtsLength.h"
#include "ZPMatroskaTags.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/infotag.h>
#include <taglib/mpegfile.h>
#include <taglib/oggflacfile.h>
#include <taglib/oggpageheader.h>
#include <taglib/tag.h>
#include <taglib/tpropertymap.h>
#include <taglib/wavfile.h>

namespace {
QString text(const TagLib::String& value)
{
    return QString::fromStdWString(value.toWString());
}

QString number(unsigned value)
{
    return value ? QString::number(value) : QString();
}

void takeMissing(QString& field, const QString& value)
{
    if (field.isEmpty())
        field = value;
}

// Fills the fields still empty from tag.
void takeMissing(ZPFileTags& tags, const TagLib::Tag* tag)
{
    if (!tag)
        return;
    takeMissing(tags.title, text(tag->title()));
    takeMissing(tags.artist, text(tag->artist()));
    takeMissing(tags.album, text(tag->album()));
    takeMissing(tags.date, number(tag->year()));
    takeMissing(tags.genre, text(tag->genre()));
    takeMissing(tags.trackNumber, number(tag->track()));
}
} // namespace

namespace {
// Sun/NeXT audio (".au"), which TagLib does not know: a big-endian header of six words, ".snd",
// data offset, data size, encoding, sample rate, channels. No tags.
ZPFileTags readAu(const QString& path)
{
    ZPFileTags tags;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return tags;
    const QByteArray header = file.read(24);
    if (header.size() < 24 || !header.startsWith(".snd"))
        return tags;
    auto word = [&header](int i) {
        const auto* b = reinterpret_cast<const unsigned char*>(header.constData()) + 4 * i;
        return (quint32(b[0]) << 24) | (quint32(b[1]) << 16) | (quint32(b[2]) << 8) | b[3];
    };
    // Bytes per sample of the encodings players decode: mu-law, 8/16/24/32-bit PCM, float,
    // double, A-law.
    static const QMap<quint32, int> sampleBytes = {{1, 1}, {2, 1}, {3, 2}, {4, 3},
                                                   {5, 4}, {6, 4}, {7, 8}, {27, 1}};
    const quint32 offset = word(1), encoding = word(3), rate = word(4), channels = word(5);
    if (!sampleBytes.contains(encoding) || rate == 0 || channels == 0 || offset < 24)
        return tags;
    // An unknown data size (all ones) runs to the end of the file.
    const qint64 size = word(2) == 0xffffffffu ? file.size() - offset : qint64(word(2));
    tags.readable = true;
    tags.seconds = int(size / (qint64(rate) * channels * sampleBytes.value(encoding)));
    return tags;
}
} // namespace

namespace {
// Ogg FLAC as ffmpeg writes it leaves the stream's sample count out of its header: the last
// page's granule position counts the samples.
int oggFlacSeconds(TagLib::Ogg::FLAC::File* file, int sampleRate)
{
    const TagLib::Ogg::PageHeader* last = file->lastPageHeader();
    if (!last || sampleRate <= 0 || last->absoluteGranularPosition() <= 0)
        return -1;
    return int(last->absoluteGranularPosition() / sampleRate);
}

// "1" or "1/2", as every tag format writes it; 0 when none is given.
int discOf(const TagLib::FileRef& file)
{
    const TagLib::StringList discs = file.file()->properties()["DISCNUMBER"];
    return discs.isEmpty() ? 0 : text(discs.front()).section(QLatin1Char('/'), 0, 0).toInt();
}
} // namespace

ZPFileTags ZPTagReader::read(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("au"))
        return readAu(path);
    if (suffix == QLatin1String("mka"))
        return ZPMatroskaTags::read(path);
    ZPFileTags tags;
    const QByteArray name = QFile::encodeName(path);
    if (suffix == QLatin1String("aac")) {
        // TagLib reads the tag in front of raw AAC (ID3v2, as ffmpeg writes it), not its length.
        tags.seconds = ZPAdtsLength::seconds(path);
        if (tags.seconds < 0)
            return ZPFileTags();
        tags.readable = true;
        TagLib::MPEG::File tagged(name.constData(), false);
        takeMissing(tags, tagged.isValid() ? tagged.tag() : nullptr);
        return tags;
    }
    TagLib::FileRef file(name.constData(), true, TagLib::AudioProperties::Fast);
    // TagLib takes any bytes behind an mp3 or wav name; audio has a sample rate.
    if (file.isNull() || !file.audioProperties() || file.audioProperties()->sampleRate() <= 0)
        return tags;
    tags.readable = true;
    takeMissing(tags, file.tag());
    // A WAV file's tag() is its ID3v2 tag alone; most programs write RIFF INFO instead.
    if (const auto* wav = dynamic_cast<const TagLib::RIFF::WAV::File*>(file.file()))
        takeMissing(tags, wav->InfoTag());
    tags.disc = discOf(file);
    if (const TagLib::AudioProperties* properties = file.audioProperties())
        tags.seconds = properties->lengthInSeconds();
    if (auto* oggFlac = dynamic_cast<TagLib::Ogg::FLAC::File*>(file.file());
        oggFlac && tags.seconds <= 0)
        tags.seconds = oggFlacSeconds(oggFlac, file.audioProperties()->sampleRate());
    return tags;
}

ZPAlbumPlace ZPTagReader::albumPlace(const QString& path)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("au")) // no tags
        return {};
    // The kinds TagLib does not open as a whole.
    if (suffix == QLatin1String("mka") || suffix == QLatin1String("aac")) {
        const ZPFileTags tags = read(path);
        return {tags.disc, tags.trackNumber.toInt()};
    }
    const QByteArray name = QFile::encodeName(path);
    const TagLib::FileRef file(name.constData(), false);
    if (file.isNull() || !file.tag())
        return {};
    return {discOf(file), int(file.tag()->track())};
}

qint64 ZPTagReader::lengthMs(const QString& path)
{
    const QByteArray name = QFile::encodeName(path);
    TagLib::FileRef file(name.constData(), true, TagLib::AudioProperties::Accurate);
    if (file.isNull() || !file.audioProperties() || file.audioProperties()->sampleRate() <= 0)
        return -1;
    return file.audioProperties()->lengthInMilliseconds();
}
