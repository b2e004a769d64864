#ifndef ZMIXKERNEL_H
#define ZMIXKERNEL_H

// The inner loops of the mixer, kept out of line in their own file: inlined into the track
// loop, GCC emits gathers that run several times slower.
namespace ZMixKernel {
// out[i] += gain * in[i] for samples values.
void addScaled(float* out, const float* in, float gain, int samples);
// Stereo frames whose gain starts at gain and moves by step each frame.
void addRamped(float* out, const float* in, float gain, float step, int frames);
// Largest absolute value of samples values.
float peak(const float* in, int samples);
} // namespace ZMixKernel

#endif
