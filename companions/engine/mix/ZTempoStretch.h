#ifndef ZTEMPOSTRETCH_H
#define ZTEMPOSTRETCH_H

#include <memory>
#include <vector>

namespace RubberBand {
class RubberBandStretcher;
}

// Tempo with the pitch kept and pitch with the tempo kept, on one stereo signal: Rubber Band's
// R3 engine in real-time mode with its short window (R2 misses tones by several Hz; R3 with
// its standard window costs twice as much). Its output starts aligned with its input: the
// start pad goes in and the start delay is dropped. prepare() allocates; everything after it
// is real-time safe when called on one thread at a time, with at most maxBlock frames a call.
class ZTempoStretch
{
public:
    ZTempoStretch();
    ~ZTempoStretch();
    ZTempoStretch(const ZTempoStretch&) = delete;
    ZTempoStretch& operator=(const ZTempoStretch&) = delete;

    void prepare(int rate, int maxBlock);
    int maxBlock() const { return m_maxBlock; }
    // Forgets what went in and starts again at these ratios.
    void restart(double tempo, double semitones);
    void setRatios(double tempo, double semitones);
    double tempo() const { return m_tempo; }
    double semitones() const { return m_semitones; }
    // Input frames wanted before more output comes, at most maxBlock(); 0 while output waits.
    int required() const;
    // Interleaved stereo in.
    void process(const float* stereo, int frames);
    int available() const;
    // Interleaved stereo out; returns the frames written, at most available().
    int retrieve(float* stereo, int frames);

private:
    static constexpr double WarmUpStep = 0.125;
    static constexpr int WarmUpFrames = 256;
    static constexpr int WarmUpSettleBlocks = 8;

    void warmUp();
    int measureDelay();

    std::unique_ptr<RubberBand::RubberBandStretcher> m_stretcher;
    std::vector<float> m_left, m_right;
    int m_maxBlock = 0;
    int m_drop = 0;    // output frames still to drop: the start delay
    int m_settled = 0; // and the delay a reset leaves
    double m_tempo = 1.0;
    double m_semitones = 0.0;
};

#endif
