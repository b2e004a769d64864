#ifndef ZPLAYBACKOPTIONS_H
#define ZPLAYBACKOPTIONS_H

#include <QString>
#include <cstdint>

// How the player opens the audio device. Zero means the default: the device's own rate, and a
// buffer of at most 5 ms so that level changes are heard quickly. An empty device name is the
// system's default device; any other is a name from ZPlaybackDevice::outputNames().
struct ZPlaybackOptions
{
    int rate = 0;
    int bufferFrames = 0;
    QString deviceName;
};

// Figures of the running playback, for diagnostics and benchmarks.
struct ZPlaybackStats
{
    uint64_t underruns = 0;    // audio callbacks that found too little decoded data
    uint64_t outputFrames = 0; // frames handed to the device since it opened (at the song's rate)
    uint64_t decodeErrors = 0;
    int deviceRate = 0;
    int bufferFrames = 0;
};

#endif
