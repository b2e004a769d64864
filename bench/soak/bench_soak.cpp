// Loads a multitrack file and an ordinary file in turn through the real window, each played a
// moment with a seek, a volume change and, on the multitrack file, a level change and a switch
// of mix. Prints the resident memory after the first 100 loads and at the end.
// Usage: bench_soak MULTITRACK ORDINARY LOADS
#include "BenchWindow.h"

#include <PlayerParams.h>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <ZCtrlFile.h>
#include <ZModal.h>
#include <ZPMainWindow.h>
#include <cstdio>
#include <cstring>

namespace {
constexpr int Warmup = 100;
// Each file plays this long before and after its seek.
constexpr int PlayMs = 30;

long residentKb()
{
    QFile file("/proc/self/status");
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

void runEvents(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, ms);
}
} // namespace

int main(int argc, char** argv)
{
    BenchWindow::offscreenUnlessSet();
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_soak MULTITRACK ORDINARY LOADS\n");
        return 2;
    }
    const QString files[2] = {QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath(),
                              QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath()};
    const int loads = std::atoi(argv[3]);

    QTemporaryDir home;
    BenchWindow::isolateSettings(home.path());
    int messages = 0;
    ZModal::setAnswerer([&](const ZModal::Request& request) {
        if (request.kind == ZModal::Kind::OpenFiles)
            return QVariant(QStringList{files[0], files[1]});
        if (messages++ < 3)
            std::printf("message: %s: %s\n", qPrintable(request.title),
                        qPrintable(request.text.simplified()));
        return QVariant(int(QMessageBox::Ok));
    });

    ZPMainWindow* window = ZPMainWindow::getInstance();
    window->show();
    ZCtrlFile* multitrack = nullptr;
    QObject::connect(window, &ZPMainWindow::newZOFile, [&](ZCtrlFile* file) { multitrack = file; });
    window->addFilesFolder(true); // both files in the playlist, as play() wants one

    long afterWarmup = 0;
    int failed = 0;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < loads; ++i) {
        const bool isMultitrack = i % 2 == 0;
        if (!window->load(files[i % 2], false, true))
            ++failed;
        runEvents(PlayMs);
        // What the time and volume sliders call.
        QMetaObject::invokeMethod(window, "newUserTime", Q_ARG(double, 0.25 + 0.25 * (i % 3)));
        QMetaObject::invokeMethod(window, "newUserVolume", Q_ARG(int, 40 + i % 60));
        if (isMultitrack && multitrack) {
            const QStringList mixes = multitrack->getMixNames();
            if (!mixes.isEmpty())
                multitrack->setCurrentMix(mixes.at((i / 2) % mixes.size()));
            const QStringList top = multitrack->getTopElement();
            if (!top.isEmpty())
                multitrack->setElementLevel(top.at((i / 2) % top.size()), -10 * (i % 20), 1);
        }
        runEvents(PlayMs);
        if (i + 1 == Warmup)
            afterWarmup = residentKb();
    }
    window->stop();
    runEvents(100);
    const long atEnd = residentKb();
    std::printf("loads: %d (%d failed, %d messages) in %.1f s\n", loads, failed, messages,
                clock.elapsed() / 1000.0);
    if (afterWarmup > 0) {
        std::printf("RSS after %d loads: %.1f MB\n", Warmup, afterWarmup / 1024.0);
        std::printf("RSS after %d loads: %.1f MB\n", loads, atEnd / 1024.0);
        std::printf("RSS end / after %d: %.3f x\n", Warmup, double(atEnd) / afterWarmup);
    }
    std::fflush(stdout); // LeakSanitizer ends the process without flushing
    ZModal::clearAnswerer();
    delete window;
    return 0;
}
