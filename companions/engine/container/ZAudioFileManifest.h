#ifndef ZAUDIOFILEMANIFEST_H
#define ZAUDIOFILEMANIFEST_H

#include "ZManifest.h"

#include <QString>

class ZMp4Demuxer;

// The manifest an ordinary audio file stands for when the engine plays it: one track, named
// after the file's title (else its name), the file's tags, no mix of its own, and an id from
// the content of its first packets, so that a copy or a renamed file is the same song.
namespace ZAudioFileManifest {
// Packets of the audio stream that go into the file id.
constexpr int IdPackets = 64;

ZManifest build(ZMp4Demuxer& demuxer, const QString& path);
// A manifest of the current version with the file's tags and nothing else: what the manifest
// of an ordinary file and of a stem file start from.
ZManifest withTags(ZMp4Demuxer& demuxer);
} // namespace ZAudioFileManifest

#endif
