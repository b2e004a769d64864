#ifndef ZFILEFLUSH_H
#define ZFILEFLUSH_H

class QFileDevice;

namespace ZFileFlush {
// Writes out what the file still buffers; false when it cannot. A write the disk cuts short
// sets no reason of its own ("Unknown error"): what is left is tried once more, and that write
// fails with the system's reason (a full disk, a quota, a file size limit).
bool flushAll(QFileDevice& file);
} // namespace ZFileFlush

#endif
