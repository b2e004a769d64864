// Figures of tempo and pitch: playback CPU with the stretcher against without, and how soon a
// tempo change is heard. Prints "name: value unit" lines; bench/practice.sh runs it.
#include "ZAudioFilePlayer.h"
#include "ZCtrlFile.h"
#include "ZSong.h"
#include "ZTempoStage.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <sys/resource.h>
#include <thread>
#include <vector>

namespace {
double cpuSeconds()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void figure(const QString& name, double value, const char* unit)
{
    std::printf("%s: %.2f %s\n", qPrintable(name), value, unit);
    std::fflush(stdout);
}

void waitFor(const std::function<bool()>& done, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < timeoutMs) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

// CPU of the whole process per second of audio, playing at tempo and pitch.
int cpu(const QString& path, double seconds, double tempo, double pitch, const QString& label)
{
    ZCtrlFile file;
    ZAudioFilePlayer player(&file, nullptr);
    if (!file.loadZabuFile(path))
        return 1;
    ZPractice practice = file.practice();
    practice.tempo = tempo;
    practice.pitch = pitch;
    file.setPractice(practice);
    player.play();
    if (player.getState() != ZAPPlaying) {
        std::fprintf(stderr, "%s\n", qPrintable(player.errorString()));
        return 1;
    }
    waitFor([&] { return player.getTime() > 0.0; }, 5000);
    const double cpu0 = cpuSeconds();
    const uint64_t frames0 = player.playbackStats().outputFrames;
    const int rate = file.song()->rate();
    waitFor([&] { return player.playbackStats().outputFrames - frames0 >= seconds * rate; },
            int(seconds * 2000));
    const double used = cpuSeconds() - cpu0;
    const double played = double(player.playbackStats().outputFrames - frames0) / rate;
    figure(label + " CPU per second of audio", 100.0 * used / played, "% of one core");
    figure(label + " under-runs", double(player.playbackStats().underruns), "");
    return 0;
}

// A tone through the tempo stage in callback blocks; the target changes at one block. The
// period of each half-second-free stretch tells when the change starts and ends being heard.
int glide(int block)
{
    constexpr int Rate = 44100;
    constexpr double Tone = 440.0;
    struct Tone440 : ZTempoStage::Source
    {
        int64_t frame = 0;
        int pull(float* stereo, int frames) override
        {
            for (int i = 0; i < frames; ++i, ++frame)
                stereo[2 * i] = stereo[2 * i + 1] =
                    static_cast<float>(0.5 * std::sin(2.0 * M_PI * Tone * frame / Rate));
            return frames;
        }
        bool ended() const override { return false; }
    } tone;
    ZTempoStage stage;
    stage.prepare(Rate);
    std::vector<float> out;
    std::vector<float> chunk(2 * static_cast<size_t>(block));
    const int changeAt = Rate / 2;
    for (int done = 0; done < 2 * Rate; done += block) {
        if (done >= changeAt)
            stage.setTarget(0.8, -2.0);
        stage.render(tone, chunk.data(), block);
        out.insert(out.end(), chunk.begin(), chunk.end());
    }
    const double target = Tone * std::exp2(-2.0 / 12.0);
    // The frequency of each period, from rising zero crossings.
    double last = -1.0, onset = -1.0, settled = -1.0;
    for (size_t f = 1; f < out.size() / 2; ++f) {
        const float a = out[2 * (f - 1)], b = out[2 * f];
        if (!(a <= 0.0f && b > 0.0f))
            continue;
        const double at = double(f - 1) + a / (a - b);
        if (last >= 0.0 && at > changeAt) {
            const double frequency = Rate / (at - last);
            if (onset < 0.0 && std::fabs(frequency - Tone) > 0.01 * Tone)
                onset = at;
            if (std::fabs(frequency - target) > 0.005 * target)
                settled = -1.0;
            else if (settled < 0.0)
                settled = at;
        }
        last = at;
    }
    figure(QString("tempo change onset (%1-frame blocks, without the device)").arg(block),
           (onset - changeAt) * 1000.0 / Rate, "ms");
    figure(QString("tempo change settled (%1-frame blocks, without the device)").arg(block),
           (settled - changeAt) * 1000.0 / Rate, "ms");
    return 0;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 7 && args.at(1) == "cpu")
        return cpu(args.at(2), args.at(3).toDouble(), args.at(4).toDouble(), args.at(5).toDouble(),
                   args.at(6));
    if (args.size() == 3 && args.at(1) == "glide")
        return glide(args.at(2).toInt());
    std::fprintf(stderr,
                 "usage: bench_practice cpu FILE SECONDS TEMPO PITCH LABEL | glide BLOCK\n");
    return 2;
}
