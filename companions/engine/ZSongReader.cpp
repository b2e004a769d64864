#include "ZSongReader.h"

#include "ZDecodePool.h"
#include "ZSong.h"

#include <QObject>
#include <algorithm>

ZSongReader::ZSongReader() = default;
ZSongReader::~ZSongReader() = default;

bool ZSongReader::open(const ZSong& song, int blockFrames, int threads, QString* error)
{
    m_decoders.clear();
    m_blocks.clear();
    m_blockFrames = std::max(1, blockFrames);
    m_position = 0;
    const ZManifest& manifest = song.manifest();
    for (int index : manifest.tracks) {
        auto decoder = std::make_unique<ZTrackDecoder>();
        QString reason;
        if (!decoder->openEntry(song.container(), manifest.elements.at(index).entry, &reason)) {
            *error = QObject::tr("track \"%1\": %2").arg(manifest.elements.at(index).name, reason);
            m_decoders.clear();
            return false;
        }
        m_decoders.push_back(std::move(decoder));
        // 64 extra bytes keep the buffers of different tracks off the same cache sets.
        m_blocks.emplace_back(static_cast<size_t>(2 * m_blockFrames + 16), 0.0f);
    }
    m_blockPointers.clear();
    for (const auto& block : m_blocks)
        m_blockPointers.push_back(block.data());
    m_failed.assign(m_decoders.size(), 0);
    const int workers = std::min(threads, trackCount()) - 1;
    m_pool.reset(workers > 0 ? new ZDecodePool(workers) : nullptr);
    return true;
}

bool ZSongReader::readBlock(int frames)
{
    frames = std::min(frames, m_blockFrames);
    auto decode = [this, frames](int t) {
        const size_t i = static_cast<size_t>(t);
        m_failed[i] = m_decoders[i]->read(m_blocks[i].data(), frames) < 0;
    };
    if (m_pool)
        m_pool->run(trackCount(), decode);
    else
        for (int t = 0; t < trackCount(); ++t)
            decode(t);
    m_position += frames;
    return std::find(m_failed.begin(), m_failed.end(), 1) == m_failed.end();
}

bool ZSongReader::seek(int64_t frame)
{
    bool ok = true;
    // The seek stands before "&& ok" so that a failed decoder does not keep the later ones from
    // moving.
    for (auto& decoder : m_decoders)
        ok = decoder->seek(frame) && ok;
    m_position = frame;
    return ok;
}
