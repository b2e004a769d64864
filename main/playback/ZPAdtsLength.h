#ifndef ZPADTSLENGTH_H
#define ZPADTSLENGTH_H

#include <QString>

// The length of raw AAC (ADTS, ".aac"), which TagLib 1.13 does not give: counted frame by
// frame over the frame headers alone, 1024 samples per raw data block, after any ID3v2 tag.
namespace ZPAdtsLength {
// Whole seconds; -1 when the file holds no ADTS frame where its audio should start.
int seconds(const QString& path);
} // namespace ZPAdtsLength

#endif
