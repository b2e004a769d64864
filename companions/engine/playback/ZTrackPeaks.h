#ifndef ZTRACKPEAKS_H
#define ZTRACKPEAKS_H

#include <atomic>
#include <memory>

// The loudest sample of every track as heard (after its gain), raised by the mixing thread and
// taken by the GUI thread, without a lock. Sized once when a file opens, before mixing starts.
class ZTrackPeaks
{
    static_assert(std::atomic<float>::is_always_lock_free, "the audio callback never locks");

public:
    void resize(int count)
    {
        m_count = count;
        m_peaks.reset(new std::atomic<float>[static_cast<size_t>(count)]);
        for (int i = 0; i < count; ++i)
            m_peaks[i].store(0.0f, std::memory_order_relaxed);
    }
    int count() const { return m_count; }
    // Mixing thread: keeps the larger of the held peak and peak.
    void raise(int track, float peak)
    {
        std::atomic<float>& held = m_peaks[track];
        float old = held.load(std::memory_order_relaxed);
        while (peak > old && !held.compare_exchange_weak(old, peak, std::memory_order_relaxed)) {
        }
    }
    // GUI thread: the peak since the last take, and 0 held from now on.
    float take(int track) { return m_peaks[track].exchange(0.0f, std::memory_order_relaxed); }

private:
    std::unique_ptr<std::atomic<float>[]> m_peaks;
    int m_count = 0;
};

#endif
