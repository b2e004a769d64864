/*
 * Writes small songs with known samples and reads back what the player sent to SDL's disk driver,
 * so tests can check output frame by frame. Both song makers feed makeSong a signal function of
 * track, frame and channel; an empty path means a write or the packing failed. useDiskOutput has
 * to run before SDL audio is initialised, since the driver is chosen then. The raw file is read as
 * interleaved stereo floats, and the search functions return frame indexes, not sample indexes.
 */
#include "ZPlayerTestKit.h"

#include "../engine/ZTestSongs.h"

#include <QDir>
#include <QFile>
#include <QTest>
#include <cmath>
#include <sndfile.h>

QString ZPlayerTestKit::makeSong(const QString& dir, const QString& name, const QStringList& names,
                                 int frames, int channels,
                                 const std::function<float(int, int, int)>& signal,
                                 const QStringList& grouped)
{
    QList<ZTestSongs::Track> tracks;
    for (int i = 0; i < names.size(); ++i) {
        const QString wav = QDir(dir).filePath(name + "-" + names.at(i) + ".wav");
        if (!ZTestSongs::writeAudio(wav, SF_FORMAT_WAV | SF_FORMAT_FLOAT, Rate, channels, frames,
                                    [&](int f, int c) { return signal(i, f, c); }))
            return QString();
        tracks.append(
            {names.at(i), wav, grouped.contains(names.at(i)) ? QString("G") : QString(), 0});
    }
    QList<QPair<QString, QString>> groups;
    if (!grouped.isEmpty())
        groups.append({"G", QString()});
    const QString path = QDir(dir).filePath(name + ".zabu");
    return ZTestSongs::pack(path, groups, tracks).isEmpty() ? QString() : path;
}

QString ZPlayerTestKit::makeRampSong(const QString& dir, const QString& name, int frames)
{
    // Each track sounds in one channel only, so its position can be read from the mix separately.
    // The f + 1 keeps frame 0 distinct from silence: a left value v belongs to frame v *
    // RampLScale - 1.
    return makeSong(dir, name, {"L", "R"}, frames, 2, [](int track, int f, int c) {
        if (track == 0)
            return c == 0 ? static_cast<float>((f + 1) / RampLScale) : 0.0f;
        return c == 1 ? static_cast<float>((f + 1) / RampRScale) : 0.0f;
    });
}

QString ZPlayerTestKit::makeDcSong(const QString& dir, const QString& name, int frames)
{
    // The levels are 0.25, 0.125 and 0.0625, so each combination of tracks at full gain has its
    // own sum: A and B give 0.375, all three 0.4375.
    return makeSong(dir, name, {"A", "B", "C"}, frames, 1,
                    [](int track, int, int) { return 0.25f / static_cast<float>(1 << track); },
                    {"A", "B"});
}

void ZPlayerTestKit::useDiskOutput(const QString& rawPath, int delayMs)
{
    QFile::remove(rawPath);
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(rawPath));
    // Unsetting drops a delay left by an earlier call in the same process.
    if (delayMs < 0)
        qunsetenv("SDL_DISKAUDIODELAY");
    else
        qputenv("SDL_DISKAUDIODELAY", QByteArray::number(delayMs));
}

QVector<float> ZPlayerTestKit::readOutput(const QString& rawPath)
{
    QFile file(rawPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    // The integer division drops an incomplete last frame: 20 bytes give 2 frames, so 4 floats.
    QVector<float> stereo(bytes.size() / static_cast<int>(2 * sizeof(float)) * 2);
    memcpy(stereo.data(), bytes.constData(), static_cast<size_t>(stereo.size()) * sizeof(float));
    return stereo;
}

int ZPlayerTestKit::firstFrameNot(const QVector<float>& stereo, int from, float value,
                                  float tolerance)
{
    // Only the left channel is compared.
    for (int f = std::max(0, from); 2 * f < stereo.size(); ++f) {
        if (std::fabs(stereo.at(2 * f) - value) > tolerance)
            return f;
    }
    return -1;
}

int ZPlayerTestKit::firstFrameNear(const QVector<float>& stereo, int from, float value,
                                   float tolerance)
{
    for (int f = std::max(0, from); 2 * f < stereo.size(); ++f) {
        if (std::fabs(stereo.at(2 * f) - value) <= tolerance)
            return f;
    }
    return -1;
}

void ZPlayerTestKit::addNextSongRows()
{
    QTest::addColumn<NextSong>("next");
    QTest::newRow("same object") << NextSong::SameObject;
    QTest::newRow("new object") << NextSong::NewObject;
}
