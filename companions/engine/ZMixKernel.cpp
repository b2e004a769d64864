#include "ZMixKernel.h"

#include <cmath>

void ZMixKernel::addScaled(float* __restrict out, const float* __restrict in, float gain,
                           int samples)
{
    for (int i = 0; i < samples; ++i)
        out[i] += gain * in[i];
}

void ZMixKernel::addRamped(float* __restrict out, const float* __restrict in, float gain,
                           float step, int frames)
{
    for (int i = 0; i < frames; ++i) {
        // Computed from i rather than by repeated adding, so rounding errors do not build up. Gain
        // 0 and step 0.25 over 4 frames give 0, 0.25, 0.5 and 0.75: the end value belongs to the
        // frame after.
        const float g = gain + step * static_cast<float>(i);
        out[2 * i] += g * in[2 * i];
        out[2 * i + 1] += g * in[2 * i + 1];
    }
}

float ZMixKernel::peak(const float* in, int samples)
{
    float p = 0.0f;
    for (int i = 0; i < samples; ++i)
        p = std::fmax(p, std::fabs(in[i]));
    return p;
}
