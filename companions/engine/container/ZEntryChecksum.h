#ifndef ZENTRYCHECKSUM_H
#define ZENTRYCHECKSUM_H

#include <QString>

class ZZipArchive;

// Decoding never proves an entry whole: decoders stop at their last frame, short of the
// entry's end where libzip compares the CRC-32, and overwritten PCM bytes decode without
// complaint. Reading every byte from the start does; playback skips it for speed.
namespace ZEntryChecksum {
// Empty when the entry's bytes match the CRC-32 the container records, else the problem.
QString verify(const ZZipArchive& container, const QString& entry);
} // namespace ZEntryChecksum

#endif
