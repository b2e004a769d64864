#include "ZClipGuard.h"

#include "ZMixKernel.h"

#include <algorithm>

void ZClipGuard::prepare(int rate)
{
    m_gain = 1.0f;
    m_attackFrames = std::max(1, rate * 15 / 10000);
    m_releasePerFrame = 1.0f / static_cast<float>(std::max(1, rate)); // full recovery in ~1 s
}

void ZClipGuard::process(float* stereo, int frames)
{
    for (int done = 0; done < frames; done += BlockFrames)
        processBlock(stereo + 2 * done, std::min(BlockFrames, frames - done));
}

void ZClipGuard::processBlock(float* s, int frames)
{
    const float peak = ZMixKernel::peak(s, 2 * frames);
    const float need = peak > 1.0f ? 1.0f / peak : 1.0f;
    if (need >= 1.0f && m_gain >= 1.0f)
        return;
    if (need < m_gain) {
        const int attack = std::min(frames, m_attackFrames);
        const float step = (need - m_gain) / static_cast<float>(attack);
        for (int i = 0; i < frames; ++i) {
            const float g = i < attack ? m_gain + step * static_cast<float>(i) : need;
            s[2 * i] = std::clamp(s[2 * i] * g, -1.0f, 1.0f);
            s[2 * i + 1] = std::clamp(s[2 * i + 1] * g, -1.0f, 1.0f);
        }
        m_gain = need;
        return;
    }
    // Recovering: a linear rise that never passes what this block allows.
    float target = std::min(need, m_gain + m_releasePerFrame * static_cast<float>(frames));
    if (target > 0.9999f && need >= 1.0f)
        target = 1.0f;
    const float step = (target - m_gain) / static_cast<float>(frames);
    for (int i = 0; i < frames; ++i) {
        const float g = m_gain + step * static_cast<float>(i + 1);
        s[2 * i] *= g;
        s[2 * i + 1] *= g;
    }
    m_gain = target;
}
