#include "ZSongReader.h"

#include "ZSong.h"

#include <QObject>
#include <algorithm>

ZSongReader::ZSongReader() = default;
ZSongReader::~ZSongReader() = default;

bool ZSongReader::open(const ZSong& song, int blockFrames, QString* error, Tracks tracks)
{
    m_decoders.clear();
    m_names.clear();
    m_blocks.clear();
    m_blockFrames = std::max(1, blockFrames);
    m_position = 0;
    const ZManifest& manifest = song.manifest();
    for (int i = 0; tracks != Tracks::MasterOnly && i < manifest.tracks.size(); ++i) {
        const int index = manifest.tracks.at(i);
        auto decoder = std::make_unique<ZTrackDecoder>();
        QString reason;
        if (!song.openTrack(i, decoder.get(), &reason)) {
            *error = QObject::tr("track \"%1\": %2").arg(manifest.elements.at(index).name, reason);
            m_decoders.clear();
            return false;
        }
        m_decoders.push_back(std::move(decoder));
        m_names.push_back(manifest.elements.at(index).name);
    }
    if ((tracks == Tracks::WithMaster && song.isStemFile()) || tracks == Tracks::MasterOnly) {
        auto master = std::make_unique<ZTrackDecoder>();
        QString reason;
        if (!song.openMaster(master.get(), &reason)) {
            *error = QObject::tr("the master: %1").arg(reason);
            m_decoders.clear();
            return false;
        }
        m_decoders.push_back(std::move(master));
        m_names.push_back(QObject::tr("master"));
    }
    m_failed.assign(m_decoders.size(), 0);
    m_blockPointers.clear();
    return true;
}

bool ZSongReader::readBlock(int frames)
{
    frames = std::min(frames, m_blockFrames);
    m_position += frames;
    if (m_blocks.empty()) {
        // Made on the first block, so that a caller reading tracks into its own buffers
        // allocates none. 64 extra bytes keep the buffers of different tracks off the same
        // cache sets.
        for (size_t i = 0; i < m_decoders.size(); ++i)
            m_blocks.emplace_back(static_cast<size_t>(2 * m_blockFrames + 16), 0.0f);
        for (const auto& block : m_blocks)
            m_blockPointers.push_back(block.data());
    }
    for (size_t i = 0; i < m_decoders.size(); ++i)
        m_failed[i] = !readTrack(static_cast<int>(i), m_blocks[i].data(), frames);
    return std::find(m_failed.begin(), m_failed.end(), 1) == m_failed.end();
}

bool ZSongReader::readTrack(int track, float* stereo, int frames)
{
    ZTrackDecoder& decoder = *m_decoders[static_cast<size_t>(track)];
    return decoder.read(stereo, frames) >= 0 && !decoder.endedEarly();
}

bool ZSongReader::seek(int64_t frame)
{
    bool ok = true;
    for (auto& decoder : m_decoders)
        ok = decoder->seek(frame) && ok;
    m_position = frame;
    return ok;
}

int64_t ZSongReader::endedAt() const
{
    int64_t end = 0;
    for (const auto& decoder : m_decoders) {
        if (decoder->position() < decoder->frames())
            return -1;
        end = std::max(end, decoder->frames());
    }
    return end;
}

QString ZSongReader::finish() const
{
    for (size_t i = 0; i < m_decoders.size(); ++i) {
        const ZTrackDecoder& decoder = *m_decoders[i];
        if (decoder.endedEarly())
            return QObject::tr("track \"%1\" decodes %2 of %3 frames")
                .arg(m_names[i])
                .arg(decoder.frames())
                .arg(decoder.declaredFrames());
    }
    return QString();
}

QString ZSongReader::failure(int64_t at, int rate) const
{
    const QString track = finish();
    if (!track.isEmpty())
        return track;
    return QObject::tr("a track could not be decoded at %1 s").arg(at / double(std::max(1, rate)));
}
