#ifndef ZMP4DEMUXER_H
#define ZMP4DEMUXER_H

#include <QByteArray>
#include <QString>
#include <memory>

class QIODevice;
struct AVFormatContext;
struct AVIOContext;

// Where a stem file's bytes are: a path, or the whole file in memory (shared, never copied).
struct ZStemSource
{
    QString path;
    QByteArray bytes;
};

// libavformat's MP4 demuxer on a file or on bytes in memory, reading through Qt (so that a path
// is never taken for a URL and no other demuxer ever looks at the bytes). It reads the boxes
// that describe the streams only, not the media data.
class ZMp4Demuxer
{
public:
    ZMp4Demuxer();
    ~ZMp4Demuxer();
    ZMp4Demuxer(const ZMp4Demuxer&) = delete;
    ZMp4Demuxer& operator=(const ZMp4Demuxer&) = delete;

    bool open(const ZStemSource& source, QString* error);
    AVFormatContext* context() const { return m_format; }
    int audioStreamCount() const;
    // The index among all streams of the audioIndex-th audio stream, -1 when there is none.
    int audioStream(int audioIndex) const;
    // A tag of the file's own metadata ("title", "artist", "album", "date", "genre", ...).
    QString tag(const char* key) const;
    // The attached picture, empty when there is none.
    QByteArray cover() const;
    // The first count packets of an audio stream, concatenated (for a content hash).
    QByteArray firstPackets(int audioIndex, int count);

private:
    void close();

    std::unique_ptr<QIODevice> m_device;
    AVIOContext* m_io = nullptr;
    AVFormatContext* m_format = nullptr;
};

#endif
