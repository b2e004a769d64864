#ifndef ZPCOVERREADER_H
#define ZPCOVERREADER_H

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// The cover of a file as the picture pane and the remote control show it.
struct ZPCover
{
    QImage image;     // decoded and fitted; null when there is no cover to show
    QByteArray bytes; // the picture as stored, when it came from inside the file
    QString file;     // the image file beside the music it came from, else empty
    QString reason;   // why a picture that was found is not shown
};

// Finds and decodes the cover of a music file: the picture the file holds (ID3v2 APIC, FLAC
// PICTURE, MP4 covr, which is also a stem file's cover, Ogg METADATA_BLOCK_PICTURE, the cover
// entry of a multitrack file), else an image in its folder named cover, folder, front or album
// (jpg, jpeg or png, in any case). A picture too large in bytes or in pixels is refused before
// it is decoded, and the next source is tried. No GUI: any thread may call it.
class ZPCoverReader
{
public:
    static constexpr qint64 MaxBytes = 16 << 20;
    static constexpr qint64 MaxPixels = 50'000'000; // about 7,000 x 7,000

    // fit: the image is scaled to fit it, keeping its shape; an invalid size keeps its own.
    static ZPCover read(const QString& path, const QSize& fit);
    // Decodes one picture within the bounds; a null image and the reason when it is refused.
    static QImage decode(const QByteArray& bytes, const QSize& fit, QString* reason);
};

#endif
