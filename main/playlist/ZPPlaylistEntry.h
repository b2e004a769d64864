#ifndef ZPPLAYLISTENTRY_H
#define ZPPLAYLISTENTRY_H

#include <QString>
#include <QStringList>
#include <QVector>

// One entry of a playlist file: where it is, and what the file says of it. The entry's own
// tags, when it has them, win over the file's words.
struct ZPPlaylistEntry
{
    QString path;     // an absolute path, or a URL kept as written (a stream)
    QString title;    // empty when the file gives none
    QString author;   // likewise
    int seconds = -1; // -1 when the file gives none

    // Entries that are only where they are.
    static QVector<ZPPlaylistEntry> fromPaths(const QStringList& paths);

    // How a playlist writes where an entry is.
    enum class Written
    {
        Path, // M3U, PLS: a path (relative to the playlist's folder) or a URL
        Uri   // XSPF: a URI reference, percent-encoded
    };
    // The entry's path from what the playlist in folder wrote: "file:" URIs become local paths
    // (percent-decoded), other URLs and drive-letter paths stay as they are, relative ones are
    // taken from folder, with "\" read as "/".
    static QString resolve(QString location, const QString& folder, Written written);
};

#endif
