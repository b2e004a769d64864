#ifndef ZSONGREADER_H
#define ZSONGREADER_H

#include "ZTrackDecoder.h"

#include <QString>
#include <memory>
#include <vector>

class ZDecodePool;
class ZSong;

// Decodes every track of a song in lockstep, one block at a time, into fixed buffers allocated
// when it opens (memory does not grow with the song's length). Optionally decodes the tracks
// of a block on several threads. One thread drives it.
class ZSongReader
{
public:
    static constexpr int DefaultBlockFrames = 8192;

    ZSongReader();
    ~ZSongReader();

    // threads: decoding threads in all (1: the calling thread alone).
    bool open(const ZSong& song, int blockFrames, int threads, QString* error);
    int trackCount() const { return static_cast<int>(m_decoders.size()); }
    int blockFrames() const { return m_blockFrames; }
    // Decodes the next frames (at most blockFrames) of every track; false when a track failed.
    bool readBlock(int frames);
    const float* const* blocks() const { return m_blockPointers.data(); }
    bool seek(int64_t frame);
    int64_t position() const { return m_position; }

private:
    std::vector<std::unique_ptr<ZTrackDecoder>> m_decoders;
    std::vector<std::vector<float>> m_blocks;
    std::vector<const float*> m_blockPointers;
    std::vector<char> m_failed;
    std::unique_ptr<ZDecodePool> m_pool;
    int m_blockFrames = 0;
    int64_t m_position = 0;
};

#endif
