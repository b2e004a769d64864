#ifndef ZPTAGREADER_H
#define ZPTAGREADER_H

#include <QString>

// Tags and duration of an ordinary audio file, read with TagLib: Phonon yields nothing for a
// file that is not playing, and probing with it can stall the GUI for seconds. A WAV file's
// ID3v2 tag comes first; what it leaves empty is taken from its RIFF INFO chunk.
struct ZPFileTags
{
    bool readable = false; // TagLib opened the file as audio
    QString title;
    QString artist;
    QString album;
    QString date;
    QString genre;
    QString trackNumber;
    int disc = 0;     // 0 when not given
    int seconds = -1; // duration in whole seconds; -1 when unknown
};

// Where a file stands in its album, by its tags; 0 where they do not say.
struct ZPAlbumPlace
{
    int disc = 0;
    int track = 0;
};

class ZPTagReader
{
public:
    static ZPFileTags read(const QString& path);
    // The tags alone, without the audio's properties: a folder's files are ordered by it.
    static ZPAlbumPlace albumPlace(const QString& path);
    // The duration to the millisecond, -1 when TagLib cannot tell it.
    static qint64 lengthMs(const QString& path);
};

#endif
