#ifndef ZSAVELOCK_H
#define ZSAVELOCK_H

#include <QString>

// Held while a save of target through QSaveFile (a temporary "TARGET.XXXXXX" renamed over the
// target) or QSettings (the same, under a lock file "TARGET.lock") makes its temporary, or
// around the whole save when it runs no events: an flock of the target's folder, which the
// system lets go when its holder dies. The temporaries of target found under it, and an empty
// lock file, were left by a save that was killed (or, rarely, belong to a save of the same
// file by another process, which then fails and says so), and go. When the folder cannot be
// opened nothing is removed and the save goes ahead to fail or succeed on its own.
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
