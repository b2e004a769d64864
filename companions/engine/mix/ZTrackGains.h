#ifndef ZTRACKGAINS_H
#define ZTRACKGAINS_H

#include <atomic>
#include <memory>

// Target gain of every track, written by the GUI thread and read by the mixing thread without
// a lock. Sized once when a file opens.
class ZTrackGains
{
public:
    void resize(int count)
    {
        m_count = count;
        m_gains.reset(new std::atomic<float>[static_cast<size_t>(count)]);
        for (int i = 0; i < count; ++i)
            m_gains[i].store(0.0f, std::memory_order_relaxed);
    }
    int count() const { return m_count; }
    void set(int track, float gain) { m_gains[track].store(gain, std::memory_order_release); }
    float get(int track) const { return m_gains[track].load(std::memory_order_acquire); }

private:
    std::unique_ptr<std::atomic<float>[]> m_gains;
    int m_count = 0;
};

#endif
