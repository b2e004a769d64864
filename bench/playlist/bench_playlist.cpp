// Adds the audio files of a folder to the playlist through the real window and restores a
// playlist of the same size at start, beside a bare TagLib read of the same files in the same
// run, and scans the folder as "Add folder" does. Prints "name: value unit" lines. Usage:
// bench_playlist FOLDER
#include "BenchWindow.h"
#include "StallMeter.h"

#include <PlayerParams.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QVector>
#include <ZModal.h>
#include <ZPEntryProbe.h>
#include <ZPFolderScan.h>
#include <ZPMainWindow.h>
#include <ZPlayList.h>
#include <algorithm>
#include <cstdio>
#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/tag.h>

using BenchWindow::figure;
using BenchWindow::median;

namespace {
// What a minimal reader does for each file: title, artist and length.
double bareTagLibRead(const QStringList& files)
{
    QElapsedTimer timer;
    timer.start();
    int found = 0;
    for (const QString& file : files) {
        TagLib::FileRef ref(QFile::encodeName(file).constData(), true,
                            TagLib::AudioProperties::Fast);
        if (ref.isNull())
            continue;
        found += ref.tag() && !ref.tag()->title().isEmpty();
        found += ref.audioProperties() && ref.audioProperties()->lengthInSeconds() > 0;
    }
    const double ms = timer.nsecsElapsed() / 1e6;
    if (found == 0)
        std::printf("warning: TagLib read nothing\n");
    return ms;
}

constexpr int Rounds = 5;

} // namespace

int main(int argc, char** argv)
{
    BenchWindow::offscreenUnlessSet();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_playlist FOLDER\n");
        return 2;
    }
    QStringList files;
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
        files << folder.filePath(name);
    if (files.isEmpty()) {
        std::fprintf(stderr, "no files in %s\n", argv[1]);
        return 2;
    }

    QTemporaryDir home;
    BenchWindow::isolateSettings(home.path());
    int messages = 0;
    BenchWindow::answerDialogs(files, messages);

    ZPMainWindow* window = ZPMainWindow::getInstance();
    window->show();
    window->findChild<ZPlayList*>()->show();
    const int n = files.size();
    std::printf("files: %d\n", n);

    bareTagLibRead(files); // warms the file cache for both sides
    double probeMs = 0;
    {
        QElapsedTimer probeTimer;
        probeTimer.start();
        ZPEntryProbe probe;
        for (const QString& file : files)
            probe.probe(file);
        probeMs = probeTimer.nsecsElapsed() / 1e6;
    }

    // Rounds side by side, so that the machine's drift touches both alike; medians are shown.
    QVector<double> bare, gather, add, ratio, gatherStall, addStall, scan;
    StallMeter stalls;
    QElapsedTimer timer;
    int gathered = 0;
    for (int round = 0; round < Rounds; ++round) {
        bare << bareTagLibRead(files);
        window->newZPL();
        stalls.start();
        timer.start();
        gathered = window->getInfos(files);
        gather << timer.nsecsElapsed() / 1e6;
        stalls.stop();
        gatherStall << stalls.longestMs();

        window->newZPL();
        stalls.start();
        timer.restart();
        window->addFilesFolder(true); // "Add file(s)": gather, show, store, mirror, play the first
        add << timer.nsecsElapsed() / 1e6;
        stalls.stop();
        addStall << stalls.longestMs();
        ratio << add.last() / bare.last();

        // "Add folder" puts each folder's files in album order, from their tags.
        timer.restart();
        const int scanned = int(ZPFolderScan().scan(folder.path()).size());
        scan << timer.nsecsElapsed() / 1e6;
        if (scanned != n)
            std::printf("warning: the folder scan found %d of %d files\n", scanned, n);
    }

    figure("bare TagLib read per file", median(bare) / n, "ms");
    figure("entry probe alone per file", probeMs / n, "ms");
    figure("getInfos per file", median(gather) / n, "ms");
    figure("whole add per file", median(add) / n, "ms");
    figure("whole add / bare TagLib read", median(ratio), "x");
    figure("folder scan per file", median(scan) / n, "ms");
    figure("longest GUI stall during getInfos", median(gatherStall), "ms");
    figure("longest GUI stall during the add", median(addStall), "ms");
    if (gathered != n || messages != 0)
        std::printf("warning: %d of %d files gathered, %d messages\n", gathered, n, messages);

    // Start-up with this list stored: a new window, then the restore the host asks for.
    window->close();
    timer.restart();
    ZPMainWindow restarted(nullptr, Qt::Window);
    const double constructMs = timer.nsecsElapsed() / 1e6;
    timer.restart();
    restarted.getInitPL();
    const double restoreMs = timer.nsecsElapsed() / 1e6;
    const int rows = restarted.findChild<ZPlayList*>()->model()->rowCount();
    figure("window construction with the list stored", constructMs, "ms");
    figure("getInitPL per row", restoreMs / qMax(1, rows), "ms");
    figure("getInitPL total", restoreMs, "ms");
    std::printf("rows restored: %d\n", rows);
    ZModal::clearAnswerer();
    return 0;
}
