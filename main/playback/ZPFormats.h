#ifndef ZPFORMATS_H
#define ZPFORMATS_H

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// The file kinds the player opens: the open and add dialogs offer exactly these and the folder
// scan takes exactly these. Suffixes are QFileInfo::suffix() compared without regard to case
// ("LOUD.MP3" is an MP3, as cameras and old rippers name them), here and only here. Every
// ordinary suffix here needs a GStreamer element that scripts/install-deps installs.
class ZPFormats
{
public:
    enum class Kind
    {
        Multitrack, // opened by the engine
        Audio,      // played by Phonon
        MaybeStems  // MP4: a stem file is opened by the engine, any other is played by Phonon
    };

    struct Format
    {
        QString suffix;
        Kind kind;
        QString mimeType; // as shared-mime-info names it
    };

    static const QList<Format>& table();
    static QStringList suffixes();
    static QStringList suffixes(Kind kind);
    static bool isSupported(const QString& suffix);
    // An audio CD track ("cda"), which Phonon plays from the disc.
    static bool isDiscTrack(const QString& path);
    // Whether path is an address that Phonon opens itself (http://, https://...), not a file:
    // a scheme of more than one letter (a drive letter is none) other than file:.
    static bool isStreamAddress(const QString& path);
    // The URL Phonon plays the ordinary file or the stream at path from.
    static QUrl playbackUrl(const QString& path);
    // Whether the engine opens the file at path: a multitrack suffix, or an MP4 holding stems
    // (looked for in the file itself unless its name ends in ".stem.mp4" or ".stem.m4a").
    static bool isMultitrackFile(const QString& path);
    // Whether the engine can play the local file at path as a song of one track, for the
    // practice tools: an ordinary file of a kind FFmpeg decodes for it (not a multitrack or stem
    // file, not a stream, not a disc track).
    static bool canPractise(const QString& path);
    // What a file without a title is called: its name up to the suffix ("07 - Mr. Brightside"),
    // a stem file's ".stem.mp4" taken as one suffix.
    static QString displayName(const QString& path);
    // Mix files are not played: they go onto the multitrack file they belong to.
    static const QStringList& mixSuffixes();
    static bool isMixFile(const QString& path);
    static QString mixPatterns(); // "*.zabumix *.zmx"
    // Each type once, in table order, then the mix files' type and the playlists' types: the
    // desktop entry and the remote control offer these.
    static QStringList mimeTypes();
    // The patterns of a file dialog filter, "*.zabu *.zbx ...": Qt splits them on spaces.
    static QString patterns();

private:
    // The row of suffix; null when the player does not take it.
    static const Format* find(const QString& suffix);
};

#endif
