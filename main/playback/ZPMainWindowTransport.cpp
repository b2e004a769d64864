// The transport over the two back ends and the time display.
#include "PlayerParams.h"
#include "ZPFormats.h"
#include "ZPIcons.h"
#include "ZPMainWindow.h"
#include "ZPMainWindowForm.h"
#include "ZPMessageText.h"
#include "ZPTimeText.h"
#include "ZPlayList.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QTimer>
#include <QUrl>
#include <ZAudioFilePlayer.h>
#include <ZButton.h>
#include <ZCtrlFile.h>
#include <ZModal.h>
#include <ZPathReason.h>
#include <ZSliderTime.h>
#include <ZSliderVolume.h>
#include <phonon/AudioOutput>
#include <phonon/MediaObject>

using ZPTimeText::Minutes;

void ZPMainWindow::play()
{
    ui->playButton->setIcon(ZPIcons::fromResource(QStringLiteral(":/Design/Buttons/PlayOn")));
    ui->playButton->setChecked(true);
    // A source that failed before play was asked for reports no second time.
    const bool failedAlready = !m_zOFile && m_mediaObject->state() == Phonon::ErrorState;
    if (!m_zOFile && !failedAlready)
        m_mediaObject->stop(); // an ordinary file always starts from its beginning
    ui->pauseButton->setIcon(ZPIcons::fromResource(QStringLiteral(":/Design/Buttons/PauseOff")));
    ui->pauseButton->setChecked(false);
    m_playing = true;
    if (m_params->getPlayListName().isEmpty()) {
        m_playList->addFiles(QStringList());
        m_playList->hideColumn(2);
        m_playList->hideColumn(3);
        return;
    }
    if (failedAlready) {
        playbackFailed(m_mediaObject->errorString());
        return;
    }
    if (!m_zOFile) {
        const bool local = QUrl(m_currentFile).scheme().size() <= 1;
        const QString missing = local ? ZPathReason::forReading(m_currentFile) : QString();
        if (!missing.isEmpty()) {
            playbackFailed(missing);
            return;
        }
        m_mediaObject->play();
        // A stream may take a while to connect; a local file starts at once or never.
        m_startWatch->start(local ? LocalStartMs : StreamStartMs);
        return;
    }
    m_audioFilePlayer->play();
    switch (m_audioFilePlayer->getState()) {
    case ZAPPlaying:
        m_failuresInARow = 0;
        break;
    case ZAPNoDevice:
        // No entry of the list would sound either: say why and stay on this one.
        showStopped();
        ZModal::warning(
            this, tr("Error"),
            messageLines(tr("Cannot play this file !"), {QDir::toNativeSeparators(m_currentFile),
                                                         m_audioFilePlayer->errorString()}),
            QMessageBox::Ok);
        break;
    case ZAPError:
        playbackFailed(m_audioFilePlayer->errorString());
        break;
    }
}

void ZPMainWindow::mediaStateChanged(Phonon::State newState, Phonon::State)
{
    if (m_zOFile)
        return;
    switch (newState) {
    case Phonon::PlayingState:
        m_failuresInARow = 0;
        m_startWatch->stop();
        break;
    case Phonon::ErrorState:
        playbackFailed(m_mediaObject->errorString());
        break;
    default:
        break;
    }
}

void ZPMainWindow::mediaStartOverdue()
{
    // News of a start held up behind other work of this thread counts.
    QCoreApplication::processEvents();
    const Phonon::State state = m_mediaObject->state();
    if (!m_playing || m_zOFile || state == Phonon::PlayingState)
        return;
    // A stream still filling its buffer is on its way; a pause is the tail of an earlier stop.
    if (state == Phonon::BufferingState || state == Phonon::PausedState) {
        m_startWatch->start();
        return;
    }
    QString reason = m_mediaObject->errorString();
    if (reason.isEmpty())
        reason = tr("no installed decoder can play it");
    playbackFailed(reason);
}

void ZPMainWindow::playbackFailed(const QString& reason)
{
    const bool running = m_playing;
    showStopped();
    if (!m_failureShown) {
        m_failureShown = true;
        ZModal::warning(this, tr("Error"),
                        messageLines(tr("Cannot play this file !"),
                                     {QDir::toNativeSeparators(m_currentFile), reason}),
                        QMessageBox::Ok);
    }
    if (running)
        skipFailedEntry();
}

void ZPMainWindow::skipFailedEntry()
{
    ++m_failuresInARow;
    if (m_failuresInARow >= m_paths.size()) {
        m_failuresInARow = 0;
        return;
    }
    // Later, not from inside the loading of the failed entry; a stop in between cancels it.
    m_skipPending = true;
    QTimer::singleShot(0, this, [this] {
        if (!m_skipPending)
            return;
        m_skipPending = false;
        m_playing = true; // the next entry plays as the failed one was to
        m_playList->nextFile();
    });
}

void ZPMainWindow::pause()
{
    // A paused multitrack file resumes with its play button lit again, as an ordinary one does.
    const bool resuming =
        (m_zOFile && m_audioFilePlayer->getState() == ZAPPaused) || !ui->playButton->isChecked();
    ui->playButton->setIcon(
        ZPIcons::fromResource(resuming ? QStringLiteral(":/Design/Buttons/PlayOn")
                                       : QStringLiteral(":/Design/Buttons/PlayOff")));
    ui->playButton->setChecked(resuming);
    ui->pauseButton->setIcon(
        ZPIcons::fromResource(resuming ? QStringLiteral(":/Design/Buttons/PauseOff")
                                       : QStringLiteral(":/Design/Buttons/PauseOn")));
    ui->pauseButton->setChecked(!resuming);
    m_playing = resuming;
    if (m_zOFile)
        m_audioFilePlayer->pause();
    else if (m_mediaObject->state() == Phonon::PausedState)
        m_mediaObject->play();
    else
        m_mediaObject->pause();
}

void ZPMainWindow::showStopped()
{
    ui->playButton->setIcon(ZPIcons::fromResource(QStringLiteral(":/Design/Buttons/PlayOff")));
    ui->playButton->setChecked(false);
    ui->pauseButton->setIcon(ZPIcons::fromResource(QStringLiteral(":/Design/Buttons/PauseOff")));
    ui->pauseButton->setChecked(false);
    m_playing = false;
    m_startWatch->stop();
    printFileTime(QTime(0, 0, 0, 0));
    ui->timeSlider->setValue(0);
}

void ZPMainWindow::stop()
{
    showStopped();
    m_skipPending = false;
    if (m_zOFile) {
        m_audioFilePlayer->stop();
    } else {
        m_mediaObject->stop();
        m_mediaObject->clearQueue();
    }
}

void ZPMainWindow::button_stop()
{
    printFileTime(QTime(0, 0, 0, 0));
    ui->timeSlider->setValue(0);
}

void ZPMainWindow::setRepeat()
{
    m_repeat = !m_repeat;
    if (m_repeat)
        ui->pictRepeatLabel->setPixmap(*m_repeatIcon);
    else
        ui->pictRepeatLabel->clear();
    if (!m_zOFile) {
        if (m_repeat)
            connect(m_mediaObject, SIGNAL(aboutToFinish()), m_playList, SLOT(aboutToFinish()),
                    Qt::UniqueConnection);
        else
            disconnect(m_mediaObject, SIGNAL(aboutToFinish()), m_playList, SLOT(aboutToFinish()));
    }
    m_audioFilePlayer->setRepeat(m_repeat);
}

void ZPMainWindow::aboutToFinish(const QString& path)
{
    m_mediaObject->enqueue(Phonon::MediaSource(ZPFormats::playbackUrl(path)));
}

void ZPMainWindow::mediaFinished()
{
    // Some formats (WAV) get no second aboutToFinish from the backend, so a repeat that
    // could not be queued starts here instead of the playlist moving on.
    if (m_repeat && !m_zOFile && !m_currentFile.isEmpty()) {
        m_mediaObject->setCurrentSource(Phonon::MediaSource(ZPFormats::playbackUrl(m_currentFile)));
        m_mediaObject->play();
        return;
    }
    m_playList->nextFile();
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
    if (!m_zOFile)
        m_audioOutput->setMuted(m_mute);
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
    if (m_zOFile) {
        m_audioFilePlayer->setVolume(value / 100.0);
    } else {
        m_audioOutput->setMuted(false);
        m_audioOutput->setVolume(value / 100.0);
    }
}

void ZPMainWindow::newUserTime(double value)
{
    if (m_zOFile)
        m_audioFilePlayer->changeTime(value);
    else
        m_mediaObject->seek(qint64(m_mediaObject->totalTime() * value));
}

void ZPMainWindow::tick(qint64 time)
{
    if (m_zOFile || !m_mediaObject || !m_playList || m_playListTable.size() < 2)
        return;
    const qint64 totalTime = m_mediaObject->totalTime();
    const qint64 elapsed = time / 1000;
    const qint64 total = totalTime / 1000;

    // The estimate of the Time column gives way to the real duration once the file plays.
    const int row = m_playList->m_current;
    QStringList& times = m_playListTable[1];
    const QString totalText = ZPTimeText::fromSeconds(total, Minutes::Plain);
    if (totalTime > 0 && row >= 0 && row < times.size() && times.at(row) != totalText) {
        times[row] = totalText;
        if (m_times.size() == times.size())
            m_times[row] = totalText;
        m_playList->setColumns(m_playListTable);
        m_playList->refreshList(QStringList());
    }

    if (m_showRemaining)
        ui->timeLabel->setText(QStringLiteral("- ") +
                               ZPTimeText::fromSeconds(total - elapsed, Minutes::Padded));
    else
        ui->timeLabel->setText(ZPTimeText::fromSeconds(elapsed, Minutes::Padded));
    if (totalTime > 0)
        ui->timeSlider->setValue(int(qint64(ui->timeSlider->maximum()) * time / totalTime));
}

void ZPMainWindow::setDate(const double& sec)
{
    printFileTime(QTime(0, 0, 0, 0).addSecs(int(sec)));
    ui->timeSlider->setValue(int(m_audioFilePlayer->getTime() * ui->timeSlider->maximum()));
}

void ZPMainWindow::printFileTime(QTime time)
{
    const int loading = m_audioFilePlayer->getLoading();
    const qint64 played = ZPTimeText::secondsOf(time);
    QString text = (loading >= 0 && loading <= 100)
                       ? QString::number(loading) + QLatin1Char('%')
                       : ZPTimeText::fromSeconds(played, Minutes::Padded);
    if (m_zOFile && m_showRemaining) {
        const qint64 length = ZPTimeText::secondsOf(m_zOFile->getFileLength());
        text = QStringLiteral("- ") + ZPTimeText::fromSeconds(length - played, Minutes::Padded);
    }
    ui->timeLabel->setText(text);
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
        if (suffix == QLatin1String(entry.suffix))
            return ZPTimeText::fromSeconds(info.size() / entry.rate, Minutes::Plain);
    return QString();
}
