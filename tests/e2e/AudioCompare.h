#pragma once

#include <QString>
#include <vector>

// How well a recording of the player lines up with the offline render of the same song: the
// loudness envelopes find the start offset and tell sound from silence; the waveforms, segment by
// segment, tell the mix from a mix with a track missing. Both are blind to the overall gain.
namespace AudioCompare {

// Interleaved float stereo frames.
using Stereo = std::vector<float>;

// The RMS of each whole block of blockFrames frames, both channels together.
std::vector<double> blockRms(const Stereo& frames, int blockFrames);

// A sound file decoded to float stereo (mono is doubled); false when it cannot be read.
bool readSoundFile(const QString& path, Stereo* frames, int* rate, QString* error);

// Raw float stereo, as SDL's disk driver writes it, at most maxFrames frames.
bool readRawStereo(const QString& path, size_t maxFrames, Stereo* frames, QString* error);

struct Match
{
    double correlation = 0; // Pearson's r of the two envelopes over the window
    int lag = 0;            // blocks by which the recording comes late (negative: early)
};

// The best correlation of recorded against reference over `window` blocks for every lag in
// [-maxLag, maxLag]. Silence correlates with nothing (r = 0).
Match bestMatch(const std::vector<double>& recorded, const std::vector<double>& reference,
                int window, int maxLag);

double mean(const std::vector<double>& values, size_t first, size_t count);

// Pearson's r of the samples of `frames` frames from recordedStart against referenceStart, at
// the best offset within +-search frames (the offset is found on the segment's first frames).
// A frame index past either end gives 0.
double waveformMatch(const Stereo& recorded, size_t recordedStart, const Stereo& reference,
                     size_t referenceStart, size_t frames, int search);

} // namespace AudioCompare
