#ifndef ZPLAYBACKRING_H
#define ZPLAYBACKRING_H

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

// Decoded stereo frames of every track, ahead of playback, in lockstep: one writer (the decoding
// thread), one reader (the audio callback), no locks. Counters only grow; a frame lives in slot
// counter % capacity. Sized once by allocate(), while neither side runs.
//
// Besides the frames, the writer publishes where the data of a generation starts (see
// ZPlaybackState) and the boundaries: where the song ends (and, with repeat, starts again) and
// where a loop goes back to its start, in the order they come.
class ZPlaybackRing
{
public:
    static constexpr int64_t NoBoundary = INT64_MAX;
    // A boundary's frame at the song's end: the song starts again at 0 only with repeat.
    static constexpr int64_t SongEnd = -1;
    // More than a ring of the shortest loops holds.
    static constexpr int MaxBoundaries = 32;

    // The data from counter on continues at song frame frame (or SongEnd).
    struct Boundary
    {
        int64_t counter;
        int64_t frame;
    };

    void allocate(int tracks, int capacityFrames);
    int trackCount() const { return m_tracks; }
    int capacity() const { return m_capacity; }
    // Frames from counter up to the physical end of the storage.
    int contiguous(int64_t counter) const
    {
        return m_capacity - static_cast<int>(counter & m_mask);
    }
    float* slot(int track, int64_t counter)
    {
        return m_data.data() + static_cast<size_t>(track) * m_stride +
               2 * static_cast<size_t>(counter & m_mask);
    }
    const float* slot(int track, int64_t counter) const
    {
        return m_data.data() + static_cast<size_t>(track) * m_stride +
               2 * static_cast<size_t>(counter & m_mask);
    }

    int64_t written() const { return m_write.load(std::memory_order_acquire); }
    int64_t readCount() const { return m_read.load(std::memory_order_acquire); }

    // Writer.
    int64_t freeFrames() const
    {
        return m_capacity - (m_write.load(std::memory_order_relaxed) - readCount());
    }
    void commit(int frames)
    {
        m_write.store(m_write.load(std::memory_order_relaxed) + frames, std::memory_order_release);
    }
    // Drops what is buffered; only while the reader has acknowledged that it reads nothing.
    void discard()
    {
        m_read.store(m_write.load(std::memory_order_relaxed), std::memory_order_release);
    }
    // Before the frames after it are committed; false while MaxBoundaries lie ahead of the
    // reader.
    bool addBoundary(const Boundary& boundary);
    // Forgets the boundaries ahead; only while the reader reads nothing, as discard().
    void clearBoundaries()
    {
        m_boundsRead.store(m_boundsAdded.load(std::memory_order_relaxed),
                           std::memory_order_release);
    }
    // The data from counter start on belongs to generation gen and begins at songFrame.
    void publish(uint32_t gen, int64_t start, int64_t songFrame);

    // Reader.
    void consume(int64_t counter) { m_read.store(counter, std::memory_order_release); }
    // The first boundary not yet passed; false when none lies ahead.
    bool nextBoundary(Boundary* boundary) const;
    void passBoundary()
    {
        m_boundsRead.store(m_boundsRead.load(std::memory_order_relaxed) + 1,
                           std::memory_order_release);
    }
    // The counter of nextBoundary(), or NoBoundary.
    int64_t boundary() const
    {
        Boundary b;
        return nextBoundary(&b) ? b.counter : NoBoundary;
    }
    uint32_t epoch() const { return m_epoch.load(std::memory_order_acquire); }
    // Valid once epoch() returned the generation wanted.
    int64_t epochStart() const { return m_epochStart.load(std::memory_order_relaxed); }
    int64_t epochFrame() const { return m_epochFrame.load(std::memory_order_relaxed); }

private:
    std::vector<float> m_data;
    size_t m_stride = 0;
    int m_tracks = 0;
    int m_capacity = 0;
    int64_t m_mask = 0;
    std::atomic<int64_t> m_write{0};
    std::atomic<int64_t> m_read{0};
    std::array<Boundary, MaxBoundaries> m_bounds{};
    std::atomic<uint32_t> m_boundsAdded{0};
    std::atomic<uint32_t> m_boundsRead{0};
    std::atomic<uint32_t> m_epoch{0};
    std::atomic<int64_t> m_epochStart{0};
    std::atomic<int64_t> m_epochFrame{0};
};

#endif
