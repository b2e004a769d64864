// The playlist at scale, one measure per run so that each has a fresh process and its own peak
// memory. Prints "name: value unit" lines.
//   bench_scale links SEED FOLDER N   hard links of SEED named song000001.ogg ... in FOLDER
//   bench_scale add FOLDER            "Add file(s)" of every file of FOLDER through the window
//   bench_scale restore N             getInitPL of a stored N-row playlist, and memory per row
//   bench_scale sort N                sorting an N-row playlist by title as the menu does
//   bench_scale remove N              selecting all rows of an N-row playlist and pressing Delete
//   bench_scale removeHalf N          the same with every other row selected
//   bench_scale shuffle N             "next" with shuffle on until every row has played
//   bench_scale store N FOLDER        writes an N-row playlist.ini into FOLDER
#include "BenchWindow.h"

#include <PlayerParams.h>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QProcess>
#include <QRandomGenerator>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <ZModal.h>
#include <ZPMainWindow.h>
#include <ZPlayList.h>
#include <cstdio>
#include <unistd.h>

using BenchWindow::figure;

namespace {

// The peak resident size so far (VmHWM), in kB.
long peakKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return 0;
}

// Rows shaped like real ones, with titles in random order so that a sort has work to do.
// With noFile every path is the player's marker for "no file", which loads at no cost: what is
// measured is then the playlist's own work.
QList<QStringList> syntheticRows(int n, bool noFile)
{
    QList<QStringList> table{{}, {}, {}, {}};
    QRandomGenerator rng(42);
    for (int c = 0; c < 4; ++c)
        table[c].reserve(n);
    for (int i = 0; i < n; ++i) {
        const QString id = QString::number(rng.bounded(1000000000u), 36);
        table[0] << QStringLiteral("Song %1 of the bench").arg(id);
        table[1] << QStringLiteral("3:%1").arg(i % 60, 2, 10, QLatin1Char('0'));
        table[2] << QStringLiteral("Artist %1").arg(i % 500);
        table[3] << (noFile ? QStringLiteral("NoFile")
                            : QStringLiteral("/home/someone/Music/Album %1/song%2.ogg")
                                  .arg(i % 900)
                                  .arg(id));
    }
    return table;
}

// Through the store itself, so that the file is the one the player writes; the settings go to
// a folder of their own.
bool store(int n, const QString& folder, bool noFile)
{
    const QList<QStringList> t = syntheticRows(n, noFile);
    QTemporaryDir settings;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings.path());
    PlayerParams params(PlayerParams::Locations{folder, QString()}, nullptr);
    return params.setPL(t[0], t[1], t[2], t[3]);
}

// A file takes a limited number of links (65,000 on ext4): a fresh copy of the seed, beside the
// folder, serves every LinksPerCopy names.
constexpr int LinksPerCopy = 50000;

int makeLinks(const QString& seed, const QString& folder, int n)
{
    QDir().mkpath(folder);
    QByteArray from;
    for (int i = 1; i <= n; ++i) {
        if ((i - 1) % LinksPerCopy == 0) {
            const QString copy = folder + QStringLiteral(".seed%1.ogg").arg(i / LinksPerCopy);
            QFile::remove(copy);
            if (!QFile::copy(seed, copy)) {
                std::fprintf(stderr, "cannot copy %s\n", qPrintable(seed));
                return 1;
            }
            from = QFile::encodeName(copy);
        }
        const QString name = folder + QStringLiteral("/song%1.ogg").arg(i, 6, 10, QLatin1Char('0'));
        const QByteArray to = QFile::encodeName(name);
        if (::access(to.constData(), F_OK) != 0 && ::link(from.constData(), to.constData()) != 0) {
            std::perror("link");
            return 1;
        }
    }
    return 0;
}

int rowsShown(ZPMainWindow* window)
{
    return window->findChild<ZPlayList*>()->model()->rowCount();
}
} // namespace

int main(int argc, char** argv)
{
    if (argc >= 5 && qstrcmp(argv[1], "links") == 0)
        return makeLinks(QFile::decodeName(argv[2]), QFile::decodeName(argv[3]), atoi(argv[4]));
    if (argc >= 4 && qstrcmp(argv[1], "store") == 0)
        return store(atoi(argv[2]), QFile::decodeName(argv[3]),
                     argc >= 5 && qstrcmp(argv[4], "noFile") == 0)
                   ? 0
                   : 1;
    BenchWindow::offscreenUnlessSet();
    QApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: bench_scale add FOLDER | restore N | sort N\n");
        return 2;
    }
    const QString mode = QString::fromLocal8Bit(argv[1]);
    QTemporaryDir home;
    const QString plFile = BenchWindow::isolateSettings(home.path());

    QStringList files;
    int n = atoi(argv[2]);
    if (mode == QLatin1String("add")) {
        const QDir folder(QString::fromLocal8Bit(argv[2]));
        for (const QString& name : folder.entryList(QDir::Files, QDir::Name))
            files << folder.filePath(name);
        n = files.size();
    } else {
        // Written by another process, so that its peak memory is not this one's.
        const QString folder = QFileInfo(plFile).absolutePath();
        QStringList args{QStringLiteral("store"), QString::number(n), folder};
        if (mode == QLatin1String("shuffle"))
            args << QStringLiteral("noFile");
        if (QProcess::execute(QCoreApplication::applicationFilePath(), args) != 0) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(plFile));
            return 1;
        }
    }
    int messages = 0;
    BenchWindow::answerDialogs(files, messages);

    ZPMainWindow* window = ZPMainWindow::getInstance();
    window->show();
    window->findChild<ZPlayList*>()->show();
    QCoreApplication::processEvents();
    const QString size = QString::number(n);
    QElapsedTimer timer;
    int rows = 0;
    if (mode == QLatin1String("add")) {
        timer.start();
        window->addFilesFolder(true);
        const double ms = timer.nsecsElapsed() / 1e6;
        rows = rowsShown(window);
        figure(QStringLiteral("add %1 files total").arg(size), ms, "ms");
        figure(QStringLiteral("add %1 files per file").arg(size), ms / qMax(1, n), "ms");
    } else if (mode == QLatin1String("restore")) {
        const long before = peakKb();
        timer.start();
        window->getInitPL();
        const double ms = timer.nsecsElapsed() / 1e6;
        QCoreApplication::processEvents();
        rows = rowsShown(window);
        figure(QStringLiteral("getInitPL %1 rows").arg(size), ms, "ms");
        figure(QStringLiteral("peak memory per row, %1 rows").arg(size),
               (peakKb() - before) * 1024.0 / qMax(1, rows), "bytes");
    } else if (mode == QLatin1String("sort")) {
        window->getInitPL();
        timer.start();
        window->sortPlayList(0, Qt::AscendingOrder);
        const double ms = timer.nsecsElapsed() / 1e6;
        rows = rowsShown(window);
        figure(QStringLiteral("sort %1 rows by title").arg(size), ms, "ms");
    } else if (mode == QLatin1String("remove")) {
        window->getInitPL();
        ZPlayList* view = window->findChild<ZPlayList*>();
        view->setFocus();
        view->selectAll();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        timer.start();
        QApplication::sendEvent(view, &press);
        const double ms = timer.nsecsElapsed() / 1e6;
        figure(QStringLiteral("remove all %1 rows").arg(size), ms, "ms");
        rows = n - rowsShown(window);
    } else if (mode == QLatin1String("removeHalf")) {
        window->getInitPL();
        ZPlayList* view = window->findChild<ZPlayList*>();
        view->setFocus();
        // As many ranges as rows selected, as control-clicks leave them.
        QItemSelection selection;
        const int lastColumn = view->model()->columnCount() - 1;
        for (int row = 0; row < n; row += 2)
            selection.append(QItemSelectionRange(view->model()->index(row, 0),
                                                 view->model()->index(row, lastColumn)));
        view->selectionModel()->select(selection, QItemSelectionModel::Select);
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
        timer.start();
        QApplication::sendEvent(view, &press);
        const double ms = timer.nsecsElapsed() / 1e6;
        figure(QStringLiteral("remove every other row of %1").arg(size), ms, "ms");
        rows = 2 * rowsShown(window) + n % 2;
    } else if (mode == QLatin1String("shuffle")) {
        window->getInitPL();
        ZPlayList* view = window->findChild<ZPlayList*>();
        view->setRandom(true);
        QVector<bool> played(n, false);
        played[qBound(0, view->m_current, n - 1)] = true;
        timer.start();
        for (int next = 1; next < n; ++next) {
            view->nextFile();
            played[qBound(0, view->m_current, n - 1)] = true;
        }
        const double ms = timer.nsecsElapsed() / 1e6;
        figure(QStringLiteral("shuffle through %1 rows").arg(size), ms, "ms");
        rows = int(played.count(true));
    }
    if (rows != n || messages != 0)
        std::printf("warning: %d of %d rows, %d messages\n", rows, n, messages);
    ZModal::clearAnswerer();
    return 0;
}
