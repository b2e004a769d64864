// Playlist files of 100,000 entries in each kind the player reads: the read alone, and the
// whole open through the real window (every entry names the same short file, so the figure is
// the player's cost per entry, not the disk's). Prints "name: value unit" lines.
// Usage: bench_playlistfiles AUDIOFILE
#include "BenchWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QUrl>
#include <ZModal.h>
#include <ZPMainWindow.h>
#include <ZPPlaylistFile.h>
#include <ZPlayList.h>
#include <cstdio>

using BenchWindow::figure;

namespace {
constexpr int Entries = 100000;

QByteArray playlistText(const QString& suffix, const QString& audio)
{
    const QByteArray path = QFile::encodeName(audio);
    const QByteArray uri = QUrl::fromLocalFile(audio).toEncoded();
    QByteArray text = suffix == "xspf"  ? "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                                          "<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\">"
                                          "<trackList>\n"
                      : suffix == "pls" ? "[playlist]\n"
                                        : "#EXTM3U\n";
    for (int i = 1; i <= Entries; ++i) {
        const QByteArray n = QByteArray::number(i);
        if (suffix == "m3u8")
            text += "#EXTINF:3,Artist - Title " + n + "\n" + path + "\n";
        else if (suffix == "pls")
            text +=
                "File" + n + "=" + path + "\nTitle" + n + "=Title " + n + "\nLength" + n + "=3\n";
        else
            text += "<track><location>" + uri + "</location><title>Title " + n +
                    "</title><creator>Artist</creator><duration>3000</duration></track>\n";
    }
    if (suffix == "xspf")
        text += "</trackList></playlist>\n";
    return text;
}
} // namespace

int main(int argc, char** argv)
{
    BenchWindow::offscreenUnlessSet();
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: bench_playlistfiles AUDIOFILE\n");
        return 2;
    }
    const QString audio = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    QTemporaryDir home;
    BenchWindow::isolateSettings(home.path());
    QString opened;
    int messages = 0;
    BenchWindow::answerDialogs(opened, messages);
    ZPMainWindow* window = ZPMainWindow::getInstance();
    window->show();
    std::printf("entries: %d\n", Entries);
    for (const QString suffix : {"m3u8", "pls", "xspf"}) {
        opened = home.filePath("big." + suffix);
        const QByteArray text = playlistText(suffix, audio);
        QFile file(opened);
        if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
            return 1;
        file.close();
        figure(suffix + " file size", text.size() / (1024.0 * 1024.0), "MiB");

        QElapsedTimer timer;
        timer.start();
        QVector<ZPPlaylistEntry> entries;
        QString error;
        if (!ZPPlaylistFile::read(opened, &entries, &error) || entries.size() != Entries) {
            std::printf("warning: %s read %d entries: %s\n", qPrintable(suffix),
                        int(entries.size()), qPrintable(error));
            return 1;
        }
        figure(suffix + " read", timer.nsecsElapsed() / 1e6, "ms");

        window->newZPL();
        timer.restart();
        window->openZPL(); // the dialog answers with the file
        const double openMs = timer.nsecsElapsed() / 1e6;
        const int rows = window->findChild<ZPlayList*>()->model()->rowCount();
        figure(suffix + " open through the window", openMs, "ms");
        figure(suffix + " open per entry", openMs / Entries * 1000.0, "us");
        if (rows != Entries || messages != 0)
            std::printf("warning: %d rows, %d messages\n", rows, messages);
    }
    ZModal::clearAnswerer();
    return 0;
}
