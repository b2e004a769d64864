#ifndef ZPMPRISART_H
#define ZPMPRISART_H

#include <QByteArray>
#include <QString>

struct ZPCover;

// The cover the window shows, as the file MPRIS hands applets a URL of: an image beside the
// music is named where it is; a picture from inside the file is written once to a file of the
// user's cache folder. The last answer is remembered, so asking again is cheap.
class ZPMprisArt
{
public:
    // The picture's file, or empty when nothing is shown or the picture cannot be written.
    QString pictureFor(const ZPCover& cover);

private:
    QByteArray m_bytes;
    QString m_picture;
};

#endif
