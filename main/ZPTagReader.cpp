#include "ZPTagReader.h"

#include <QFile>
#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/infotag.h>
#include <taglib/tag.h>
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

ZPFileTags ZPTagReader::read(const QString& path)
{
    ZPFileTags tags;
    const QByteArray name = QFile::encodeName(path);
    TagLib::FileRef file(name.constData(), true, TagLib::AudioProperties::Fast);
    // TagLib takes any bytes behind an mp3 or wav name; audio has a sample rate.
    if (file.isNull() || !file.audioProperties() || file.audioProperties()->sampleRate() <= 0)
        return tags;
    tags.readable = true;
    takeMissing(tags, file.tag());
    // A WAV file's tag() is its ID3v2 tag alone; most programs write RIFF INFO instead.
    if (const auto* wav = dynamic_cast<const TagLib::RIFF::WAV::File*>(file.file()))
        takeMissing(tags, wav->InfoTag());
    if (const TagLib::AudioProperties* properties = file.audioProperties())
        tags.seconds = properties->lengthInSeconds();
    return tags;
}
