// Figures of real-time playback: open time, CPU per second of audio, peak memory, level-change
// latency. Prints "name: value unit" lines; bench/player.sh makes the files and runs it.
#include "ZAudioFilePlayer.h"
#include "ZCtrlFile.h"
#include "ZMixCore.h"
#include "ZSong.h"
#include "ZTrackGains.h"
#include "ZTrackPeaks.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTextStream>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {
// Polls done every step; CPU figures use a coarse step so the polling itself costs nothing.
void waitFor(const std::function<bool()>& done, int timeoutMs,
             std::chrono::microseconds step = std::chrono::microseconds(200))
{
    // Giving up after timeoutMs is not reported: the caller gets control back just as if done()
    // had come true. With a done() that is never true this is a plain pause that keeps Qt's events
    // running.
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(step);
    }
}

double cpuSeconds()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    // User and system time of all threads of the process together, so work done off the calling
    // thread counts too.
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

long statusKb(const char* key)
{
    QFile file("/proc/self/status");
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // A line looks like "VmRSS:    1234 kB": cutting the key and the blanks leaves "1234 kB",
    // whose first word is the number. The key has to include the colon. -1 means that the file or
    // the line was not found.
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith(key))
            return line.mid(static_cast<int>(strlen(key))).trimmed().split(' ').first().toLong();
    }
    return -1;
}

double median(std::vector<double> v)
{
    // The vector is a copy, so the caller's order survives the sort. It must not be empty; with an
    // even count the upper of the two middle values is taken, for 20 values the 11th smallest.
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

void figure(const QString& name, double value, const char* unit)
{
    std::printf("%s: %.2f %s\n", qPrintable(name), value, unit);
    std::fflush(stdout);
}

// Open time and first audio, the median of a few runs.
int openTimes(const QString& path)
{
    std::vector<double> load, first, total;
    // Each run gets a new file and player, built before the timer starts so that their
    // construction is not counted. The player is declared after the file it points to and is
    // therefore destroyed first.
    for (int run = 0; run < 7; ++run) {
        ZCtrlFile file;
        ZAudioFilePlayer player(&file, nullptr);
        QElapsedTimer timer;
        timer.start();
        if (!file.loadZabuFile(path)) {
            std::fprintf(stderr, "%s\n", qPrintable(file.errorString()));
            return 1;
        }
        const double loaded = timer.nsecsElapsed() / 1e6;
        player.play();
        if (player.getState() != ZAPPlaying) {
            std::fprintf(stderr, "%s\n", qPrintable(player.errorString()));
            return 1;
        }
        // The first audio is the moment the play position leaves zero, seen at most about one
        // polling step late. A run that times out is not dropped: it enters the medians with some
        // 5000 ms.
        waitFor([&] { return player.getTime() > 0.0; }, 5000);
        const double audible = timer.nsecsElapsed() / 1e6;
        load.push_back(loaded);
        first.push_back(audible - loaded);
        total.push_back(audible);
    }
    // Each median is taken on its own, so the first two need not add up to the third.
    figure("loadZabuFile", median(load), "ms");
    figure("play to first audio", median(first), "ms");
    figure("open to first audio", median(total), "ms");
    return 0;
}

// CPU of the whole process per second of audio played, and peak memory above the idle player.
int cpuAndMemory(const QString& path, double seconds, const QString& label)
{
    ZCtrlFile file;
    ZAudioFilePlayer player(&file, nullptr);
    // Read with the player built but nothing loaded: the base that the peak is compared with
    // below.
    const long idleKb = statusKb("VmRSS:");
    if (!file.loadZabuFile(path))
        return 1;
    player.play();
    if (player.getState() != ZAPPlaying) {
        std::fprintf(stderr, "%s\n", qPrintable(player.errorString()));
        return 1;
    }
    waitFor([&] { return player.getTime() > 0.0; }, 5000);
    // Counting starts once audio is running, which keeps the cost of opening and starting out of
    // the CPU figure.
    const double cpu0 = cpuSeconds();
    const uint64_t frames0 = player.playbackStats().outputFrames;
    const int rate = file.song()->rate();
    // The end is set by frames put out, not by the clock; the timeout is twice the wanted length,
    // 20000 ms for 10 seconds.
    waitFor([&] { return (player.playbackStats().outputFrames - frames0) >= seconds * rate; },
            int(seconds * 2000), std::chrono::milliseconds(20));
    const double cpu = cpuSeconds() - cpu0;
    // The frames really played, not the seconds asked for, so a wait that overshoots or times out
    // does not skew the figure: 0.5 s of CPU over 10 s played is 5 %.
    const double played = double(player.playbackStats().outputFrames - frames0) / rate;
    figure(label + " CPU per second of audio", 100.0 * cpu / played, "% of one core");
    figure(label + " under-runs", double(player.playbackStats().underruns), "");
    // VmHWM is the highest value since the process started, so a peak while loading counts as well
    // as one during playback.
    figure(label + " peak memory above idle", (statusKb("VmHWM:") - idleKb) / 1024.0, "MB");
    figure(label + " resident memory while playing", statusKb("VmRSS:") / 1024.0, "MB");
    return 0;
}

// Level changes heard through the disk driver: from the call to the output settled at the new
// level, plus one device buffer (a real device plays a buffer after the callback fills it).
int latency(const QString& path, const QString& raw)
{
    ZCtrlFile file;
    ZAudioFilePlayer player(&file, nullptr);
    if (!file.loadZabuFile(path))
        return 1;
    player.play();
    if (player.getState() != ZAPPlaying)
        return 1;
    waitFor([&] { return player.getTime() > 0.05; }, 5000);
    std::vector<int> calls;
    for (int i = 0; i < 20; ++i) {
        // The pauses run from 90 to 149 ms: 90, 127, 104 and so on.
        waitFor([] { return false; }, 90 + (i * 37) % 60); // changes at uneven moments
        file.setElementLevel("B", i % 2 == 0 ? -240 : 0, 1);
        // The position in output frames just after the change was made; the recording is searched
        // around it below.
        calls.push_back(int(player.playbackStats().outputFrames));
    }
    // Leaves the last change time to reach the output before the player is stopped.
    waitFor([] { return false; }, 200);
    const int buffer = player.playbackStats().bufferFrames;
    const int rate = file.song()->rate();
    player.stop();
    QFile file2(raw);
    if (!file2.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytes = file2.readAll();
    const float* out = reinterpret_cast<const float*>(bytes.constData());
    // A frame is 8 bytes, two channels of 32-bit float; only the first channel is compared below.
    const int frames = bytes.size() / 8;
    std::vector<double> settled, onset;
    for (size_t i = 0; i < calls.size(); ++i) {
        // The test file has to give exactly these outputs: 0.375 with B at 0 and 0.25 with B at
        // -240. Even changes lower it and odd ones raise it again, in step with the calls above.
        const float from = i % 2 == 0 ? 0.375f : 0.25f, to = i % 2 == 0 ? 0.25f : 0.375f;
        // Starts four buffers before the noted position, so that a change landing slightly ahead
        // of it is still found. The first loop passes the frames still at the old level, the
        // second the transition up to the new one. A level that is never reached leaves f at the
        // end of the recording, which shows as a very large time.
        int f = std::max(0, calls[i] - 4 * buffer);
        while (f < frames && std::fabs(out[2 * f] - from) < 1e-6f)
            ++f;
        const int start = f;
        while (f < frames && std::fabs(out[2 * f] - to) > 1e-6f)
            ++f;
        // For example, with a 512-frame buffer at 44100 Hz, an output that starts to move 300
        // frames after the call gives (300 + 512) * 1000 / 44100 = 18.4 ms.
        onset.push_back((start - calls[i] + buffer) * 1000.0 / rate);
        settled.push_back((f - calls[i] + buffer) * 1000.0 / rate);
    }
    figure("level change onset (median)", median(onset), "ms");
    figure("level change settled (median)", median(settled), "ms");
    figure("level change settled (max)", *std::max_element(settled.begin(), settled.end()), "ms");
    figure("device buffer", buffer * 1000.0 / rate, "ms");
    return 0;
}
// The mixing core's time per callback block with and without the level meters' peaks, taken
// side by side in alternating rounds; tracks of noise in memory, each at its own gain.
int mixPeaks(int trackCount, int blockFrames)
{
    ZTrackGains gains;
    gains.resize(trackCount);
    ZTrackPeaks peaks;
    peaks.resize(trackCount);
    // Kept 64 bytes off a multiple of 8 KiB apart (aligned strides halve the speed).
    const size_t stride = static_cast<size_t>(2 * blockFrames + 16);
    // Sized once and never grown, because the pointers in tracks lead into it.
    std::vector<float> data(stride * static_cast<size_t>(trackCount));
    std::vector<const float*> tracks;
    // A fixed seed, so each run mixes the same noise; the unsigned arithmetic below wraps around
    // by design.
    uint32_t noise = 1;
    for (int t = 0; t < trackCount; ++t) {
        // Gains go 0.5, 0.25, 0.167 down to 0.071 and repeat every seven tracks.
        gains.set(t, 0.5f / static_cast<float>(1 + t % 7));
        float* block = data.data() + stride * static_cast<size_t>(t);
        for (int i = 0; i < 2 * blockFrames; ++i) {
            noise = noise * 1664525u + 1013904223u;
            // Read as signed and divided by 2^32, the samples lie between -0.5 and 0.5.
            block[i] = static_cast<float>(static_cast<int32_t>(noise)) / 4294967296.0f;
        }
        tracks.push_back(block);
    }
    std::vector<float> out(static_cast<size_t>(2 * blockFrames));
    // Both cores share the gains, the tracks and the output buffer; the peaks are the only
    // difference between them.
    ZMixCore without, with;
    without.prepare(&gains, 44100);
    with.prepare(&gains, 44100);
    with.setPeaks(&peaks);
    auto perBlock = [&](ZMixCore& core) {
        constexpr int Blocks = 2000;
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < Blocks; ++i)
            core.mix(tracks.data(), out.data(), blockFrames);
        // The mean over the blocks in microseconds: 40 ms for 2000 blocks is 20 us.
        return timer.nsecsElapsed() / 1000.0 / Blocks;
    };
    std::vector<double> off, on;
    for (int round = 0; round < 15; ++round) {
        off.push_back(perBlock(without));
        on.push_back(perBlock(with));
        // Called outside the timed part, so its cost is in neither figure.
        peaks.take(0);
    }
    const QString label = QString("mix %1 tracks x %2 frames").arg(trackCount).arg(blockFrames);
    figure(label + ", no peaks", median(off), "us per block");
    figure(label + ", peaks kept", median(on), "us per block");
    // 100 % means that the peaks cost nothing, 110 % that they add a tenth to the mixing time.
    figure(label + ", peaks / no peaks", 100.0 * median(on) / median(off), "%");
    return 0;
}

// A mono 32-bit float WAV of constant value.
int constantWav(const QString& path, float value, double seconds)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return 1;
    // One channel of 4-byte samples: half a second is 22050 frames and 88200 bytes. A fraction of
    // a frame is cut off.
    const quint32 frames = quint32(seconds * 44100), bytes = frames * 4;
    auto u32 = [&](quint32 v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](quint16 v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF");
    u32(36 + bytes);
    out.write("WAVEfmt ");
    u32(16);
    u16(3); // IEEE float
    u16(1);
    u32(44100);
    u32(44100 * 4);
    u16(4);
    u16(32);
    out.write("data");
    u32(bytes);
    const std::vector<float> samples(frames, value);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Each mode needs its full number of arguments; with too few, no branch matches and the usage
    // text is shown with status 2, whereas a failed run returns 1.
    const QStringList args = app.arguments();
    if (args.size() >= 3 && args[1] == "open")
        return openTimes(args[2]);
    if (args.size() >= 5 && args[1] == "cpu")
        return cpuAndMemory(args[2], args[3].toDouble(), args[4]);
    if (args.size() >= 5 && args[1] == "constant")
        return constantWav(args[2], args[3].toFloat(), args[4].toDouble());
    if (args.size() >= 4 && args[1] == "latency")
        return latency(args[2], args[3]);
    if (args.size() >= 4 && args[1] == "mixpeaks")
        return mixPeaks(args[2].toInt(), args[3].toInt());
    std::fprintf(stderr,
                 "usage: bench_player open FILE | cpu FILE SECONDS LABEL | latency DCFILE RAW |"
                 " constant WAV VALUE SECONDS | mixpeaks TRACKS BLOCKFRAMES\n");
    return 2;
}
