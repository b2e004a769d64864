#include "PlaylistFixture.h"

#include <IZPAction.h>
#include <PlayerParams.h>
#include <QAction>
#include <QtTest>
#include <ZPMainWindow.h>
#include <ZPlayList.h>

// Playlist files through the window: saving, opening, their dialogs and their error boxes.
class TestM3u : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    QString m_song;       // "Song" by "Artist", 3 s
    QString m_untagged;   // no tags, 2 s
    QString m_hash;       // a "#" in its name
    QString m_accents;    // non-ASCII name
    QString m_multitrack; // "Glass" by "Band", 1 h 2 min 5 s
    QString m_untitled;   // multitrack without title, by "Band"
    // Holds no readable audio: saving writes its bare path and reports it, opening reports it and
    // leaves it out.
    QString m_broken;
    QString m_latin; // a name Latin-1 can spell

    PlayerParams* params() { return f.params(); }

    // Gives an empty string for a file that cannot be opened as well as for an empty one, so
    // callers compare with text that is not empty.
    QString read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Empty text counts as a failure, because write() then returns 0. The file is closed on
    // return, so the player reads it complete.
    bool write(const QString& path, const QString& text)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(text.toUtf8()) > 0;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.setUp());
        QVERIFY(QDir(f.dir()).mkpath("music/sub"));
        m_song = f.makeTone("music/song.ogg", 3, "Song", "Artist");
        m_untagged = f.makeTone("music/sub/untagged.flac", 2);
        m_hash = f.makeTone("music/Track #1.ogg", 2);
        m_accents = f.makeTone("music/Café Ünïcode ♪.ogg", 2, "Jóga", "Björk");
        // 3725 s is 1 h + 2 min + 5 s, long enough to need the hours: the saved file says 3725 and
        // the list shows 1:02:05.
        const QString hour = f.makeSilentWav("hour.wav", 3725);
        m_multitrack = f.makeMultitrackOf("music/glass.zabu", hour, "Glass", "Band");
        m_untitled = f.makeMultitrack("music/untitled.zabu", 2, "", "Band");
        m_broken = f.makeBroken("music/broken.mp3");
        m_latin = f.makeTone("music/Été à Noël.ogg", 2);
        for (const QString& file :
             {m_song, m_untagged, m_hash, m_accents, m_multitrack, m_untitled, m_latin})
            QVERIFY(!file.isEmpty());
    }

    void cleanupTestCase()
    {
        f.window()->stop();
        f.tearDown();
    }

    // Answers left over from a failed test would otherwise be given to the first dialogs of the
    // next one.
    void init()
    {
        f.requests.clear();
        f.answers.clear();
    }

    void saveWritesEveryEntry()
    {
        const QString stream = "http://radio.example/live";
        f.setPlaylist(
            {m_song, m_multitrack, m_untitled, m_untagged, m_hash, m_accents, m_broken, stream});
        const QString list = f.path("saved.m3u");
        f.answers << list;
        f.window()->saveZPL();
        QCOMPARE(f.requests[0].kind, ZModal::Kind::SaveFile);
        QCOMPARE(f.requests[0].title, QString("Save your PlayList"));
        QCOMPARE(f.requests[0].filter, QString("M3U Playlist (*.m3u)"));
        // The playlist folder is made and remembered on first use.
        QCOMPARE(f.requests[0].text, params()->getDefaultPLDirectory());
        QCOMPARE(params()->getLastPLDirectory(), params()->getDefaultPLDirectory());
        QVERIFY(QFileInfo(params()->getDefaultPLDirectory()).isDir());

        QCOMPARE(read(list),
                 QString("#EXTM3U\n"
                         "#EXTINF:3,Artist - Song\n" +
                         m_song + "\n#EXTINF:3725,Band - Glass\n" + m_multitrack +
                         "\n#EXTINF:2,untitled\n" + m_untitled + "\n#EXTINF:2,untagged\n" +
                         m_untagged + "\n#EXTINF:2,Track #1\n" + m_hash +
                         "\n#EXTINF:2,Björk - Jóga\n" + m_accents + "\n" + m_broken + "\n" +
                         stream + "\n"));
        QCOMPARE(f.messages(), QStringList({"File(s) cannot be saved : \n\n" + m_broken +
                                            ": no audio the player can read was found in it"}));
        QCOMPARE(f.requests.last().title, QString("Error"));
    }

    void saveRoundTrip()
    {
        f.setPlaylist({m_song, m_multitrack, m_hash, m_accents, m_broken, m_untagged});
        const QString list = f.path("music/round.m3u");
        f.answers << list;
        f.window()->saveZPL();
        f.requests.clear();
        f.window()->load(m_song, true, true);
        view()->m_current = 1;
        params()->setPlayListIndex(1);

        f.answers << list;
        f.window()->openZPL();
        QCOMPARE(f.requests[0].kind, ZModal::Kind::OpenFiles);
        QCOMPARE(f.requests[0].title, QString("Open a PlayList"));
        // Everything readable comes back in order, the "#" name too; the unreadable one is
        // reported and left out.
        QCOMPARE(f.column(3), QStringList({m_song, m_multitrack, m_hash, m_accents, m_untagged}));
        QCOMPARE(f.column(0), QStringList({"Song", "Glass", "Track #1", "Jóga", "untagged"}));
        QCOMPARE(f.column(1), QStringList({"0:03", "1:02:05", "0:02", "0:02", "0:02"}));
        QCOMPARE(f.messages(), QStringList({"File(s) cannot be loaded : \n\n" + m_broken +
                                            ": no audio the player can read was found in it"}));
        // Opening stopped the player and started nothing; the current row stayed.
        QVERIFY(!f.window()->isPlaying());
        QCOMPARE(params()->getLastFile(), QString("NoFile"));
        QCOMPARE(view()->m_current, 1);
        QCOMPARE(params()->getPlayListPath(), f.column(3));
        QCOMPARE(params()->getPlayListName(), f.column(0));
    }

    void relativeAndAbsoluteLines()
    {
        // The playlist lies in music/, so "sub/untagged.flac" is resolved against that folder. The
        // blank line is skipped and the CR after m_song is stripped. The last line names an
        // existing file but starts with "#", so it is a comment; a "#" further inside a path, as
        // in "Track #1.ogg", does no harm.
        const QString list = f.path("music/lines.m3u");
        QVERIFY(write(list, "#EXTM3U\n#EXTINF:2,whatever\nsub/untagged.flac\n\n" + m_song +
                                "\r\n#" + m_hash + "\n"));
        f.answers << list;
        f.window()->openZPL();
        QCOMPARE(f.column(3), QStringList({f.path("music") + "/sub/untagged.flac", m_song}));
        QVERIFY(f.messages().isEmpty());
    }

    void playlistsOfOtherPlayers_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("entries"); // relative to the playlist's folder, or URLs
        const QString text = "#EXTM3U\n#EXTINF:2,Noël\nÉté à Noël.ogg\nsub/untagged.flac\n";
        const QStringList both = {"Été à Noël.ogg", "sub/untagged.flac"};
        QTest::newRow("UTF-8") << "utf8.m3u" << text.toUtf8() << both;
        // The three bytes of the mark must be dropped before the lines are split up, or the first
        // line would no longer start with "#".
        QTest::newRow("UTF-8 with a byte order mark")
            << "bom.m3u" << QByteArray("\xEF\xBB\xBF") + text.toUtf8() << both;
        QTest::newRow("UTF-8 named m3u8") << "utf8.m3u8" << text.toUtf8() << both;
        // Bytes that are not valid UTF-8 are read as Latin-1. The É of "Été" is the byte C9, which
        // in UTF-8 opens a two-byte character, but the "t" after it cannot complete one.
        QTest::newRow("Latin-1") << "latin1.m3u" << text.toLatin1() << both;
        QTest::newRow("Latin-1 from Windows: CR LF and backslashes")
            << "windows.m3u" << QString("Été à Noël.ogg\r\nsub\\untagged.flac\r\n").toLatin1()
            << both;
        QTest::newRow("backslashes") << "ascii.m3u" << QByteArray("sub\\untagged.flac\n")
                                     << QStringList({"sub/untagged.flac"});
        // A character cut off by the end of the file is no UTF-8 either.
        QTest::newRow("Latin-1 only in the last byte")
            << "tail.m3u" << QString("sub/untagged.flac\nhttp://radio.example/Noël").toLatin1()
            << QStringList({"sub/untagged.flac", "http://radio.example/Noël"});
    }

    void playlistsOfOtherPlayers()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, entries);
        const QString list = f.path("music/" + name);
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), qint64(bytes.size()));
        // The QFile stays in scope while the player reads the list, so buffered bytes have to
        // reach the disk here.
        file.close();
        QStringList expected;
        // Entries with "://" are expected unchanged; the others get the playlist's folder in
        // front, with forward slashes even where the line had backslashes.
        for (const QString& entry : entries)
            expected << (entry.contains("://") ? entry : f.path("music/" + entry));
        f.answers << list;
        // The action holder is a temporary that dies at the end of this statement, so the dialog
        // and the loading must be finished when trigger() returns.
        IZPAction(nullptr).getAction(IZPAction::OpenPlayList)->trigger();
        QCOMPARE(f.messages(), QStringList());
        QCOMPARE(f.column(3), expected);
    }

    void savedNameGetsTheSuffix_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("written");
        QTest::newRow("no suffix") << "mine"
                                   << "mine.m3u";
        // What follows the last dot, " 2", is not a playlist suffix, so .m3u is added rather than
        // put in its place.
        QTest::newRow("a dot in the name") << "Best of Vol. 2"
                                           << "Best of Vol. 2.m3u";
        QTest::newRow("m3u") << "typed.m3u"
                             << "typed.m3u";
        QTest::newRow("m3u8") << "typed.m3u8"
                              << "typed.m3u8";
        // The suffix is recognised whatever its case, and the typed spelling is kept.
        QTest::newRow("capitals") << "LOUD.M3U"
                                  << "LOUD.M3U";
    }

    void savedNameGetsTheSuffix()
    {
        QFETCH(QString, typed);
        QFETCH(QString, written);
        // A new folder for each row, so the listing shows exactly what this save wrote, including
        // a stray file under the typed name.
        QTemporaryDir folder;
        f.setPlaylist({m_song});
        f.answers << folder.filePath(typed);
        IZPAction(nullptr).getAction(IZPAction::SavePlayList)->trigger();
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList({written}));
        QVERIFY(read(folder.filePath(written)).endsWith(m_song + "\n"));
    }

    void cancelledDialogsChangeNothing()
    {
        f.setPlaylist({m_song, m_untagged});
        // No answer is queued, so both dialogs count as cancelled. The list must not be cleared
        // until a file has been chosen.
        f.window()->openZPL();
        f.window()->saveZPL();
        QCOMPARE(f.requests.size(), 2);
        QCOMPARE(f.column(3), QStringList({m_song, m_untagged}));
        // If a cancelled dialog were taken for a nameless file, adding the suffix would leave one
        // called ".m3u" in the default folder.
        QVERIFY(!QFileInfo::exists(params()->getDefaultPLDirectory() + "/.m3u"));
    }

    void unopenableFileIsReported()
    {
        f.setPlaylist({m_song});
        f.answers << f.path("missing.m3u");
        f.window()->openZPL();
        QCOMPARE(f.messages(), QStringList({"Cannot open this file!"}));
        QCOMPARE(f.requests.last().title, QString("Warning"));
        // The list was cleared before the file was read.
        QVERIFY(f.column(3).isEmpty());
    }

    void unwritableTargetIsReported_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("missing folder") << "no/such/folder/list.m3u";
        QTest::newRow("a file in the way") << "music/song.ogg/list.m3u";
        QTest::newRow("a folder of that name") << "taken.m3u";
    }

    void unwritableTargetIsReported()
    {
        QFETCH(QString, target);
        // Needed by the last row only, but harmless to repeat: mkpath() also succeeds when the
        // folder exists.
        QVERIFY(QDir(f.dir()).mkpath("taken.m3u"));
        f.setPlaylist({m_song});
        f.answers << f.path(target);
        f.window()->saveZPL();
        // One save dialog and one error box, nothing more.
        QCOMPARE(f.requests.size(), 2);
        QCOMPARE(f.requests[1].title, QString("Error"));
        const QStringList lines = f.requests[1].text.split('\n');
        QCOMPARE(lines.value(0), "Cannot save " + f.path(target));
        // The second line holds the reason. It differs between the rows, so it only has to be
        // there.
        QVERIFY2(!lines.value(1).isEmpty(), qPrintable(f.requests[1].text));
        // Tests isFile() rather than existence, because in the last row a folder of that name does
        // exist.
        QVERIFY(!QFileInfo(f.path(target)).isFile());
    }

private:
    ZPlayList* view() { return f.view(); }
};

QTEST_MAIN(TestM3u)
#include "tst_m3u.moc"
