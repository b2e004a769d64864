#ifndef HTTPTESTSERVER_H
#define HTTPTESTSERVER_H

#include <QByteArray>
#include <QMap>
#include <QMutex>
#include <QSemaphore>
#include <QString>
#include <QStringList>
#include <QThread>

class QTcpSocket;

// A web server on 127.0.0.1 for the player to stream from. It runs in a thread of its own, so
// that it answers while the GUI thread is busy inside Phonon. What it serves is fixed before
// start(); what was asked for may be read from any thread.
class HttpTestServer : public QThread
{
    Q_OBJECT
public:
    // An endless ICY stream: the audio bytes over and over, title sent as StreamTitle every
    // MetaInt bytes, paced at about bytesPerSecond; it hangs up after stopAfter audio bytes
    // when that is not negative.
    struct Stream
    {
        QByteArray audio;
        QString title;
        qint64 bytesPerSecond = 32000;
        qint64 stopAfter = -1;
    };
    static constexpr int MetaInt = 8192;

    explicit HttpTestServer(QObject* parent = nullptr);
    ~HttpTestServer() override;

    // A whole file with its length (ranges honoured), at path ("/x.mp3").
    void serveFile(const QString& path, const QByteArray& bytes);
    // The same with the bytes of a file on disk; false when it cannot be read.
    bool serveDiskFile(const QString& path, const QString& fileName);
    void serveStream(const QString& path, const Stream& stream);

    // Listens on a free port; false with the reason when it cannot.
    bool listen(QString* why);
    QString url(const QString& path) const;
    // The paths of the requests received so far, in order.
    QStringList requests() const;
    // A port nothing listens on (it was free a moment ago).
    static quint16 refusedPort();

protected:
    void run() override;

private:
    void answer(QTcpSocket* socket, const QByteArray& request);
    void sendStream(QTcpSocket* socket, const Stream& stream, bool withMetadata);

    QMap<QString, QByteArray> m_files;
    QMap<QString, Stream> m_streams;
    quint16 m_port = 0;
    QString m_listenError;
    QSemaphore m_listening;
    mutable QMutex m_lock; // guards m_requests
    QStringList m_requests;
};

#endif
