#include "ZAudioFilePlayer.h"

// Interface only: real-time playback comes with the engine.
ZAudioFilePlayer::ZAudioFilePlayer(ZCtrlFile* file, QObject* parent) : QObject(parent), m_file(file)
{
}
ZAudioFilePlayer::~ZAudioFilePlayer() = default;

void ZAudioFilePlayer::play()
{
    m_error = tr("multitrack playback is not available in this build");
}
void ZAudioFilePlayer::stop()
{
    m_state = ZAPStopped;
}
void ZAudioFilePlayer::pause() {}
void ZAudioFilePlayer::setVolume(double) {}
void ZAudioFilePlayer::setRepeat(bool) {}
void ZAudioFilePlayer::changeTime(double) {}
double ZAudioFilePlayer::getTime() const
{
    return 0.0;
}
int ZAudioFilePlayer::getState() const
{
    return m_state;
}
int ZAudioFilePlayer::getLoading() const
{
    return -1;
}
QString ZAudioFilePlayer::errorString() const
{
    return m_error;
}
void ZAudioFilePlayer::setZFile(ZCtrlFile* file)
{
    m_file = file;
}
