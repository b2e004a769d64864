#include "PlaylistFixture.h"

#include <PlayerParams.h>
#include <PlaylistShapes.h>
#include <QMimeData>
#include <QtTest>
#include <ZButton.h>
#include <ZPMainWindow.h>
#include <ZPlayList.h>

// Playlist files of other players opened as a user opens them: chosen in the open dialog of the
// manage menu, or dropped on the list; and a failed open that leaves the user's list alone.
class TestPlaylistFiles : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    QString m_mine; // the user's own entry, there before any playlist is opened

    ZPlayList* view() { return f.view(); }

    bool write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    QString openThroughTheMenu(const QString& list)
    {
        f.answers << list;
        return chooseFromButton(f.window()->findChild<ZButton*>("manageButton"),
                                {"Open a Playlist"});
    }

    // As the desktop delivers it, below the last row: enter, move, then the drop.
    void dropBelowTheRows(const QString& path)
    {
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path)});
        const QPoint at(10, view()->viewport()->height() - 2);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view()->viewport(), &enter);
        QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view()->viewport(), &move);
        QDropEvent drop(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view()->viewport(), &drop);
    }

    // The four columns, a line each, cells between bars: a difference reads at a glance.
    QString columns() const
    {
        QStringList lines;
        for (int c = 0; c < 4; ++c)
            lines << f.column(c).join(" | ");
        return lines.join('\n');
    }

    static QString columnsOf(const QList<QStringList>& rows)
    {
        QStringList lines;
        for (const QStringList& column : rows)
            lines << column.join(" | ");
        return lines.join('\n');
    }

    void shapes()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QList<QStringList>>("rows"); // titles, times, authors, paths
        for (const PlaylistShape& shape : playlistShapes(f.dir()))
            QTest::newRow(qPrintable(shape.name))
                << shape.file << shape.bytes
                << QList<QStringList>{shape.titles, shape.times, shape.authors, shape.paths};
    }

    // The current row's file of shapes(), written into the home folder: its path, empty when it
    // could not be written.
    QString writeShapeFile()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        const QString list = f.path(file);
        return write(list, bytes) ? list : QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.setUp());
        QVERIFY(makePlaylistMusic(f.dir()));
        m_mine = f.makeTone("mine.ogg", 2, "Mine", "Me");
        QVERIFY(!m_mine.isEmpty());
        f.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window()));
    }

    void cleanupTestCase()
    {
        f.window()->stop();
        f.tearDown();
    }

    void init()
    {
        QVERIFY2(f.reset().isEmpty(), "the window could not be put back");
        // Added for real, so that its row is what playing it would make of it.
        f.setPlaylist({});
        f.window()->addFilesInPL({m_mine});
        QCOMPARE(f.column(1), QStringList{"0:02"});
        f.requests.clear();
    }

    void openedThroughTheDialog_data() { shapes(); }

    void openedThroughTheDialog()
    {
        QFETCH(QList<QStringList>, rows);
        const QString list = writeShapeFile();
        QVERIFY(!list.isEmpty());
        const QString problem = openThroughTheMenu(list);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(f.requests.value(0).kind, ZModal::Kind::OpenFiles);
        // The dialog lists every kind of playlist the player reads.
        QVERIFY2(f.requests.value(0).filter.contains("*." + QFileInfo(list).suffix()),
                 qPrintable(f.requests.value(0).filter));
        QCOMPARE(f.messages(), QStringList());
        QCOMPARE(columns(), columnsOf(rows));
        QCOMPARE(f.params()->getPlayListPath(), rows.at(3));
        QVERIFY(!f.window()->isPlaying());
    }

    void droppedOnTheList_data() { shapes(); }

    void droppedOnTheList()
    {
        QFETCH(QList<QStringList>, rows);
        const QString list = writeShapeFile();
        QVERIFY(!list.isEmpty());
        // The entries come in where the file was dropped, after the user's own.
        QList<QStringList> expected = rows;
        for (int c = 0; c < 4; ++c)
            expected[c] = f.column(c) + rows.at(c);
        dropBelowTheRows(list);
        QCOMPARE(f.messages(), QStringList());
        QCOMPARE(columns(), columnsOf(expected));
    }

    void failedOpenKeepsTheList_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes"); // "missing": no file at all
        QTest::addColumn<QString>("reason");   // a part of the one message shown
        const QByteArray head = "<?xml version=\"1.0\"?>\n";
        QTest::newRow("no such file")
            << "gone.m3u" << QByteArray("missing") << "No such file or directory";
        QTest::newRow("PLS without a File key")
            << "empty.pls" << QByteArray("[playlist]\nNumberOfEntries=0\nVersion=2\n")
            << "it holds no entry";
        QTest::newRow("M3U of comments only")
            << "comments.m3u" << QByteArray("#EXTM3U\n#EXTINF:3,Nothing\n") << "it holds no entry";
        QTest::newRow("every entry gone")
            << "stale.m3u8" << QByteArray("#EXTM3U\nmusic/gone.ogg\n/nowhere/gone.flac\n")
            << "gone.ogg";
        QTest::newRow("XSPF with an entity bomb")
            << "bomb.xspf"
            << head +
                   "<!DOCTYPE playlist [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">"
                   "]>\n<playlist version=\"1\" xmlns=\"http://xspf.org/ns/0/\"><trackList>"
                   "<track><location>&b;</location></track></trackList></playlist>\n"
            << "document type declaration";
        QTest::newRow("XSPF nested 100 deep")
            << "deep.xspf"
            << head + "<playlist><trackList><track><location>music/song.ogg</location>" +
                   QByteArray("<x>").repeated(100) + QByteArray("</x>").repeated(100) +
                   "</track></trackList></playlist>\n"
            << "nested too deeply";
        QTest::newRow("XSPF cut short")
            << "cut.xspf" << head + "<playlist><trackList><track><location>"
            << "is not XML";
        QTest::newRow("XML of another kind") << "other.xspf" << head + "<rss><channel/></rss>\n"
                                             << "no XSPF document";
    }

    void failedOpenKeepsTheList()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        const QString list = f.path(file);
        QFile::remove(list);
        if (bytes != "missing")
            QVERIFY(write(list, bytes));
        const QString before = columns();

        QVERIFY(openThroughTheMenu(list).isEmpty());
        // One message, through the window's error path, naming the file and why.
        QCOMPARE(f.errorsShown().size(), 1);
        QVERIFY2(f.errorsShown().value(0).startsWith("Cannot open the playlist " + list + "\n"),
                 qPrintable(f.errorsShown().value(0)));
        QVERIFY2(f.errorsShown().value(0).contains(reason), qPrintable(f.errorsShown().value(0)));
        QCOMPARE(f.messages().size(), 1);
        // The user's list and the file loaded stay as they were.
        QCOMPARE(columns(), before);
        QCOMPARE(f.params()->getPlayListPath(), QStringList{m_mine});
        QCOMPARE(f.params()->getLastFile(), m_mine);

        f.requests.clear();
        dropBelowTheRows(list);
        QCOMPARE(f.messages().size(), 1);
        QVERIFY2(f.messages().value(0).contains(reason), qPrintable(f.messages().value(0)));
        QCOMPARE(columns(), before);
        QCOMPARE(f.params()->getLastFile(), m_mine);
    }
};

QTEST_MAIN(TestPlaylistFiles)
#include "tst_playlistfiles.moc"
