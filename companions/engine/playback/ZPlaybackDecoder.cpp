#include "ZPlaybackDecoder.h"

#include "ZPlaybackRing.h"
#include "ZPlaybackState.h"

#include <algorithm>
#include <chrono>
#include <cmath>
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
    const int fade = std::max(1, rate / FadeDivisor);
    m_lead.assign(2 * static_cast<size_t>(fade) * static_cast<size_t>(trackCount()), 0.0f);
    m_weight.assign(static_cast<size_t>(fade), 0.0f);
    m_loopFrom = m_loopTo = m_wrapAt = -1;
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

void ZPlaybackDecoder::setLoop(int64_t from, int64_t to)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_wantedFrom = from;
        m_wantedTo = to;
    }
    m_loopAsked.store(true, std::memory_order_release);
    wake();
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
    m_songPos = frame;
    takeLoop();
    m_wrapAt = wrapAfter(frame, Late::Refused);
    if (!m_reader.seek(frame))
        m_state->decodeErrors.fetch_add(1, std::memory_order_relaxed);
    m_ring->discard();
    m_ring->clearBoundaries();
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

bool ZPlaybackDecoder::takeLoop()
{
    if (!m_loopAsked.exchange(false, std::memory_order_acquire))
        return false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_loopFrom = m_wantedFrom;
        m_loopTo = m_wantedTo;
    }
    if (m_loopFrom < 0 || m_loopFrom >= m_loopTo) {
        m_loopFrom = m_loopTo = -1;
        return true;
    }
    m_fadeFrames = static_cast<int>(std::min<int64_t>(m_weight.size(), m_loopTo - m_loopFrom));
    // A raised cosine: the step it adds is spread over the whole fade.
    for (int i = 0; i < m_fadeFrames; ++i)
        m_weight[static_cast<size_t>(i)] =
            static_cast<float>(0.5 - 0.5 * std::cos(M_PI * (i + 1) / m_fadeFrames));
    // Before the song's first frame the lead-in is silence.
    std::fill(m_lead.begin(), m_lead.end(), 0.0f);
    const int64_t first = std::max<int64_t>(0, m_loopFrom - m_fadeFrames);
    const int count = static_cast<int>(m_loopFrom - first);
    const int stride = 2 * static_cast<int>(m_weight.size());
    bool ok = true;
    if (count > 0) {
        ok = m_reader.seek(first) && m_reader.readBlock(count);
        for (int t = 0; ok && t < m_reader.trackCount(); ++t)
            std::memcpy(m_lead.data() + t * stride + 2 * (m_fadeFrames - count),
                        m_reader.blocks()[t], sizeof(float) * 2 * static_cast<size_t>(count));
    }
    if (!m_reader.seek(m_songPos) || !ok)
        m_state->decodeErrors.fetch_add(1, std::memory_order_relaxed);
    return true;
}

int64_t ZPlaybackDecoder::wrapAfter(int64_t at, Late late) const
{
    if (m_loopFrom < 0)
        return -1;
    if (at <= m_loopTo - m_fadeFrames)
        return m_loopTo;
    // Too late for the fade before the loop's end: the fade starts here.
    if ((at < m_loopTo || late == Late::Allowed) && at + m_fadeFrames <= m_frames)
        return at + m_fadeFrames;
    return -1;
}

void ZPlaybackDecoder::fadeIntoLead(int64_t counter, int64_t from, int frames)
{
    const int64_t fadeStart = m_wrapAt - m_fadeFrames;
    const int64_t first = std::max(from, fadeStart);
    const int64_t end = std::min(from + frames, m_wrapAt);
    const int stride = 2 * static_cast<int>(m_weight.size());
    for (int t = 0; t < m_reader.trackCount(); ++t) {
        const float* lead = m_lead.data() + t * stride;
        for (int64_t f = first; f < end; ++f) {
            const int i = static_cast<int>(f - fadeStart);
            const float w = m_weight[static_cast<size_t>(i)];
            float* frame = m_ring->slot(t, counter + (f - from));
            frame[0] += w * (lead[2 * i] - frame[0]);
            frame[1] += w * (lead[2 * i + 1] - frame[1]);
        }
    }
}

void ZPlaybackDecoder::fill()
{
    ZPlaybackState& st = *m_state;
    if (takeLoop())
        m_wrapAt = wrapAfter(m_songPos, Late::Allowed);
    if (m_wrapAt > m_frames)
        m_wrapAt = -1; // the song turned out shorter than its header said
    if (m_songPos == m_wrapAt) {
        if (!m_ring->addBoundary({m_ring->written(), m_loopFrom})) {
            idle();
            return;
        }
        if (!m_reader.seek(m_loopFrom))
            st.decodeErrors.fetch_add(1, std::memory_order_relaxed);
        m_songPos = m_loopFrom;
        m_wrapAt = wrapAfter(m_songPos, Late::Refused);
    }
    if (m_songPos == m_frames) {
        if (!m_endMarked) {
            if (!m_ring->addBoundary({m_ring->written(), ZPlaybackRing::SongEnd})) {
                idle();
                return;
            }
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
        m_wrapAt = wrapAfter(0, Late::Refused);
    }
    const int64_t until = m_wrapAt >= 0 ? m_wrapAt : m_frames;
    const int64_t free = m_ring->freeFrames();
    const int frames = static_cast<int>(std::min<int64_t>({ChunkFrames, until - m_songPos, free}));
    if (frames < std::min<int64_t>(ChunkFrames, until - m_songPos)) {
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
    if (m_wrapAt >= 0)
        fadeIntoLead(at, m_songPos, frames);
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
