#ifndef ZPLAYBACKMIXER_H
#define ZPLAYBACKMIXER_H

#include "ZMixCore.h"
#include "ZPlaybackFader.h"

#include <cstdint>
#include <vector>

class ZPlaybackRing;
class ZTrackGains;
class ZTrackPeaks;
struct ZPlaybackState;

// The audio callback's side of playback: mixes what the ring holds through the mixing core, with
// the master fader after it. Never locks, allocates or waits: too little data is played as
// silence and counted. prepare() and reset() run in the GUI thread while no callback runs;
// render() runs in the audio callback.
class ZPlaybackMixer
{
public:
    void prepare(ZPlaybackRing* ring, ZPlaybackState* state, const ZTrackGains* gains, int rate);
    // After prepare(): render() raises each track's peak as heard in peaks while the state's
    // peaksWantedUntil lies ahead of its output (null: none kept).
    void setPeaks(ZTrackPeaks* peaks) { m_peaks = peaks; }
    // Forgets the generation being played and acknowledges the latest request.
    void reset();
    void render(float* stereo, int frames);

private:
    void acknowledge(uint32_t gen);
    void adopt();
    int mixAvailable(float* stereo, int frames);

    ZPlaybackRing* m_ring = nullptr;
    ZPlaybackState* m_state = nullptr;
    ZMixCore m_core;
    ZTrackPeaks* m_peaks = nullptr;
    ZPlaybackFader m_fader;
    std::vector<const float*> m_tracks;
    uint32_t m_ack = 0;
    bool m_active = false;   // playing the data of generation m_ack
    bool m_leaving = false;  // fading out before acknowledging a newer request
    bool m_finished = false; // reached the end of the song
    int64_t m_read = 0;
    int64_t m_start = 0; // ring counter where the song frame m_startFrame lies
    int64_t m_startFrame = 0;
};

#endif
