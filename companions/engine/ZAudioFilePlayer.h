#ifndef ZAUDIOFILEPLAYER_H
#define ZAUDIOFILEPLAYER_H

#include <QObject>
#include <QString>

class ZCtrlFile;

// Player status returned by getState().
enum ZAPStatus
{
    ZAPStopped = 0,
    ZAPPaused = 1,
    ZAPPlaying = 2,
    ZAPNoDevice = 3, // the audio device could not be opened; see errorString()
};

// Real-time player of one multitrack file. GUI thread only.
class ZAudioFilePlayer : public QObject
{
    Q_OBJECT
public:
    ZAudioFilePlayer(ZCtrlFile* file, QObject* parent);
    ~ZAudioFilePlayer() override;

    void play();
    void stop();
    void pause();
    void setVolume(double volume);
    void setRepeat(bool repeat);
    void changeTime(double fraction);
    double getTime() const;
    int getState() const;
    int getLoading() const;
    QString errorString() const;

public slots:
    void setZFile(ZCtrlFile* file);

signals:
    void refreshDate(double seconds);
    void stopped();

private:
    ZCtrlFile* m_file = nullptr;
    int m_state = ZAPStopped;
    QString m_error;
};

#endif
