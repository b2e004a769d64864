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
} // namespace ZAudioFileManifest

#endif
