#ifndef ZMIXKERNEL_H
#define ZMIXKERNEL_H

#include <cstdint>

// The inner loops of the mixer, kept out of line in their own file: inlined into the track
// loop, GCC emits gathers that run several times slower.
namespace ZMixKernel {
// out[i] += gain * in[i] for samples values.
void addScaled(float* out, const float* in, float gain, int samples);
// The same in one pass, returning the largest absolute value of in (NaN is skipped).
float addScaledPeak(float* out, const float* in, float gain, int samples);
// Stereo frames whose gain starts at gain and moves by step each frame.
void addRamped(float* out, const float* in, float gain, float step, int frames);
// Largest absolute value of samples values (NaN is skipped).
float peak(const float* in, int samples);
// Full scale [-1, 1] to 16-bit samples: scaled, rounded to nearest, saturated.
void toInt16(const float* in, int16_t* out, int samples);
// The same at 24 bits, left-justified in 32-bit values as libsndfile's int I/O expects.
void toInt24(const float* in, int32_t* out, int samples);
// Integers to full scale [-1, 1): in / 2^15 and in / 2^31.
void fromInt16(const int16_t* in, float* out, int samples);
void fromInt32(const int32_t* in, float* out, int samples);
// Two channels into stereo frames.
void interleave(const float* left, const float* right, float* out, int frames);
} // namespace ZMixKernel

#endif
