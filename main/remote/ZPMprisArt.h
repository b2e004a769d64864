#ifndef ZPMPRISART_H
#define ZPMPRISART_H

#include <QString>

// The picture of the file that plays, written to a file of the user's cache folder, since
// MPRIS hands applets a URL: the cover entry of a multitrack file, the first embedded picture
// (ID3v2, FLAC) of an ordinary one. The last answer is remembered, so asking again is cheap.
class ZPMprisArt
{
public:
    // The cache file, or empty when the file has no picture or it cannot be written.
    QString pictureFor(const QString& path, bool multitrack);

private:
    QString m_path;
    QString m_picture;
};

#endif
