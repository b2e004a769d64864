#ifndef ZTESTSTEMS_H
#define ZTESTSTEMS_H

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>

// Stem files made at test time: ffmpeg writes an MP4 of a master and four stems (sine tones of
// distinct frequencies), and the stem box is added here, box by box.
namespace ZTestStems {
// Hz of the master (index 0) and of the stems; each tone at the amplitude ffmpeg's sine gives.
double frequency(int stream);
constexpr int Rate = 44100;
// The stem box written by withBox(): names Drums, Bass, Other, Vocals, colours below.
extern const char* const Names[4];
extern const char* const Colors[4];
QByteArray stemJson();

// codec: "aac" or "alac", options: more of ffmpeg's output options, cover: a PNG to attach;
// false (with ffmpeg's output in a warning) when ffmpeg fails.
bool writeMp4(const QString& path, const QString& codec, double seconds = 2.0,
              const QStringList& options = {}, const QString& cover = QString());
// The tone's amplitude and phase in the left channel of frames [0, frames) of stereo, positions
// counted from first (sin(w * (first + n)) has phase 0).
struct Tone
{
    double amplitude;
    double phase;
};
Tone tone(const float* stereo, int frames, double frequency, int64_t first = 0);

// The MP4 at path with a stem box holding payload under moov/udta; the movie box must be the
// file's last box (as ffmpeg writes it), so that no chunk offset moves.
bool addStemBox(const QString& path, const QByteArray& payload);
} // namespace ZTestStems

#endif
