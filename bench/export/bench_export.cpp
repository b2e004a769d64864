// Exports a multitrack file's default mix through the real window's "Export this mix…" action,
// per format, and measures the time it takes (median of three) and the longest the GUI thread
// went without turning its event loop in any of them (a 5 ms timer notes every gap). Prints
// "name: value unit" lines.
// Usage: bench_export SONG OUTPUT_FOLDER LABEL
#include "BenchWindow.h"
#include "StallMeter.h"

#include <IZPAction.h>
#include <PlayerParams.h>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVector>
#include <ZModal.h>
#include <ZPMainWindow.h>
#include <algorithm>
#include <cstdio>

using BenchWindow::median;

namespace {
struct Output
{
    const char* name;
    const char* filter;
};

const Output Outputs[] = {
    {"16bit.wav", "WAV 16-bit (*.wav)"},
    {"float.wav", "WAV float (*.wav)"},
    {"flac", "FLAC (*.flac)"},
    {"ogg", "Ogg Vorbis (*.ogg)"},
};
constexpr int StallTimerMs = 5;
constexpr int Rounds = 3;

} // namespace

int main(int argc, char** argv)
{
    BenchWindow::offscreenUnlessSet();
    QApplication app(argc, argv);
    if (argc < 4) {
        std::fprintf(stderr, "usage: bench_export SONG OUTPUT_FOLDER LABEL\n");
        return 2;
    }
    const QString song = QString::fromLocal8Bit(argv[1]);
    const QDir folder(QString::fromLocal8Bit(argv[2]));
    const QByteArray label = argv[3];

    QTemporaryDir home;
    BenchWindow::isolateSettings(home.path());
    QStringList answer; // the save dialog's: path and filter
    int messages = 0;
    ZModal::setAnswerer([&](const ZModal::Request& request) -> QVariant {
        switch (request.kind) {
        case ZModal::Kind::SaveFile:
            return answer;
        case ZModal::Kind::Dialog: {
            // The progress dialog runs as exec() would run it, until it closes itself.
            QEventLoop loop;
            QObject::connect(request.dialog, &QDialog::finished, &loop, &QEventLoop::quit);
            loop.exec();
            return request.dialog->result();
        }
        default:
            ++messages;
            std::printf("message: %s\n",
                        qPrintable(QString(request.text).replace(QLatin1Char('\n'), " / ")));
            return int(QMessageBox::Ok);
        }
    });

    ZPMainWindow* window = ZPMainWindow::getInstance();
    window->show();
    if (!window->load(song, true, false)) {
        std::fprintf(stderr, "cannot open %s\n", argv[1]);
        return 1;
    }
    IZPAction actions(nullptr);
    StallMeter stalls(StallTimerMs);
    for (const Output& output : Outputs) {
        const QString path = folder.filePath("export-" + label + "." + output.name);
        answer = QStringList{path, output.filter};
        QVector<double> seconds;
        double longestStall = 0;
        for (int round = 0; round < Rounds; ++round) {
            QFile::remove(path);
            QElapsedTimer timer;
            stalls.start();
            timer.start();
            actions.getAction(IZPAction::ExportMix)->trigger();
            seconds << timer.nsecsElapsed() / 1e9;
            stalls.stop();
            longestStall = std::max(longestStall, stalls.longestMs());
            if (!QFileInfo(path).isFile())
                std::printf("warning: %s was not written\n", qPrintable(path));
        }
        std::printf("export %s %s: %.2f s\n", label.constData(), output.name, median(seconds));
        std::printf("export %s %s longest GUI stall: %.1f ms\n", label.constData(), output.name,
                    longestStall);
    }
    window->stop();
    ZModal::clearAnswerer();
    return messages == 0 ? 0 : 1;
}
