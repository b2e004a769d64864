#ifndef ZPLAYBACKDEVICE_H
#define ZPLAYBACKDEVICE_H

#include "ZPlaybackOptions.h"

#include <QString>
#include <QStringList>
#include <SDL_audio.h>
#include <vector>

class ZPlaybackMixer;

// The SDL audio device: float stereo at the device's rate. When that differs from the song's
// rate, an SDL audio stream converts the mixer's output; its buffers are warmed up at open so
// the callback does not make it allocate. GUI thread, except the callback.
class ZPlaybackDevice
{
public:
    ZPlaybackDevice() = default;
    ~ZPlaybackDevice();
    ZPlaybackDevice(const ZPlaybackDevice&) = delete;
    ZPlaybackDevice& operator=(const ZPlaybackDevice&) = delete;

    // The output devices of the audio driver, by name, as SDL_OpenAudioDevice takes them; empty
    // when there is no driver.
    static QStringList outputNames();

    // Starts the callback; false keeps the reason (no driver, no device).
    bool open(int songRate, ZPlaybackMixer* mixer, const ZPlaybackOptions& options, QString* error);
    // Returns once no callback runs any more.
    void close();
    bool isOpen() const { return m_device != 0; }
    int rate() const { return m_rate; }
    int bufferFrames() const { return m_bufferFrames; }
    // Stops the callback (returns once none runs); the device plays silence until close(). For a
    // caller that drives fill() itself.
    void hold();
    // The callback's work: frames stereo frames at rate(). Audio thread, or after hold().
    void fill(float* stereo, int frames);

private:
    static void SDLCALL callback(void* self, Uint8* stream, int len);
    bool fail(QString* error, const QString& what);

    ZPlaybackMixer* m_mixer = nullptr;
    SDL_AudioDeviceID m_device = 0;
    SDL_AudioStream* m_stream = nullptr;
    std::vector<float> m_scratch;
    int m_chunkFrames = 0;
    int m_rate = 0;
    int m_bufferFrames = 0;
    bool m_subsystem = false;
};

#endif
