#include "ZSaveLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

ZSaveLock::ZSaveLock(const QString& target)
{
    const QFileInfo info(target);
    const QDir dir = info.dir();
    m_fd = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (m_fd < 0)
        return;
    int locked;
    do
        locked = ::flock(m_fd, LOCK_EX);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        ::close(m_fd);
        m_fd = -1;
        return;
    }
    // QTemporaryFile's names: six letters or digits after the target's name and a dot.
    const QRegularExpression temporary(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(info.fileName()) + QStringLiteral("\\.[A-Za-z0-9]{6}")));
    // Matched by the expression alone: a name filter would read "[" in the name as a pattern.
    const QStringList names = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& name : names) {
        if (temporary.match(name).hasMatch())
            QFile::remove(dir.filePath(name));
    }
    // A lock file is written as soon as it is made: empty, its maker died in between.
    const QFileInfo lock(target + QStringLiteral(".lock"));
    if (lock.isFile() && lock.size() == 0)
        QFile::remove(lock.filePath());
}

ZSaveLock::~ZSaveLock()
{
    if (m_fd >= 0)
        ::close(m_fd); // lets the flock go
}
