// The window's side of the transport: the buttons and the time display follow the transport,
// and the transport slots hand the user's wish over to it.
#include "PlayerParams.h"
#include "ZPIcons.h"
#include "ZPMainWindow.h"
#include "ZPMainWindowForm.h"
#include "ZPResume.h"
#include "ZPTimeText.h"
#include "ZPTransport.h"
#include "ZPlayList.h"

#include <QFileInfo>
#include <QLabel>
#include <ZButton.h>
#include <ZPPlaylistTable.h>
#include <ZSliderTime.h>
#include <ZSliderVolume.h>

using ZPTimeText::Minutes;

// The buttons toggle themselves when clicked: after each wish they show the transport's state
// again, also when it did not change.
void ZPMainWindow::play()
{
    if (m_params->getPlayListName().isEmpty()) {
        m_transport->holdPlaying();
        showTransportState(m_transport->state());
        m_playList->addFiles(QStringList());
        m_playList->hideColumn(2);
        m_playList->hideColumn(3);
        return;
    }
    m_transport->play();
    showTransportState(m_transport->state());
}

void ZPMainWindow::pause()
{
    m_transport->pause();
    showTransportState(m_transport->state());
}

void ZPMainWindow::stop()
{
    m_transport->stop();
    // Also when it was stopped already: the time goes back to the start.
    showStopped();
}

void ZPMainWindow::showTransportState(ZPTransport::State state)
{
    const bool playing = state == ZPTransport::State::Playing;
    const bool paused = state == ZPTransport::State::Paused;
    ui->playButton->setIcon(
        ZPIcons::fromResource(playing ? QStringLiteral(":/Design/Buttons/PlayOn")
                                      : QStringLiteral(":/Design/Buttons/PlayOff")));
    ui->playButton->setChecked(playing);
    ui->pauseButton->setIcon(
        ZPIcons::fromResource(paused ? QStringLiteral(":/Design/Buttons/PauseOn")
                                     : QStringLiteral(":/Design/Buttons/PauseOff")));
    ui->pauseButton->setChecked(paused);
    if (state == ZPTransport::State::Stopped)
        showStopped();
}

void ZPMainWindow::showStopped()
{
    printFileTime(QTime(0, 0, 0, 0));
    ui->timeSlider->setValue(0);
}

void ZPMainWindow::button_stop()
{
    showStopped();
}

void ZPMainWindow::setRepeat()
{
    m_transport->setRepeat(!m_transport->isRepeat());
    if (m_transport->isRepeat())
        ui->pictRepeatLabel->setPixmap(*m_repeatIcon);
    else
        ui->pictRepeatLabel->clear();
}

bool ZPMainWindow::aboutToFinish(const QString& path)
{
    // Without gapless playback each file starts once the one before has ended.
    return m_params->getGapless() && m_transport->enqueue(path);
}

void ZPMainWindow::setMute()
{
    if (m_volume == NoVolume) {
        ui->pictMuteLabel->setPixmap(*m_muteIcon);
        m_volume = m_volumeSlider->value();
        m_volumeSlider->setValue(0);
        m_mute = true;
    } else {
        ui->pictMuteLabel->clear();
        m_volumeSlider->setValue(m_volume);
        m_volume = NoVolume;
        m_mute = false;
    }
    m_transport->setMuted(m_mute);
}

void ZPMainWindow::newUserVolume(int value)
{
    if (value != 0) {
        ui->pictMuteLabel->clear();
        ui->muteButton->setIcon(ZPIcons::fromResource(QStringLiteral(":/Design/Buttons/MuteOff")));
        ui->muteButton->setChecked(false);
        m_volume = NoVolume;
        m_mute = false;
    }
    m_transport->setVolume(value / 100.0);
}

void ZPMainWindow::newUserTime(double value)
{
    m_resume->cancel();
    m_transport->seek(value);
}

void ZPMainWindow::tick(qint64 time)
{
    const qint64 length = m_transport->lengthMs();
    showLength(length);
    showTime(time, length);
}

void ZPMainWindow::setDate(const double& sec)
{
    showTime(qint64(sec) * 1000, m_transport->lengthMs());
}

void ZPMainWindow::printFileTime(QTime time)
{
    showTime(ZPTimeText::secondsOf(time) * 1000, m_transport->lengthMs());
}

void ZPMainWindow::showTime(qint64 positionMs, qint64 lengthMs)
{
    const qint64 played = positionMs / 1000;
    const qint64 length = lengthMs / 1000;
    const int loading = m_transport->loading();
    QString text = (loading >= 0 && loading <= 100)
                       ? QString::number(loading) + QLatin1Char('%')
                       : ZPTimeText::fromSeconds(played, Minutes::Padded);
    if (m_showRemaining && lengthMs > 0)
        text = QStringLiteral("- ") + ZPTimeText::fromSeconds(length - played, Minutes::Padded);
    ui->timeLabel->setText(text);
    const QString position = ZPTimeText::fromSeconds(played, Minutes::Plain);
    ui->timeSlider->setValueText(
        lengthMs > 0 ? tr("%1 of %2").arg(position, ZPTimeText::fromSeconds(length, Minutes::Plain))
                     : position);
    if (lengthMs > 0)
        ui->timeSlider->setValue(int(qint64(ui->timeSlider->maximum()) * positionMs / lengthMs));
}

void ZPMainWindow::showLength(qint64 lengthMs)
{
    // The estimate of the Time column gives way to the real duration once the file plays.
    if (lengthMs > 0 && m_playList)
        m_playList->rows()->setTime(m_playList->m_current,
                                    ZPTimeText::fromSeconds(lengthMs / 1000, Minutes::Plain));
}

QString ZPMainWindow::setTime(const QString& str)
{
    const QFileInfo info(str);
    const QString suffix = info.suffix();
    // Typical bytes per second of each kind; Ogg Vorbis averages about 20 kB/s.
    static const struct
    {
        const char* suffix;
        qint64 rate;
    } rates[] = {{"mp3", 16028}, {"wma", 16207}, {"wav", 96024}, {"aiff", 44227}, {"ogg", 20000}};
    for (const auto& entry : rates)
        if (suffix.compare(QLatin1String(entry.suffix), Qt::CaseInsensitive) == 0)
            return ZPTimeText::fromSeconds(info.size() / entry.rate, Minutes::Plain);
    return QString();
}
