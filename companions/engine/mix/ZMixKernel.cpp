#include "ZMixKernel.h"

#include <algorithm>
#include <cmath>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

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
        const float g = gain + step * static_cast<float>(i);
        out[2 * i] += g * in[2 * i];
        out[2 * i + 1] += g * in[2 * i + 1];
    }
}

void ZMixKernel::fromInt16(const int16_t* __restrict in, float* __restrict out, int samples)
{
    for (int i = 0; i < samples; ++i)
        out[i] = static_cast<float>(in[i]) * (1.0f / 32768.0f);
}

void ZMixKernel::fromInt32(const int32_t* __restrict in, float* __restrict out, int samples)
{
    for (int i = 0; i < samples; ++i)
        out[i] = static_cast<float>(in[i]) * (1.0f / 2147483648.0f);
}

void ZMixKernel::interleave(const float* __restrict left, const float* __restrict right,
                            float* __restrict out, int frames)
{
    for (int i = 0; i < frames; ++i) {
        out[2 * i] = left[i];
        out[2 * i + 1] = right[i];
    }
}

// GCC 12 vectorises neither a float max reduction nor lrint without -ffast-math, so these
// loops spell out the SSE2 that every x86-64 has; other machines take the plain loops.
namespace {
constexpr float Int16Scale = 32767.0f;
constexpr float Int24Scale = 8388607.0f;

// Scales, saturates and rounds to nearest even (the default rounding mode, as lrint does).
int32_t toInt(float v, float scale)
{
    return static_cast<int32_t>(std::lrint(std::min(std::max(v * scale, -scale - 1.0f), scale)));
}

#ifdef __SSE2__
__m128i toInt4(const float* in, __m128 scale)
{
    const __m128 low = _mm_sub_ps(_mm_setzero_ps(), _mm_add_ps(scale, _mm_set1_ps(1.0f)));
    const __m128 v = _mm_mul_ps(_mm_loadu_ps(in), scale);
    return _mm_cvtps_epi32(_mm_min_ps(_mm_max_ps(v, low), scale));
}
#endif
} // namespace

float ZMixKernel::peak(const float* in, int samples)
{
    int i = 0;
    float p = 0.0f;
#ifdef __SSE2__
    const __m128 sign = _mm_set1_ps(-0.0f);
    __m128 a = _mm_setzero_ps();
    __m128 b = _mm_setzero_ps();
    // maxps returns its second operand when the first is NaN, so NaN never wins.
    for (; i + 8 <= samples; i += 8) {
        a = _mm_max_ps(_mm_andnot_ps(sign, _mm_loadu_ps(in + i)), a);
        b = _mm_max_ps(_mm_andnot_ps(sign, _mm_loadu_ps(in + i + 4)), b);
    }
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, _mm_max_ps(a, b));
    p = std::max({lanes[0], lanes[1], lanes[2], lanes[3]});
#endif
    for (; i < samples; ++i)
        p = std::fmax(p, std::fabs(in[i]));
    return p;
}

float ZMixKernel::addScaledPeak(float* __restrict out, const float* __restrict in, float gain,
                                int samples)
{
    int i = 0;
    float p = 0.0f;
#ifdef __SSE2__
    // Four running maxima: one would make the loop wait on maxps' latency every step.
    const __m128 sign = _mm_set1_ps(-0.0f);
    const __m128 g = _mm_set1_ps(gain);
    __m128 m[4] = {_mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps(), _mm_setzero_ps()};
    for (; i + 16 <= samples; i += 16) {
        for (int k = 0; k < 4; ++k) {
            const __m128 x = _mm_loadu_ps(in + i + 4 * k);
            _mm_storeu_ps(out + i + 4 * k,
                          _mm_add_ps(_mm_loadu_ps(out + i + 4 * k), _mm_mul_ps(g, x)));
            m[k] = _mm_max_ps(_mm_andnot_ps(sign, x), m[k]);
        }
    }
    alignas(16) float lanes[4];
    _mm_store_ps(lanes, _mm_max_ps(_mm_max_ps(m[0], m[1]), _mm_max_ps(m[2], m[3])));
    p = std::max({lanes[0], lanes[1], lanes[2], lanes[3]});
#endif
    for (; i < samples; ++i) {
        out[i] += gain * in[i];
        p = std::fmax(p, std::fabs(in[i]));
    }
    return p;
}

void ZMixKernel::toInt16(const float* in, int16_t* out, int samples)
{
    int i = 0;
#ifdef __SSE2__
    const __m128 scale = _mm_set1_ps(Int16Scale);
    for (; i + 8 <= samples; i += 8) {
        const __m128i packed = _mm_packs_epi32(toInt4(in + i, scale), toInt4(in + i + 4, scale));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), packed);
    }
#endif
    for (; i < samples; ++i)
        out[i] = static_cast<int16_t>(toInt(in[i], Int16Scale));
}

void ZMixKernel::toInt24(const float* in, int32_t* out, int samples)
{
    int i = 0;
#ifdef __SSE2__
    const __m128 scale = _mm_set1_ps(Int24Scale);
    for (; i + 4 <= samples; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i),
                         _mm_slli_epi32(toInt4(in + i, scale), 8));
#endif
    for (; i < samples; ++i)
        out[i] = toInt(in[i], Int24Scale) * 256;
}
