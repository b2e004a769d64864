#include "ZPMprisAdaptors.h"

#include "ZPFormats.h"
#include "ZPMainWindow.h"
#include "ZPMpris.h"

#include <QTimer>
#include <QUrl>

namespace {
using Control = ZPMainWindow::Control;
using Status = ZPMainWindow::Status;

constexpr qint64 UsPerMs = 1000;

void perform(ZPMpris* mpris, Control which)
{
    mpris->window()->perform(which);
}

// The caller is answered before the files are read: reading may take long and ask the user
// things, and a second start waits for the answer before it exits.
void openLater(ZPMainWindow* window, const QStringList& paths)
{
    QTimer::singleShot(0, window, [window, paths] {
        window->bringToFront();
        if (!paths.isEmpty())
            window->openPaths(paths);
    });
}

// The one control that moves the state from has to wanted, if any.
void toggle(ZPMpris* mpris, Control which, bool has, bool wanted)
{
    if (has != wanted)
        perform(mpris, which);
}
} // namespace

ZPMprisRootAdaptor::ZPMprisRootAdaptor(ZPMpris* mpris) : QDBusAbstractAdaptor(mpris), m_mpris(mpris)
{
}

QString ZPMprisRootAdaptor::identity() const
{
    return QStringLiteral("Zabu Player");
}

QString ZPMprisRootAdaptor::desktopEntry() const
{
    return QStringLiteral("zabu-player");
}

QStringList ZPMprisRootAdaptor::supportedUriSchemes() const
{
    return {QStringLiteral("file"), QStringLiteral("http"), QStringLiteral("https")};
}

QStringList ZPMprisRootAdaptor::supportedMimeTypes() const
{
    return ZPFormats::mimeTypes();
}

void ZPMprisRootAdaptor::Raise()
{
    m_mpris->window()->bringToFront();
}

void ZPMprisRootAdaptor::Quit()
{
    perform(m_mpris, Control::Quit);
}

ZPMprisPlayerAdaptor::ZPMprisPlayerAdaptor(ZPMpris* mpris)
    : QDBusAbstractAdaptor(mpris), m_mpris(mpris)
{
}

QVariant ZPMprisPlayerAdaptor::state(const char* name) const
{
    return m_mpris->playerState().value(QLatin1String(name));
}

QString ZPMprisPlayerAdaptor::playbackStatus() const
{
    return state("PlaybackStatus").toString();
}

QString ZPMprisPlayerAdaptor::loopStatus() const
{
    return state("LoopStatus").toString();
}

void ZPMprisPlayerAdaptor::setLoopStatus(const QString& status)
{
    const bool track = status == QLatin1String("Track");
    const bool playList = status == QLatin1String("Playlist");
    if (!track && !playList && status != QLatin1String("None"))
        return;
    ZPMainWindow* window = m_mpris->window();
    toggle(m_mpris, Control::Repeat, window->isRepeat(), track);
    toggle(m_mpris, Control::RepeatPlayList, window->isRepeatPlayList(), playList);
}

double ZPMprisPlayerAdaptor::rate() const
{
    return state("Rate").toDouble();
}

void ZPMprisPlayerAdaptor::setRate(double rate)
{
    m_mpris->window()->setTempo(rate);
}

double ZPMprisPlayerAdaptor::minimumRate() const
{
    return state("MinimumRate").toDouble();
}

double ZPMprisPlayerAdaptor::maximumRate() const
{
    return state("MaximumRate").toDouble();
}

bool ZPMprisPlayerAdaptor::shuffle() const
{
    return state("Shuffle").toBool();
}

void ZPMprisPlayerAdaptor::setShuffle(bool on)
{
    toggle(m_mpris, Control::Shuffle, m_mpris->window()->isShuffle(), on);
}

QVariantMap ZPMprisPlayerAdaptor::metadata() const
{
    return state("Metadata").toMap();
}

double ZPMprisPlayerAdaptor::volume() const
{
    return state("Volume").toDouble();
}

void ZPMprisPlayerAdaptor::setVolume(double volume)
{
    m_mpris->window()->setVolume(qRound(qBound(0.0, volume, 1.0) * 100));
}

qlonglong ZPMprisPlayerAdaptor::position() const
{
    return m_mpris->positionUs();
}

bool ZPMprisPlayerAdaptor::canGoNext() const
{
    return state("CanGoNext").toBool();
}

bool ZPMprisPlayerAdaptor::canGoPrevious() const
{
    return state("CanGoPrevious").toBool();
}

bool ZPMprisPlayerAdaptor::canPlay() const
{
    return state("CanPlay").toBool();
}

bool ZPMprisPlayerAdaptor::canPause() const
{
    return state("CanPause").toBool();
}

bool ZPMprisPlayerAdaptor::canSeek() const
{
    return state("CanSeek").toBool();
}

void ZPMprisPlayerAdaptor::Next()
{
    perform(m_mpris, Control::Next);
}

void ZPMprisPlayerAdaptor::Previous()
{
    perform(m_mpris, Control::Previous);
}

void ZPMprisPlayerAdaptor::Pause()
{
    if (m_mpris->window()->status() == Status::Playing)
        perform(m_mpris, Control::Pause);
}

void ZPMprisPlayerAdaptor::PlayPause()
{
    perform(m_mpris, Control::PlayPause);
}

void ZPMprisPlayerAdaptor::Stop()
{
    perform(m_mpris, Control::Stop);
}

void ZPMprisPlayerAdaptor::Play()
{
    switch (m_mpris->window()->status()) {
    case Status::Playing:
        break;
    case Status::Paused:
        perform(m_mpris, Control::Pause); // pausing again resumes
        break;
    case Status::Stopped:
        perform(m_mpris, Control::Play);
        break;
    }
}

void ZPMprisPlayerAdaptor::Seek(qlonglong offset)
{
    const qint64 lengthUs = m_mpris->window()->nowPlaying().lengthMs * UsPerMs;
    if (lengthUs <= 0)
        return;
    const qint64 target = qMax<qint64>(0, m_mpris->positionUs() + offset);
    // Past the end is the next track, as the MPRIS rules have it.
    if (target > lengthUs) {
        Next();
        return;
    }
    m_mpris->window()->seekTo(target / UsPerMs);
    m_mpris->seekedTo(target);
}

void ZPMprisPlayerAdaptor::SetPosition(const QDBusObjectPath& trackId, qlonglong position)
{
    const qint64 lengthUs = m_mpris->window()->nowPlaying().lengthMs * UsPerMs;
    // A request meant for a track that no longer plays is ignored.
    if (trackId.path() != m_mpris->trackId() || position < 0 || position > lengthUs)
        return;
    m_mpris->window()->seekTo(position / UsPerMs);
    m_mpris->seekedTo(position);
}

void ZPMprisPlayerAdaptor::OpenUri(const QString& uri)
{
    const QUrl url(uri);
    if (url.isLocalFile())
        openLater(m_mpris->window(), {url.toLocalFile()});
    else if (ZPFormats::isStreamAddress(uri))
        openLater(m_mpris->window(), {uri});
}

ZPMprisOpenAdaptor::ZPMprisOpenAdaptor(ZPMpris* mpris) : QDBusAbstractAdaptor(mpris), m_mpris(mpris)
{
}

void ZPMprisOpenAdaptor::Open(const QStringList& paths)
{
    openLater(m_mpris->window(), paths);
}
