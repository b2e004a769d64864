#include <LetteredTable.h>
#include <QDir>
#include <QFile>
#include <QtTest>
#include <ZPFolderScan.h>
#include <ZPM3u.h>
#include <ZPPlaylistFile.h>
#include <ZPShuffleHistory.h>
#include <ZPTableRows.h>

namespace {
// Creates an empty file, closed again by the destructor. The folder must already exist. Empty
// files are enough here because the expected scan results depend on names alone.
bool touch(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}
} // namespace

// The pieces the playlist is built from: whole-row edits, the folder scan and M3U parsing.
namespace {
QStringList pathsOf(const QVector<ZPPlaylistEntry>& entries)
{
    QStringList paths;
    for (const ZPPlaylistEntry& entry : entries)
        paths << entry.path;
    return paths;
}

// "path|title|author|seconds" per entry.
QStringList described(const QVector<ZPPlaylistEntry>& entries)
{
    QStringList lines;
    for (const ZPPlaylistEntry& entry : entries)
        lines << QStringList{entry.path, entry.title, entry.author, QString::number(entry.seconds)}
                     .join('|');
    return lines;
}

bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}
} // namespace

class TestPlayListParts : public QObject
{
    Q_OBJECT

private slots:
    void rowEditsSkipMissingRows()
    {
        QList<QStringList> t = lettered("abc");
        // Now there are two titles for three paths. Removing row 2 must shorten only the columns
        // that have such a row, after which the columns are equally long again.
        t[0].removeLast(); // a column filled in from elsewhere
        ZPTableRows::removeRow(t, 2);
        QCOMPARE(t[3], QStringList({"a", "b"}));
        QCOMPARE(t[0].size(), 2);
        ZPTableRows::removeRow(t, 7);
        QCOMPARE(t[3].size(), 2);
        ZPTableRows::moveRow(t, 1, 0);
        QCOMPARE(letters(t), QString("ba"));
        // The first occurrence of each number stays, in its original place.
        QCOMPARE(ZPTableRows::distinct({5, 2, 5, 2, 3}), QList<int>({5, 2, 3}));
        // Many rows at once, in any order, some twice or missing.
        QList<QStringList> many = lettered("abcdefg");
        // Leaves six times for seven rows, so row 6 has none. Of the rows asked for, 9 and -1 do
        // not exist and 3 is given twice; what goes is a, d and g. The times lose just rows 0 and
        // 3, which leaves four.
        many[1].removeLast();
        ZPTableRows::removeRows(many, {6, 0, 3, 9, 3, -1});
        QCOMPARE(letters(many), QString("bcef"));
        QCOMPARE(many[1], QStringList({"0:01", "0:01", "0:01", "0:01"}));
    }

    // Each row once before any repeats, while the list may change length between draws; the
    // history walks back through the order played.
    void shuffleHistoryDrawsEachRowOnce_data()
    {
        QTest::addColumn<int>("rowsBefore");
        QTest::addColumn<int>("draws"); // before the length changes
        QTest::addColumn<int>("rowsAfter");
        QTest::newRow("one length") << 7 << 2 << 7;
        QTest::newRow("rows added") << 3 << 2 << 9;
        QTest::newRow("rows taken away") << 9 << 4 << 4;
        QTest::newRow("a single row") << 1 << 0 << 1;
    }
    void shuffleHistoryDrawsEachRowOnce()
    {
        QFETCH(int, rowsBefore);
        QFETCH(int, draws);
        QFETCH(int, rowsAfter);
        for (quint32 seed = 1; seed <= 20; ++seed) {
            // A fixed seed for each of the twenty rounds makes the draws repeatable while still
            // covering different orders.
            QRandomGenerator rng(seed);
            ZPShuffleHistory history;
            // A second record of the order played, kept beside the history to compare with it.
            QList<int> order{0};
            history.append(0); // the row playing when shuffle starts counts as played
            for (int i = 0; i < draws; ++i)
                order << history.pickUnplayed(rowsBefore, rng);
            // Only rows below the new length matter. After four draws from nine rows the order may
            // hold row 7, which no longer exists in a list of four; it stays in the history, but
            // the loop ends once rows 0 to 3 have been played.
            while (!history.allPlayed(rowsAfter)) {
                order << history.pickUnplayed(rowsAfter, rng);
                QVERIFY(order.last() < rowsAfter);
            }
            QSet<int> seen;
            for (int row : order) {
                QVERIFY2(!seen.contains(row), qPrintable(QString("row %1 twice").arg(row)));
                seen << row;
            }
            for (int row = 0; row < rowsAfter; ++row)
                QVERIFY(seen.contains(row));
            for (int k = order.size() - 1; k > 0; --k)
                QCOMPARE(history.before(order.at(k)), order.at(k - 1));
            QCOMPARE(history.before(0), -1);
            // This number lies beyond both lengths, so it was never drawn. An unknown row answers
            // -1, just as the first row played does.
            QCOMPARE(history.before(rowsAfter + rowsBefore), -1);
            history.clear();
            QVERIFY(!history.allPlayed(rowsAfter));
            QCOMPARE(history.before(order.last()), -1);
        }
    }

    void folderScan()
    {
        QTemporaryDir dir;
        const QString top = dir.path();
        QVERIFY(QDir(top).mkpath("sub/deeper"));
        QVERIFY(QDir(top).mkpath("other"));
        for (const char* name : {"a.mp3", "b.MP3", "c.au", "notes.txt", "sub/d.ogg",
                                 "sub/deeper/e.zabu", "other/f.wav", "other/g.flac"})
            QVERIFY(touch(top + "/" + name));
        // A link back up makes a loop; a link to a sibling reaches it a second time.
        QVERIFY(QFile::link(top, top + "/sub/loop"));
        QVERIFY(QFile::link(top + "/other", top + "/sub/again"));

        const QStringList found = ZPFolderScan().scan(top);
        QStringList names;
        for (const QString& path : found)
            names << QFileInfo(path).fileName();
        names.sort();
        // Suffixes in any case; each file once although links reach folders twice.
        QCOMPARE(names,
                 QStringList({"a.mp3", "b.MP3", "c.au", "d.ogg", "e.zabu", "f.wav", "g.flac"}));
        // Depth first: a folder's own files before its sub-folders' files.
        const int ownLast = qMax(qMax(found.indexOf(top + "/a.mp3"), found.indexOf(top + "/b.MP3")),
                                 found.indexOf(top + "/c.au"));
        QCOMPARE(ownLast, 2);
        QVERIFY(found.indexOf(top + "/sub/d.ogg") < found.indexOf(top + "/sub/deeper/e.zabu"));
        QVERIFY(ZPFolderScan().scan(top + "/no/such/folder").isEmpty());
    }

    void folderScanOrder_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("the session's locale") << QLocale();
        QTest::newRow("C locale, as without LANG") << QLocale::c();
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany);
    }

    // An album's tracks in their numbered order, not the file system's; discs likewise.
    void folderScanOrder()
    {
        QFETCH(QLocale, locale);
        // A default-constructed QLocale copies the current default, so this has to stand before
        // setDefault().
        const QLocale before;
        QLocale::setDefault(locale);
        QTemporaryDir dir;
        const QString top = dir.path();
        QVERIFY(QDir(top).mkpath("Disc 10"));
        QVERIFY(QDir(top).mkpath("Disc 2/Extras"));
        for (const char* name :
             {"10 c.mp3", "Bonus.wav", "2 b.ogg", "notes.txt", "anthem.ogg", "1 a.flac",
              "Disc 10/1 x.ogg", "Disc 2/10 z.ogg", "Disc 2/9 y.ogg", "Disc 2/Extras/e.ogg"})
            QVERIFY(touch(top + "/" + name));
        QStringList found = ZPFolderScan().scan(top);
        // Put back before the comparison, because a failing QCOMPARE leaves the function at once
        // and later tests would run in the wrong locale.
        QLocale::setDefault(before);
        for (QString& path : found)
            path.remove(0, top.size() + 1);
        // Numbers compare by value, so 2 comes before 10 in file names and in folder names. Letter
        // case does not count, which puts anthem before Bonus.
        QCOMPARE(found, QStringList({"1 a.flac", "2 b.ogg", "10 c.mp3", "anthem.ogg", "Bonus.wav",
                                     "Disc 2/9 y.ogg", "Disc 2/10 z.ogg", "Disc 2/Extras/e.ogg",
                                     "Disc 10/1 x.ogg"}));
    }

    void m3uLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("paths");
        // Must be the folder that m3uLines() passes to parse(), since relative entries are
        // resolved against it.
        const QString d = "/lists";
        QTest::newRow("header, info line, relative path")
            << "#EXTM3U\n#EXTINF:215,Artist - Song\nmusic/a.mp3\n"
            << QStringList({d + "/music/a.mp3"});
        QTest::newRow("absolute path") << "/music/b.ogg\n" << QStringList({"/music/b.ogg"});
        QTest::newRow("drive letter stays") << "C:/b.mp3\n" << QStringList({"C:/b.mp3"});
        QTest::newRow("web address stays") << "http://radio.example/live\n"
                                           << QStringList({"http://radio.example/live"});
        // The percent codes are decoded as UTF-8: %C3%A9 becomes é.
        QTest::newRow("file URL becomes a path") << "file:///music/caf%C3%A9.ogg\n"
                                                 << QStringList({"/music/café.ogg"});
        QTest::newRow("hash inside a path is no comment") << "/music/Track #1.ogg\n#comment\n"
                                                          << QStringList({"/music/Track #1.ogg"});
        QTest::newRow("empty lines and CR LF")
            << "a.ogg\r\n\r\n\nb.ogg" << QStringList({d + "/a.ogg", d + "/b.ogg"});
        QTest::newRow("backslashes of a relative entry") << "music\\sub\\a.mp3\n"
                                                         << QStringList({d + "/music/sub/a.mp3"});
        // A colon alone does not make an address. Here it follows a slash, so the entry is still a
        // relative path.
        QTest::newRow("colon later in a relative name")
            << "live/set: take 1.ogg\n"
            << QStringList({d + "/live/set: take 1.ogg"});
    }

    void m3uLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, paths);
        QCOMPARE(pathsOf(ZPM3u::parse(text, "/lists")), paths);
    }

    // What each reader takes from the corners of its format; the folder of every list is /lists.
    void playlistEntries_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("entries"); // as described()
        QTest::newRow("M3U: information line with attributes and a comma in the title")
            << "m3u"
            << QByteArray("#EXTINF:-1 tvg-id=\"x\" group-title=\"a, b\",News, live\n"
                          "http://radio.example/news\n")
            << QStringList{"http://radio.example/news|News, live||-1"};
        QTest::newRow("M3U: an information line goes with the next path only")
            << "m3u" << QByteArray("#EXTINF:215,One\n#EXTVLCOPT:x\na.ogg\nb.ogg\n")
            << QStringList{"/lists/a.ogg|One||215", "/lists/b.ogg|||-1"};
        QTest::newRow("M3U: file URIs of every shape")
            << "m3u"
            << QByteArray("file://localhost/m/a%20b.ogg\nfile:/m/c.ogg\nFILE:///m/Track #1.ogg\n")
            << QStringList{"/m/a b.ogg|||-1", "/m/c.ogg|||-1", "/m/Track #1.ogg|||-1"};
        QTest::newRow("M3U8 is UTF-8 even when not valid")
            << "m3u8" << QByteArray("caf\xE9.ogg\n") << QStringList{"/lists/caf\uFFFD.ogg|||-1"};
        QTest::newRow("PLS: numbers with gaps and out of order, spaces around =")
            << "pls"
            << QByteArray("[playlist]\nFile10 = ten.ogg\nTitle2=Two\nfile2=two.ogg\n"
                          "Length10=61\nLength2=x\nTitle7=no file\n; a comment=1\n")
            << QStringList{"/lists/two.ogg|Two||-1", "/lists/ten.ogg|||61"};
        QTest::newRow("PLS: Latin-1")
            << "pls" << QByteArray("File1=caf\xE9.ogg\n") << QStringList{"/lists/café.ogg|||-1"};
        QTest::newRow("XSPF: first location, own title, milliseconds rounded")
            << "xspf"
            << QByteArray("<playlist xmlns=\"http://xspf.org/ns/0/\"><title>List</title>"
                          "<trackList><track><location>a%20b.ogg</location>"
                          "<location>other.ogg</location><duration>1499</duration>"
                          "<extension><title>not this</title></extension><title>T</title>"
                          "<creator>C</creator></track><track><title>no location</title>"
                          "</track><track><location>https://x.example/s?a=1&amp;b=2</location>"
                          "<duration>-5</duration></track></trackList></playlist>")
            << QStringList{"/lists/a b.ogg|T|C|1", "https://x.example/s?a=1&b=2|||-1"};
    }

    void playlistEntries()
    {
        QFETCH(QString, suffix);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, entries);
        QTemporaryDir dir;
        const QString name = dir.filePath("list." + suffix);
        QVERIFY(writeFile(name, bytes));
        QVector<ZPPlaylistEntry> read;
        QString error;
        QVERIFY2(ZPPlaylistFile::read(name, &read, &error), qPrintable(error));
        QCOMPARE(described(read).replaceInStrings(dir.path(), "/lists"), entries);
    }

    // The size bound refuses what would stall the window, not a large list of songs.
    void hundredThousandRowsOpenAndTheBoundHolds_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("M3U") << "m3u";
        QTest::newRow("PLS") << "pls";
        QTest::newRow("XSPF") << "xspf";
    }

    void hundredThousandRowsOpenAndTheBoundHolds()
    {
        QFETCH(QString, suffix);
        QTemporaryDir dir;
        const int rows = 100000;
        QByteArray bytes = suffix == "xspf"  ? "<playlist><trackList>\n"
                           : suffix == "pls" ? "[playlist]\n"
                                             : "#EXTM3U\n";
        for (int i = 1; i <= rows; ++i) {
            const QByteArray path = "/home/listener/Music/Some Artist/Some Album/" +
                                    QByteArray::number(i) + " - A Rather Long Title.flac";
            if (suffix == "m3u")
                bytes += "#EXTINF:215,Some Artist - A Rather Long Title\n" + path + "\n";
            else if (suffix == "pls")
                bytes += "File" + QByteArray::number(i) + "=" + path + "\nTitle" +
                         QByteArray::number(i) + "=A Rather Long Title\nLength" +
                         QByteArray::number(i) + "=215\n";
            else
                bytes += "<track><location>file://" + path.toPercentEncoding("/") +
                         "</location><title>A Rather Long Title</title><creator>Some Artist"
                         "</creator><album>Some Album</album><duration>215000</duration>"
                         "</track>\n";
        }
        if (suffix == "xspf")
            bytes += "</trackList></playlist>\n";
        const QString name = dir.filePath("big." + suffix);
        QVERIFY(writeFile(name, bytes));
        QVector<ZPPlaylistEntry> entries;
        QString error;
        QVERIFY2(ZPPlaylistFile::read(name, &entries, &error), qPrintable(error));
        QCOMPARE(entries.size(), rows);
        QCOMPARE(entries.last().seconds, 215);

        // One byte past the bound is refused with the reason, without reading it whole.
        QFile file(name);
        QVERIFY(file.resize(ZPPlaylistFile::MaxBytes + 1));
        QVERIFY(!ZPPlaylistFile::read(name, &entries, &error));
        QCOMPARE(error, QString("the file is larger than 64 MiB"));
    }

    void m3uWriteAndRead()
    {
        QTemporaryDir dir;
        const QString name = dir.filePath("list.m3u");
        ZPM3u out(name);
        QVERIFY(out.open());
        out.addEntry("/music/Ünïcode ♪.ogg", 3725, "Björk - Jóga");
        out.addEntry("http://radio.example/live", -1, QString());
        QVERIFY(out.commit());
        QFile file(name);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(file.readAll()),
                 QString("#EXTM3U\n#EXTINF:3725,Björk - Jóga\n/music/Ünïcode ♪.ogg\n"
                         "http://radio.example/live\n"));
        QVector<ZPPlaylistEntry> entries;
        QString error;
        QVERIFY(ZPPlaylistFile::read(name, &entries, &error));
        QCOMPARE(pathsOf(entries),
                 QStringList({"/music/Ünïcode ♪.ogg", "http://radio.example/live"}));
        QCOMPARE(entries.at(0).title, QString("Björk - Jóga"));
        QCOMPARE(entries.at(0).seconds, 3725);
        QVERIFY(!ZPPlaylistFile::read(dir.filePath("missing.m3u"), &entries, &error));
        QVERIFY(!error.isEmpty());
        QVERIFY(!ZPM3u(dir.filePath("no/such/dir/x.m3u")).open());
        QVERIFY(!ZPM3u(QString()).open());
    }
};

QTEST_MAIN(TestPlayListParts)
#include "tst_playlistparts.moc"
