#include "ZPlaybackDecoder.h"

#include "ZPlaybackRing.h"
#include "ZPlaybackState.h"

#include <algorithm>
#include <chrono>
#include <cstring>

ZPlaybackDecoder::ZPlaybackDecoder() = default;

ZPlaybackDecoder::~ZPlaybackDecoder()
{
    stop();
}

bool ZPlaybackDecoder::open(const ZSong& song, QString* error)
{
    return m_reader.open(song, ChunkFrames, error, ZSongReader::Tracks::WithMaster);
}

void ZPlaybackDecoder::start(ZPlaybackRing* ring, ZPlaybackState* state, int64_t songFrames,
                             int rate)
{
    stop();
    // Resting half a chunk's time wakes the thread a few times a second only, and the ring holds
    // far more than that; the GUI thread wakes it at once for a request.
    m_idleTime =
        std::chrono::microseconds(static_cast<int64_t>(ChunkFrames) * 500000 / std::max(1, rate));
    m_ring = ring;
    m_state = state;
    m_frames = songFrames;
    m_rate = rate;
    m_failure.clear();
    m_failureKept.store(false);
    m_gen = 0;
    m_quit.store(false);
    m_thread = std::thread([this] { run(); });
}

void ZPlaybackDecoder::wake()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_woken = true;
    }
    m_wake.notify_one();
}

void ZPlaybackDecoder::stop()
{
    if (!m_thread.joinable())
        return;
    m_quit.store(true);
    wake();
    m_thread.join();
}

QString ZPlaybackDecoder::firstFailure() const
{
    return m_failureKept.load(std::memory_order_acquire) ? m_failure : QString();
}

void ZPlaybackDecoder::idle()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_wake.wait_for(lock, m_idleTime, [this] { return m_woken; });
    m_woken = false;
}

void ZPlaybackDecoder::restart(uint32_t gen)
{
    m_gen = gen;
    const int64_t frame =
        std::clamp<int64_t>(m_state->requestFrame.load(std::memory_order_relaxed), 0, m_frames);
    if (!m_reader.seek(frame))
        m_state->decodeErrors.fetch_add(1, std::memory_order_relaxed);
    m_songPos = frame;
    m_ring->discard();
    m_ring->setBoundary(ZPlaybackRing::NoBoundary);
    m_epochStart = m_ring->written();
    m_epochFrame = frame;
    m_published = m_endMarked = false;
    m_state->loading.store(0, std::memory_order_relaxed);
}

void ZPlaybackDecoder::run()
{
    ZPlaybackState& st = *m_state;
    while (!m_quit.load()) {
        const uint32_t gen = st.requestGen.load(std::memory_order_acquire);
        if (gen != m_gen) {
            // The callback may still read the ring until it acknowledges.
            if (st.ackGen.load(std::memory_order_acquire) != gen) {
                idle();
                continue;
            }
            restart(gen);
        }
        if (m_gen == 0) {
            idle();
            continue;
        }
        fill();
    }
}

void ZPlaybackDecoder::fill()
{
    ZPlaybackState& st = *m_state;
    if (m_songPos == m_frames) {
        if (!m_endMarked) {
            // One boundary at a time: wait until the callback has passed the previous one.
            const int64_t previous = m_ring->boundary();
            if (previous != ZPlaybackRing::NoBoundary && m_ring->readCount() < previous) {
                idle();
                return;
            }
            m_ring->setBoundary(m_ring->written());
            m_endMarked = true;
        }
        if (!m_published) {
            m_ring->publish(m_gen, m_epochStart, m_epochFrame);
            m_published = true;
        }
        if (!st.repeat.load(std::memory_order_relaxed)) {
            idle();
            return;
        }
        if (!m_reader.seek(0))
            st.decodeErrors.fetch_add(1, std::memory_order_relaxed);
        m_songPos = 0;
        m_endMarked = false;
    }
    const int64_t free = m_ring->freeFrames();
    const int frames =
        static_cast<int>(std::min<int64_t>({ChunkFrames, m_frames - m_songPos, free}));
    if (frames < std::min<int64_t>(ChunkFrames, m_frames - m_songPos)) {
        idle();
        return;
    }
    const bool decoded = m_reader.readBlock(frames);
    const int64_t at = m_ring->written();
    const int first = std::min(frames, m_ring->contiguous(at));
    for (int t = 0; t < m_reader.trackCount(); ++t) {
        const float* block = m_reader.blocks()[t];
        std::memcpy(m_ring->slot(t, at), block, sizeof(float) * 2 * static_cast<size_t>(first));
        if (first < frames)
            std::memcpy(m_ring->slot(t, at + first), block + 2 * first,
                        sizeof(float) * 2 * static_cast<size_t>(frames - first));
    }
    m_ring->commit(frames);
    m_songPos += frames;
    if (!decoded) {
        st.decodeErrors.fetch_add(1, std::memory_order_relaxed);
        if (!m_failureKept.load(std::memory_order_relaxed)) {
            m_failure = m_reader.failure(m_songPos - frames, m_rate);
            m_failureKept.store(true, std::memory_order_release);
        }
        // Headers may claim more than their streams hold: the song ends where the data does.
        if (m_reader.endedAt() >= 0)
            m_frames = std::min(m_frames, m_songPos);
    }
    if (!m_published) {
        const int64_t buffered = m_ring->written() - m_epochStart;
        if (buffered >= StartFrames) {
            m_ring->publish(m_gen, m_epochStart, m_epochFrame);
            m_published = true;
        }
        st.loading.store(static_cast<int>(std::min<int64_t>(100, buffered * 100 / StartFrames)),
                         std::memory_order_relaxed);
    }
}
