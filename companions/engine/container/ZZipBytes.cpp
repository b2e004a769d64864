#include "ZZipBytes.h"

#include <QFile>
#include <QObject>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

ZZipBytes::~ZZipBytes()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

std::shared_ptr<ZZipBytes> ZZipBytes::openFile(const QString& path, QString* error)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    struct stat st;
    if (fd < 0 || ::fstat(fd, &st) != 0) {
        *error = QObject::tr("cannot be read: %1").arg(QString::fromLocal8Bit(strerror(errno)));
        if (fd >= 0)
            ::close(fd);
        return nullptr;
    }
    std::shared_ptr<ZZipBytes> bytes(new ZZipBytes);
    bytes->m_fd = fd;
    bytes->m_size = static_cast<int64_t>(st.st_size);
    return bytes;
}

std::shared_ptr<ZZipBytes> ZZipBytes::fromBuffer(const QByteArray& buffer)
{
    std::shared_ptr<ZZipBytes> bytes(new ZZipBytes);
    bytes->m_buffer = buffer;
    bytes->m_size = buffer.size();
    return bytes;
}

int64_t ZZipBytes::readAt(int64_t offset, void* to, int64_t bytes) const
{
    if (offset < 0 || bytes < 0)
        return -1;
    bytes = std::min(bytes, std::max<int64_t>(0, m_size - offset));
    if (bytes == 0)
        return 0;
    if (m_fd < 0) {
        std::memcpy(to, m_buffer.constData() + offset, static_cast<size_t>(bytes));
        return bytes;
    }
    char* out = static_cast<char*>(to);
    int64_t done = 0;
    while (done < bytes) {
        const ssize_t got = ::pread(m_fd, out + done, static_cast<size_t>(bytes - done),
                                    static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return -1;
        done += got;
    }
    return done;
}
