// The cover read as a file starts, in the GUI thread: ZPCoverReader alone for each source, and
// the window's whole load of a file with a 1 MB embedded JPEG beside the same file without it.
#include "BenchWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageWriter>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <ZPCoverReader.h>
#include <ZPMainWindow.h>
#include <cstdio>

using BenchWindow::figure;
using BenchWindow::median;

namespace {
constexpr int Rounds = 15;
const QSize Pane(259, 137);

bool ffmpeg(const QStringList& arguments)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start("ffmpeg", QStringList{"-nostdin", "-v", "error", "-y"} + arguments);
    return process.waitForFinished(60000) && process.exitCode() == 0;
}

// A photograph-like picture: smooth colour with grain, which JPEG cannot squeeze much.
bool writeJpeg(const QString& path, qint64 bytesWanted)
{
    QImage picture(1600, 1600, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const int grain = int(random.bounded(64));
            picture.setPixel(x, y, qRgb((x / 7 + grain) % 256, (y / 7 + grain) % 256, grain * 2));
        }
    for (int quality = 95; quality >= 40; quality -= 5) {
        QImageWriter writer(path);
        writer.setQuality(quality);
        if (!writer.write(picture))
            return false;
        if (QFileInfo(path).size() <= bytesWanted)
            return true;
    }
    return true;
}

bool tone(const QString& path, const QString& picture, const QStringList& codec, int seconds = 3)
{
    QStringList args{"-f", "lavfi", "-i", QString("sine=frequency=440:duration=%1").arg(seconds)};
    if (!picture.isEmpty())
        args << "-i" << picture << "-map"
             << "0"
             << "-map"
             << "1"
             << "-c:v"
             << "copy"
             << "-disposition:v"
             << "attached_pic";
    return ffmpeg(args + codec + QStringList{path});
}

double readMs(const QString& path, const QSize& fit)
{
    QVector<double> times;
    for (int i = 0; i < Rounds; ++i) {
        QElapsedTimer timer;
        timer.start();
        const ZPCover cover = ZPCoverReader::read(path, fit);
        times << timer.nsecsElapsed() / 1e6;
        if (cover.image.isNull() && cover.reason.isEmpty() &&
            !QFileInfo(path).fileName().startsWith("bare"))
            std::fprintf(stderr, "no cover found in %s\n", qPrintable(path));
    }
    return median(times);
}

double loadMs(ZPMainWindow* window, const QString& path)
{
    QVector<double> times;
    for (int i = 0; i < Rounds; ++i) {
        window->load(QStringLiteral("NoFile"), false, false);
        QElapsedTimer timer;
        timer.start();
        window->load(path, false, false);
        times << timer.nsecsElapsed() / 1e6;
    }
    return median(times);
}
} // namespace

int main(int argc, char** argv)
{
    BenchWindow::offscreenUnlessSet();
    QApplication app(argc, argv);
    QTemporaryDir home;
    BenchWindow::isolateSettings(home.path());
    const auto dir = [&home](const QString& name) {
        QDir().mkpath(home.filePath(name));
        return home.filePath(name) + "/";
    };

    const QString jpeg = home.filePath("picture.jpg");
    if (!writeJpeg(jpeg, 1 << 20)) {
        std::fprintf(stderr, "bench_cover: the picture cannot be written\n");
        return 1;
    }
    const QString flac = dir("flac") + "pictured.flac", bareFlac = dir("bare") + "bare.flac";
    const QString mp3 = dir("mp3") + "pictured.mp3", mp3Long = dir("long") + "pictured.mp3";
    const QString folder = dir("folder") + "tone.flac";
    if (!tone(flac, jpeg, {"-c:a", "flac"}) || !tone(bareFlac, QString(), {"-c:a", "flac"}) ||
        !tone(mp3, jpeg, {"-c:a", "libmp3lame", "-id3v2_version", "3"}) ||
        !tone(folder, QString(), {"-c:a", "flac"}) ||
        !tone(mp3Long, jpeg, {"-c:a", "libmp3lame", "-id3v2_version", "3"}, 20 * 60) ||
        !QFile::copy(jpeg, QFileInfo(folder).absolutePath() + "/cover.jpg")) {
        std::fprintf(stderr, "bench_cover: ffmpeg cannot make the files\n");
        return 1;
    }
    figure("cover picture size", QFileInfo(jpeg).size() / 1048576.0, "MB");
    figure("cover read, FLAC, 1 MB JPEG", readMs(flac, Pane), "ms");
    figure("cover read, MP3, 1 MB JPEG", readMs(mp3, Pane), "ms");
    figure("cover read, MP3 of 20 minutes, 1 MB JPEG", readMs(mp3Long, Pane), "ms");
    figure("cover read, cover.jpg beside a FLAC, 1 MB", readMs(folder, Pane), "ms");
    figure("cover read, FLAC, 1 MB JPEG, 2x screen", readMs(flac, Pane * 2), "ms");
    figure("cover read, FLAC, 1 MB JPEG, decoded whole", readMs(flac, QSize()), "ms");
    figure("cover read, FLAC without a cover", readMs(bareFlac, Pane), "ms");

    ZPMainWindow* window = ZPMainWindow::getInstance();
    const double with = loadMs(window, flac), without = loadMs(window, bareFlac);
    figure("window load, FLAC with a 1 MB JPEG", with, "ms");
    figure("window load, the same FLAC without it", without, "ms");
    figure("window load, the cover's share", with - without, "ms");
    window->beforeClose();
    return 0;
}
