#ifndef ZREADAHEAD_H
#define ZREADAHEAD_H

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Decodes the blocks of every track ahead of their use on worker threads, into a ring of
// Depth slots, while the caller mixes the block before. Each worker owns a fixed share of
// the tracks, so a decoder's state stays in one core's cache; a worker that finds the ring
// full sleeps until half of it is free, so it wakes once per few blocks, not once per block.
// All methods are for one caller thread.
class ZReadAhead
{
public:
    static constexpr int Depth = 4;
    // Fills one track's next block through that track's decoder; false on a decoding error.
    using Decode = std::function<bool(int track, float* block)>;

    ZReadAhead(int workers, int tracks, int blockSamples, Decode decode);
    ~ZReadAhead();
    ZReadAhead(const ZReadAhead&) = delete;
    ZReadAhead& operator=(const ZReadAhead&) = delete;

    // Waits for the next block of every track and points blocks[track] at it, valid until the
    // next call or pause(); false when a track failed in this block.
    bool next(const float** blocks);
    // Stops decoding and drops the blocks decoded ahead (before the decoders are sought);
    // resume() goes on from where the decoders then stand.
    void pause();
    void resume();

private:
    void work(int worker);
    bool blockReady(int64_t index) const;
    float* slot(int64_t index, int track);

    const int m_tracks;
    const int m_workers;
    const int m_stride; // floats per block, with 64 bytes between blocks against cache aliasing
    Decode m_decode;
    std::vector<float> m_ring;
    std::vector<char> m_failed; // per slot and track
    std::vector<std::thread> m_threads;

    std::mutex m_mutex; // guards everything below
    std::condition_variable m_workerWake;
    std::condition_variable m_callerWake;
    std::vector<int64_t> m_produced; // blocks finished, per worker
    int64_t m_released = 0;          // blocks the caller is done with
    int64_t m_held = -1;             // the block the caller reads, -1: none
    int64_t m_wakeAt = INT64_MAX;    // m_released that wakes the sleeping workers
    unsigned m_epoch = 0;            // changes when pause() drops the ring
    int m_busy = 0;                  // workers decoding right now
    bool m_callerWaiting = false;
    bool m_running = true;
    bool m_quit = false;
};

#endif
