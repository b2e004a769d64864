#ifndef ZSONG_H
#define ZSONG_H

#include "ZManifest.h"
#include "ZMp4Demuxer.h"
#include "ZZipArchive.h"

#include <QVector>
#include <cstdint>

class ZTrackDecoder;

struct ZTrackInfo
{
    int channels = 0;
    int64_t frames = 0;
    QString format;
    bool uncompressed = false; // PCM: see ZTrackDecoder::isUncompressed
};

// An opened multitrack container: its checked manifest and what its tracks hold. Loading
// refuses anything unsafe or undecodable and then keeps nothing half-open. A stem file (MP4)
// opens as the multitrack file ZStemManifest describes, its tracks being its stem streams and
// its master the first audio stream. So does an ordinary audio file, as one track and no master.
class ZSong
{
public:
    // At most this many stem streams besides the master.
    static constexpr int MaxStems = 16;

    bool loadFile(const QString& path, QString* error);
    bool loadBuffer(const QByteArray& bytes, QString* error);
    bool loadStemFile(const QString& path, QString* error);
    bool loadStemBuffer(const QByteArray& bytes, QString* error);
    // A stem file as ZStemProbe::isStemFile tells one, else a container.
    bool loadPath(const QString& path, QString* error);
    // An ordinary audio file (see ZStemStream::fileSuffixes) as a song of one track, named
    // after the file, with its tags, its cover and one mix.
    bool loadAudioFile(const QString& path, QString* error);
    bool isAudioFile() const { return m_isAudioFile; }
    bool isStemFile() const { return m_isStem; }
    // Opens the decoder on a track (a position in manifest().tracks), or on the master.
    bool openTrack(int track, ZTrackDecoder* decoder, QString* error) const;
    bool hasMaster() const { return m_isStem || !m_manifest.masterEntry.isEmpty(); }
    bool openMaster(ZTrackDecoder* decoder, QString* error) const;

    const ZManifest& manifest() const { return m_manifest; }
    const ZZipArchive& container() const { return m_zip; }
    int rate() const { return m_rate; }
    // Length of the longest track; shorter ones are padded with silence.
    int64_t frames() const { return m_frames; }
    const QVector<ZTrackInfo>& trackInfos() const { return m_infos; } // in manifest.tracks order
    QByteArray coverImage();

private:
    bool finishLoad(QString* error);
    bool loadStem(QString* error);
    bool readTracks(QString* error);

    ZZipArchive m_zip;
    ZStemSource m_stem;
    bool m_isStem = false;
    bool m_isAudioFile = false;
    QByteArray m_stemCover;
    ZManifest m_manifest;
    QVector<ZTrackInfo> m_infos;
    int m_rate = 0;
    int64_t m_frames = 0;
};

#endif
