#include "ZPlaybackRing.h"

void ZPlaybackRing::allocate(int tracks, int capacityFrames)
{
    int capacity = 1;
    while (capacity < capacityFrames)
        capacity *= 2;
    m_tracks = tracks;
    m_capacity = capacity;
    m_mask = capacity - 1;
    // 16 extra floats keep tracks off the same cache sets (the buffers would be 2^n bytes apart).
    m_stride = 2 * static_cast<size_t>(capacity) + 16;
    m_data.assign(m_stride * static_cast<size_t>(tracks), 0.0f);
    m_write.store(0, std::memory_order_relaxed);
    m_read.store(0, std::memory_order_relaxed);
    m_boundary.store(NoBoundary, std::memory_order_relaxed);
    m_epoch.store(0, std::memory_order_release);
}

void ZPlaybackRing::publish(uint32_t gen, int64_t start, int64_t songFrame)
{
    m_epochStart.store(start, std::memory_order_relaxed);
    m_epochFrame.store(songFrame, std::memory_order_relaxed);
    m_epoch.store(gen, std::memory_order_release);
}
