#ifndef ZPTRANSPORT_H
#define ZPTRANSPORT_H

#include <QObject>
#include <QString>
#include <functional>

class ZCtrlFile;
class ZPBackend;

// The player without its window: which file is loaded and by which back end, whether it is
// stopped, playing or paused, repeat, volume, and what happens when a file cannot be played
// (the user is told once per load; a playlist that was running goes on with the next entry,
// at most once round the list). It asks which back end takes a file once, at load; after that
// every call goes to that back end. GUI thread only.
class ZPTransport : public QObject
{
    Q_OBJECT
public:
    enum class State
    {
        Stopped,
        Playing,
        Paused
    };

    // The transport owns both back ends; isMultitrack tells which one takes a file.
    ZPTransport(ZPBackend* ordinary, ZPBackend* multitrack,
                std::function<bool(const QString&)> isMultitrack, QObject* parent);

    // Stops what plays and takes path, stopped; false with the reason when it cannot be opened.
    bool load(const QString& path, QString* why);
    // Nothing is loaded afterwards.
    void unload();
    bool isLoaded() const { return m_current != nullptr; }
    QString currentFile() const { return m_path; }
    ZCtrlFile* multitrackFile() const;

    State state() const { return m_state; }
    bool isPlaying() const { return m_state == State::Playing; }
    // Resumes while paused; otherwise starts the loaded file from its beginning.
    void play();
    // The play button is down while nothing can start yet (the playlist is being filled).
    void holdPlaying();
    // Pauses while playing, resumes while paused; stopped, it stays stopped.
    void pause();
    void stop();
    void seek(double fraction);
    void setVolume(double volume);
    void setMuted(bool muted);
    void setRepeat(bool repeat);
    bool isRepeat() const { return m_repeat; }
    // Queues path to follow the loaded file without a gap; false when the back end playing
    // cannot take it (it is for the other back end, or no file of its own).
    bool enqueue(const QString& path);

    qint64 positionMs() const;
    qint64 lengthMs() const;
    // 0-100 while the loaded file buffers, -1 otherwise.
    int loading() const;

    // How many entries a running playlist has to skip over, at most.
    void setEntryCount(std::function<int()> count) { m_entryCount = std::move(count); }
    // An entry that could not even be loaded while the playlist ran is passed over.
    void skipFailedEntry();

signals:
    void stateChanged(ZPTransport::State state);
    // The sound has begun after play() or a resume.
    void playbackStarted();
    void positionChanged(qint64 positionMs, qint64 lengthMs);
    void lengthChanged(qint64 lengthMs);
    // The loaded stream named what it plays now.
    void streamTitleChanged(const QString& title);
    // The loaded file ended and does not repeat: the playlist goes on.
    void finished();
    // The next entry should play in place of one that could not.
    void skipRequested();
    // The loaded file is about to end: what follows it may be queued now.
    void aboutToFinish();
    // The file queued first has begun without a gap: it is the loaded file now.
    void queuedStarted(const QString& path);
    // Null before the multitrack file goes, the new one once it is made.
    void multitrackFileChanged(ZCtrlFile* file);
    void error(const QString& what, const QString& which, const QString& why);

private:
    void attach(ZPBackend* backend);
    void setState(State state);
    void started();
    void failed(const QString& reason);
    void noDevice(const QString& reason);

    ZPBackend* m_ordinary;
    ZPBackend* m_multitrack;
    std::function<bool(const QString&)> m_isMultitrack;
    std::function<int()> m_entryCount;
    ZPBackend* m_current = nullptr;
    QString m_path;
    State m_state = State::Stopped;
    bool m_repeat = false;
    bool m_failureShown = false; // for the file loaded last
    int m_failuresInARow = 0;    // entries skipped since something last played
    bool m_skipPending = false;
};

#endif
