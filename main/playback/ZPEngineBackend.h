#ifndef ZPENGINEBACKEND_H
#define ZPENGINEBACKEND_H

#include "ZPBackend.h"

class ZAudioFilePlayer;

// Multitrack and stem files through the engine, and the ordinary files the user practises (as
// songs of one track): one engine file at a time, played by the one engine player. GUI thread
// only.
class ZPEngineBackend : public ZPBackend
{
    Q_OBJECT
public:
    explicit ZPEngineBackend(QObject* parent);
    ~ZPEngineBackend() override;

    bool open(const QString& path, QString* why) override;
    void close() override;
    void play() override;
    void pause() override;
    void resume() override;
    void stop() override;
    void seek(double fraction) override;
    void setVolume(double volume) override;
    // The engine is muted through the volume alone.
    void setMuted(bool) override {}
    void setRepeat(bool repeat) override;
    // The engine repeats by itself, and plays one file at a time.
    bool enqueue(const QString&) override { return false; }
    qint64 positionMs() const override;
    qint64 lengthMs() const override;
    int loading() const override;
    ZCtrlFile* multitrackFile() const override { return m_file; }

    ZAudioFilePlayer* player() const { return m_player; }

private:
    // Announces the change, so that no one holds the file when it goes.
    void replaceFile(ZCtrlFile* file, const char* where);

    ZAudioFilePlayer* m_player;
    ZCtrlFile* m_file = nullptr;
};

#endif
