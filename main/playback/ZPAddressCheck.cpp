#include "ZPAddressCheck.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
constexpr int TimeoutMs = 10000;
} // namespace

ZPAddressCheck::ZPAddressCheck(QObject* parent) : QObject(parent) {}

void ZPAddressCheck::check(const QUrl& url)
{
    cancel();
    if (!m_network)
        m_network = new QNetworkAccessManager(this);
    QNetworkRequest request(url);
    request.setTransferTimeout(TimeoutMs);
    // GStreamer 1.22's HTTP source takes a file with a length for one it may read in parts;
    // the Ogg reader then asks for the end and for byte 1, and a server that sends the whole
    // file again is an error Phonon drops. Asking from byte 1 shows such a server.
    request.setRawHeader("Range", "bytes=1-");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::NoLessSafeRedirectPolicy);
    m_reply = m_network->get(request);
    connect(m_reply, &QNetworkReply::metaDataChanged, this, &ZPAddressCheck::headersArrived);
    connect(m_reply, &QNetworkReply::finished, this, &ZPAddressCheck::replyFinished);
}

void ZPAddressCheck::cancel()
{
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void ZPAddressCheck::headersArrived()
{
    // The headers say all there is to know; a stream's body would never end.
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString phrase =
        m_reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
    const bool redirect = status >= 300 && status < 400;
    if (redirect)
        return;
    const bool wholeFileOnly = status == 200 && m_reply->hasRawHeader("Content-Length");
    cancel();
    if (status >= 400)
        emit answered(tr("the server answered %1 %2").arg(status).arg(phrase));
    else if (wholeFileOnly)
        emit answered(tr("the server sends no part of a file (it ignores HTTP byte ranges), "
                         "which this format needs"));
    else
        emit answered(QString());
}

void ZPAddressCheck::replyFinished()
{
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    emit answered(reply->error() == QNetworkReply::NoError ? QString() : reply->errorString());
}
