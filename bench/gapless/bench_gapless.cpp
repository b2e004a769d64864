// The joins a listener hears: two files cut from one tone, played one after the other through
// the real window into a PulseAudio null sink, and one of them repeated; the sink's recording
// gives the longest hole and the phase jump at the joins, per format. Prints "name: value unit"
// lines. Usage: bench_gapless
#include "BenchWindow.h"

#include <GapMeter.h>
#include <GaplessTones.h>
#include <PulseSink.h>
#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <ZModal.h>
#include <ZPMainWindow.h>
#include <ZPlayList.h>
#include <cstdio>

using BenchWindow::figure;

namespace {
constexpr int SongSeconds = 25; // longer than what Phonon decodes ahead, as a song is
constexpr qint64 LeftMs = 1500; // played of the first file before the join
constexpr int SettleBytes = PulseSink::Rate / 4 * 4; // the sink still plays the time before
constexpr int Timeout = 30000;

bool playing(ZPMainWindow* window)
{
    return window->status() == ZPMainWindow::Status::Playing;
}

// Plays the list from its first row as a double click does, moved to LeftMs before the end of
// that row's file, and records until stop() holds; empty when it did not play.
QByteArray record(ZPMainWindow* window, const PulseSink& sink, const QStringList& paths,
                  const std::function<bool()>& stop)
{
    ZPlayList* view = window->findChild<ZPlayList*>();
    QList<QStringList> table{{}, {}, {}, {}};
    for (const QString& path : paths) {
        table[0] << QFileInfo(path).completeBaseName();
        table[1] << QString();
        table[2] << QString();
        table[3] << path;
    }
    window->getListTag(table);
    view->setColumns(table);
    window->getParams()->setPlayListPath(table[3]);
    window->getParams()->setPlayListName(table[0]);
    SinkRecorder recorder(sink);
    QString why;
    if (!recorder.start(&why)) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return {};
    }
    view->getPLName(view->model()->index(0, 0));
    if (!QTest::qWaitFor([&] { return playing(window) && window->nowPlaying().lengthMs > 0; },
                         Timeout))
        return {};
    const qint64 target = window->nowPlaying().lengthMs - LeftMs;
    window->seekTo(target);
    if (!QTest::qWaitFor([&] { return window->positionMs() >= target; }, Timeout))
        return {};
    const int from = recorder.mark() + SettleBytes;
    if (!QTest::qWaitFor(stop, Timeout))
        return {};
    const int to = recorder.mark();
    window->stop();
    return recorder.stop().mid(from, to - from);
}

void print(const QString& name, const QByteArray& heard)
{
    if (heard.isEmpty()) {
        std::printf("%s: did not play\n", qPrintable(name));
        return;
    }
    const GapFigures figures = GapMeter::measure(heard, PulseSink::Rate);
    figure(name + ".hole", figures.longestHoleMs, "ms");
    figure(name + ".phase_jump", figures.phaseJumpDeg, "deg");
}
} // namespace

int main(int argc, char** argv)
{
    BenchWindow::offscreenUnlessSet();
    QTemporaryDir home;
    PulseSink sink;
    QString why;
    if (!home.isValid() || !sink.start(&why)) {
        std::fprintf(stderr, "no sound path: %s\n", qPrintable(why));
        return 2;
    }
    qputenv("PHONON_BACKEND", "phonon_gstreamer");
    qputenv("PHONON_GST_AUDIOSINK", "pulsesink");
    QApplication app(argc, argv);
    BenchWindow::isolateSettings(home.path());
    ZModal::setAnswerer([](const ZModal::Request&) { return QVariant(int(QMessageBox::Ok)); });
    ZPMainWindow* window = ZPMainWindow::getInstance();
    window->getInitPL();

    for (const QString& format : GaplessTones::formats()) {
        const QStringList pair =
            GaplessTones::makeCutPair(home.path(), "cut", format, SongSeconds, &why);
        if (pair.size() != 2) {
            std::fprintf(stderr, "%s\n", qPrintable(why));
            return 2;
        }
        // The end of the first file, the join, the whole second file, to the end of the list.
        print("gapless." + format + ".next",
              record(window, sink, pair, [&] { return !playing(window); }));
        // The first file with single-file repeat: its end, the join, a second of it again.
        window->perform(ZPMainWindow::Control::Repeat);
        qint64 last = 0;
        bool looped = false;
        print("gapless." + format + ".repeat", record(window, sink, {pair.first()}, [&] {
                  const qint64 now = window->positionMs();
                  looped = looped || now + 500 < last;
                  last = now;
                  return looped && now > 1000;
              }));
        window->perform(ZPMainWindow::Control::Repeat);
    }
    window->stop();
    ZModal::clearAnswerer();
    return 0;
}
