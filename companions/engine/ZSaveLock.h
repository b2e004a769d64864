#ifndef ZSAVELOCK_H
#define ZSAVELOCK_H

#include <QString>

// Held around a save of target through QSaveFile (a temporary "TARGET.XXXXXX" renamed over the
// target) or QSettings (the same, under a lock file "TARGET.lock"): an flock of the target's
// folder, which the system lets go when its holder dies. While it is held no other save of
// ours in that folder runs, so the temporaries of target found then, and an empty lock file,
// were left by a save that was killed, and go. When the folder cannot be opened nothing is
// removed and the save goes ahead to fail or succeed on its own.
class ZSaveLock
{
public:
    explicit ZSaveLock(const QString& target);
    ~ZSaveLock();
    ZSaveLock(const ZSaveLock&) = delete;
    ZSaveLock& operator=(const ZSaveLock&) = delete;

private:
    int m_fd = -1;
};

#endif
