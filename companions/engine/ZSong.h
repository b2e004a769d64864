#ifndef ZSONG_H
#define ZSONG_H

#include "ZManifest.h"
#include "ZZipArchive.h"

#include <QVector>
#include <cstdint>

struct ZTrackInfo
{
    int channels = 0;
    int64_t frames = 0;
    QString format;
    bool uncompressed = false; // PCM: see ZTrackDecoder::isUncompressed
};

// An opened multitrack container: its checked manifest and what its tracks hold. Loading
// refuses anything unsafe or undecodable and then keeps nothing half-open.
class ZSong
{
public:
    bool loadFile(const QString& path, QString* error);
    bool loadBuffer(const QByteArray& bytes, QString* error);

    const ZManifest& manifest() const { return m_manifest; }
    const ZZipArchive& container() const { return m_zip; }
    int rate() const { return m_rate; }
    // Length of the longest track; shorter ones are padded with silence.
    int64_t frames() const { return m_frames; }
    const QVector<ZTrackInfo>& trackInfos() const { return m_infos; } // in manifest.tracks order
    QByteArray coverImage();

private:
    bool finishLoad(QString* error);

    ZZipArchive m_zip;
    ZManifest m_manifest;
    QVector<ZTrackInfo> m_infos;
    int m_rate = 0;
    int64_t m_frames = 0;
};

#endif
