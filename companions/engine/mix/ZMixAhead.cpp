#include "ZMixAhead.h"

#include <algorithm>

ZMixAhead::ZMixAhead(int workers, int groups, int blockSamples, MixGroup mix)
    : m_groups(groups), m_blockSamples(blockSamples), m_depth(workers > 0 ? Depth : 1),
      m_stride(blockSamples + 16), m_mix(std::move(mix)),
      m_ring(static_cast<size_t>(m_depth) * static_cast<size_t>(groups) *
             static_cast<size_t>(m_stride)),
      m_failed(static_cast<size_t>(m_depth * groups), 0),
      m_scratch(static_cast<size_t>(workers + 1), std::vector<float>(size_t(blockSamples))),
      m_nextBlock(static_cast<size_t>(groups), 0), m_busy(static_cast<size_t>(groups), 0)
{
    for (int w = 0; w < workers; ++w)
        m_threads.emplace_back([this, w] { work(m_scratch[static_cast<size_t>(w)].data()); });
}

ZMixAhead::~ZMixAhead()
{
    stop();
}

void ZMixAhead::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_workerWake.notify_all();
    for (std::thread& t : m_threads)
        t.join();
    m_threads.clear();
}

float* ZMixAhead::partial(int64_t index, int group)
{
    const size_t at = static_cast<size_t>(index % m_depth) * static_cast<size_t>(m_groups) +
                      static_cast<size_t>(group);
    return m_ring.data() + at * static_cast<size_t>(m_stride);
}

bool ZMixAhead::mixUnit(int64_t index, int group, float* scratch)
{
    float* sum = partial(index, group);
    std::fill(sum, sum + m_blockSamples, 0.0f);
    const bool ok = m_mix(group, sum, scratch);
    m_failed[static_cast<size_t>((index % m_depth) * m_groups + group)] = !ok;
    return ok;
}

bool ZMixAhead::blockReady(int64_t index) const
{
    return std::all_of(m_nextBlock.begin(), m_nextBlock.end(),
                       [index](int64_t next) { return next > index; });
}

int ZMixAhead::takeGroup(int preferred) const
{
    if (preferred >= 0 && !m_busy[static_cast<size_t>(preferred)] &&
        m_nextBlock[static_cast<size_t>(preferred)] < m_released + m_depth)
        return preferred;
    int best = -1;
    for (int g = 0; g < m_groups; ++g) {
        const int64_t next = m_nextBlock[static_cast<size_t>(g)];
        // The slot of m_released + depth is the one the caller may still be reading.
        if (!m_busy[static_cast<size_t>(g)] && next < m_released + m_depth &&
            (best < 0 || next < m_nextBlock[static_cast<size_t>(best)]))
            best = g;
    }
    return best;
}

bool ZMixAhead::next(const float** partials)
{
    int64_t index = 0;
    if (m_threads.empty()) {
        bool ok = true;
        for (int g = 0; g < m_groups; ++g)
            ok = mixUnit(0, g, m_scratch.back().data()) && ok;
        for (int g = 0; g < m_groups; ++g)
            partials[g] = partial(0, g);
        return ok;
    }
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_held >= 0) {
            m_released = m_held + 1;
            m_held = -1;
            if (m_sleeping > 0)
                m_workerWake.notify_all();
        }
        index = m_released;
        // Behind: this thread mixes a group too rather than wait, unless every group is taken.
        bool helped = false;
        int callerLast = -1;
        while (!blockReady(index)) {
            if (runOne(lock, m_scratch.back().data(), &callerLast)) {
                helped = true;
                continue;
            }
            m_callerWaiting = true;
            m_callerWake.wait(lock);
            m_callerWaiting = false;
        }
        // The group this thread mixed last may have its next block free for a sleeper.
        if (helped && m_sleeping > 0 && takeGroup(-1) >= 0)
            m_workerWake.notify_one();
        m_held = index;
    }
    bool ok = true;
    for (int g = 0; g < m_groups; ++g) {
        partials[g] = partial(index, g);
        ok = ok && !m_failed[static_cast<size_t>((index % m_depth) * m_groups + g)];
    }
    return ok;
}

void ZMixAhead::work(float* scratch)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    int last = -1;
    while (!m_quit) {
        if (!runOne(lock, scratch, &last)) {
            ++m_sleeping;
            m_workerWake.wait(lock);
            --m_sleeping;
        }
    }
}

bool ZMixAhead::runOne(std::unique_lock<std::mutex>& lock, float* scratch, int* last)
{
    const int group = takeGroup(*last);
    if (group < 0)
        return false;
    *last = group;
    const int64_t index = m_nextBlock[static_cast<size_t>(group)];
    m_busy[static_cast<size_t>(group)] = 1;
    lock.unlock();
    mixUnit(index, group, scratch);
    lock.lock();
    m_busy[static_cast<size_t>(group)] = 0;
    m_nextBlock[static_cast<size_t>(group)] = index + 1;
    if (m_callerWaiting && blockReady(m_released))
        m_callerWake.notify_one();
    return true;
}
