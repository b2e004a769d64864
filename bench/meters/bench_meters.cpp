// Process CPU per second of audio while a file plays: with a window of level meters (one per
// track and group, fed 30 times a second) shown, with the peaks only read at that rate, and with
// neither, by turns in stretches of the same playback. Prints "name: value unit" lines;
// bench/player.sh makes the file and runs it.
#include "ZAudioFilePlayer.h"
#include "ZCtrlFile.h"
#include "ZLevelMeter.h"
#include "ZLevelMeterFeed.h"
#include "ZSong.h"

#include <QApplication>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QTimer>
#include <cstdio>
#include <sys/resource.h>

namespace {
double cpuSeconds()
{
    rusage usage;
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
           (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

void runEvents(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

void figure(const QString& name, double value, const char* unit)
{
    std::printf("%s: %.2f %s\n", qPrintable(name), value, unit);
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 4) {
        std::fprintf(stderr, "usage: bench_meters FILE SECONDS LABEL\n");
        return 2;
    }
    ZCtrlFile file;
    ZAudioFilePlayer player(&file, nullptr);
    if (!file.loadZabuFile(args[1])) {
        std::fprintf(stderr, "%s\n", qPrintable(file.errorString()));
        return 1;
    }
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    auto* feed = new ZLevelMeterFeed(&player, &window);
    for (const ZElement& element : file.song()->manifest().elements) {
        auto* meter = new ZLevelMeter;
        layout->addWidget(meter);
        feed->addMeter(element.name, meter);
    }
    window.resize(8 * file.song()->manifest().elements.size(), 208);
    player.play();
    if (player.getState() != ZAPPlaying) {
        std::fprintf(stderr, "%s\n", qPrintable(player.errorString()));
        return 1;
    }
    while (player.getTime() <= 0.0)
        runEvents(10);
    // Peaks read 30 times a second with no meter to paint: the audio callback's share.
    QTimer reader;
    reader.setInterval(ZLevelMeterFeed::IntervalMilliseconds);
    QVector<float> peaks;
    QObject::connect(&reader, &QTimer::timeout, [&] { player.takeTrackPeaks(&peaks); });
    // Stretches by turns, so that each sees the same kind of decoding work.
    enum Mode
    {
        Off,
        PeaksOnly,
        On,
        Modes
    };
    const int rounds = 4;
    const int stretchMs = static_cast<int>(args[2].toDouble() * 1000 / (Modes * rounds));
    const double rate = file.song()->rate();
    double cpu[Modes] = {}, played[Modes] = {};
    for (int round = 0; round < rounds; ++round) {
        for (int mode = 0; mode < Modes; ++mode) {
            window.setVisible(mode == On);
            if (mode == PeaksOnly)
                reader.start();
            else
                reader.stop();
            const double cpu0 = cpuSeconds();
            const uint64_t frames0 = player.playbackStats().outputFrames;
            runEvents(stretchMs);
            cpu[mode] += cpuSeconds() - cpu0;
            played[mode] += (player.playbackStats().outputFrames - frames0) / rate;
        }
    }
    const QString label = args[3];
    auto percent = [&](int mode) { return 100.0 * cpu[mode] / played[mode]; };
    figure(label + " meters off, CPU per second of audio", percent(Off), "% of one core");
    figure(label + " peaks read, no meters shown, CPU per second of audio", percent(PeaksOnly),
           "% of one core");
    figure(label + " meters on, CPU per second of audio", percent(On), "% of one core");
    figure(label + " peaks read / off", 100.0 * percent(PeaksOnly) / percent(Off), "%");
    figure(label + " meters on / off", 100.0 * percent(On) / percent(Off), "%");
    figure(label + " under-runs", double(player.playbackStats().underruns), "");
    return 0;
}
