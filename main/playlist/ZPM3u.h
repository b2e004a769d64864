#ifndef ZPM3U_H
#define ZPM3U_H

#include "ZPPlaylistEntry.h"

#include <QSaveFile>
#include <QString>
#include <QVector>

// M3U playlist files, written as UTF-8 (ZPPlaylistFile reads them). Writing goes to a temporary
// file that replaces the target only on commit(), so a failed save never leaves half a playlist.
class ZPM3u
{
public:
    explicit ZPM3u(const QString& fileName);

    // Starts the file with its header; false when it cannot be written.
    bool open();
    // An information line (when seconds is known) and the path line.
    void addEntry(const QString& path, int seconds, const QString& display);
    // False, with the old file kept, when any part of the playlist could not be written.
    bool commit();
    // Why open() or commit() failed.
    QString errorString() const;

    // The entries of a playlist's text, in order, each path as ZPPlaylistEntry::resolve makes
    // it. Comments ("#" first) and empty lines are skipped; an "#EXTINF:seconds,title" line
    // gives the length and title of the entry that follows it.
    static QVector<ZPPlaylistEntry> parse(const QString& text, const QString& folder);

private:
    void write(const QString& line);

    QSaveFile m_file;
    bool m_failed = false;
    QString m_error;
};

#endif
