#ifndef ZTESTSONGS_H
#define ZTESTSONGS_H

#include "ZManifest.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>
#include <functional>

// Real files for the engine tests: audio written with libsndfile, packed with the engine's
// packer, and hand-made containers for the files the engine must refuse.
namespace ZTestSongs {
// format: a libsndfile major|sub format, e.g. SF_FORMAT_FLAC | SF_FORMAT_PCM_24.
// sample(frame, channel) gives the signal.
bool writeAudio(const QString& path, int format, int rate, int channels, int frames,
                const std::function<float(int, int)>& sample);
bool writeSine(const QString& path, int format, int rate, int channels, double seconds,
               double frequency, double amplitude);

struct Track
{
    QString name;
    QString file;
    QString group; // empty: top level
    int level = 0;
};
// Packs tracks into groups (name, parent) with the given mixes; empty on failure.
QString pack(const QString& outPath, const QList<QPair<QString, QString>>& groups,
             const QList<Track>& tracks, const QList<ZMix>& mixes = {});

struct Entry
{
    QString name;
    QByteArray data;
    bool stored = true;
};
bool writeZip(const QString& path, const QList<Entry>& entries);
QByteArray readFile(const QString& path);

// Renders the whole song with the given per-track gains through the mixing core
// (threads: decoding threads, 0 for the renderer's default); error, when given, gets the
// reason of a failed render and is cleared otherwise.
QVector<float> render(const QString& songPath, const QVector<float>& gains, int threads = 0,
                      QString* error = nullptr);
double rmsDb(const QVector<float>& stereo, int channel, int from = 0, int to = -1);
// The frequency of a tone on the left channel between frames from and to, from its rising zero
// crossings (interpolated); 0 without two of them.
double toneFrequency(const QVector<float>& stereo, int rate, int from, int to);
// First and one past the last frame that is not silent; {0, 0} for silence.
QPair<int, int> soundSpan(const QVector<float>& stereo, float threshold = 1e-4f);
} // namespace ZTestSongs

#endif
