#ifndef ZPLAYBACKMIXER_H
#define ZPLAYBACKMIXER_H

#include "ZClickTrack.h"
#include "ZMixCore.h"
#include "ZPlaybackFader.h"
#include "ZSongClock.h"
#include "ZTempoStage.h"

#include <atomic>
#include <cstdint>
#include <vector>

class ZPlaybackRing;
class ZTrackGains;
class ZTrackPeaks;
struct ZPlaybackState;

// The audio callback's side of playback: mixes what the ring holds through the mixing core, then
// the tempo stage (tempo and pitch from the state), then the master fader. Never locks, allocates
// or waits: too little data is played as silence and counted. prepare() and reset() run in the GUI
// thread while no callback runs; render() runs in the audio callback.
class ZPlaybackMixer : private ZTempoStage::Source
{
public:
    void prepare(ZPlaybackRing* ring, ZPlaybackState* state, const ZTrackGains* gains, int rate);
    // After prepare(): render() raises each track's peak as heard in peaks while the state's
    // peaksWantedUntil lies ahead of its output (null: none kept).
    void setPeaks(ZTrackPeaks* peaks) { m_peaks = peaks; }
    // A prepared tempo stage for tempo and pitch (null: the song plays as it is), from any
    // thread at any time; the callback takes it up at its next block. It must outlive the
    // callbacks.
    void setStage(ZTempoStage* stage) { m_nextStage.store(stage, std::memory_order_release); }
    // Added after the song, on its beat; its settings may change at any time.
    ZClickTrack& click() { return m_click; }
    // Forgets the generation being played and acknowledges the latest request.
    void reset();
    void render(float* stereo, int frames);
    // The song's place in the block render() made last. Audio callback.
    const ZSongClock& clock() const { return m_clock; }

private:
    void acknowledge(uint32_t gen);
    void adopt();
    int pull(float* stereo, int frames) override;
    bool ended() const override { return m_sourceEnded; }
    int64_t heardFrame() const;
    void finish();

    ZPlaybackRing* m_ring = nullptr;
    ZPlaybackState* m_state = nullptr;
    ZMixCore m_core;
    ZTrackPeaks* m_peaks = nullptr;
    std::atomic<ZTempoStage*> m_nextStage{nullptr};
    ZTempoStage* m_stage = nullptr; // the callback's
    ZSongClock m_clock;
    ZPlaybackFader m_fader;
    ZClickTrack m_click;
    std::vector<const float*> m_tracks;
    uint32_t m_ack = 0;
    bool m_active = false;      // playing the data of generation m_ack
    bool m_leaving = false;     // fading out before acknowledging a newer request
    bool m_finished = false;    // the end of the song was heard
    bool m_sourceEnded = false; // the end of the song was mixed
    bool m_held = false;        // paused and faded out
    int64_t m_read = 0;
    int64_t m_start = 0; // ring counter where the song frame m_startFrame lies
    int64_t m_startFrame = 0;
    // The song frame a wrap (repeat, loop) left, where the pass before it ended; 0: none yet.
    int64_t m_wrapEnd = 0;
};

#endif
