#ifndef ZPBACKEND_H
#define ZPBACKEND_H

#include <QObject>
#include <QString>

class ZCtrlFile;

// What plays one kind of file for the transport: Phonon for ordinary files, the engine for
// multitrack ones. The transport keeps the state the user sees; a back end only does what it
// is told and reports what happened. GUI thread only.
//
// Reports: started() once the sound has begun after play() or resume(); failed() when the
// file cannot be played (at open, at play or while playing); noDevice() when nothing could
// sound at all, whichever file it were; aboutToFinish() shortly before the end, for the file
// that follows to be queued without a gap; queuedStarted() when a queued file has taken over
// from the one before; finished() at the end of the file when nothing follows it;
// streamTitleChanged() when a stream names what it plays now.
class ZPBackend : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    // Takes path as the file to play, stopped at its start; false with the reason when it
    // cannot be opened. The file of an earlier open is let go first.
    virtual bool open(const QString& path, QString* why) = 0;
    // Lets the open file go, announced as multitrackFileChanged(nullptr) where a back end
    // announces its files; nothing is open afterwards.
    virtual void close() = 0;
    virtual void play() = 0;
    virtual void pause() = 0;
    virtual void resume() = 0;
    // Back to the start; whatever was queued is dropped.
    virtual void stop() = 0;
    virtual void seek(double fraction) = 0;
    // 0-1.
    virtual void setVolume(double volume) = 0;
    virtual void setMuted(bool muted) = 0;
    virtual void setRepeat(bool repeat) = 0;
    // Queues path to follow the open file without a gap; false when this back end cannot.
    virtual bool enqueue(const QString& path) = 0;
    virtual qint64 positionMs() const = 0;
    // 0 while unknown.
    virtual qint64 lengthMs() const = 0;
    // 0-100 while the file is buffering after an open or a seek, -1 otherwise.
    virtual int loading() const { return -1; }
    // The open multitrack file, for mixing; null for a back end of ordinary files.
    virtual ZCtrlFile* multitrackFile() const { return nullptr; }

signals:
    void started();
    void failed(const QString& reason);
    void noDevice(const QString& reason);
    void finished();
    void aboutToFinish();
    // The file queued first has begun where the one before ended: it is the open file now.
    void queuedStarted(const QString& path);
    // The position moved while playing; lengthMs as lengthMs() says it.
    void positionChanged(qint64 positionMs, qint64 lengthMs);
    void lengthChanged(qint64 lengthMs);
    void streamTitleChanged(const QString& title);
    // The multitrack file for mixing: null before the open file goes, the new one once made.
    void multitrackFileChanged(ZCtrlFile* file);
};

#endif
