#ifndef ZPATHREASON_H
#define ZPATHREASON_H

#include <QString>

// Plain words for a path that cannot be used as a file, checked before a library is handed the
// path: libzip and libsndfile answer a directory or a missing file with codes of their own
// ("Operation not supported", "Format not recognised").
namespace ZPathReason {
// "no such file" or "is a directory"; empty when the path names a file.
QString forReading(const QString& path);
// As forReading, and "is not a regular file" for devices, pipes and sockets: they may never end
// or never answer.
QString forReadingRegular(const QString& path);
// "is a directory" or "no such folder" (the folder it would go in); empty otherwise.
QString forWriting(const QString& path);
} // namespace ZPathReason

#endif
