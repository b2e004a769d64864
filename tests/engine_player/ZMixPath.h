#ifndef ZMIXPATH_H
#define ZMIXPATH_H

#include "ZPlaybackDecoder.h"
#include "ZPlaybackMixer.h"
#include "ZPlaybackRing.h"
#include "ZPlaybackState.h"
#include "ZPlayerTestKit.h"
#include "ZSong.h"
#include "ZTempoStage.h"
#include "ZTrackGains.h"
#include "ZTrackPeaks.h"

#include <QDebug>
#include <QTest>

// The playback path without a device: the decoder thread fills the ring, the test calls the
// mixer as the audio callback would. Every track at full gain; peaks kept, as playback does.
struct ZMixPath
{
    ZSong song;
    ZPlaybackState state;
    ZPlaybackRing ring;
    ZTrackGains gains;
    ZTrackPeaks peaks;
    ZPlaybackMixer mixer;
    ZPlaybackDecoder decoder;
    ZTempoStage stage;

    bool open(const QString& file)
    {
        QString error;
        if (!song.loadFile(file, &error) || !decoder.open(song, &error)) {
            qWarning() << error;
            return false;
        }
        ring.allocate(decoder.trackCount(), ZPlayerTestKit::Rate / 2);
        gains.resize(decoder.trackCount());
        for (int i = 0; i < gains.count(); ++i)
            gains.set(i, 1.0f);
        peaks.resize(decoder.trackCount());
        mixer.prepare(&ring, &state, &gains, ZPlayerTestKit::Rate);
        mixer.setPeaks(&peaks);
        state.peaksWantedUntil.store(UINT64_MAX); // as if meters were always read
        decoder.start(&ring, &state, song.frames(), song.rate());
        return true;
    }
    // Tempo and pitch from the state's settings on, as the session has them once one is off
    // the plain ones.
    void stretchable()
    {
        stage.prepare(ZPlayerTestKit::Rate);
        mixer.setStage(&stage);
    }
    // Asks the decoder for frame; the request's generation.
    uint32_t request(int64_t frame)
    {
        state.requestFrame.store(frame);
        state.requestGen.store(state.requestGen.load() + 1);
        decoder.wake();
        return state.requestGen.load();
    }
    // Requests the first frame and waits until it is buffered, so the output starts with it.
    bool start()
    {
        const uint32_t gen = request(0);
        mixer.reset();
        return QTest::qWaitFor([&] { return ring.epoch() == gen; }, 5000);
    }
};

#endif
