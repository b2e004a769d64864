#ifndef ZPLOCK_H
#define ZPLOCK_H

#include <cstddef>

// A recursive lock over an SDL mutex, taken while the current file is replaced. Every call
// names its call site so that tracing can be switched on while debugging.
struct ZPLock;

ZPLock* zpLockCreate();
bool zpLockLock(ZPLock* lock, const char* source, int line);
bool zpLockUnlock(ZPLock* lock, const char* source, int line);
void zpLockDestroy(ZPLock* lock);

// The module's allocator: counts what it hands out and reports exhaustion on stderr.
void* zbx_malloc(std::size_t size);
void zbx_free(void* block, std::size_t size);
std::size_t zbxAllocationCount();
std::size_t zbxAllocatedBytes();

#endif
