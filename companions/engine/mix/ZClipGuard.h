#ifndef ZCLIPGUARD_H
#define ZCLIPGUARD_H

// Keeps a stereo float sum within [-1, 1]. While the sum stays inside, it is left bit for bit as
// it is; a block that would clip is turned down (over about 1.5 ms, samples in that stretch are
// clamped), and the gain recovers slowly afterwards. Real-time safe.
class ZClipGuard
{
public:
    static constexpr int BlockFrames = 256;

    void prepare(int rate);
    void reset() { m_gain = 1.0f; }
    void process(float* stereo, int frames);
    float gain() const { return m_gain; }

private:
    void processBlock(float* stereo, int frames);

    float m_gain = 1.0f;
    int m_attackFrames = 64;
    float m_releasePerFrame = 1.0f / 22050.0f;
};

#endif
