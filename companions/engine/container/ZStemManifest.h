#ifndef ZSTEMMANIFEST_H
#define ZSTEMMANIFEST_H

#include "ZManifest.h"

#include <QByteArray>
#include <QString>

class ZMp4Demuxer;

// The manifest a stem file stands for: one track per stem stream, named and coloured from the
// stem box's JSON, tags from the MP4's metadata, an id from the file's content and one mix
// "Stems" with every stem at 0.
//
// The JSON fields read are stems[i].name and stems[i].color ("#RRGGBB"), the i-th entry
// describing the i-th stem stream (the audio stream after the master); anything else in the
// document is ignored. A stem without a usable name (missing, empty, or taken by an earlier
// stem) is "Stem N"; one without a "#RRGGBB" colour has none. A document that is no JSON gives
// every stem those defaults.
namespace ZStemManifest {
constexpr int MasterStream = 0;
// Packets of the master stream that go into the file id.
constexpr int IdPackets = 64;

ZManifest build(ZMp4Demuxer& demuxer, const QByteArray& json, int stemCount);
} // namespace ZStemManifest

#endif
