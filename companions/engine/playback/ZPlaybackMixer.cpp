#include "ZPlaybackMixer.h"

#include "ZPlaybackRing.h"
#include "ZPlaybackState.h"

#include <algorithm>
#include <cmath>

void ZPlaybackMixer::prepare(ZPlaybackRing* ring, ZPlaybackState* state, const ZTrackGains* gains,
                             int rate)
{
    m_ring = ring;
    m_state = state;
    m_core.prepare(gains, rate);
    m_fader.prepare(rate);
    m_click.prepare(rate);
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
    m_active = m_leaving = m_finished = m_sourceEnded = false;
    m_state->ackGen.store(gen, std::memory_order_release);
}

void ZPlaybackMixer::adopt()
{
    m_read = m_ring->readCount();
    m_start = m_ring->epochStart();
    m_startFrame = m_ring->epochFrame();
    m_wrapEnd = 0;
    m_active = true;
    m_core.snapToTargets();
    if (m_stage)
        m_stage->restart();
    m_fader.setGain(0.0f); // fades in
    m_click.startCountIn();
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
    // The settings reach the stretcher here, between two of its calls; a stage that comes in
    // now starts plain from the place reached.
    m_stage = m_nextStage.load(std::memory_order_acquire);
    if (m_stage)
        m_stage->setTarget(st.tempo.load(std::memory_order_relaxed),
                           st.pitch.load(std::memory_order_relaxed));
    if (!m_active && m_ack != 0 && m_ring->epoch() == m_ack)
        adopt();
    const bool paused = st.paused.load(std::memory_order_relaxed);
    // Paused and faded out: hold the position.
    const bool held = paused && !m_leaving && m_fader.gain() == 0.0f;
    if (m_active && m_held && !held)
        m_click.startCountIn(); // resumes
    m_held = held;
    const bool runs = m_active && !m_finished && !held;
    int waiting = 0;
    int done = 0;
    if (runs) {
        m_clock.songFrame = heardFrame();
        m_clock.songPerOutput = m_stage ? m_stage->tempo() : 1.0;
        // The song waits while the click counts in.
        waiting = m_leaving ? 0 : m_click.heldFrames(frames, m_clock.songPerOutput);
        float* song = stereo + 2 * waiting;
        done = waiting + (m_stage ? m_stage->render(*this, song, frames - waiting)
                                  : pull(song, frames - waiting));
        if (m_stage ? m_stage->finished() : m_sourceEnded)
            finish();
        else
            st.playedFrame.store(heardFrame(), std::memory_order_relaxed);
    }
    std::fill(stereo, stereo + 2 * waiting, 0.0f);
    std::fill(stereo + 2 * done, stereo + 2 * frames, 0.0f);
    if (!m_active) {
        m_click.add(stereo, frames, m_clock, 0.0f); // a tick cut short by a seek fades out
        return;
    }
    const float volume = st.volume.load(std::memory_order_relaxed);
    const float target = m_leaving || paused ? 0.0f : volume;
    m_fader.process(stereo + 2 * waiting, frames - waiting, target);
    m_click.add(stereo, frames, m_clock, runs && !m_finished && target > 0.0f ? volume : 0.0f);
    if (m_leaving && (m_fader.gain() == 0.0f || done < frames))
        acknowledge(gen);
}

int64_t ZPlaybackMixer::heardFrame() const
{
    const int64_t frame =
        m_startFrame + m_read - m_start - (m_stage ? std::llround(m_stage->lag()) : 0);
    // Just wrapped: what is heard is still the end of the pass before.
    if (frame < m_startFrame && m_wrapEnd > 0)
        return std::max<int64_t>(0, m_wrapEnd - (m_startFrame - frame));
    return std::max<int64_t>(0, frame);
}

void ZPlaybackMixer::finish()
{
    ZPlaybackState& st = *m_state;
    m_finished = true;
    st.playedFrame.store(m_startFrame + m_read - m_start, std::memory_order_relaxed);
    st.endedAt.store(st.outputFrames.load(std::memory_order_relaxed), std::memory_order_relaxed);
    st.endedGen.store(m_ack, std::memory_order_release);
}

int ZPlaybackMixer::pull(float* stereo, int frames)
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
                    m_sourceEnded = true;
                    return done;
                }
                m_wrapEnd = m_startFrame + boundary.counter - m_start;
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
    return done;
}
