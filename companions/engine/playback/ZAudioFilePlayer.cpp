#include "ZAudioFilePlayer.h"

#include "ZCtrlFile.h"
#include "ZLevel.h"
#include "ZPlaybackDevice.h"
#include "ZPlaybackSession.h"
#include "ZSong.h"

#include <cmath>

ZAudioFilePlayer::ZAudioFilePlayer(ZCtrlFile* file, QObject* parent) : QObject(parent)
{
    m_timer.setInterval(RefreshMilliseconds);
    connect(&m_timer, &QTimer::timeout, this, &ZAudioFilePlayer::tick);
    setZFile(file);
}

ZAudioFilePlayer::~ZAudioFilePlayer() = default;

void ZAudioFilePlayer::setZFile(ZCtrlFile* file)
{
    dropSession();
    if (m_file)
        disconnect(m_file, nullptr, this, nullptr);
    m_file = file;
    m_error.clear();
    if (!m_file)
        return;
    connect(m_file, &ZObjFile::levelChanged, this, &ZAudioFilePlayer::updateGains);
    connect(m_file, &ZCtrlFile::muteChanged, this, &ZAudioFilePlayer::updateGains);
    connect(m_file, &ZObjFile::opened, this, &ZAudioFilePlayer::songChanged);
    connect(m_file, &ZCtrlFile::practiceChanged, this, &ZAudioFilePlayer::applyPractice);
    connect(m_file, &ZObjFile::closed, this, &ZAudioFilePlayer::songChanged);
    connect(m_file, &ZObjFile::levelChanged, this, &ZAudioFilePlayer::followMaster);
    connect(m_file, &ZCtrlFile::muteChanged, this, &ZAudioFilePlayer::followMaster);
    connect(m_file, &ZObjFile::opened, this, &ZAudioFilePlayer::followMaster);
    connect(m_file, &ZObjFile::closed, this, &ZAudioFilePlayer::followMaster);
    followMaster();
    // A file deleted without the null notice must not be used afterwards.
    connect(m_file, &QObject::destroyed, this, [this] {
        dropSession();
        m_file = nullptr;
        followMaster();
    });
}

bool ZAudioFilePlayer::playsMaster() const
{
    return m_playsMaster;
}

void ZAudioFilePlayer::followMaster()
{
    const bool master = m_file && m_file->playsMaster();
    if (master == m_playsMaster)
        return;
    m_playsMaster = master;
    emit playsMasterChanged(master);
}

void ZAudioFilePlayer::dropSession()
{
    m_timer.stop();
    m_session.reset();
    m_sessionSerial = 0;
    m_state = ZAPStopped;
}

bool ZAudioFilePlayer::ensureSession()
{
    if (!m_file || !m_file->song()) {
        m_error = tr("no multitrack file is open");
        return false;
    }
    if (m_session && m_sessionSerial == m_file->openSerial())
        return true;
    dropSession();
    auto session = std::make_unique<ZPlaybackSession>();
    if (!session->open(*m_file->song(), &m_error)) {
        m_state = ZAPError;
        return false;
    }
    m_session = std::move(session);
    m_sessionSerial = m_file->openSerial();
    m_session->setVolume(m_volume);
    m_session->setRepeat(m_repeat);
    updateGains();
    applyPractice();
    return true;
}

void ZAudioFilePlayer::updateGains()
{
    if (!m_session)
        return;
    if (!m_file || m_file->openSerial() != m_sessionSerial) {
        dropSession(); // the file was opened again: its tracks are others now
        return;
    }
    m_session->setGains(m_file->outputGainValues());
}

void ZAudioFilePlayer::applyPractice()
{
    if (!m_session || !m_file || m_file->openSerial() != m_sessionSerial)
        return;
    const ZPractice& practice = m_file->practice();
    m_session->setTempo(practice.tempo);
    m_session->setPitch(practice.pitch);
    m_session->setBeat(practice.hasBeat() ? practice.bpm : 0.0, practice.beatsPerBar);
    m_session->setClick(practice.click, ZLevel::toGain(practice.clickLevel));
    m_session->setCountIn(practice.countIn);
    int64_t from = 0;
    int64_t to = 0;
    if (practice.loopFrames(m_session->rate(), m_session->frames(), &from, &to))
        m_session->setLoop(from, to);
    else
        m_session->clearLoop();
}

void ZAudioFilePlayer::songChanged()
{
    dropSession(); // also leaves the error state of the song before
    m_error.clear();
}

QStringList ZAudioFilePlayer::outputDevices()
{
    return ZPlaybackDevice::outputNames();
}

void ZAudioFilePlayer::play()
{
    if (m_state == ZAPPlaying)
        return;
    if (m_state == ZAPPaused) {
        pause();
        return;
    }
    if (!ensureSession())
        return;
    m_error.clear();
    if (!m_session->startOutput(m_options, &m_error)) {
        m_state = ZAPNoDevice;
        return;
    }
    m_session->setPaused(false);
    m_state = ZAPPlaying;
    m_timer.start();
}

void ZAudioFilePlayer::stop()
{
    m_timer.stop();
    if (m_session) {
        m_session->stopOutput();
        m_session->setPaused(false);
        m_session->seek(0);
    }
    if (m_state != ZAPError)
        m_state = ZAPStopped;
}

void ZAudioFilePlayer::pause()
{
    if (m_state == ZAPPlaying) {
        m_session->setPaused(true);
        m_state = ZAPPaused;
    } else if (m_state == ZAPPaused) {
        m_session->setPaused(false);
        m_state = ZAPPlaying;
    }
}

void ZAudioFilePlayer::setVolume(double volume)
{
    m_volume = static_cast<float>(std::fmin(1.0, std::fmax(0.0, volume)));
    if (m_session)
        m_session->setVolume(m_volume);
}

void ZAudioFilePlayer::setRepeat(bool repeat)
{
    m_repeat = repeat;
    if (m_session)
        m_session->setRepeat(repeat);
}

void ZAudioFilePlayer::changeTime(double fraction)
{
    if (!ensureSession())
        return;
    const double f = std::fmin(1.0, std::fmax(0.0, fraction));
    m_session->seek(std::llround(f * static_cast<double>(m_session->frames())));
}

double ZAudioFilePlayer::getTime() const
{
    if (!m_session)
        return 0.0;
    return static_cast<double>(m_session->position()) / static_cast<double>(m_session->frames());
}

double ZAudioFilePlayer::seconds() const
{
    return m_session ? static_cast<double>(m_session->position()) / m_session->rate() : 0.0;
}

int ZAudioFilePlayer::getState() const
{
    return m_state;
}

int ZAudioFilePlayer::getLoading() const
{
    if (!m_session || (m_state != ZAPPlaying && m_state != ZAPPaused))
        return -1;
    return m_session->loading();
}

QString ZAudioFilePlayer::errorString() const
{
    return m_error;
}

ZPlaybackStats ZAudioFilePlayer::playbackStats() const
{
    return m_session ? m_session->stats() : ZPlaybackStats();
}

void ZAudioFilePlayer::takeTrackPeaks(QVector<float>* peaks)
{
    if (m_session && m_file && m_file->openSerial() == m_sessionSerial) {
        m_session->takePeaks(peaks);
        peaks->resize(m_file->song()->manifest().tracks.size()); // not a stem file's master
    } else
        peaks->clear();
}

void ZAudioFilePlayer::tick()
{
    if (m_state != ZAPPlaying || !m_session)
        return;
    if (m_session->reachedEnd()) {
        m_timer.stop();
        m_session->stopOutput();
        m_session->seek(0);
        if (m_session->stats().decodeErrors > 0) {
            m_state = ZAPError;
            // The first failure names the track and how far it decoded.
            const QString failure = m_session->decodeFailure();
            m_error = tr("its tracks could not be read to their end%1: the file is damaged or "
                         "was changed while it played")
                          .arg(failure.isEmpty() ? QString() : " (" + failure + ")");
            emit failed(); // last, as stopped()
            return;
        }
        m_state = ZAPStopped;
        emit stopped(); // last: a listener may hand over the next file
        return;
    }
    emit refreshDate(seconds());
}
