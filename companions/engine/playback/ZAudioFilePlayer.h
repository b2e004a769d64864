#ifndef ZAUDIOFILEPLAYER_H
#define ZAUDIOFILEPLAYER_H

#include "ZPlaybackOptions.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QVector>
#include <memory>

class ZCtrlFile;
class ZPlaybackSession;

// Player status returned by getState().
enum ZAPStatus
{
    ZAPStopped = 0,
    ZAPPaused = 1,
    ZAPPlaying = 2,
    ZAPNoDevice = 3, // the audio device could not be opened; see errorString()
    ZAPError = 4,    // the file's tracks could not be opened for playback; see errorString()
};

// Real-time player of one multitrack file through the SDL audio device. GUI thread only; the
// decoding runs on a thread of its own and the mixing in the audio callback.
//
// The file is handed over with setZFile() before it is opened; playback is set up at the first
// play() after the open. setZFile(0) drops every reference to the file at once (the caller then
// deletes it). A file opened again, or closed by a failed open, is let go the same way: the next
// play() sets up the song that is open then. refreshDate() comes ten times a second while playing;
// stopped() once at the natural end of the file when repeat is off, and never after stop(), a seek
// or a repeat. A song that could not be read to its end (a damaged file, or one cut while it
// plays) plays what was read, then ends in ZAPError with failed() in place of stopped().
class ZAudioFilePlayer : public QObject
{
    Q_OBJECT
public:
    static constexpr int RefreshMilliseconds = 100;

    ZAudioFilePlayer(ZCtrlFile* file, QObject* parent);
    ~ZAudioFilePlayer() override;

    // Plays from the current position; resumes when paused.
    void play();
    // Stops and goes back to the start of the file.
    void stop();
    // Toggles between pause and play.
    void pause();
    void setVolume(double volume);
    void setRepeat(bool repeat);
    void changeTime(double fraction);
    // Position as a fraction 0-1 of the file.
    double getTime() const;
    int getState() const;
    // 0-100 while the tracks are buffering after an open or a seek, -1 otherwise.
    int getLoading() const;
    QString errorString() const;

    // Applies to the next opening of the device.
    void setOutputOptions(const ZPlaybackOptions& options) { m_options = options; }
    const ZPlaybackOptions& outputOptions() const { return m_options; }
    // The names ZPlaybackOptions::deviceName may take.
    static QStringList outputDevices();
    ZPlaybackStats playbackStats() const;
    ZCtrlFile* zFile() const { return m_file; }
    // Level meters: the loudest sample of every track of the open file as heard since the last
    // call (after its level, its groups' and its mute; before the master volume), linear, in
    // the song's track order, and each 0 again afterwards. A track muted or silent meanwhile
    // reads 0. Empty until play() sets up the open file. Costs one atomic exchange per track.
    // The audio callback keeps peaks only while they are read at least twice a second, so the
    // first call after a longer gap reads 0 everywhere.
    // While a stem file's master sounds (see ZCtrlFile::playsMaster) its stems are silent and
    // their meters read 0.
    void takeTrackPeaks(QVector<float>* peaks);
    // Whether a stem file plays its master (every stem at its default level, none muted) rather
    // than the sum of its stems; playsMasterChanged() tells each change, as the levels, mutes or
    // the open file change. The sound follows within the 20 ms crossfade.
    bool playsMaster() const;

public slots:
    void setZFile(ZCtrlFile* file);

signals:
    void refreshDate(double seconds);
    void stopped();
    void failed();
    void playsMasterChanged(bool master);

private:
    bool ensureSession();
    void dropSession();
    void updateGains();
    // Hands the file's practice settings to the session.
    void applyPractice();
    void followMaster();
    void songChanged();
    void tick();
    double seconds() const;

    ZCtrlFile* m_file = nullptr;
    std::unique_ptr<ZPlaybackSession> m_session;
    quint64 m_sessionSerial = 0; // the open of the file the session plays
    QTimer m_timer;
    ZPlaybackOptions m_options;
    int m_state = ZAPStopped;
    float m_volume = 1.0f;
    bool m_repeat = false;
    bool m_playsMaster = false;
    QString m_error;
};

#endif
