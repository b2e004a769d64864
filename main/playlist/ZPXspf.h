#ifndef ZPXSPF_H
#define ZPXSPF_H

#include "ZPPlaylistEntry.h"

#include <QByteArray>
#include <QString>
#include <QVector>

// XSPF playlist files: <playlist><trackList><track> with <location> (a URI), <title>,
// <creator> and <duration> (milliseconds). The document comes from outside: it passes the XML
// guard (no document type, so no entities; bounded nesting) before it is read.
namespace ZPXspf {
// False with the reason when xml is unsafe or no XSPF document. Each track's first location
// becomes an entry, resolved as ZPPlaylistEntry::resolve does; tracks without one are passed
// over.
bool parse(const QByteArray& xml, const QString& folder, QVector<ZPPlaylistEntry>* entries,
           QString* error);
} // namespace ZPXspf

#endif
