#include "HttpTestServer.h"

#include <QFile>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <memory>

namespace {
constexpr int TickMs = 20;

// "StreamTitle='...';" in blocks of 16 bytes, led by their count.
QByteArray metadataBlock(const QString& title)
{
    QByteArray text = "StreamTitle='" + title.toUtf8() + "';";
    const int blocks = (text.size() + 15) / 16;
    text.append(QByteArray(blocks * 16 - text.size(), '\0'));
    return char(blocks) + text;
}
} // namespace

HttpTestServer::HttpTestServer(QObject* parent) : QThread(parent) {}

HttpTestServer::~HttpTestServer()
{
    quit();
    wait();
}

void HttpTestServer::serveFile(const QString& path, const QByteArray& bytes)
{
    m_files.insert(path, bytes);
}

bool HttpTestServer::serveDiskFile(const QString& path, const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    serveFile(path, file.readAll());
    return true;
}

void HttpTestServer::serveStream(const QString& path, const Stream& stream)
{
    m_streams.insert(path, stream);
}

bool HttpTestServer::listen(QString* why)
{
    start();
    m_listening.acquire(); // run() releases it once it listens, or has failed to
    if (m_port != 0)
        return true;
    *why = m_listenError;
    return false;
}

QString HttpTestServer::url(const QString& path) const
{
    return QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path);
}

QStringList HttpTestServer::requests() const
{
    QMutexLocker locker(&m_lock);
    return m_requests;
}

quint16 HttpTestServer::refusedPort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

void HttpTestServer::run()
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        m_listenError = server.errorString();
        m_listening.release();
        return;
    }
    connect(&server, &QTcpServer::newConnection, &server, [this, &server] {
        while (QTcpSocket* socket = server.nextPendingConnection()) {
            auto request = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QTcpSocket::readyRead, socket, [this, socket, request] {
                if (request->endsWith("\r\n\r\n"))
                    return; // answered already; the rest is of no interest
                request->append(socket->readAll());
                const int end = request->indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                request->truncate(end + 4);
                answer(socket, *request);
            });
        }
    });
    m_port = server.serverPort();
    m_listening.release();
    exec();
}

void HttpTestServer::answer(QTcpSocket* socket, const QByteArray& request)
{
    const QList<QByteArray> words = request.left(request.indexOf("\r\n")).split(' ');
    const QString path = QString::fromUtf8(words.value(1));
    {
        QMutexLocker locker(&m_lock);
        m_requests << path;
    }
    if (m_streams.contains(path)) {
        const bool metadata = request.toLower().contains("icy-metadata: 1");
        sendStream(socket, m_streams.value(path), metadata);
        return;
    }
    if (!m_files.contains(path)) {
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
        socket->disconnectFromHost();
        return;
    }
    const QByteArray& bytes = m_files[path];
    static const QRegularExpression range(QStringLiteral("range: *bytes=(\\d+)-"),
                                          QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = range.match(QString::fromLatin1(request));
    const qint64 from =
        match.hasMatch() ? qMin<qint64>(match.captured(1).toLongLong(), bytes.size()) : 0;
    QByteArray head = match.hasMatch() ? "HTTP/1.1 206 Partial Content\r\n" : "HTTP/1.1 200 OK\r\n";
    head += "Content-Type: audio/mpeg\r\nAccept-Ranges: bytes\r\nConnection: close\r\n";
    head += "Content-Length: " + QByteArray::number(bytes.size() - from) + "\r\n";
    if (match.hasMatch())
        head += "Content-Range: bytes " + QByteArray::number(from) + '-' +
                QByteArray::number(bytes.size() - 1) + '/' + QByteArray::number(bytes.size()) +
                "\r\n";
    socket->write(head + "\r\n" + bytes.mid(int(from)));
    socket->disconnectFromHost();
}

void HttpTestServer::sendStream(QTcpSocket* socket, const Stream& stream, bool withMetadata)
{
    QByteArray head =
        "HTTP/1.0 200 OK\r\nContent-Type: audio/mpeg\r\nicy-name: Zabu Test Radio\r\n";
    if (withMetadata)
        head += "icy-metaint: " + QByteArray::number(MetaInt) + "\r\n";
    socket->write(head + "\r\n");
    auto* timer = new QTimer(socket);
    auto sent = std::make_shared<qint64>(0);
    connect(timer, &QTimer::timeout, socket, [socket, stream, withMetadata, sent, timer] {
        qint64 budget = qMax<qint64>(1, stream.bytesPerSecond * TickMs / 1000);
        QByteArray out;
        while (budget > 0) {
            if (stream.stopAfter >= 0 && *sent >= stream.stopAfter) {
                timer->stop();
                socket->write(out);
                socket->disconnectFromHost();
                return;
            }
            // Up to the next metadata point, the end of the audio or the budget.
            qint64 chunk = qMin<qint64>(budget, MetaInt - *sent % MetaInt);
            const qint64 at = *sent % stream.audio.size();
            chunk = qMin<qint64>(chunk, stream.audio.size() - at);
            if (stream.stopAfter >= 0)
                chunk = qMin<qint64>(chunk, stream.stopAfter - *sent);
            out += stream.audio.mid(int(at), int(chunk));
            *sent += chunk;
            budget -= chunk;
            if (withMetadata && *sent % MetaInt == 0)
                out += metadataBlock(stream.title);
        }
        socket->write(out);
    });
    timer->start(TickMs);
}
