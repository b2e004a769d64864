#ifndef ZPPLAYLISTFILE_H
#define ZPPLAYLISTFILE_H

#include "ZPPlaylistEntry.h"

#include <QString>
#include <QVector>

// Reads a playlist file of any kind of ZPPlaylistFormats, told by its suffix.
namespace ZPPlaylistFile {
// Far above any list of songs (100,000 entries of M3U or XSPF take 10 to 40 MiB), far below
// what would stall the window or exhaust memory.
constexpr qint64 MaxBytes = 64 * 1024 * 1024;

// False, with the reason, when the file cannot be read, is larger than MaxBytes, is of no
// kind the player reads or is not what its suffix says. An empty list is no failure here.
bool read(const QString& fileName, QVector<ZPPlaylistEntry>* entries, QString* error);
} // namespace ZPPlaylistFile

#endif
