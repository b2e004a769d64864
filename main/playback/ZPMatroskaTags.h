#ifndef ZPMATROSKATAGS_H
#define ZPMATROSKATAGS_H

#include "ZPTagReader.h"

// Tags and duration of a Matroska audio file (".mka"), which TagLib 1.13 does not know. Walks
// the EBML element headers of the segment (its info, tracks and tags) and seeks past the
// clusters, so the audio itself is never read.
namespace ZPMatroskaTags {
ZPFileTags read(const QString& path);
} // namespace ZPMatroskaTags

#endif
