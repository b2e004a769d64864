#include "ZSong.h"

#include "ZAudioFileManifest.h"
#include "ZEntryName.h"
#include "ZPathReason.h"
#include "ZStemManifest.h"
#include "ZStemProbe.h"
#include "ZTrackDecoder.h"

#include <QBuffer>
#include <QObject>

namespace {
const char ManifestEntry[] = "manifest.xml";
constexpr int64_t MaxCoverBytes = 16 << 20;
} // namespace

bool ZSong::loadFile(const QString& path, QString* error)
{
    if (!m_zip.openFile(path)) {
        *error = m_zip.errorString();
        return false;
    }
    return finishLoad(error);
}

bool ZSong::loadBuffer(const QByteArray& bytes, QString* error)
{
    if (!m_zip.openBuffer(bytes)) {
        *error = m_zip.errorString();
        return false;
    }
    return finishLoad(error);
}

bool ZSong::finishLoad(QString* error)
{
    m_infos.clear();
    m_rate = 0;
    m_frames = 0;
    const QStringList names = m_zip.entryNames();
    for (const QString& name : names) {
        if (!ZEntryName::isSafe(name) &&
            !(name.endsWith('/') && ZEntryName::isSafe(name.chopped(1)))) {
            *error = QObject::tr("the container holds an unsafe entry name \"%1\"").arg(name);
            return false;
        }
    }
    QByteArray xml;
    if (!m_zip.readEntry(ManifestEntry, ZManifest::MaxBytes, &xml)) {
        *error = m_zip.errorString();
        return false;
    }
    if (!m_manifest.parse(xml, error) || !readTracks(error))
        return false;
    if (!m_manifest.masterEntry.isEmpty() && m_zip.indexOf(m_manifest.masterEntry) < 0) {
        *error = QObject::tr("the master entry \"%1\" is missing").arg(m_manifest.masterEntry);
        return false;
    }
    return true;
}

bool ZSong::loadPath(const QString& path, QString* error)
{
    return ZStemProbe::isStemFile(path) ? loadStemFile(path, error) : loadFile(path, error);
}

bool ZSong::loadStemFile(const QString& path, QString* error)
{
    m_stem = {path, QByteArray()};
    return loadStem(error);
}

bool ZSong::loadStemBuffer(const QByteArray& bytes, QString* error)
{
    m_stem = {QString(), bytes};
    return loadStem(error);
}

bool ZSong::loadStem(QString* error)
{
    m_isStem = true;
    m_infos.clear();
    m_rate = 0;
    m_frames = 0;
    QByteArray json;
    QString reason;
    ZStemProbe::Result probed;
    if (m_stem.path.isEmpty()) {
        QBuffer buffer(&m_stem.bytes);
        buffer.open(QIODevice::ReadOnly);
        probed = ZStemProbe::readStemBox(&buffer, &json, &reason);
    } else {
        probed = ZStemProbe::readStemBox(m_stem.path, &json, &reason);
    }
    if (probed == ZStemProbe::Result::NotMp4 || probed == ZStemProbe::Result::Damaged) {
        *error = QObject::tr("not a readable stem file: %1").arg(reason);
        return false;
    }
    ZMp4Demuxer demuxer;
    if (!demuxer.open(m_stem, error))
        return false;
    const int stems = demuxer.audioStreamCount() - 1;
    if (stems < 1 || stems > MaxStems) {
        *error = QObject::tr("a stem file holds a master and 1 to %1 stems; this one has %2 "
                             "audio streams")
                     .arg(MaxStems)
                     .arg(stems + 1);
        return false;
    }
    m_manifest = ZStemManifest::build(demuxer, json, stems);
    m_stemCover = demuxer.cover();
    ZTrackDecoder master;
    if (!openMaster(&master, &reason)) {
        *error = QObject::tr("the master: %1").arg(reason);
        return false;
    }
    m_rate = master.rate();
    return readTracks(error);
}

bool ZSong::loadAudioFile(const QString& path, QString* error)
{
    m_isAudioFile = true;
    m_infos.clear();
    m_rate = 0;
    m_frames = 0;
    // A pipe or a device could be read without end.
    const QString unusable = ZPathReason::forReadingRegular(path);
    if (!unusable.isEmpty()) {
        *error = QObject::tr("\"%1\": %2").arg(path, unusable);
        return false;
    }
    m_stem = {path, QByteArray()};
    ZTrackDecoder decoder;
    if (!decoder.openAudioFile(path, error))
        return false;
    ZMp4Demuxer demuxer; // its own, for the tags and the id, which the decoder does not read
    if (!ZStemStream::openFileDemuxer(path, &demuxer, error))
        return false;
    m_manifest = ZAudioFileManifest::build(demuxer, path);
    m_stemCover = demuxer.cover();
    return readTracks(error);
}

bool ZSong::openTrack(int track, ZTrackDecoder* decoder, QString* error) const
{
    if (m_isAudioFile)
        return decoder->openAudioFile(m_stem.path, error);
    if (m_isStem)
        return decoder->openStem(m_stem, ZStemManifest::MasterStream + 1 + track, m_rate, error);
    const ZElement& element = m_manifest.elements.at(m_manifest.tracks.at(track));
    return decoder->openEntry(m_zip, element.entry, error);
}

bool ZSong::openMaster(ZTrackDecoder* decoder, QString* error) const
{
    if (m_isStem)
        return decoder->openStem(m_stem, ZStemManifest::MasterStream, m_rate, error);
    if (m_manifest.masterEntry.isEmpty()) {
        *error = QObject::tr("the file has no master mix");
        return false;
    }
    return decoder->openEntry(m_zip, m_manifest.masterEntry, error);
}

bool ZSong::readTracks(QString* error)
{
    for (int i = 0; i < m_manifest.tracks.size(); ++i) {
        const ZElement& track = m_manifest.elements.at(m_manifest.tracks.at(i));
        ZTrackDecoder decoder;
        QString reason;
        if (!openTrack(i, &decoder, &reason)) {
            *error = QObject::tr("track \"%1\": %2").arg(track.name, reason);
            return false;
        }
        if (m_rate != 0 && decoder.rate() != m_rate) {
            *error = QObject::tr("track \"%1\" is at %2 Hz, other tracks at %3 Hz")
                         .arg(track.name)
                         .arg(decoder.rate())
                         .arg(m_rate);
            return false;
        }
        m_rate = decoder.rate();
        m_frames = std::max(m_frames, decoder.frames());
        m_infos.append(
            {decoder.channels(), decoder.frames(), decoder.formatName(), decoder.isUncompressed()});
    }
    return true;
}

QByteArray ZSong::coverImage()
{
    if (m_isStem || m_isAudioFile)
        return m_stemCover;
    QByteArray bytes;
    if (m_manifest.coverEntry.isEmpty() ||
        !m_zip.readEntry(m_manifest.coverEntry, MaxCoverBytes, &bytes))
        return QByteArray();
    return bytes;
}
