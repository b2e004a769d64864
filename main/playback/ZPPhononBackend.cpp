#include "ZPPhononBackend.h"

#include "ZPAddressCheck.h"
#include "ZPFormats.h"
#include "ZPStreamTitle.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <ZPathReason.h>
#include <phonon/AudioOutput>
#include <phonon/MediaObject>

ZPPhononBackend::ZPPhononBackend(QObject* parent)
    : ZPBackend(parent), m_audioOutput(new Phonon::AudioOutput(Phonon::MusicCategory, this)),
      m_mediaObject(new Phonon::MediaObject(this)), m_startWatch(new QTimer(this)),
      m_addressCheck(new ZPAddressCheck(this))
{
    Phonon::createPath(m_mediaObject, m_audioOutput);
    m_mediaObject->setObjectName(QStringLiteral("mediaObject"));
    m_mediaObject->setTickInterval(200);
    m_startWatch->setSingleShot(true);
    connect(m_startWatch, &QTimer::timeout, this, &ZPPhononBackend::startOverdue);
    connect(m_addressCheck, &ZPAddressCheck::answered, this, &ZPPhononBackend::addressAnswered);
    connect(m_mediaObject, &Phonon::MediaObject::stateChanged, this,
            [this](Phonon::State state) { stateChanged(state); });
    connect(m_mediaObject, &Phonon::MediaObject::tick, this,
            [this](qint64 ms) { emit positionChanged(ms, lengthMs()); });
    connect(m_mediaObject, &Phonon::MediaObject::totalTimeChanged, this, [this](qint64 ms) {
        m_lengthKnown = m_lengthKnown || ms > 0;
        emit lengthChanged(qMax<qint64>(0, ms));
    });
    connect(m_mediaObject, &Phonon::MediaObject::metaDataChanged, this,
            &ZPPhononBackend::metaDataChanged);
    connect(m_mediaObject, &Phonon::MediaObject::finished, this, &ZPPhononBackend::mediaFinished);
    connect(m_mediaObject, &Phonon::MediaObject::aboutToFinish, this, [this] {
        if (m_repeat)
            emit aboutToFinish();
    });
}

bool ZPPhononBackend::open(const QString& path, QString*)
{
    m_path = path;
    m_streamTitle.clear();
    m_lengthKnown = false;
    if (QFileInfo(path).suffix() == QLatin1String("cda"))
        m_mediaObject->setCurrentSource(Phonon::MediaSource(Phonon::Cd, QString()));
    else
        m_mediaObject->setCurrentSource(Phonon::MediaSource(ZPFormats::playbackUrl(path)));
    // Whether it plays shows only once it is asked to.
    return true;
}

void ZPPhononBackend::close()
{
    m_path.clear();
}

bool ZPPhononBackend::isLocal() const
{
    return !ZPFormats::isStreamAddress(m_path);
}

void ZPPhononBackend::play()
{
    // A source that failed before play was asked for reports no second time.
    if (m_mediaObject->state() == Phonon::ErrorState) {
        emit failed(m_mediaObject->errorString());
        return;
    }
    m_mediaObject->stop(); // an ordinary file always starts from its beginning
    const bool local = isLocal();
    const QString missing = local ? ZPathReason::forReading(m_path) : QString();
    if (!missing.isEmpty()) {
        emit failed(missing);
        return;
    }
    m_starting = true;
    m_addressChecked = false;
    m_startClock.start();
    m_mediaObject->play();
    // A local file starts at once or never; a stream is looked at every so often, as it may
    // take a while to connect or may have given up without a word.
    m_startWatch->start(local ? LocalStartMs : StreamCheckMs);
}

void ZPPhononBackend::endStart()
{
    m_starting = false;
    m_startWatch->stop();
    m_addressCheck->cancel();
}

void ZPPhononBackend::pause()
{
    endStart();
    m_mediaObject->pause();
}

void ZPPhononBackend::resume()
{
    m_mediaObject->play();
}

void ZPPhononBackend::stop()
{
    endStart();
    m_mediaObject->stop();
    m_mediaObject->clearQueue();
}

void ZPPhononBackend::seek(double fraction)
{
    m_mediaObject->seek(qint64(m_mediaObject->totalTime() * fraction));
}

void ZPPhononBackend::setVolume(double volume)
{
    m_audioOutput->setMuted(false);
    m_audioOutput->setVolume(volume);
}

void ZPPhononBackend::setMuted(bool muted)
{
    m_audioOutput->setMuted(muted);
}

void ZPPhononBackend::setRepeat(bool repeat)
{
    m_repeat = repeat;
}

void ZPPhononBackend::enqueue(const QString& path)
{
    m_mediaObject->enqueue(Phonon::MediaSource(ZPFormats::playbackUrl(path)));
}

qint64 ZPPhononBackend::positionMs() const
{
    return m_path.isEmpty() ? 0 : qMax<qint64>(0, m_mediaObject->currentTime());
}

qint64 ZPPhononBackend::lengthMs() const
{
    return qMax<qint64>(0, m_mediaObject->totalTime());
}

void ZPPhononBackend::stateChanged(Phonon::State newState)
{
    switch (newState) {
    case Phonon::PlayingState:
        endStart();
        emit started();
        break;
    case Phonon::ErrorState:
        endStart();
        emit failed(m_mediaObject->errorString());
        break;
    default:
        break;
    }
}

void ZPPhononBackend::startOverdue()
{
    // News of a start held up behind other work of this thread counts.
    QCoreApplication::processEvents();
    const Phonon::State state = m_mediaObject->state();
    if (!m_starting || state == Phonon::PlayingState)
        return;
    if (!isLocal()) {
        streamOverdue(state);
        return;
    }
    // A file still buffering is on its way; a pause is the tail of an earlier stop.
    if (state == Phonon::BufferingState || state == Phonon::PausedState) {
        m_startWatch->start();
        return;
    }
    m_starting = false;
    QString reason = m_mediaObject->errorString();
    if (reason.isEmpty())
        reason = tr("no installed decoder can play it");
    emit failed(reason);
}

void ZPPhononBackend::metaDataChanged()
{
    if (isLocal())
        return;
    const QString title = ZPStreamTitle::fromMetaData(m_mediaObject->metaData());
    if (title.isEmpty() || title == m_streamTitle)
        return;
    m_streamTitle = title;
    emit streamTitleChanged(title);
}

void ZPPhononBackend::streamOverdue(Phonon::State state)
{
    const bool timeLeft = m_startClock.elapsed() < StreamStartMs;
    // Stopped after play: the source gave up, and Phonon keeps why to itself. The address
    // tells, once per start.
    if (state == Phonon::StoppedState && !m_addressChecked) {
        m_addressChecked = true;
        m_addressCheck->check(ZPFormats::playbackUrl(m_path));
        return;
    }
    if (timeLeft) {
        m_startWatch->start(StreamCheckMs);
        return;
    }
    endStart();
    emit failed(tr("the stream sent nothing that can be played"));
}

void ZPPhononBackend::addressAnswered(const QString& reason)
{
    if (!m_starting)
        return;
    if (reason.isEmpty()) {
        // It answers: the stream gets the rest of its time.
        m_startWatch->start(StreamCheckMs);
        return;
    }
    endStart();
    emit failed(reason);
}

void ZPPhononBackend::mediaFinished()
{
    // A station does not end: one that stops sending has gone off the air or lost the line.
    if (!isLocal() && !m_lengthKnown) {
        emit failed(tr("the stream ended"));
        return;
    }
    // Some formats (WAV) get no second aboutToFinish from the backend, so a repeat that
    // could not be queued starts here instead of the playlist moving on.
    if (m_repeat && !m_path.isEmpty()) {
        m_mediaObject->setCurrentSource(Phonon::MediaSource(ZPFormats::playbackUrl(m_path)));
        m_mediaObject->play();
        return;
    }
    emit finished();
}
