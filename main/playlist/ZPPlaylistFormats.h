#ifndef ZPPLAYLISTFORMATS_H
#define ZPPLAYLISTFORMATS_H

#include <QList>
#include <QString>
#include <QStringList>

// The playlist files the player reads, as other players write them. Suffixes are compared
// without regard to case: lists copied from other systems often come as "LIST.M3U".
class ZPPlaylistFormats
{
public:
    enum class Kind
    {
        M3u,  // UTF-8, or Latin-1 when the text is not valid UTF-8
        M3u8, // UTF-8 always
        Pls,
        Xspf
    };

    struct Format
    {
        QString suffix;
        Kind kind;
        QStringList mimeTypes; // as shared-mime-info names them, aliases after the type
    };

    static const QList<Format>& table();
    // Null when path does not name a playlist file by its suffix.
    static const Format* find(const QString& path);
    static bool isPlaylist(const QString& path);
    // Each type once, in table order.
    static QStringList mimeTypes();
    // "*.m3u *.m3u8 ...", for a file dialog filter.
    static QString patterns();
};

#endif
