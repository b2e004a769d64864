#include "ZPlaybackDevice.h"

#include "ZPlaybackMixer.h"

#include <QObject>
#include <SDL.h>
#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {
// The largest power of two of at most 5 ms: one buffer plus the mixer's ramp stays near 25 ms.
int defaultBufferFrames(int rate)
{
    int frames = 64;
    while (frames * 2 <= rate / 200)
        frames *= 2;
    return frames;
}

int deviceDefaultRate()
{
    SDL_AudioSpec info;
    if (SDL_GetDefaultAudioInfo(nullptr, &info, 0) == 0 && info.freq > 0)
        return info.freq;
    return 0;
}
} // namespace

QStringList ZPlaybackDevice::outputNames()
{
    QStringList names;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return names;
    const int count = SDL_GetNumAudioDevices(0);
    for (int i = 0; i < count; ++i) {
        if (const char* name = SDL_GetAudioDeviceName(i, 0))
            names << QString::fromUtf8(name);
    }
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return names;
}

ZPlaybackDevice::~ZPlaybackDevice()
{
    close();
}

bool ZPlaybackDevice::fail(QString* error, const QString& what)
{
    *error = QObject::tr("no audio output: %1: %2").arg(what, QString::fromUtf8(SDL_GetError()));
    close();
    return false;
}

bool ZPlaybackDevice::open(int songRate, ZPlaybackMixer* mixer, const ZPlaybackOptions& options,
                           QString* error)
{
    close();
    m_mixer = mixer;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return fail(error, QObject::tr("cannot start SDL audio"));
    m_subsystem = true;
    int rate = options.rate;
    if (rate <= 0)
        rate = deviceDefaultRate();
    SDL_AudioSpec want;
    SDL_zero(want);
    want.freq = rate > 0 ? rate : songRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = static_cast<Uint16>(options.bufferFrames > 0 ? options.bufferFrames
                                                                : defaultBufferFrames(want.freq));
    want.callback = &ZPlaybackDevice::callback;
    want.userdata = this;
    SDL_AudioSpec have;
    // A forced rate is kept (SDL converts to the hardware); otherwise the device's rate is taken.
    const int changes = options.rate > 0 ? 0 : SDL_AUDIO_ALLOW_FREQUENCY_CHANGE;
    const QByteArray name = options.deviceName.toUtf8();
    m_device =
        SDL_OpenAudioDevice(name.isEmpty() ? nullptr : name.constData(), 0, &want, &have, changes);
    if (m_device == 0)
        return fail(error, QObject::tr("cannot open the audio device"));
    m_rate = have.freq;
    m_bufferFrames = have.samples;
    if (m_rate != songRate) {
        m_stream = SDL_NewAudioStream(AUDIO_F32SYS, 2, songRate, AUDIO_F32SYS, 2, m_rate);
        if (!m_stream)
            return fail(error,
                        QObject::tr("cannot convert %1 Hz to %2 Hz").arg(songRate).arg(m_rate));
        m_chunkFrames = std::max(64, m_bufferFrames * songRate / m_rate);
        m_scratch.assign(2 * static_cast<size_t>(std::max(m_chunkFrames, m_bufferFrames)), 0.0f);
        // The stream's queue keeps the packets it drained for reuse: one large put grows that
        // pool beyond what the callback's puts and gets keep queued at once (up to two buffers).
        const int64_t chunkOut = int64_t(m_chunkFrames) * m_rate / songRate + 1;
        const int64_t warmOut = 4 * (m_bufferFrames + chunkOut) + 1024;
        std::vector<float> warm(2 * static_cast<size_t>(warmOut * songRate / m_rate + 1), 0.0f);
        SDL_AudioStreamPut(m_stream, warm.data(), static_cast<int>(warm.size() * sizeof(float)));
        while (SDL_AudioStreamGet(m_stream, m_scratch.data(), m_bufferFrames * 8) > 0) {
        }
        for (int i = 0; i < 8; ++i) {
            SDL_AudioStreamPut(m_stream, m_scratch.data(), m_chunkFrames * 8);
            while (SDL_AudioStreamGet(m_stream, m_scratch.data(), m_bufferFrames * 8) > 0) {
            }
        }
    }
    SDL_PauseAudioDevice(m_device, 0);
    return true;
}

void ZPlaybackDevice::close()
{
    if (m_device != 0)
        SDL_CloseAudioDevice(m_device);
    m_device = 0;
    if (m_stream)
        SDL_FreeAudioStream(m_stream);
    m_stream = nullptr;
    if (m_subsystem)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    m_subsystem = false;
}

void ZPlaybackDevice::hold()
{
    if (m_device != 0)
        SDL_PauseAudioDevice(m_device, 1);
}

void SDLCALL ZPlaybackDevice::callback(void* self, Uint8* stream, int len)
{
    auto* device = static_cast<ZPlaybackDevice*>(self);
    device->fill(reinterpret_cast<float*>(stream), len / static_cast<int>(2 * sizeof(float)));
}

void ZPlaybackDevice::fill(float* stereo, int frames)
{
    if (!m_stream) {
        m_mixer->render(stereo, frames);
        return;
    }
    const int bytes = frames * static_cast<int>(2 * sizeof(float));
    while (SDL_AudioStreamAvailable(m_stream) < bytes) {
        m_mixer->render(m_scratch.data(), m_chunkFrames);
        if (SDL_AudioStreamPut(m_stream, m_scratch.data(),
                               m_chunkFrames * static_cast<int>(2 * sizeof(float))) != 0)
            break;
    }
    const int got = std::max(0, SDL_AudioStreamGet(m_stream, stereo, bytes));
    std::memset(reinterpret_cast<char*>(stereo) + got, 0, static_cast<size_t>(bytes - got));
}
