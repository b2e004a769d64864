#ifndef ZPADDRESSCHECK_H
#define ZPADDRESSCHECK_H

#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Asks a web address whether it answers, for the reason a stream does not start: Phonon's
// GStreamer back end drops the source's errors (a refused connection, a 404) and just stays
// stopped. GUI thread.
class ZPAddressCheck : public QObject
{
    Q_OBJECT
public:
    explicit ZPAddressCheck(QObject* parent);

    // Drops a check under way and starts one of url; answered() follows.
    void check(const QUrl& url);
    void cancel();

signals:
    // Why the address cannot be played; empty when it answers.
    void answered(const QString& reason);

private:
    void headersArrived();
    void replyFinished();

    QNetworkAccessManager* m_network = nullptr; // made on first use
    QNetworkReply* m_reply = nullptr;
};

#endif
