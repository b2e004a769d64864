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
    int seconds = -1; // duration in whole seconds; -1 when unknown
};

class ZPTagReader
{
public:
    static ZPFileTags read(const QString& path);
    // The duration to the millisecond, -1 when TagLib cannot tell it.
    static qint64 lengthMs(const QString& path);
};

#endif
