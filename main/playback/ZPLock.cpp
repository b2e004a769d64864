#include "ZPLock.h"

#include <SDL_mutex.h>
#include <SDL_thread.h>
#include <atomic>
#include <cstdio>
#include <cstdlib>

struct ZPLock
{
    SDL_mutex* mutex;
};

namespace {
std::atomic<std::size_t> allocations{0};
std::atomic<std::size_t> allocatedBytes{0};

// Tracing is compiled in but off: flip this while chasing a locking problem.
constexpr bool traceEnabled = false;

template <typename... Args> void trace(const char* format, Args... args)
{
    if constexpr (traceEnabled) {
        std::printf(format, int(SDL_ThreadID()), "gui", args...);
        std::fflush(stdout);
    }
}

const char* outcome(bool ok)
{
    return ok ? "true" : "false";
}
} // namespace

void* zbx_malloc(std::size_t size)
{
    void* block = std::malloc(size);
    if (!block) {
        std::fputs(" *** ERROR - zbx_malloc() : cannot allocate memory !!! ***\n", stderr);
        return nullptr;
    }
    allocations.fetch_add(1, std::memory_order_relaxed);
    allocatedBytes.fetch_add(size, std::memory_order_relaxed);
    return block;
}

void zbx_free(void* block, std::size_t size)
{
    if (!block)
        return;
    std::free(block);
    allocations.fetch_sub(1, std::memory_order_relaxed);
    allocatedBytes.fetch_sub(size, std::memory_order_relaxed);
}

std::size_t zbxAllocationCount()
{
    return allocations.load();
}

std::size_t zbxAllocatedBytes()
{
    return allocatedBytes.load();
}

ZPLock* zpLockCreate()
{
    auto* lock = static_cast<ZPLock*>(zbx_malloc(sizeof(ZPLock)));
    if (!lock)
        return nullptr;
    lock->mutex = SDL_CreateMutex();
    if (!lock->mutex) {
        SDL_GetError(); // fetched and dropped: a missing lock only means loading runs unlocked
        zbx_free(lock, sizeof(ZPLock));
        return nullptr;
    }
    return lock;
}

bool zpLockLock(ZPLock* lock, const char* source, int line)
{
    if (!lock)
        return false;
    trace("[%d:%s] Wait to lock a Mutex on %s:%d\n", source, line);
    const bool ok = SDL_LockMutex(lock->mutex) == 0;
    trace("[%d:%s] Mutex locked (%s) on %s:%d\n", outcome(ok), source, line);
    return ok;
}

bool zpLockUnlock(ZPLock* lock, const char* source, int line)
{
    if (!lock)
        return false;
    const bool ok = SDL_UnlockMutex(lock->mutex) == 0;
    trace("[%d:%s] Mutex unlocked (%s) on %s:%d\n", outcome(ok), source, line);
    return ok;
}

void zpLockDestroy(ZPLock* lock)
{
    if (!lock)
        return;
    SDL_DestroyMutex(lock->mutex);
    lock->mutex = nullptr;
    zbx_free(lock, sizeof(ZPLock));
}
