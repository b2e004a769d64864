#include "ZAudioFileManifest.h"

#include "ZMp4Demuxer.h"

#include <QFileInfo>
#include <QUuid>

namespace {
// Names the ids of ordinary files apart from any other name-based UUID.
const QUuid IdNamespace("3b0f5a92-6c1e-4d57-8f2a-9e4c7b1d0a63");
} // namespace

ZManifest ZAudioFileManifest::withTags(ZMp4Demuxer& demuxer)
{
    ZManifest m;
    m.version = QStringLiteral("%1.%2").arg(ZManifest::MajorVersion).arg(ZManifest::MinorVersion);
    m.title = demuxer.tag("title");
    m.author = demuxer.tag("artist");
    m.album = demuxer.tag("album");
    m.style = demuxer.tag("genre");
    m.copyright = demuxer.tag("copyright");
    m.year = demuxer.tag("date").left(4).toUInt();
    m.canMixTracks = true;
    return m;
}

ZManifest ZAudioFileManifest::build(ZMp4Demuxer& demuxer, const QString& path)
{
    ZManifest m = withTags(demuxer);
    m.title = m.title.trimmed(); // the track is named after it
    ZElement track;
    track.name = m.title.isEmpty() ? QFileInfo(path).completeBaseName() : m.title;
    if (track.name.isEmpty())
        track.name = QFileInfo(path).fileName();
    m.addElement(track, -1);
    m.id = QUuid::createUuidV5(IdNamespace, demuxer.firstPackets(0, IdPackets))
               .toString(QUuid::WithoutBraces);
    return m;
}
