#include "ZTestSongs.h"

#include "ZPacker.h"
#include "ZRenderer.h"
#include "ZSong.h"

#include <QFile>
#include <cmath>
#include <cstring>
#include <sndfile.h>
#include <vector>
#include <zip.h>

bool ZTestSongs::writeAudio(const QString& path, int format, int rate, int channels, int frames,
                            const std::function<float(int, int)>& sample)
{
    SF_INFO info;
    std::memset(&info, 0, sizeof info);
    info.samplerate = rate;
    info.channels = channels;
    info.format = format;
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_WRITE, &info);
    if (!file)
        return false;
    std::vector<float> data(static_cast<size_t>(frames * channels));
    // Samples are interleaved: with 2 channels, frame 3 of channel 1 lands at index 3 * 2 + 1 = 7.
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            data[static_cast<size_t>(f * channels + c)] = sample(f, c);
    const bool ok = sf_writef_float(file, data.data(), frames) == frames;
    sf_close(file);
    return ok;
}

bool ZTestSongs::writeSine(const QString& path, int format, int rate, int channels, double seconds,
                           double frequency, double amplitude)
{
    // The channel is ignored, so all channels carry the same tone, starting at phase 0.
    return writeAudio(
        path, format, rate, channels, static_cast<int>(seconds * rate), [=](int f, int) {
            return static_cast<float>(amplitude * std::sin(2.0 * M_PI * frequency * f / rate));
        });
}

QString ZTestSongs::pack(const QString& outPath, const QList<QPair<QString, QString>>& groups,
                         const QList<Track>& tracks, const QList<ZMix>& mixes)
{
    ZManifest m;
    m.title = "Test song";
    for (const auto& g : groups) {
        ZElement e;
        e.name = g.first;
        e.group = true;
        // The parent is looked up by name in the manifest built so far, so a group must be listed
        // after its parent.
        if (!m.addElement(e, g.second.isEmpty() ? -1 : m.indexOf(g.second)))
            return QString();
    }
    for (const Track& t : tracks) {
        ZElement e;
        e.name = t.name;
        e.entry = t.file;
        e.level = t.level;
        if (!m.addElement(e, t.group.isEmpty() ? -1 : m.indexOf(t.group)))
            return QString();
    }
    m.mixes = mixes;
    ZPacker packer;
    if (!packer.pack(m, outPath)) {
        qWarning("pack failed: %s", qPrintable(packer.errorString()));
        return QString();
    }
    return packer.id();
}

bool ZTestSongs::writeZip(const QString& path, const QList<Entry>& entries)
{
    int code = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!zip)
        return false;
    for (const Entry& e : entries) {
        // With 0 as the last argument libzip does not take over the buffer, and it reads the data
        // only in zip_close(). The bytes must stay in place until then, which holds because e
        // refers into the caller's list.
        zip_source_t* source =
            zip_source_buffer(zip, e.data.constData(), static_cast<zip_uint64_t>(e.data.size()), 0);
        const zip_int64_t index =
            zip_file_add(zip, e.name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
        // A name used twice ends up here, since zip_file_add() is not told to overwrite.
        if (index < 0 ||
            zip_set_file_compression(zip, static_cast<zip_uint64_t>(index),
                                     e.stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE, 0) != 0) {
            zip_discard(zip);
            return false;
        }
    }
    return zip_close(zip) == 0;
}

QByteArray ZTestSongs::readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QVector<float> ZTestSongs::render(const QString& songPath, const QVector<float>& gains, int threads,
                                  QString* error)
{
    ZSong song;
    QString loadError;
    QVector<float> out;
    if (!song.loadPath(songPath, &loadError)) {
        qWarning("load failed: %s", qPrintable(loadError));
        if (error)
            *error = loadError;
        return out;
    }
    ZRenderer renderer;
    ZRenderer::Options options;
    options.blockFrames = 1000; // not a multiple of the guard's blocks, to cover partial blocks
    options.threads = threads;
    renderer.setOptions(options);
    // Blocks delivered before a failure stay in out, so a non-empty result does not prove success.
    const bool ok = renderer.render(song, gains, [&](const float* stereo, int frames) {
        for (int i = 0; i < 2 * frames; ++i)
            out.append(stereo[i]);
        return true;
    });
    if (error)
        *error = ok ? QString() : renderer.errorString();
    return out;
}

double ZTestSongs::rmsDb(const QVector<float>& stereo, int channel, int from, int to)
{
    const int frames = stereo.size() / 2;
    if (to < 0 || to > frames)
        to = frames;
    double sum = 0.0;
    for (int f = from; f < to; ++f)
        sum += double(stereo[2 * f + channel]) * stereo[2 * f + channel];
    // Ten times the log of the mean square is the RMS level: a sine of amplitude 1 has mean square
    // 0.5, about -3 dB. Silence gives minus infinity, and so does an empty range, where max()
    // prevents 0 / 0.
    return 10.0 * std::log10(sum / std::max(1, to - from));
}

double ZTestSongs::toneFrequency(const QVector<float>& stereo, int rate, int from, int to)
{
    double first = -1.0, last = -1.0;
    int crossings = 0;
    for (int f = std::max(0, from); f + 1 < std::min(to, int(stereo.size() / 2)); ++f) {
        const float a = stereo.at(2 * f), b = stereo.at(2 * f + 2);
        if (a <= 0.0f && b > 0.0f) {
            const double at = f + a / (a - b);
            if (first < 0.0)
                first = at;
            last = at;
            ++crossings;
        }
    }
    return crossings < 2 ? 0.0 : (crossings - 1) * rate / (last - first);
}

QPair<int, int> ZTestSongs::soundSpan(const QVector<float>& stereo, float threshold)
{
    const int frames = stereo.size() / 2;
    auto loud = [&](int f) {
        return std::fabs(stereo.at(2 * f)) > threshold ||
               std::fabs(stereo.at(2 * f + 1)) > threshold;
    };
    int begin = 0;
    while (begin < frames && !loud(begin))
        ++begin;
    int end = frames;
    while (end > begin && !loud(end - 1))
        --end;
    return begin < end ? qMakePair(begin, end) : qMakePair(0, 0);
}
