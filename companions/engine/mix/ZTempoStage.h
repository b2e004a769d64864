#ifndef ZTEMPOSTAGE_H
#define ZTEMPOSTAGE_H

#include "ZTempoStretch.h"

#include <cstdint>
#include <vector>

// The stage after the mix of the tracks: the song as it is at tempo 1 and pitch 0, else
// through the stretcher. Changes of tempo and pitch glide; the stretcher comes in and goes out
// with a crossfade against the plain song at the same place, so nothing clicks. What it reads
// is kept a while, so that the plain song can go on from the frame the stretcher had reached.
// prepare() allocates; the rest runs on one thread at a time without locking or allocating.
class ZTempoStage
{
public:
    // Where the stage reads the mixed song.
    class Source
    {
    public:
        // Up to frames stereo frames of the song; fewer at its end (then ended()) or while no
        // more are ready.
        virtual int pull(float* stereo, int frames) = 0;
        virtual bool ended() const = 0;

    protected:
        ~Source() = default;
    };

    static constexpr int CrossfadeMilliseconds = 10;
    // How fast tempo and pitch glide to a new setting.
    static constexpr double TempoOctavesPerSecond = 2.0;
    static constexpr double SemitonesPerSecond = 24.0;

    void prepare(int rate);
    // Tempo (song frames per output frame) and pitch in semitones to move to.
    void setTarget(double tempo, double semitones);
    // Starts again at a new place in the song, at the target at once (the output fades in
    // there anyway).
    void restart();
    // Up to frames stereo frames of output; fewer for lack of input or at the song's end.
    int render(Source& source, float* stereo, int frames);
    // The last frame of the song read from the source has been heard.
    bool finished() const { return m_finished; }
    // Song frames read from the source and not heard yet.
    double lag() const { return static_cast<double>(m_pulled) - m_heard; }
    // Song frames per output frame now.
    double tempo() const { return m_running ? m_stretch.tempo() : 1.0; }
    bool stretching() const { return m_running; }

private:
    static constexpr int HistoryFrames = 1 << 16; // far more than the stretcher holds
    static constexpr int ChunkFrames = 1024;

    static bool plain(double tempo, double semitones);
    void glide(int frames);
    int pullInto(Source& source, float* stereo, int frames);
    int renderPlain(Source& source, float* stereo, int frames);
    int renderStretched(Source& source, float* stereo, int frames);
    float historyAt(int64_t frame, int channel) const;

    ZTempoStretch m_stretch;
    std::vector<float> m_history; // the last HistoryFrames frames pulled, by frame modulo
    std::vector<float> m_scratch;
    int m_rate = 44100;
    float m_fadeStep = 0.0f;
    double m_targetTempo = 1.0;
    double m_targetSemitones = 0.0;
    int64_t m_pulled = 0; // frames read from the source since restart()
    int64_t m_fed = 0;    // frames of them passed on, to the stretcher or the output
    int64_t m_endAt = -1; // m_pulled when the source ended
    double m_heard = 0.0; // song frames heard, counted as m_pulled
    float m_wet = 0.0f;   // the stretcher's share of the output
    bool m_running = false;
    bool m_finished = false;
};

#endif
