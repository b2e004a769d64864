#ifndef ZPSTREAMTITLE_H
#define ZPSTREAMTITLE_H

#include <QMultiMap>
#include <QString>

// What a stream says it plays, from the metadata Phonon gathers of it. Phonon splits a
// station's "Artist - Song" into ARTIST and TITLE and fills what is missing with stand-ins
// (a genre or "Streaming Data" as title, the station's web page as artist): those are no title.
class ZPStreamTitle
{
public:
    // "Artist - Song", the song alone, else the station's name; empty when the stream has
    // said nothing yet.
    static QString fromMetaData(const QMultiMap<QString, QString>& metaData);
};

#endif
