#include "ZTempOutput.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QRandomGenerator>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QByteArray native(const QString& path)
{
    return QFile::encodeName(path);
}

QString randomSuffix()
{
    static const char Letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QChar(Letters[QRandomGenerator::global()->bounded(int(sizeof Letters) - 1)]);
    return suffix;
}

// Removes a file, a link (not what it points to) or a folder and what it holds.
void removeEntry(const QString& path)
{
    struct stat st;
    if (::lstat(native(path).constData(), &st) != 0)
        return;
    if (S_ISDIR(st.st_mode))
        QDir(path).removeRecursively();
    else
        ::unlink(native(path).constData());
}
} // namespace

ZTempOutput::ZTempOutput(const QString& target, Kind kind) : m_target(target), m_kind(kind) {}

ZTempOutput::~ZTempOutput()
{
    discard();
}

QString ZTempOutput::prefix(const QString& target)
{
    const QFileInfo info(target);
    return info.dir().filePath("." + info.fileName() + ".zabu-tmp-");
}

void ZTempOutput::removeStale() const
{
    const QString start = prefix(m_target);
    const QFileInfo first(start);
    const QDir dir = first.dir();
    const QStringList names =
        dir.entryList({first.fileName() + "*"},
                      QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        // Libzip's own temporaries inside a folder of ours live and die with that folder.
        const QString path = dir.filePath(name);
        const int fd =
            ::open(native(path).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        const bool inUse = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        if (fd >= 0)
            ::close(fd);
        if (!inUse)
            removeEntry(path);
    }
}

bool ZTempOutput::create(QString* error)
{
    discard();
    removeStale();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString temp = prefix(m_target) + randomSuffix();
        const QByteArray name = native(temp);
        int fd = -1;
        if (m_kind == Kind::File) {
            fd = ::open(name.constData(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        } else if (::mkdir(name.constData(), 0700) == 0) {
            fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0)
                ::rmdir(name.constData());
        }
        if (fd < 0 && errno == EEXIST)
            continue;
        if (fd < 0)
            break;
        ::flock(fd, LOCK_EX); // fresh: nobody else holds it
        m_fd = fd;
        m_temp = temp;
        m_path = m_kind == Kind::File ? temp : temp + "/" + QFileInfo(m_target).fileName();
        return true;
    }
    *error =
        QObject::tr("cannot write %1: %2").arg(m_target, QString::fromLocal8Bit(strerror(errno)));
    return false;
}

bool ZTempOutput::commit(QString* error)
{
    const int failure = m_temp.isEmpty() ? EBADF
                        : ::rename(native(m_path).constData(), native(m_target).constData()) != 0
                            ? errno
                            : 0;
    if (failure != 0) {
        *error = QObject::tr("cannot write %1: %2")
                     .arg(m_target, QString::fromLocal8Bit(strerror(failure)));
        return false;
    }
    if (m_kind == Kind::File)
        m_temp.clear(); // it is the target now
    discard();
    return true;
}

void ZTempOutput::discard()
{
    if (!m_temp.isEmpty())
        removeEntry(m_temp);
    m_temp.clear();
    m_path.clear();
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}
