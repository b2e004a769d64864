#include "ZTempoStretch.h"

#include "ZPractice.h"

#include <algorithm>
#include <cmath>
#include <rubberband/RubberBandStretcher.h>

using RubberBand::RubberBandStretcher;

ZTempoStretch::ZTempoStretch() = default;
ZTempoStretch::~ZTempoStretch() = default;

void ZTempoStretch::prepare(int rate, int maxBlock)
{
    m_maxBlock = maxBlock;
    m_left.assign(static_cast<size_t>(maxBlock), 0.0f);
    m_right.assign(static_cast<size_t>(maxBlock), 0.0f);
    // Pitch changes live, across 1.0, without a step: high consistency.
    const RubberBandStretcher::Options options =
        RubberBandStretcher::OptionProcessRealTime | RubberBandStretcher::OptionEngineFiner |
        RubberBandStretcher::OptionWindowShort | RubberBandStretcher::OptionPitchHighConsistency |
        RubberBandStretcher::OptionChannelsTogether;
    m_stretcher = std::make_unique<RubberBandStretcher>(static_cast<size_t>(rate), 2, options);
    m_stretcher->setMaxProcessSize(static_cast<size_t>(maxBlock));
    warmUp();
    m_settled = 0;
    m_settled = measureDelay();
    restart(1.0, 0.0);
}

int ZTempoStretch::measureDelay()
{
    // A reset leaves the resampler's own delay in place once it has run: found here as where
    // an impulse comes out, it is dropped with the start delay at each restart.
    restart(1.0, 0.0);
    std::vector<float> in(2 * static_cast<size_t>(m_maxBlock), 0.0f);
    std::vector<float> out(2 * static_cast<size_t>(m_maxBlock), 0.0f);
    in[0] = in[1] = 1.0f;
    int loudest = 0, at = 0;
    float peak = 0.0f;
    for (int block = 0; block < WarmUpSettleBlocks; ++block) {
        process(in.data(), m_maxBlock);
        in[0] = in[1] = 0.0f;
        for (int n = retrieve(out.data(), m_maxBlock); n > 0;
             n = retrieve(out.data(), m_maxBlock)) {
            for (int i = 0; i < n; ++i) {
                if (std::fabs(out[2 * static_cast<size_t>(i)]) > peak) {
                    peak = std::fabs(out[2 * static_cast<size_t>(i)]);
                    loudest = at + i;
                }
            }
            at += n;
        }
    }
    return loudest;
}

void ZTempoStretch::warmUp()
{
    // The resampler of the pitch shift grows its tables the first time it meets a ratio that
    // needs them larger: a sweep over the whole range makes them as large as they get here,
    // outside the callback.
    std::fill(m_left.begin(), m_left.end(), 0.0f);
    std::vector<float> silence(2 * static_cast<size_t>(m_maxBlock), 0.0f);
    for (double semitones = ZPractice::MinPitch; semitones <= ZPractice::MaxPitch;
         semitones += WarmUpStep) {
        for (double tempo : {ZPractice::MinTempo, ZPractice::MaxTempo}) {
            setRatios(tempo, semitones);
            process(silence.data(), std::min(m_maxBlock, WarmUpFrames));
            while (available() > 0)
                retrieve(silence.data(), m_maxBlock);
        }
    }
    // Back to the plain ratios long enough for the resampler to settle there: a reset keeps
    // its place.
    setRatios(1.0, 0.0);
    for (int i = 0; i < WarmUpSettleBlocks; ++i) {
        process(silence.data(), m_maxBlock);
        while (available() > 0)
            retrieve(silence.data(), m_maxBlock);
    }
}

void ZTempoStretch::restart(double tempo, double semitones)
{
    m_stretcher->reset();
    setRatios(tempo, semitones);
    std::fill(m_left.begin(), m_left.end(), 0.0f);
    const float* channels[2] = {m_left.data(), m_left.data()};
    for (int pad = static_cast<int>(m_stretcher->getPreferredStartPad()); pad > 0;) {
        const int n = std::min(pad, m_maxBlock);
        m_stretcher->process(channels, static_cast<size_t>(n), false);
        pad -= n;
    }
    m_drop = static_cast<int>(m_stretcher->getStartDelay()) + m_settled;
}

void ZTempoStretch::setRatios(double tempo, double semitones)
{
    if (tempo != m_tempo)
        m_stretcher->setTimeRatio(1.0 / tempo);
    if (semitones != m_semitones)
        m_stretcher->setPitchScale(std::exp2(semitones / 12.0));
    m_tempo = tempo;
    m_semitones = semitones;
}

int ZTempoStretch::required() const
{
    return std::clamp(static_cast<int>(m_stretcher->getSamplesRequired()), 0, m_maxBlock);
}

void ZTempoStretch::process(const float* stereo, int frames)
{
    for (int i = 0; i < frames; ++i) {
        m_left[static_cast<size_t>(i)] = stereo[2 * i];
        m_right[static_cast<size_t>(i)] = stereo[2 * i + 1];
    }
    const float* channels[2] = {m_left.data(), m_right.data()};
    m_stretcher->process(channels, static_cast<size_t>(frames), false);
    float* out[2] = {m_left.data(), m_right.data()};
    while (m_drop > 0 && m_stretcher->available() > 0) {
        const int n = std::min({m_drop, m_maxBlock, m_stretcher->available()});
        m_stretcher->retrieve(out, static_cast<size_t>(n));
        m_drop -= n;
    }
}

int ZTempoStretch::available() const
{
    return m_drop > 0 ? 0 : std::max(0, m_stretcher->available());
}

int ZTempoStretch::retrieve(float* stereo, int frames)
{
    float* channels[2] = {m_left.data(), m_right.data()};
    int done = 0;
    while (done < frames && available() > 0) {
        const int n = std::min({frames - done, m_maxBlock, m_stretcher->available()});
        m_stretcher->retrieve(channels, static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            stereo[2 * (done + i)] = m_left[static_cast<size_t>(i)];
            stereo[2 * (done + i) + 1] = m_right[static_cast<size_t>(i)];
        }
        done += n;
    }
    return done;
}
