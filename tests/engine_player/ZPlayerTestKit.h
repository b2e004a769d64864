#ifndef ZPLAYERTESTKIT_H
#define ZPLAYERTESTKIT_H

#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

// Songs with signals whose every sample tells what it is, and the SDL disk driver as the ear.
namespace ZPlayerTestKit {
constexpr int Rate = 44100;
// Ramp songs: track "L" holds (n + 1) / RampLScale on the left at frame n, track "R"
// (n + 1) / RampRScale on the right, so the position of each track can be read back from any
// exact output sample (and no frame of the song is silent).
constexpr double RampLScale = 131072.0;
constexpr double RampRScale = 262144.0;

// A song of float WAV tracks (exact through decoding and mixing): track i of names gets
// signal(i, frame, channel); tracks named in grouped go into group "G". Empty on failure.
QString makeSong(const QString& dir, const QString& name, const QStringList& names, int frames,
                 int channels, const std::function<float(int, int, int)>& signal,
                 const QStringList& grouped = {});
QString makeRampSong(const QString& dir, const QString& name, int frames);
// Tracks "A" = 0.25, "B" = 0.125 (both in group "G") and "C" = 0.0625 of constant value.
QString makeDcSong(const QString& dir, const QString& name, int frames);

// The next device opening writes to rawPath; delayMs < 0 keeps real time.
void useDiskOutput(const QString& rawPath, int delayMs = -1);
// Interleaved stereo float frames written by the disk driver.
QVector<float> readOutput(const QString& rawPath);
// First frame at or after from whose left sample differs from value by more than tolerance.
int firstFrameNot(const QVector<float>& stereo, int from, float value, float tolerance = 1e-6f);
int firstFrameNear(const QVector<float>& stereo, int from, float value, float tolerance = 1e-6f);

// How the next song reaches an object that showed or played the last one.
enum class NextSong
{
    SameObject, // opened again in the object it holds
    NewObject,  // the main window's hand-over: 0, delete, a fresh object, then its open
};

void addNextSongRows(); // a QTest data table column "next" with both rows
} // namespace ZPlayerTestKit

Q_DECLARE_METATYPE(ZPlayerTestKit::NextSong)

#endif
