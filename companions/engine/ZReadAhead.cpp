/*
 * Worker threads fill a ring with decoded blocks, which the caller takes one at a time through
 * next(). A block's number picks its slot, and one mutex guards the counters that tell which slots
 * are ready and which are free, while the samples are written outside the lock. pause() brings the
 * decoders to rest and empties the ring; after resume() the workers count again from block 0.
 */
#include "ZReadAhead.h"

#include <algorithm>

ZReadAhead::ZReadAhead(int workers, int tracks, int blockSamples, Decode decode)
    : m_tracks(tracks), m_workers(workers), m_stride(blockSamples + 16),
      m_decode(std::move(decode)), m_ring(static_cast<size_t>(Depth) * static_cast<size_t>(tracks) *
                                          static_cast<size_t>(m_stride)),
      m_failed(static_cast<size_t>(Depth * tracks), 0), m_produced(static_cast<size_t>(workers), 0)
{
    // Started in the body because m_mutex and the counters are declared after m_threads: a thread
    // begun in the initialiser list could use them before they exist.
    for (int w = 0; w < workers; ++w)
        m_threads.emplace_back([this, w] { work(w); });
}

ZReadAhead::~ZReadAhead()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_workerWake.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

float* ZReadAhead::slot(int64_t index, int track)
{
    const size_t block = static_cast<size_t>(index % Depth) * static_cast<size_t>(m_tracks) +
                         static_cast<size_t>(track);
    return m_ring.data() + block * static_cast<size_t>(m_stride);
}

bool ZReadAhead::blockReady(int64_t index) const
{
    // m_produced holds counts while blocks are numbered from 0: after 3 blocks a worker has 0, 1
    // and 2 ready, so index 2 passes and index 3 does not.
    return std::all_of(m_produced.begin(), m_produced.end(),
                       [index](int64_t produced) { return produced > index; });
}

bool ZReadAhead::next(const float** blocks)
{
    int64_t index = 0;
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_held >= 0) {
            m_released = m_held + 1;
            m_held = -1;
            if (m_released >= m_wakeAt) {
                m_wakeAt = INT64_MAX;
                m_workerWake.notify_all();
            }
        }
        index = m_released;
        if (!blockReady(index)) {
            // Decoding is behind: wait for two blocks, so this thread wakes once per two.
            m_callerWaiting = true;
            m_callerWake.wait(lock, [&] { return blockReady(index + 1); });
            m_callerWaiting = false;
        }
        m_held = index;
    }
    bool ok = true;
    for (int t = 0; t < m_tracks; ++t) {
        blocks[t] = slot(index, t);
        ok = ok && !m_failed[static_cast<size_t>((index % Depth) * m_tracks + t)];
    }
    return ok;
}

void ZReadAhead::pause()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_running = false;
    // Workers decode without the lock, so holding it is not enough: m_busy tells when the last one
    // has left its decoder.
    m_callerWake.wait(lock, [this] { return m_busy == 0; });
    std::fill(m_produced.begin(), m_produced.end(), 0);
    m_released = 0;
    m_held = -1;
    m_wakeAt = INT64_MAX;
    // Each worker keeps its own index and goes back to 0 when it sees the epoch change.
    ++m_epoch;
}

void ZReadAhead::resume()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_running = true;
    }
    m_workerWake.notify_all();
}

void ZReadAhead::work(int worker)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    unsigned epoch = m_epoch;
    int64_t index = 0;
    for (;;) {
        if (m_quit)
            return;
        if (epoch != m_epoch) {
            epoch = m_epoch;
            index = 0;
        }
        if (!m_running || index >= m_released + Depth) {
            // Paused, or the ring is full: sleep until half of it is free. The caller wakes
            // every sleeper at the lowest threshold, so each one that must go on sleeping
            // registers its own again.
            const int64_t wakeAt = index - Depth / 2 + 1;
            // At index 4 with m_released 0, wakeAt is 3: the worker sleeps until blocks 0 to 2 are
            // given back, then can decode 4, 5 and 6 in one go.
            do {
                if (m_running)
                    m_wakeAt = std::min(m_wakeAt, wakeAt);
                m_workerWake.wait(lock);
            } while (!m_quit && epoch == m_epoch && !(m_running && m_released >= wakeAt));
            continue;
        }
        ++m_busy;
        lock.unlock();
        // With 3 workers and 8 tracks, worker 1 takes tracks 1, 4 and 7. No other worker writes
        // their samples or flags, and the caller reads them only after m_produced has moved under
        // the mutex.
        for (int t = worker; t < m_tracks; t += m_workers)
            m_failed[static_cast<size_t>((index % Depth) * m_tracks + t)] =
                !m_decode(t, slot(index, t));
        lock.lock();
        --m_busy;
        m_produced[static_cast<size_t>(worker)] = ++index;
        if (!m_running && m_busy == 0)
            m_callerWake.notify_all();
        else if (m_callerWaiting && blockReady(m_released + 1))
            m_callerWake.notify_one();
    }
}
