#ifndef ZDECODEPOOL_H
#define ZDECODEPOOL_H

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Runs job(0) ... job(count - 1) on a few worker threads plus the calling thread, and returns
// when all are done. Used to decode the tracks of one block in parallel.
class ZDecodePool
{
public:
    explicit ZDecodePool(int workers);
    ~ZDecodePool();
    ZDecodePool(const ZDecodePool&) = delete;
    ZDecodePool& operator=(const ZDecodePool&) = delete;

    void run(int count, const std::function<void(int)>& job);

private:
    void work();
    void drain();

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    const std::function<void(int)>* m_job = nullptr;
    int m_count = 0;
    std::atomic<int> m_next{0};
    int m_busy = 0;
    unsigned m_round = 0;
    bool m_quit = false;
};

#endif
