#include "ZPTagReader.h"

#include <QFile>
#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>

namespace {
QString text(const TagLib::String& value)
{
    return QString::fromStdWString(value.toWString());
}

QString number(unsigned value)
{
    return value ? QString::number(value) : QString();
}
} // namespace

ZPFileTags ZPTagReader::read(const QString& path)
{
    ZPFileTags tags;
    const QByteArray name = QFile::encodeName(path);
    TagLib::FileRef file(name.constData(), true, TagLib::AudioProperties::Fast);
    // TagLib takes any bytes behind an mp3 or wav name; audio has a sample rate.
    if (file.isNull() || !file.audioProperties() || file.audioProperties()->sampleRate() <= 0)
        return tags;
    tags.readable = true;
    if (const TagLib::Tag* tag = file.tag()) {
        tags.title = text(tag->title());
        tags.artist = text(tag->artist());
        tags.album = text(tag->album());
        tags.date = number(tag->year());
        tags.genre = text(tag->genre());
        tags.trackNumber = number(tag->track());
    }
    if (const TagLib::AudioProperties* properties = file.audioProperties())
        tags.seconds = properties->lengthInSeconds();
    return tags;
}
