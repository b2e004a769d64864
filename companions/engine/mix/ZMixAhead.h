#ifndef ZMIXAHEAD_H
#define ZMIXAHEAD_H

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Mixes the blocks of a song ahead of their use on worker threads, while the caller takes the
// block before. The tracks form fixed groups; a unit of work is one group's next block, which a
// worker decodes and adds, track by track, into that group's partial sum. The caller sums the
// partials in group order, so the mix is the same to the bit for any number of workers. A
// worker goes on with its last group while it can, else takes whichever group is free and
// furthest behind, within a ring of Depth blocks: a slow track holds up only its own group, and
// converted samples stay in the core that made them until they are added. The caller mixes groups
// too while its block is not ready; with no workers it mixes every block alone. All methods are for
// one caller thread.
class ZMixAhead
{
public:
    static constexpr int Depth = 4;
    // Adds the next block of group's tracks into partial (silence on entry), decoding through
    // scratch (one block, the calling thread's own); false on a decoding error.
    using MixGroup = std::function<bool(int group, float* partial, float* scratch)>;

    ZMixAhead(int workers, int groups, int blockSamples, MixGroup mix);
    ~ZMixAhead();
    ZMixAhead(const ZMixAhead&) = delete;
    ZMixAhead& operator=(const ZMixAhead&) = delete;

    // Waits for the next block and points partials[group] at each group's sum, valid until the
    // next call; false when a group failed in this block.
    bool next(const float** partials);
    // Joins the workers (before the decoders they use are looked at); next() may not follow.
    void stop();

private:
    void work(float* scratch);
    // Mixes one unit, if one is ready, with the lock held on entry and exit; last: the group
    // this thread mixed last, -1 at first.
    bool runOne(std::unique_lock<std::mutex>& lock, float* scratch, int* last);
    // A free group whose next block has a slot in the ring: preferred (the group this thread
    // mixed last, whose decoders are still in its core's cache) if it can, else the one
    // furthest behind; -1: none.
    int takeGroup(int preferred) const;
    bool blockReady(int64_t index) const;
    float* partial(int64_t index, int group);
    bool mixUnit(int64_t index, int group, float* scratch);

    const int m_groups;
    const int m_blockSamples;
    const int m_depth;  // Depth, or 1 without workers
    const int m_stride; // floats per partial, with 64 bytes between them against cache aliasing
    MixGroup m_mix;
    std::vector<float> m_ring;
    std::vector<char> m_failed;                // per slot and group
    std::vector<std::vector<float>> m_scratch; // per worker, and the caller's at the end
    std::vector<std::thread> m_threads;

    std::mutex m_mutex; // guards everything below
    std::condition_variable m_workerWake;
    std::condition_variable m_callerWake;
    std::vector<int64_t> m_nextBlock; // per group
    std::vector<char> m_busy;         // per group: a worker mixes it now
    int64_t m_released = 0;           // blocks the caller is done with
    int64_t m_held = -1;              // the block the caller reads, -1: none
    int m_sleeping = 0;               // workers waiting for a free slot
    bool m_callerWaiting = false;
    bool m_quit = false;
};

#endif
