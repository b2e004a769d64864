#ifndef ZSONGREADER_H
#define ZSONGREADER_H

#include "ZTrackDecoder.h"

#include <QString>
#include <memory>
#include <vector>

class ZReadAhead;
class ZSong;

// Decodes every track of a song in lockstep, one block at a time, into fixed buffers allocated
// when it opens or on the first block (memory does not grow with the song's length). With several
// threads, worker threads decode the next blocks while the caller uses this one; every read is then
// a whole block (a shorter one only at the end). One thread drives it.
class ZSongReader
{
public:
    // The blocks decoded ahead stay within this many bytes, whatever the track count: with
    // many tracks the blocks get shorter, down to AheadMinFrames.
    static constexpr int AheadBytes = 4 << 20;
    static constexpr int AheadMinFrames = 1024;

    ZSongReader();
    ~ZSongReader();

    // threads: decoding threads (1: the calling thread decodes; more: that many workers,
    // at most one per track). blockFrames is the longest block: see blockFrames().
    bool open(const ZSong& song, int blockFrames, int threads, QString* error);
    int trackCount() const { return static_cast<int>(m_decoders.size()); }
    // Frames of a whole block: as asked, or fewer when many tracks are decoded ahead.
    int blockFrames() const { return m_blockFrames; }
    // Decodes the next frames (at most blockFrames) of every track; false when a track failed
    // or its stream ended before the length its header gives (the rest of its block is silence).
    bool readBlock(int frames);
    // Decodes the next frames of one track into stereo, for a caller that keeps its own
    // buffers (no read-ahead): false as readBlock(). Different tracks may be read on different
    // threads at once.
    bool readTrack(int track, float* stereo, int frames);
    const float* const* blocks() const { return m_blockPointers.data(); }
    bool seek(int64_t frame);
    int64_t position() const { return m_position; }
    // With one thread: where the longest track's data ended once every track has passed the
    // end of its data, else -1. A header may claim more than its stream holds.
    int64_t endedAt() const;
    // Stops the decoding threads (no block may be read afterwards) and names the first track
    // whose stream ended before the length its header gives, with how far it went; empty when
    // every track held what it declared so far.
    QString finish();

private:
    std::vector<std::unique_ptr<ZTrackDecoder>> m_decoders;
    std::vector<QString> m_names;
    std::vector<std::vector<float>> m_blocks;
    std::vector<const float*> m_blockPointers;
    std::vector<char> m_failed;
    std::unique_ptr<ZReadAhead> m_ahead; // declared after the decoders: stops before them
    int m_blockFrames = 0;
    int64_t m_position = 0;
};

#endif
