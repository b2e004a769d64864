#ifndef ZENTRYNAME_H
#define ZENTRYNAME_H

#include <QString>

// Container entry names that may be read or written: relative, "/"-separated, no ".." part.
namespace ZEntryName {
bool isSafe(const QString& name);
// A safe entry name for a track called name whose source file has suffix.
QString forTrack(int index, const QString& name, const QString& suffix);
} // namespace ZEntryName

#endif
