#ifndef ZCLICKTRACK_H
#define ZCLICKTRACK_H

#include "ZSongClock.h"

#include <atomic>
#include <cstdint>
#include <vector>

// The click on the song's beat, made here rather than decoded: a short tone on every beat, higher
// and louder on the bar's first beat, at a level of its own; and the count-in, one bar of it
// before the song goes on from a new place or after a pause, the song held meanwhile. Beat one
// lies at the song's first frame; a count-in continues that grid backwards, so its clicks fall
// where the song's beats would.
//
// The settings come from the GUI thread through atomics; the rest runs in the audio callback
// after prepare() (GUI thread, no callback running), never locking or allocating.
class ZClickTrack
{
public:
    static constexpr int TickMilliseconds = 30;

    void prepare(int rate);

    // GUI thread. bpm 0: no beat, so neither click nor count-in.
    void setBeat(double bpm, int beatsPerBar);
    void setClick(bool on, float gain);
    void setCountIn(bool on);

    // Callback: the song is about to go on from a new place or after a pause.
    void startCountIn();
    // Callback: how many of the block's first frames still count in; the song waits for them.
    int heldFrames(int frames, double framesPerOutput) const;
    // Callback: adds the click to a block. clock.songFrame is where the block starts in the song
    // or, while counting in, where the song waits. gain 0 (the song paused, ended or fading out
    // for a seek) starts no tick and fades out the one sounding.
    void add(float* stereo, int frames, const ZSongClock& clock, float gain);

private:
    // Song frames [from, to) laid from output frame offset on; their ticks sound if sounds.
    // Beats up to late frames before from were passed unheard: they sound at once.
    struct Segment
    {
        double from, to;
        int offset;
        bool sounds;
        double late;
    };
    // Starts the ticks of the beats in segment, sounding the block up to each; returns where the
    // block is sounded to.
    int play(float* stereo, int frames, int at, const Segment& segment, double fpo, double beat);
    void sound(float* stereo, int from, int to);

    std::vector<float> m_ticks[2]; // plain, accented
    int m_rate = 44100;
    float m_gainStep = 1.0f;

    std::atomic<double> m_beatFrames{0.0}; // song frames per beat, 0 without a beat
    std::atomic<int> m_beatsPerBar{4};
    std::atomic<bool> m_clickOn{false};
    std::atomic<float> m_clickGain{1.0f};
    std::atomic<bool> m_countInOn{false};

    double m_countLeft = 0.0; // song frames of the count-in still to come
    double m_expected = 0.0;  // where the next block starts when the song runs on
    bool m_jumped = true;
    int64_t m_lastBeat = 0; // the last beat started
    const float* m_tick = nullptr;
    int m_tickAt = 0;
    float m_gain = 0.0f;
    float m_target = 0.0f;
};

#endif
