#ifndef ZPFAKEBACKEND_H
#define ZPFAKEBACKEND_H

#include <QSet>
#include <QStringList>
#include <ZPBackend.h>

// A back end that plays nothing: it notes every call, and the test says what happens (a start,
// a failure, an end) by calling the emit functions. Files named in dead fail when played.
class ZPFakeBackend : public ZPBackend
{
    Q_OBJECT
public:
    using ZPBackend::ZPBackend;

    QStringList calls;
    QSet<QString> unopenable;
    QSet<QString> dead;
    QString opened;
    QStringList queued;
    qint64 length = 180000;
    qint64 position = 0;

    bool open(const QString& path, QString* why) override
    {
        calls << "open " + path;
        if (unopenable.contains(path)) {
            *why = QStringLiteral("damaged");
            return false;
        }
        opened = path;
        return true;
    }
    void close() override
    {
        calls << "close";
        opened.clear();
    }
    void play() override
    {
        calls << "play";
        if (dead.contains(opened))
            emit failed(QStringLiteral("no decoder"));
    }
    void pause() override { calls << "pause"; }
    void resume() override { calls << "resume"; }
    void stop() override { calls << "stop"; }
    void seek(double fraction) override { calls << "seek " + QString::number(fraction); }
    void setVolume(double) override {}
    void setMuted(bool) override {}
    void setRepeat(bool) override {}
    bool enqueue(const QString& path) override
    {
        calls << "enqueue " + path;
        queued << path;
        return true;
    }
    qint64 positionMs() const override { return position; }
    qint64 lengthMs() const override { return length; }

    void start() { emit started(); }
    void fail() { emit failed(QStringLiteral("lost")); }
    void lose() { emit noDevice(QStringLiteral("no sound card")); }
    void end() { emit finished(); }
    void nearEnd() { emit aboutToFinish(); }
    // The file queued first takes over.
    void takeQueued()
    {
        opened = queued.takeFirst();
        emit queuedStarted(opened);
    }
};

#endif
