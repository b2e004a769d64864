#include "ZPMpris.h"

#include "ZPFormats.h"
#include "ZPMainWindow.h"
#include "ZPMprisAdaptors.h"
#include "ZPMprisArt.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDeadlineTimer>
#include <QThread>
#include <QTimer>
#include <QUrl>

const char* const ZPMpris::ServiceName = "org.mpris.MediaPlayer2.zabuplayer";
const char* const ZPMpris::ObjectPath = "/org/mpris/MediaPlayer2";

namespace {
const char* const PlayerInterface = "org.mpris.MediaPlayer2.Player";
const char* const OpenInterface = "org.zabu.Player";
const char* const TrackIdKey = "mpris:trackid";
constexpr int HandOverMs = 10000;
constexpr int RetryMs = 50;

// The URI a desktop applet can open again: a web address as it is, a file name as file://,
// both percent-encoded as the MPRIS metadata asks.
QString uriOf(const QString& path)
{
    const QUrl url = ZPFormats::isStreamAddress(path) ? QUrl(path) : QUrl::fromLocalFile(path);
    return url.toString(QUrl::FullyEncoded);
}

QString statusName(ZPMainWindow::Status status)
{
    switch (status) {
    case ZPMainWindow::Status::Playing:
        return QStringLiteral("Playing");
    case ZPMainWindow::Status::Paused:
        return QStringLiteral("Paused");
    case ZPMainWindow::Status::Stopped:
        break;
    }
    return QStringLiteral("Stopped");
}

QString loopName(const ZPMainWindow& window)
{
    if (window.isRepeat())
        return QStringLiteral("Track");
    return window.isRepeatPlayList() ? QStringLiteral("Playlist") : QStringLiteral("None");
}
} // namespace

ZPMpris::Claim ZPMpris::claimName(QString* reason)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        *reason = bus.lastError().message();
        return Claim::NoBus;
    }
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply =
        bus.interface()->registerService(QLatin1String(ServiceName),
                                         QDBusConnectionInterface::DontQueueService,
                                         QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid()) {
        *reason = reply.error().message();
        return Claim::NoBus;
    }
    return reply.value() == QDBusConnectionInterface::ServiceRegistered ? Claim::Owned
                                                                        : Claim::Running;
}

bool ZPMpris::handOver(const QStringList& paths, QString* reason)
{
    QDBusMessage call =
        QDBusMessage::createMethodCall(QLatin1String(ServiceName), QLatin1String(ObjectPath),
                                       QLatin1String(OpenInterface), QStringLiteral("Open"));
    call << paths;
    // A player started at the same moment holds the name a little before its object is on
    // the bus.
    const QDeadlineTimer deadline(HandOverMs);
    for (;;) {
        const QDBusMessage answer =
            QDBusConnection::sessionBus().call(call, QDBus::Block, int(deadline.remainingTime()));
        if (answer.type() != QDBusMessage::ErrorMessage)
            return true;
        if (answer.errorName() != QLatin1String("org.freedesktop.DBus.Error.UnknownObject") ||
            deadline.hasExpired()) {
            *reason = answer.errorMessage();
            return false;
        }
        QThread::msleep(RetryMs);
    }
}

ZPMpris::ZPMpris(ZPMainWindow* window) : QObject(window), m_window(window)
{
    new ZPMprisRootAdaptor(this);
    new ZPMprisPlayerAdaptor(this);
    new ZPMprisOpenAdaptor(this);
    m_window->watchState(this, [this] { scheduleRefresh(); });
    m_window->watchSeeks(this, [this](qint64 ms) { seekedTo(ms * 1000); });
}

bool ZPMpris::publish(QString* reason)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.registerObject(QLatin1String(ObjectPath), this)) {
        *reason = bus.lastError().message();
        return false;
    }
    refresh();
    return true;
}

QString ZPMpris::trackId() const
{
    if (m_trackSerial == 0)
        return QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack");
    return QStringLiteral("/org/zabu/Player/Track/%1").arg(m_trackSerial);
}

qint64 ZPMpris::positionUs() const
{
    return m_window->positionMs() * 1000;
}

QVariantMap ZPMpris::playerState() const
{
    const ZPMainWindow::NowPlaying now = m_window->nowPlaying();
    QVariantMap metadata;
    metadata.insert(QLatin1String(TrackIdKey), QVariant::fromValue(QDBusObjectPath(trackId())));
    if (!now.path.isEmpty()) {
        metadata.insert(QStringLiteral("mpris:length"), qlonglong(now.lengthMs * 1000));
        metadata.insert(QStringLiteral("xesam:title"), now.title);
        if (!now.artist.isEmpty())
            metadata.insert(QStringLiteral("xesam:artist"), QStringList{now.artist});
        if (!now.album.isEmpty())
            metadata.insert(QStringLiteral("xesam:album"), now.album);
        metadata.insert(QStringLiteral("xesam:url"), uriOf(now.path));
        const QString art = m_art.pictureFor(now.cover);
        if (!art.isEmpty())
            metadata.insert(QStringLiteral("mpris:artUrl"), QUrl::fromLocalFile(art).toString());
    }
    const bool loaded = !now.path.isEmpty();
    return {
        {QStringLiteral("PlaybackStatus"), statusName(m_window->status())},
        {QStringLiteral("LoopStatus"), loopName(*m_window)},
        {QStringLiteral("Shuffle"), m_window->isShuffle()},
        {QStringLiteral("Metadata"), metadata},
        {QStringLiteral("Volume"), m_window->volume() / 100.0},
        {QStringLiteral("Rate"), m_window->tempo()},
        {QStringLiteral("MinimumRate"), m_window->tempoRange().minimum},
        {QStringLiteral("MaximumRate"), m_window->tempoRange().maximum},
        {QStringLiteral("CanGoNext"), loaded && m_window->playListRows() > 0},
        {QStringLiteral("CanGoPrevious"), loaded && m_window->playListRows() > 0},
        {QStringLiteral("CanPlay"), loaded},
        {QStringLiteral("CanPause"), loaded},
        {QStringLiteral("CanSeek"), loaded && now.lengthMs > 0},
    };
}

void ZPMpris::scheduleRefresh()
{
    if (m_refreshPending)
        return;
    m_refreshPending = true;
    QTimer::singleShot(0, this, [this] { refresh(); });
}

void ZPMpris::refresh()
{
    m_refreshPending = false;
    const QString path = m_window->nowPlaying().path;
    if (path != m_trackPath) {
        m_trackPath = path;
        m_trackSerial = path.isEmpty() ? 0 : m_trackSerial + 1;
    }
    QVariantMap state = playerState();
    QVariantMap changed;
    for (auto it = state.cbegin(); it != state.cend(); ++it) {
        QVariant comparable = it.value();
        // A D-Bus object path has no comparison of its own: the track is compared by its id.
        if (it.key() == QLatin1String("Metadata")) {
            QVariantMap metadata = comparable.toMap();
            metadata.insert(QLatin1String(TrackIdKey), trackId());
            comparable = metadata;
        }
        if (m_shown.value(it.key()) != comparable) {
            m_shown.insert(it.key(), comparable);
            changed.insert(it.key(), it.value());
        }
    }
    if (changed.isEmpty())
        return;
    QDBusMessage signal = QDBusMessage::createSignal(
        QLatin1String(ObjectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("PropertiesChanged"));
    signal << QLatin1String(PlayerInterface) << changed << QStringList();
    QDBusConnection::sessionBus().send(signal);
}

void ZPMpris::seekedTo(qint64 positionUs)
{
    QDBusMessage signal = QDBusMessage::createSignal(
        QLatin1String(ObjectPath), QLatin1String(PlayerInterface), QStringLiteral("Seeked"));
    signal << qlonglong(positionUs);
    QDBusConnection::sessionBus().send(signal);
}
