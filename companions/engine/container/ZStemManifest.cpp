#include "ZStemManifest.h"

#include "ZAudioFileManifest.h"
#include "ZMp4Demuxer.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QObject>
#include <QRegularExpression>
#include <QUuid>

namespace {
// Names the ids of stem files apart from any other name-based UUID.
const QUuid IdNamespace("6f1c1d2e-8a4b-4c3d-9e5f-7a6b5c4d3e2f");

bool isColor(const QString& text)
{
    static const QRegularExpression pattern("^#[0-9A-Fa-f]{6}$");
    return pattern.match(text).hasMatch();
}
} // namespace

ZManifest ZStemManifest::build(ZMp4Demuxer& demuxer, const QByteArray& json, int stemCount)
{
    ZManifest m = ZAudioFileManifest::withTags(demuxer);
    const QJsonArray stems = QJsonDocument::fromJson(json).object().value("stems").toArray();
    ZMix mix{QObject::tr("Stems"), {}};
    for (int i = 0; i < stemCount; ++i) {
        const QJsonObject stem = stems.at(i).toObject();
        ZElement track;
        track.name = stem.value("name").toString().trimmed();
        const QString color = stem.value("color").toString();
        track.color = isColor(color) ? color.toUpper() : QString();
        if (track.name.isEmpty() || m.indexOf(track.name) >= 0)
            track.name = QObject::tr("Stem %1").arg(i + 1);
        // "Stem N" itself may have been taken by an earlier stem's own name.
        for (int n = 2; m.indexOf(track.name) >= 0; ++n)
            track.name = QObject::tr("Stem %1 (%2)").arg(i + 1).arg(n);
        m.addElement(track, -1);
        mix.levels.append({track.name, 0});
    }
    m.mixes.append(mix);
    m.id = QUuid::createUuidV5(IdNamespace, demuxer.firstPackets(MasterStream, IdPackets) + json)
               .toString(QUuid::WithoutBraces);
    return m;
}
