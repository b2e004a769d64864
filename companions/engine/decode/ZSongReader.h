#ifndef ZSONGREADER_H
#define ZSONGREADER_H

#include "ZTrackDecoder.h"

#include <QString>
#include <memory>
#include <vector>

class ZSong;

// Decodes every track of a song in lockstep, one block at a time, into fixed buffers allocated
// on the first block (memory does not grow with the song's length), or track by track into
// the caller's own buffers. One thread drives it, but for readTrack().
class ZSongReader
{
public:
    ZSongReader();
    ~ZSongReader();

    enum class Tracks
    {
        Only,
        // A stem file's master stream after the tracks, for the player, which plays it while
        // the stems are at their default levels.
        WithMaster,
        // The master alone (a stem file's, or a container's master entry).
        MasterOnly
    };
    // blockFrames is the longest block.
    bool open(const ZSong& song, int blockFrames, QString* error, Tracks tracks = Tracks::Only);
    int trackCount() const { return static_cast<int>(m_decoders.size()); }
    int blockFrames() const { return m_blockFrames; }
    // Decodes the next frames (at most blockFrames) of every track; false when a track failed
    // or its stream ended before the length its header gives (the rest of its block is silence).
    bool readBlock(int frames);
    const float* const* blocks() const { return m_blockPointers.data(); }
    // Decodes the next frames of one track into stereo, for a caller that keeps its own
    // buffers: false as readBlock(). Different tracks may be read on different threads at once.
    bool readTrack(int track, float* stereo, int frames);
    bool seek(int64_t frame);
    int64_t position() const { return m_position; }
    // Where the longest track's data ended once every track has passed the end of its data,
    // else -1. A header may claim more than its stream holds.
    int64_t endedAt() const;
    // Names the first track whose stream ended before the length its header gives, with how
    // far it went; empty when every track held what it declared so far. No track may be in a
    // read on another thread.
    QString finish() const;
    // Why a read failed at song frame at: the track that ended early as finish() names it,
    // else that a track could not be decoded there. As finish(), no read may run meanwhile.
    QString failure(int64_t at, int rate) const;

private:
    std::vector<std::unique_ptr<ZTrackDecoder>> m_decoders;
    std::vector<QString> m_names;
    std::vector<std::vector<float>> m_blocks;
    std::vector<const float*> m_blockPointers;
    std::vector<char> m_failed;
    int m_blockFrames = 0;
    int64_t m_position = 0;
};

#endif
