#include "ZPlaybackMixer.h"

#include "ZPlaybackRing.h"
#include "ZPlaybackState.h"

#include <algorithm>

void ZPlaybackMixer::prepare(ZPlaybackRing* ring, ZPlaybackState* state, const ZTrackGains* gains,
                             int rate)
{
    m_ring = ring;
    m_state = state;
    m_core.prepare(gains, rate);
    m_fader.prepare(rate);
    m_tracks.assign(static_cast<size_t>(ring->trackCount()), nullptr);
    reset();
}

void ZPlaybackMixer::reset()
{
    acknowledge(m_state->requestGen.load(std::memory_order_acquire));
}

void ZPlaybackMixer::acknowledge(uint32_t gen)
{
    m_ack = gen;
    m_active = m_leaving = m_finished = false;
    m_state->ackGen.store(gen, std::memory_order_release);
}

void ZPlaybackMixer::adopt()
{
    m_read = m_ring->readCount();
    m_start = m_ring->epochStart();
    m_startFrame = m_ring->epochFrame();
    m_active = true;
    m_core.snapToTargets();
    m_fader.setGain(0.0f); // fades in
    m_state->playedFrame.store(m_startFrame, std::memory_order_relaxed);
    m_state->activeGen.store(m_ack, std::memory_order_release);
}

void ZPlaybackMixer::render(float* stereo, int frames)
{
    ZPlaybackState& st = *m_state;
    const uint64_t output =
        st.outputFrames.fetch_add(static_cast<uint64_t>(frames), std::memory_order_relaxed);
    // Nobody reading them: the peaks cost nothing.
    m_core.setPeaks(output < st.peaksWantedUntil.load(std::memory_order_relaxed) ? m_peaks
                                                                                 : nullptr);
    const uint32_t gen = st.requestGen.load(std::memory_order_acquire);
    if (gen != m_ack) {
        if (m_active && !m_finished && m_fader.gain() > 0.0f)
            m_leaving = true;
        else
            acknowledge(gen);
    }
    if (!m_active && m_ack != 0 && m_ring->epoch() == m_ack)
        adopt();
    const bool paused = st.paused.load(std::memory_order_relaxed);
    int done = 0;
    // Paused and faded out: hold the position.
    if (m_active && !m_finished && !(paused && !m_leaving && m_fader.gain() == 0.0f))
        done = mixAvailable(stereo, frames);
    std::fill(stereo + 2 * done, stereo + 2 * frames, 0.0f);
    if (!m_active)
        return;
    const float target = m_leaving || paused ? 0.0f : st.volume.load(std::memory_order_relaxed);
    m_fader.process(stereo, frames, target);
    if (m_leaving && (m_fader.gain() == 0.0f || done < frames))
        acknowledge(gen);
}

int ZPlaybackMixer::mixAvailable(float* stereo, int frames)
{
    ZPlaybackState& st = *m_state;
    int done = 0;
    while (done < frames) {
        int64_t n = std::min<int64_t>(frames - done, m_ring->written() - m_read);
        ZPlaybackRing::Boundary boundary;
        if (m_ring->nextBoundary(&boundary)) {
            if (boundary.counter == m_read) {
                const bool end = boundary.frame == ZPlaybackRing::SongEnd;
                if (end && !st.repeat.load(std::memory_order_relaxed)) {
                    m_finished = true;
                    st.playedFrame.store(m_startFrame + m_read - m_start,
                                         std::memory_order_relaxed);
                    st.endedAt.store(st.outputFrames.load(std::memory_order_relaxed),
                                     std::memory_order_relaxed);
                    st.endedGen.store(m_ack, std::memory_order_release);
                    return done;
                }
                m_start = boundary.counter;
                m_startFrame = end ? 0 : boundary.frame;
                m_ring->passBoundary();
                continue;
            }
            n = std::min(n, boundary.counter - m_read);
        }
        n = std::min<int64_t>(n, m_ring->contiguous(m_read));
        if (n <= 0) {
            st.underruns.fetch_add(1, std::memory_order_relaxed);
            break;
        }
        for (size_t t = 0; t < m_tracks.size(); ++t)
            m_tracks[t] = m_ring->slot(static_cast<int>(t), m_read);
        m_core.mix(m_tracks.data(), stereo + 2 * done, static_cast<int>(n));
        m_read += n;
        done += static_cast<int>(n);
        m_ring->consume(m_read);
    }
    st.playedFrame.store(m_startFrame + m_read - m_start, std::memory_order_relaxed);
    return done;
}
