#include "ZToolsQT.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace {

QString siteHost(const QString& hostOrAddress)
{
    // Without a scheme QUrl would take a bare host for a path and give an empty host, so only text
    // with "://" is parsed.
    QString host = hostOrAddress.contains(QLatin1String("://")) ? QUrl(hostOrAddress).host()
                                                                : hostOrAddress.trimmed();
    host = host.toLower();
    if (host.startsWith(QLatin1String("www.")))
        host.remove(0, 4);
    return host;
}

bool isPlayable(const QFileInfo& file)
{
    static const QStringList suffixes = {"mp3", "wma",  "wav",  "ogg", "aiff",
                                         "aif", "flac", "zabu", "zbx"};
    return file.isFile() && suffixes.contains(file.suffix(), Qt::CaseInsensitive);
}

// xdg-open's exit status in words.
QString openerFailure(int code)
{
    switch (code) {
    case 2:
        return QCoreApplication::translate("ZToolsQT", "the document cannot be read");
    case 3:
        return QCoreApplication::translate("ZToolsQT", "no application opens PDF documents");
    case 4:
        return QCoreApplication::translate("ZToolsQT", "the application for PDF documents failed");
    default:
        return QCoreApplication::translate("ZToolsQT", "the desktop's opener (xdg-open) failed");
    }
}

} // namespace

QString ZToolsQT::getBaseName(const QString& link, const QString& host)
{
    const QString wanted = siteHost(host);
    if (link.trimmed().isEmpty() || wanted.isEmpty())
        return QString();
    // Band links are often written without a scheme ("www.<host>/band").
    const QUrl url = QUrl::fromUserInput(link.trimmed());
    // fromUserInput turns an absolute file path into a "file" URL, which stops here.
    if (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))
        return QString();
    if (siteHost(url.host()) != wanted)
        return QString();
    // "/band/" splits into one name, "/" into none and "/band/songs" into two; only the first case
    // gives a result.
    const QStringList names =
        url.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    return names.size() == 1 ? names.first() : QString();
}

QString ZToolsQT::getVersion(const QString&, const QString&)
{
    // __DATE__ pads one-digit days with a blank ("Dec  2 2026").
    return QStringLiteral(ZABU_VERSION_MAJOR " (%1)")
        .arg(QString::fromLatin1(__DATE__).simplified());
}

bool ZToolsQT::openDoc(const QString& urlOrPath, bool localFile)
{
    if (urlOrPath.trimmed().isEmpty())
        return false;
    const QUrl url = localFile ? QUrl::fromLocalFile(QFileInfo(urlOrPath).absoluteFilePath())
                               : QUrl::fromUserInput(urlOrPath.trimmed());
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool ZToolsQT::openPdf(const QString& path, QObject* context,
                       const std::function<void(const QString& reason)>& failed)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return false;
    // QDesktopServices starts the opener detached and never learns whether anything showed
    // the document; xdg-open's status says so.
    auto* opener = new QProcess(context);
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
    QObject::connect(
        opener, &QProcess::errorOccurred, opener, [opener, failed](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            failed(QCoreApplication::translate("ZToolsQT",
                                               "the desktop has no program that opens documents "
                                               "(xdg-open)"));
            opener->deleteLater();
        });
    QObject::connect(opener, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), opener,
                     [opener, failed](int code, QProcess::ExitStatus status) {
                         opener->deleteLater();
                         if (status == QProcess::NormalExit && code == 0)
                             return;
                         failed(openerFailure(status == QProcess::NormalExit ? code : -1));
                     });
    opener->start(QStringLiteral("xdg-open"),
                  {QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded)});
    return true;
}

QString ZToolsQT::searchFileInList(const QStringList& args)
{
    bool options = true;
    for (const QString& arg : args) {
        if (options && arg == QLatin1String("--")) {
            options = false;
            continue;
        }
        // A lone "-" is skipped as an option too.
        if (options && arg.startsWith(QLatin1Char('-')))
            continue;
        const QFileInfo file(arg);
        if (isPlayable(file))
            return file.absoluteFilePath();
    }
    return QString();
}
