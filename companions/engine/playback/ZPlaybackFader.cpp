#include "ZPlaybackFader.h"

#include <algorithm>

void ZPlaybackFader::prepare(int rate)
{
    m_rampFrames = std::max(1, rate * RampMilliseconds / 1000);
}

void ZPlaybackFader::setGain(float gain)
{
    m_gain = m_target = gain;
    m_left = 0;
}

void ZPlaybackFader::process(float* stereo, int frames, float target)
{
    if (target != m_target) {
        m_target = target;
        m_left = m_rampFrames;
        m_step = (target - m_gain) / static_cast<float>(m_rampFrames);
    }
    int i = 0;
    for (; i < frames && m_left > 0; ++i) {
        m_gain = --m_left == 0 ? m_target : m_gain + m_step;
        stereo[2 * i] *= m_gain;
        stereo[2 * i + 1] *= m_gain;
    }
    if (m_gain == 1.0f)
        return;
    for (; i < frames; ++i) {
        stereo[2 * i] *= m_gain;
        stereo[2 * i + 1] *= m_gain;
    }
}
