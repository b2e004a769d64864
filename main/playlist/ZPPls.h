#ifndef ZPPLS_H
#define ZPPLS_H

#include "ZPPlaylistEntry.h"

#include <QString>
#include <QVector>

// PLS playlist files ("[playlist]", "File1=...", "Title1=...", "Length1=..."), as radio sites
// and other players write them: keys in any case and any order, numbers with gaps.
namespace ZPPls {
// The entries in the order of their numbers, each path as ZPPlaylistEntry::resolve makes it.
QVector<ZPPlaylistEntry> parse(const QString& text, const QString& folder);
} // namespace ZPPls

#endif
