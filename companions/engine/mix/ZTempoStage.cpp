#include "ZTempoStage.h"

#include <algorithm>
#include <cmath>

void ZTempoStage::prepare(int rate)
{
    m_rate = rate;
    m_fadeStep = 1000.0f / static_cast<float>(CrossfadeMilliseconds * rate);
    m_stretch.prepare(rate, 4 * ChunkFrames);
    m_history.assign(2 * static_cast<size_t>(HistoryFrames), 0.0f);
    m_scratch.assign(2 * static_cast<size_t>(m_stretch.maxBlock()), 0.0f);
    restart();
}

bool ZTempoStage::plain(double tempo, double semitones)
{
    return tempo == 1.0 && semitones == 0.0;
}

void ZTempoStage::setTarget(double tempo, double semitones)
{
    m_targetTempo = tempo;
    m_targetSemitones = semitones;
}

void ZTempoStage::restart()
{
    m_pulled = m_fed = 0;
    m_endAt = -1;
    m_heard = 0.0;
    m_finished = false;
    m_running = !plain(m_targetTempo, m_targetSemitones);
    m_wet = m_running ? 1.0f : 0.0f;
    if (m_running)
        m_stretch.restart(m_targetTempo, m_targetSemitones);
}

void ZTempoStage::glide(int frames)
{
    const double seconds = static_cast<double>(frames) / m_rate;
    const double octaves = std::log2(m_targetTempo / m_stretch.tempo());
    const double maxOctaves = TempoOctavesPerSecond * seconds;
    const double tempo = std::abs(octaves) <= maxOctaves
                             ? m_targetTempo
                             : m_stretch.tempo() * std::exp2(std::copysign(maxOctaves, octaves));
    const double step = m_targetSemitones - m_stretch.semitones();
    const double maxStep = SemitonesPerSecond * seconds;
    const double semitones = std::abs(step) <= maxStep
                                 ? m_targetSemitones
                                 : m_stretch.semitones() + std::copysign(maxStep, step);
    m_stretch.setRatios(tempo, semitones);
}

int ZTempoStage::render(Source& source, float* stereo, int frames)
{
    int done = 0;
    while (done < frames && !m_finished) {
        const int n = std::min(ChunkFrames, frames - done);
        if (!m_running && !plain(m_targetTempo, m_targetSemitones)) {
            // In from where the plain song is, at the plain ratios, fading over.
            m_stretch.restart(1.0, 0.0);
            m_running = true;
            m_wet = 0.0f;
        }
        const int got = m_running ? renderStretched(source, stereo + 2 * done, n)
                                  : renderPlain(source, stereo + 2 * done, n);
        done += got;
        if (got < n)
            break;
    }
    return done;
}

float ZTempoStage::historyAt(int64_t frame, int channel) const
{
    if (frame < 0 || frame >= m_pulled || frame < m_pulled - HistoryFrames)
        return 0.0f;
    return m_history[2 * static_cast<size_t>(frame % HistoryFrames) + static_cast<size_t>(channel)];
}

int ZTempoStage::pullInto(Source& source, float* stereo, int frames)
{
    int done = 0;
    // Read before but not passed on yet: the plain song going on behind the stretcher.
    for (; done < frames && m_fed < m_pulled; ++done, ++m_fed) {
        stereo[2 * done] = historyAt(m_fed, 0);
        stereo[2 * done + 1] = historyAt(m_fed, 1);
    }
    if (done == frames || m_endAt >= 0)
        return done;
    const int want = frames - done;
    const int got = source.pull(stereo + 2 * done, want);
    for (int i = 0; i < got; ++i) {
        const size_t at = 2 * static_cast<size_t>((m_pulled + i) % HistoryFrames);
        m_history[at] = stereo[2 * (done + i)];
        m_history[at + 1] = stereo[2 * (done + i) + 1];
    }
    m_pulled += got;
    m_fed = m_pulled;
    if (got < want && source.ended())
        m_endAt = m_pulled;
    return done + got;
}

int ZTempoStage::renderPlain(Source& source, float* stereo, int frames)
{
    const int got = pullInto(source, stereo, frames);
    m_heard = static_cast<double>(m_fed);
    m_finished = m_endAt >= 0 && m_fed >= m_endAt;
    return got;
}

int ZTempoStage::renderStretched(Source& source, float* stereo, int frames)
{
    const bool goingOut =
        plain(m_targetTempo, m_targetSemitones) && plain(m_stretch.tempo(), m_stretch.semitones());
    if (m_wet >= 1.0f || plain(m_targetTempo, m_targetSemitones))
        glide(frames);
    if (goingOut && m_wet >= 1.0f)
        m_heard = std::round(m_heard); // the plain song takes over on a whole frame
    const double tempo = m_stretch.tempo();
    int n = 0;
    // Bounded: the stretcher gives at least a frame for each chunk it takes.
    for (int rounds = 0; n < frames && rounds < 256; ++rounds) {
        n += m_stretch.retrieve(stereo + 2 * n, frames - n);
        const int want = m_stretch.required();
        if (n == frames || want == 0)
            continue;
        int got = pullInto(source, m_scratch.data(), want);
        if (got < want && m_endAt >= 0) {
            // After the end: silence lets the last frames out.
            std::fill(m_scratch.begin() + 2 * got, m_scratch.begin() + 2 * want, 0.0f);
            got = want;
        }
        if (got > 0)
            m_stretch.process(m_scratch.data(), got);
        if (got < want) {
            n += m_stretch.retrieve(stereo + 2 * n, frames - n);
            break; // no more input ready
        }
    }
    if (m_endAt >= 0)
        n = std::min<int>(n, static_cast<int>(std::ceil((m_endAt - m_heard) / tempo)));
    const float step = goingOut ? -m_fadeStep : m_fadeStep;
    for (int i = 0; i < n; ++i) {
        if (m_wet < 1.0f) {
            const int64_t at = static_cast<int64_t>(m_heard);
            const float wet = std::max(0.0f, m_wet);
            stereo[2 * i] = wet * stereo[2 * i] + (1.0f - wet) * historyAt(at, 0);
            stereo[2 * i + 1] = wet * stereo[2 * i + 1] + (1.0f - wet) * historyAt(at, 1);
        }
        m_wet = std::clamp(m_wet + step, 0.0f, 1.0f);
        m_heard += tempo;
    }
    if (m_endAt >= 0 && m_heard >= static_cast<double>(m_endAt)) {
        m_finished = true;
        m_heard = static_cast<double>(m_endAt);
    }
    if (goingOut && m_wet <= 0.0f) {
        // Out: the plain song goes on from the frame reached, through what was read ahead.
        m_running = false;
        m_fed = static_cast<int64_t>(m_heard);
    }
    return std::max(0, n);
}
