#ifndef ZMIXCORE_H
#define ZMIXCORE_H

#include "ZClipGuard.h"

#include <cstddef>
#include <vector>

class ZTrackGains;
class ZTrackPeaks;

// The one mixing routine, for offline rendering and live playback alike: sums the tracks'
// stereo float blocks with their gains, ramping each gain change over about 20 ms, then guards
// the sum against clipping. prepare() runs before mixing starts (it allocates); mix() is
// real-time safe: it reads the target gains from atomics and allocates nothing. mix() is
// addTrack() for every track into silence, then guard(); an offline mix may add different
// tracks on different threads and guard the sum on one.
class ZMixCore
{
public:
    static constexpr int RampMilliseconds = 20;

    void prepare(const ZTrackGains* gains, int rate);
    // Before mixing starts: mix() raises each track's peak as heard (null: no peaks are kept).
    // Within a gain ramp the peak is the block's loudest input times the ramp's larger end.
    void setPeaks(ZTrackPeaks* peaks) { m_peaks = peaks; }
    int rampFrames() const { return m_rampFrames; }
    // Mixing thread: overwrites out with frames stereo frames; tracks[i] holds track i's block.
    void mix(const float* const* tracks, float* out, int frames);
    // Adds track's block into out with its gain, moving that track's ramp on. Calls for one
    // track come in block order; calls for different tracks may run on different threads.
    void addTrack(int track, const float* in, float* out, int frames);
    // Keeps the sum of every track within full scale; once per block, on one thread.
    void guard(float* out, int frames) { m_guard.process(out, frames); }
    // Mixing thread: jumps to the target gains (at a start or after a seek) and resets the guard.
    void snapToTargets();
    float currentGain(int track) const { return m_ramps[static_cast<size_t>(track)].gain; }

private:
    struct Ramp
    {
        float gain = 0.0f;
        float target = 0.0f;
        float step = 0.0f;
        int left = 0;
    };

    const ZTrackGains* m_gains = nullptr;
    ZTrackPeaks* m_peaks = nullptr;
    std::vector<Ramp> m_ramps;
    int m_rampFrames = 882;
    ZClipGuard m_guard;
};

#endif
