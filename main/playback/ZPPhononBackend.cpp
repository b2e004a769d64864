#include "ZPPhononBackend.h"

#include "ZPAddressCheck.h"
#include "ZPFormats.h"
#include "ZPStreamTitle.h"
#include "ZPTagReader.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTimer>
#include <QUrl>
#include <ZPathReason.h>
#include <phonon/AudioOutput>
#include <phonon/BackendCapabilities>
#include <phonon/MediaObject>
#include <phonon/pulsesupport.h>

ZPPhononBackend::ZPPhononBackend(QObject* parent)
    : ZPBackend(parent), m_audioOutput(new Phonon::AudioOutput(Phonon::MusicCategory, this)),
      m_mediaObject(new Phonon::MediaObject(this)), m_startWatch(new QTimer(this)),
      m_settleWatch(new QTimer(this)), m_addressCheck(new ZPAddressCheck(this))
{
    m_outputPath = Phonon::createPath(m_mediaObject, m_audioOutput);
    m_defaultDevice = m_audioOutput->outputDevice();
    m_mediaObject->setObjectName(QStringLiteral("mediaObject"));
    m_mediaObject->setTickInterval(200);
    m_startWatch->setSingleShot(true);
    m_settleWatch->setSingleShot(true);
    connect(m_settleWatch, &QTimer::timeout, this, &ZPPhononBackend::deviceSettled);
    connect(m_startWatch, &QTimer::timeout, this, &ZPPhononBackend::startOverdue);
    connect(m_addressCheck, &ZPAddressCheck::answered, this, &ZPPhononBackend::addressAnswered);
    connect(m_mediaObject, &Phonon::MediaObject::stateChanged, this,
            [this](Phonon::State state) { stateChanged(state); });
    connect(m_mediaObject, &Phonon::MediaObject::tick, this,
            [this](qint64 ms) { emit positionChanged(ms, lengthMs()); });
    connect(m_mediaObject, &Phonon::MediaObject::totalTimeChanged, this,
            &ZPPhononBackend::totalTimeChanged);
    connect(m_mediaObject, &Phonon::MediaObject::metaDataChanged, this,
            &ZPPhononBackend::metaDataChanged);
    connect(m_mediaObject, &Phonon::MediaObject::finished, this, &ZPPhononBackend::mediaFinished);
    // Phonon waits for the answer in its streaming thread: what follows is queued at once.
    connect(m_mediaObject, &Phonon::MediaObject::aboutToFinish, this, &ZPPhononBackend::nearTheEnd);
    connect(m_mediaObject, &Phonon::MediaObject::currentSourceChanged, this,
            [this](const Phonon::MediaSource& source) { sourceChanged(source.url()); });
}

bool ZPPhononBackend::open(const QString& path, QString*)
{
    dropQueue();
    m_path = path;
    m_lengthMs = -1;
    m_streamTitle.clear();
    m_lengthKnown = false;
    if (ZPFormats::isDiscTrack(path))
        m_mediaObject->setCurrentSource(Phonon::MediaSource(Phonon::Cd, QString()));
    else
        m_mediaObject->setCurrentSource(Phonon::MediaSource(ZPFormats::playbackUrl(path)));
    // Whether it plays shows only once it is asked to.
    return true;
}

QStringList ZPPhononBackend::outputDevices()
{
    QStringList names;
    for (const Phonon::AudioOutputDevice& device :
         Phonon::BackendCapabilities::availableAudioOutputDevices())
        names << device.name();
    return names;
}

void ZPPhononBackend::setOutputDevice(const QString& name)
{
    Phonon::AudioOutputDevice chosen = m_defaultDevice;
    for (const Phonon::AudioOutputDevice& device :
         Phonon::BackendCapabilities::availableAudioOutputDevices()) {
        if (device.name() == name)
            chosen = device;
    }
    if (chosen == m_audioOutput->outputDevice())
        return;
    if (!Phonon::PulseSupport::getInstance()->isActive()) {
        m_audioOutput->setOutputDevice(chosen);
        return;
    }
    // Under PulseAudio Phonon moves a stream to the device chosen only when the stream's sink
    // differs from the one its output saw last: a stream made on the sink where the previous
    // file's stream was would stay there. A fresh output has seen none and moves the first.
    // The sound server remembers the move for the streams that follow; until that first one
    // has been seen (its volume is the first news of it) a play waits, paused.
    auto* output = new Phonon::AudioOutput(Phonon::MusicCategory, this);
    connect(output, &Phonon::AudioOutput::volumeChanged, this, &ZPPhononBackend::deviceSettled);
    output->setOutputDevice(chosen);
    output->setVolume(m_audioOutput->volume());
    output->setMuted(m_audioOutput->isMuted());
    if (!m_outputPath.reconnect(m_mediaObject, output)) {
        delete output;
        m_audioOutput->setOutputDevice(chosen);
        return;
    }
    delete m_audioOutput;
    m_audioOutput = output;
    m_deviceSettling = true;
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
    if (m_deviceSettling) {
        // Paused, the stream is made silent; it plays once it is on the device chosen.
        m_mediaObject->pause();
        m_settleWatch->start(SettleMs);
    } else {
        m_mediaObject->play();
    }
    // A local file starts at once or never; a stream is looked at every so often, as it may
    // take a while to connect or may have given up without a word.
    m_startWatch->start(local ? LocalStartMs : StreamCheckMs);
}

void ZPPhononBackend::deviceSettled()
{
    m_deviceSettling = false;
    if (!m_settleWatch->isActive())
        return;
    m_settleWatch->stop();
    m_mediaObject->play();
}

void ZPPhononBackend::endStart()
{
    m_settleWatch->stop();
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
    dropQueue();
}

void ZPPhononBackend::dropQueue()
{
    m_mediaObject->clearQueue();
    m_queued.clear();
    m_queuedLengthMs = -1;
}

void ZPPhononBackend::seek(double fraction)
{
    m_mediaObject->seek(qint64(lengthMs() * fraction));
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

bool ZPPhononBackend::enqueue(const QString& path)
{
    // A disc track is no file: it starts as a disc does; a stream is watched while it starts.
    if (m_path.isEmpty() || ZPFormats::isDiscTrack(path) || ZPFormats::isStreamAddress(path))
        return false;
    if (m_queued.isEmpty() && m_lengthMs < 0)
        m_lengthMs = lengthMs();
    m_queued << path;
    m_mediaObject->enqueue(Phonon::MediaSource(ZPFormats::playbackUrl(path)));
    return true;
}

void ZPPhononBackend::nearTheEnd()
{
    // Nothing is asked of Phonon here when nothing follows: a play() inside its wait left the
    // time of a file or stream at 0:00 to its end.
    emit aboutToFinish();
}

void ZPPhononBackend::sourceChanged(const QUrl& url)
{
    // Phonon announces the sources it takes from its queue; a source set by open() is no news.
    if (m_queued.isEmpty() || url != ZPFormats::playbackUrl(m_queued.first()))
        return;
    m_path = m_queued.takeFirst();
    // Phonon may tell the new length only at its next change of state.
    m_lengthMs = m_queuedLengthMs > 0 ? m_queuedLengthMs : ZPTagReader::lengthMs(m_path);
    m_queuedLengthMs = -1;
    emit queuedStarted(m_path);
    if (m_lengthMs > 0)
        emit lengthChanged(m_lengthMs);
}

void ZPPhononBackend::totalTimeChanged(qint64 ms)
{
    if (ms <= 0)
        return;
    m_lengthKnown = true;
    if (m_queued.isEmpty()) {
        m_lengthMs = ms;
        emit lengthChanged(ms);
    } else if (ms != m_lengthMs) {
        m_queuedLengthMs = ms;
    }
}

qint64 ZPPhononBackend::positionMs() const
{
    return m_path.isEmpty() ? 0 : qMax<qint64>(0, m_mediaObject->currentTime());
}

qint64 ZPPhononBackend::lengthMs() const
{
    if (m_lengthMs > 0)
        return m_lengthMs;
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
    // A file queued that Phonon did not take is dropped: the end goes on as if nothing had been
    // queued. Phonon waits for the answer only while it knows the file's length and more than
    // half a second is left, which a file of a few seconds started from a stop may miss: it is
    // decoded whole before its length is known.
    dropQueue();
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
