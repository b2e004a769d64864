#ifndef ZPLAYBACKFADER_H
#define ZPLAYBACKFADER_H

// The master gain of the output (volume, pause, fades around seeks): moves linearly to a new
// target over a fixed time, so no change clicks. At a gain of exactly 1 the signal is untouched.
// Audio callback only, after prepare().
class ZPlaybackFader
{
public:
    static constexpr int RampMilliseconds = 10;

    void prepare(int rate);
    void setGain(float gain);
    float gain() const { return m_gain; }
    bool isRamping() const { return m_left > 0; }
    void process(float* stereo, int frames, float target);

private:
    float m_gain = 1.0f;
    float m_target = 1.0f;
    float m_step = 0.0f;
    int m_left = 0;
    int m_rampFrames = 441;
};

#endif
