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
    cancel();
    emit answered(status >= 400 ? tr("the server answered %1 %2").arg(status).arg(phrase)
                                : QString());
}

void ZPAddressCheck::replyFinished()
{
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    emit answered(reply->error() == QNetworkReply::NoError ? QString() : reply->errorString());
}
