#include "ZMixCore.h"

#include "ZMixKernel.h"
#include "ZTrackGains.h"
#include "ZTrackPeaks.h"

#include <algorithm>
#include <cmath>

void ZMixCore::prepare(const ZTrackGains* gains, int rate)
{
    m_gains = gains;
    m_ramps.assign(static_cast<size_t>(gains->count()), Ramp());
    m_rampFrames = std::max(1, rate * RampMilliseconds / 1000);
    m_guard.prepare(rate);
    snapToTargets();
}

void ZMixCore::snapToTargets()
{
    for (size_t i = 0; i < m_ramps.size(); ++i) {
        Ramp& r = m_ramps[i];
        r.gain = r.target = m_gains->get(static_cast<int>(i));
        r.left = 0;
    }
    m_guard.reset();
}

void ZMixCore::mix(const float* const* tracks, float* out, int frames)
{
    std::fill(out, out + 2 * frames, 0.0f);
    for (size_t t = 0; t < m_ramps.size(); ++t)
        addTrack(static_cast<int>(t), tracks[t], out, frames);
    guard(out, frames);
}

void ZMixCore::addTrack(int track, const float* in, float* out, int frames)
{
    Ramp& r = m_ramps[static_cast<size_t>(track)];
    const float target = m_gains->get(track);
    if (target != r.target) {
        r.target = target;
        r.left = m_rampFrames;
        r.step = (target - r.gain) / static_cast<float>(m_rampFrames);
    }
    float peak = 0.0f;
    int done = 0;
    if (r.left > 0) {
        done = std::min(r.left, frames);
        ZMixKernel::addRamped(out, in, r.gain, r.step, done);
        const float from = std::fabs(r.gain);
        r.left -= done;
        r.gain = r.left == 0 ? r.target : r.gain + r.step * static_cast<float>(done);
        if (m_peaks)
            peak = std::max(from, std::fabs(r.gain)) * ZMixKernel::peak(in, 2 * done);
    }
    if (done < frames && r.gain != 0.0f) {
        const int samples = 2 * (frames - done);
        if (m_peaks) {
            const float loudest =
                ZMixKernel::addScaledPeak(out + 2 * done, in + 2 * done, r.gain, samples);
            peak = std::max(peak, std::fabs(r.gain) * loudest);
        } else {
            ZMixKernel::addScaled(out + 2 * done, in + 2 * done, r.gain, samples);
        }
    }
    if (m_peaks && peak > 0.0f)
        m_peaks->raise(track, peak);
}
