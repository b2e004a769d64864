#include "ZPEngineBackend.h"

#include "ZPFormats.h"

#include <QTime>
#include <ZAudioFilePlayer.h>
#include <ZCtrlFile.h>
#include <cstdio>

ZPEngineBackend::ZPEngineBackend(QObject* parent)
    : ZPBackend(parent), m_player(new ZAudioFilePlayer(nullptr, this))
{
    connect(m_player, &ZAudioFilePlayer::refreshDate, this,
            [this](double seconds) { emit positionChanged(qint64(seconds * 1000.0), lengthMs()); });
    connect(m_player, &ZAudioFilePlayer::stopped, this, &ZPBackend::finished);
    connect(m_player, &ZAudioFilePlayer::failed, this,
            [this] { emit failed(m_player->errorString()); });
}

ZPEngineBackend::~ZPEngineBackend()
{
    m_player->setZFile(nullptr);
    delete m_file;
}

void ZPEngineBackend::replaceFile(ZCtrlFile* file, const char* where)
{
    std::printf("emit %s::newZOFile (0)\n", where);
    std::fflush(stdout);
    m_player->setZFile(nullptr);
    emit multitrackFileChanged(nullptr);
    delete m_file;
    m_file = file;
    if (!m_file)
        return;
    std::printf("emit %s::newZOFile (m_zOFile) : %llx\n", where,
                static_cast<unsigned long long>(reinterpret_cast<quintptr>(m_file->getZFile())));
    std::fflush(stdout);
    m_player->setZFile(m_file);
    emit multitrackFileChanged(m_file);
}

bool ZPEngineBackend::open(const QString& path, QString* why)
{
    replaceFile(new ZCtrlFile(), "createFileObj()");
    // Any other file here is one the user practises.
    if (ZPFormats::isMultitrackFile(path) ? m_file->loadZabuFile(path)
                                          : m_file->loadAudioFile(path))
        return true;
    if (why)
        *why = m_file->errorString();
    replaceFile(nullptr, "load()");
    return false;
}

void ZPEngineBackend::close()
{
    replaceFile(nullptr, "load()");
}

void ZPEngineBackend::play()
{
    m_player->play();
    switch (m_player->getState()) {
    case ZAPPlaying:
        emit started();
        break;
    case ZAPNoDevice:
        emit noDevice(m_player->errorString());
        break;
    case ZAPError:
        emit failed(m_player->errorString());
        break;
    }
}

void ZPEngineBackend::pause()
{
    if (m_player->getState() == ZAPPlaying)
        m_player->pause();
}

void ZPEngineBackend::resume()
{
    if (m_player->getState() == ZAPPaused)
        m_player->pause(); // the engine toggles
    else
        play();
}

void ZPEngineBackend::stop()
{
    m_player->stop();
}

void ZPEngineBackend::seek(double fraction)
{
    m_player->changeTime(fraction);
}

void ZPEngineBackend::setVolume(double volume)
{
    m_player->setVolume(volume);
}

void ZPEngineBackend::setRepeat(bool repeat)
{
    m_player->setRepeat(repeat);
}

qint64 ZPEngineBackend::positionMs() const
{
    return qint64(m_player->getTime() * double(lengthMs()));
}

qint64 ZPEngineBackend::lengthMs() const
{
    return m_file ? QTime(0, 0).msecsTo(m_file->getFileLength()) : 0;
}

int ZPEngineBackend::loading() const
{
    return m_player->getLoading();
}
