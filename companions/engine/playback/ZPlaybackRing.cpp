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
    m_boundsAdded.store(0, std::memory_order_relaxed);
    m_boundsRead.store(0, std::memory_order_relaxed);
    m_epoch.store(0, std::memory_order_release);
}

void ZPlaybackRing::publish(uint32_t gen, int64_t start, int64_t songFrame)
{
    m_epochStart.store(start, std::memory_order_relaxed);
    m_epochFrame.store(songFrame, std::memory_order_relaxed);
    m_epoch.store(gen, std::memory_order_release);
}

bool ZPlaybackRing::addBoundary(const Boundary& boundary)
{
    const uint32_t added = m_boundsAdded.load(std::memory_order_relaxed);
    if (added - m_boundsRead.load(std::memory_order_acquire) >= MaxBoundaries)
        return false;
    m_bounds[added % MaxBoundaries] = boundary;
    m_boundsAdded.store(added + 1, std::memory_order_release);
    return true;
}

bool ZPlaybackRing::nextBoundary(Boundary* boundary) const
{
    const uint32_t read = m_boundsRead.load(std::memory_order_relaxed);
    if (read == m_boundsAdded.load(std::memory_order_acquire))
        return false;
    *boundary = m_bounds[read % MaxBoundaries];
    return true;
}
