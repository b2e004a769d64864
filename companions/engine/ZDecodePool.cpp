/*
 * Shares out job indexes through one atomic counter that the workers and the caller of run all
 * draw from. run publishes a round under the mutex, wakes the workers, helps out, then waits until
 * they have reported back.
 */
#include "ZDecodePool.h"

ZDecodePool::ZDecodePool(int workers)
{
    for (int i = 0; i < workers; ++i)
        m_threads.emplace_back([this] { work(); });
}

ZDecodePool::~ZDecodePool()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_quit = true;
    }
    m_wake.notify_all();
    for (std::thread& t : m_threads)
        t.join();
}

void ZDecodePool::drain()
{
    for (int i = m_next.fetch_add(1); i < m_count; i = m_next.fetch_add(1))
        (*m_job)(i);
}

void ZDecodePool::run(int count, const std::function<void(int)>& job)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_job = &job;
        m_count = count;
        m_next.store(0);
        // Workers that find no index left must report too, so none can still be using m_job or
        // m_next when the next round begins.
        m_busy = static_cast<int>(m_threads.size());
        ++m_round;
    }
    m_wake.notify_all();
    drain();
    std::unique_lock<std::mutex> lock(m_mutex);
    m_done.wait(lock, [this] { return m_busy == 0; });
    m_job = nullptr;
}

void ZDecodePool::work()
{
    unsigned seen = 0;
    for (;;) {
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [&] { return m_quit || m_round != seen; });
            if (m_quit)
                return;
            seen = m_round;
        }
        drain();
        std::lock_guard<std::mutex> lock(m_mutex);
        if (--m_busy == 0)
            m_done.notify_one();
    }
}
