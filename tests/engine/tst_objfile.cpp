// The file object as the player uses it: tree, tags, mixes, mix files, ids and improvising.
#include "FileSizeLimit.h"
#include "ZCtrlFile.h"
#include "ZLevel.h"
#include "ZMixFile.h"
#include "ZPacker.h"
#include "ZTestSongs.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <sndfile.h>
#include <sys/stat.h>

using namespace ZTestSongs;

// Packs one small song into a temporary directory, then loads it into a fresh ZCtrlFile in nearly
// every slot, so level changes in one test do not reach the next. The song has a group, Band,
// holding A and B, with C beside it at the top level. The directory and m_id are shared:
// initTestCase must run first to write the audio and the song, and each later packing replaces
// m_id. Slots that need m_id to name m_song therefore have to stay ahead of idStableAndUnique,
// which packs again.
class TestObjFile : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_song;
    QString m_id;
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Needs a.flac and b.wav to exist already. It succeeds only if packing works and the packer
    // reports a non-empty id; m_id is assigned after a successful pack, so it names the last file
    // packed, whatever its path.
    bool packTagged(const QString& out, bool canMix)
    {
        ZManifest m;
        m.title = "Title";
        m.author = "Author";
        m.album = "Album";
        m.style = "Style";
        m.copyright = "(c) us";
        m.year = 1999;
        m.infos = {{"ZABUMUSIC_BANDLINK", "http://music.example/band"}, {"Studio", "Home"}};
        m.canMixTracks = canMix;
        ZElement group;
        group.group = true;
        group.name = "Band";
        group.improviseMin = -60;
        group.improviseMax = -10;
        // The second argument is the parent's index: -1 puts the element at the top level, 0 puts
        // it under the group added here.
        m.addElement(group, -1);
        ZElement track;
        track.name = "A";
        track.entry = path("a.flac");
        track.color = "#112233";
        track.level = -30;
        m.addElement(track, 0);
        // The same ZElement is reused, so B and C carry A's colour and its level of -30. The
        // improvise range is first set for B, which leaves A with the default one.
        track.name = "B";
        track.entry = path("b.wav");
        track.improviseMin = ZLevel::Min;
        track.improviseMax = ZLevel::Min; // never audible when improvised
        m.addElement(track, 0);
        track.name = "C";
        track.entry = path("a.flac");
        track.improviseMin = -20;
        track.improviseMax = 20;
        m.addElement(track, -1);
        // Neither mix lists every element. Quiet leaves A out, which lets a test see what level
        // such an element gets.
        m.mixes = {{"Default", {{"A", -30}}}, {"Quiet", {{"Band", -200}, {"C", -100}}}};
        ZPacker packer;
        return packer.pack(m, out) && !(m_id = packer.id()).isEmpty();
    }

private slots:
    void initTestCase()
    {
        // 61.5 seconds makes the song length 1:01.500, so minutes, seconds and milliseconds are
        // all non-zero when the length is checked. The other file lasts only 2 seconds.
        QVERIFY(
            writeSine(path("a.flac"), SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 22050, 2, 61.5, 440, 0.3));
        QVERIFY(
            writeSine(path("b.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 22050, 1, 2.0, 440, 0.3));
        m_song = path("song.zabu");
        QVERIFY(packTagged(m_song, true));
    }

    void treeTagsAndLength()
    {
        ZCtrlFile file;
        QVERIFY2(file.loadZabuFile(m_song), qPrintable(file.errorString()));
        QCOMPARE(file.getTopElement(), QStringList({"Band", "C"}));
        QCOMPARE(file.getSubElt("Band"), QStringList({"A", "B"}));
        QCOMPARE(file.getSubElt("A"), QStringList());
        QVERIFY(file.isGroup("Band"));
        QVERIFY(!file.isGroup("A"));
        // An unknown name is simply not a group, just as an absent media info below is an empty
        // string.
        QVERIFY(!file.isGroup("nothing"));
        QCOMPARE(file.getElementColor("A"), QString("#112233"));
        QCOMPARE(file.getTitle(), QString("Title"));
        QCOMPARE(file.getAuthor(), QString("Author"));
        QCOMPARE(file.getAlbum(), QString("Album"));
        QCOMPARE(file.getStyle(), QString("Style"));
        QCOMPARE(file.getCopyright(), QString("(c) us"));
        QCOMPARE(file.getYear(), 1999u);
        QCOMPARE(file.getPath(), m_song);
        QCOMPARE(file.getMediaInfo("ZABUMUSIC_BANDLINK"), QString("http://music.example/band"));
        QCOMPARE(file.getMediaInfo("absent"), QString());
        // The infos come back in the order they were packed, each as name, colon and value,
        // including the one that can be asked for by name.
        QCOMPARE(file.getOtherMediaInfos(),
                 QStringList({"ZABUMUSIC_BANDLINK: http://music.example/band", "Studio: Home"}));
        QCOMPARE(file.getFileLength(),
                 QTime(0, 1, 1, 500)); // the longest track; the short one is padded
        QVERIFY(file.canMixTracks());
        QVERIFY(file.getZFile() != nullptr);
    }

    void mixesAndLevelSignals()
    {
        ZCtrlFile file;
        QVERIFY(file.loadZabuFile(m_song));
        QCOMPARE(file.getMixNames(), QStringList({"Default", "Quiet"}));
        // The track's own level and the Default mix both say -30, so this holds whichever of them
        // loading uses.
        QCOMPARE(file.getElementLevel("A"), -30);
        QSignalSpy spy(&file, &ZObjFile::levelChanged);
        // Selecting a mix emits a single signal that carries the names of all elements it moved.
        // The list is sorted before the comparison, so its order is not part of the check.
        file.setCurrentMix("Quiet");
        QCOMPARE(spy.count(), 1);
        QStringList moved = spy.at(0).at(0).toStringList();
        moved.sort();
        QCOMPARE(moved, QStringList({"Band", "C"})); // A keeps -30: its default level
        QCOMPARE(file.getElementLevel("Band"), -200);
        file.setElementLevel("A", 75, 1); // clamped to the range
        QCOMPARE(file.getElementLevel("A"), ZLevel::Max);
        QCOMPARE(spy.last().at(0).toStringList(), QStringList({"A"}));
        // Two signals have come so far, one from selecting Quiet and one from the clamped call.
        // Setting the level it already has must not add a third.
        file.setElementLevel("A", ZLevel::Max, 1);
        QCOMPARE(spy.count(), 2); // no change, no signal
        QVERIFY(file.saveCurrentMix("Mine"));
        // An empty name is refused and must leave no entry in the list checked next.
        QVERIFY(!file.saveCurrentMix(""));
        QCOMPARE(file.getMixNames(), QStringList({"Default", "Quiet", "Mine"}));
        // Going through Default first brings A back to -30, so its later return to the maximum can
        // only come from the saved mix.
        file.setCurrentMix("Default");
        QCOMPARE(file.getElementLevel("A"), -30);
        file.setCurrentMix("Mine");
        QCOMPARE(file.getElementLevel("A"), ZLevel::Max);
        QCOMPARE(file.getElementLevel("Band"), -200);
        // An unknown mix name changes nothing: the levels of the previous mix stay.
        file.setCurrentMix("unknown");
        QCOMPARE(file.getElementLevel("A"), ZLevel::Max);
    }

    void mixFileRoundTrip()
    {
        ZCtrlFile file;
        QVERIFY(file.loadZabuFile(m_song));
        // -77 and 12 occur nowhere in the packed song, so finding them in the second object proves
        // that they travelled through the mix file.
        file.setElementLevel("A", -77, 1);
        file.setElementLevel("Band", 12, 1);
        QVERIFY(file.saveCurrentMix("Live"));
        const QString mixPath = path("Song_Live.zabumix");
        // The last argument allows overwriting. With true the file is written; with false the next
        // call is refused because the file now exists.
        QVERIFY2(file.exportZabumixFile("Live", mixPath, true), qPrintable(file.errorString()));
        QVERIFY(!file.exportZabumixFile("Live", mixPath, false)); // exists
        // Overwriting is allowed here, so the refusal comes from the mix name alone.
        QVERIFY(!file.exportZabumixFile("No such mix", path("x.zabumix"), true));
        QCOMPARE(ZObjFile::getZabumixFileId(mixPath), file.getId());

        ZCtrlFile other;
        QVERIFY(other.loadZabuFile(m_song));
        QVERIFY2(other.loadZabumixFile(mixPath), qPrintable(other.errorString()));
        QCOMPARE(other.getMixNames().last(), QString("Live"));
        QCOMPARE(other.getElementLevel("A"), -30); // loading does not apply the mix
        other.setCurrentMix("Live");
        // B and C are compared too, so an element that was not touched before the export must also
        // come out the same.
        for (const char* name : {"Band", "A", "B", "C"})
            QCOMPARE(other.getElementLevel(name), file.getElementLevel(name));

        // A mix file naming elements this file lacks: they are ignored, the rest applies.
        ZMixFile foreign{file.getId(), "Foreign", {{"A", 5}, {"Ghost", 10}}};
        QString error;
        QVERIFY(foreign.write(path("foreign.zmx"), &error));
        QVERIFY(other.loadZabumixFile(path("foreign.zmx")));
        other.setCurrentMix("Foreign");
        QCOMPARE(other.getElementLevel("A"), 5);
        // An element the song does not have reads as the minimum level, not as the 10 the mix file
        // gave it.
        QCOMPARE(other.getElementLevel("Ghost"), ZLevel::Min);

        // The mix of another multitrack file is refused.
        ZMixFile stranger{"00000000-0000-4000-8000-000000000000", "Stranger", {{"A", 5}}};
        // This file is written the same way as the accepted ones and names an element that exists;
        // just its song id differs, so the refusal rests on the id.
        QVERIFY(stranger.write(path("stranger.zabumix"), &error));
        QVERIFY(!other.loadZabumixFile(path("stranger.zabumix")));
        QVERIFY(!other.getMixNames().contains("Stranger"));
    }

    void badMixFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("not XML") << QByteArray("this is no xml <<<");
        QTest::newRow("other root") << QByteArray("<zabu version=\"1.0\" file=\"x\" name=\"n\"/>");
        QTest::newRow("newer major")
            << QByteArray("<zabumix version=\"2.0\" file=\"x\" name=\"n\"/>");
        QTest::newRow("no version") << QByteArray("<zabumix file=\"x\" name=\"n\"/>");
        QTest::newRow("empty") << QByteArray();
    }
    // Both ways of reading must reject the content: the id lookup returns an empty string, and
    // loading fails with an error text and leaves the two packed mixes alone.
    void badMixFiles()
    {
        QFETCH(QByteArray, content);
        const QString p = path("bad.zabumix");
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        // Where a row has a file attribute it is x, which is not this song's id, so loading would
        // fail whatever the root or version. An empty id, instead of x, shows that those two are
        // checked as well.
        QCOMPARE(ZObjFile::getZabumixFileId(p), QString());
        ZCtrlFile file;
        QVERIFY(file.loadZabuFile(m_song));
        QVERIFY(!file.loadZabumixFile(p));
        QVERIFY(!file.errorString().isEmpty());
        QCOMPARE(file.getMixNames().size(), 2);
    }

    // Their root names this song, so only what follows it can refuse them.
    void refusedMixFiles_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        // Qt Test calls data functions after initTestCase, so m_id is already set. The root is
        // left open here for each row to close in its own way.
        const QByteArray root =
            "<zabumix version=\"1.0\" file=\"" + m_id.toUtf8() + "\" name=\"n\"";
        // The root closes itself, so the level element after it is a second root, which XML does
        // not allow.
        QTest::newRow("junk after the root") << root + "/>\n<level element=\"A\" value=\"3\"/>"
                                             << "not XML";
        // All openings come before all closings, so the document is well formed and 25,000 levels
        // deep; its depth is what must be refused.
        QTest::newRow("25,000 nested elements")
            << root + ">" + QByteArray("<x>").repeated(25000) + QByteArray("</x>").repeated(25000) +
                   "</zabumix>"
            << "deeply";
        // These elements are siblings directly under the root, so the nesting stays shallow and
        // only their number can be the reason.
        QTest::newRow("70,000 elements")
            << root + ">" + QByteArray("<x/>").repeated(70000) + "</zabumix>"
            << "too many";
    }
    void refusedMixFiles()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        const QString p = path("refused.zabumix");
        QFile f(p);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.close();
        ZCtrlFile file;
        QVERIFY(file.loadZabuFile(m_song));
        QVERIFY(!file.loadZabumixFile(p));
        // Checking the text as well as the failure makes sure that the file was refused for the
        // cause the row is about.
        QVERIFY2(file.errorString().contains(reason), qPrintable(file.errorString()));
        QCOMPARE(file.getMixNames().size(), 2);
    }

    // Devices and pipes may never end: reading them would fill memory or wait for ever.
    void mixFileNotRegular_data()
    {
        QTest::addColumn<QString>("mixPath");
        QTest::newRow("/dev/zero") << "/dev/zero";
        const QString fifo = path("pipe.zabumix");
        // Creating the pipe fails if the path is already there, so an existing one is accepted
        // too. No one opens it for writing, and an ordinary blocking open for reading would hang
        // the test.
        QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0 || QFile::exists(fifo));
        QTest::newRow("FIFO") << fifo;
    }
    void mixFileNotRegular()
    {
        QFETCH(QString, mixPath);
        QCOMPARE(ZObjFile::getZabumixFileId(mixPath), QString());
        ZCtrlFile file;
        QVERIFY(file.loadZabuFile(m_song));
        QVERIFY(!file.loadZabumixFile(mixPath));
        QVERIFY2(file.errorString().contains("regular"), qPrintable(file.errorString()));
    }

    // Escapes can make a mix file larger than the manifest its names come from ('>' becomes
    // "&gt;"); one that readers would refuse is not written.
    void exportTooLargeKeepsOldFile()
    {
        // A bare '>' is legal in an attribute value, so the name takes 300,000 bytes in the
        // manifest. Written as "&gt;" it takes 1,200,000.
        const QByteArray name(300000, '>');
        const QByteArray xml = "<zabu version=\"1.0\" id=\"" + m_id.toUtf8() +
                               "\"><tree><track name=\"" + name +
                               "\" entry=\"b.wav\"/></tree></zabu>";
        QVERIFY(writeZip(path("long.zabu"),
                         {{"manifest.xml", xml}, {"b.wav", readFile(path("b.wav"))}}));
        ZCtrlFile file;
        QVERIFY2(file.loadZabuFile(path("long.zabu")), qPrintable(file.errorString()));
        const QString mixPath = path("long.zabumix");
        // A small valid file is put at the target first. As the export below may overwrite, only
        // the size check can keep these bytes in place.
        ZMixFile old{m_id, "Old", {}};
        QString error;
        QVERIFY(old.write(mixPath, &error));
        const QByteArray before = readFile(mixPath);
        QVERIFY(file.saveCurrentMix("Big"));
        QVERIFY(!file.exportZabumixFile("Big", mixPath, true));
        QVERIFY2(file.errorString().contains("larger"), qPrintable(file.errorString()));
        QCOMPARE(readFile(mixPath), before);
    }

    // A full disk, made real by a file size limit: write() fails with EFBIG.
    void saveFailureKeepsOldFile_data()
    {
        QTest::addColumn<int>("limit");
        // With 0 not a single byte can be written; with 64 the start of the file gets through, and
        // that fragment must not replace the old file.
        QTest::newRow("nothing written") << 0;
        QTest::newRow("cut short") << 64;
    }
    void saveFailureKeepsOldFile()
    {
        QFETCH(int, limit);
        ZCtrlFile file;
        QVERIFY(file.loadZabuFile(m_song));
        const QString mixPath = path("full.zabumix");
        QVERIFY(file.exportZabumixFile("Default", mixPath, true));
        const QByteArray before = readFile(mixPath);
        // If a mix file fitted within the limit, the save could succeed and the test would show
        // nothing.
        QVERIFY(before.size() > limit);
        QVERIFY(file.saveCurrentMix("Live"));
        bool saved = false;
        {
            // The guard lives only in this block, around the export. The result is kept in a
            // variable and checked after the block, along with the reads of the directory.
            const FileSizeLimit guard(limit);
            QVERIFY(guard.active());
            saved = file.exportZabumixFile("Live", mixPath, true);
        }
        QVERIFY(!saved);
        QVERIFY2(file.errorString().contains(mixPath), qPrintable(file.errorString()));
        QCOMPARE(readFile(mixPath), before);
        // Nor is a half-written temporary file left beside it.
        QCOMPARE(QDir(m_dir.path()).entryList({"full.zabumix*"}), QStringList{"full.zabumix"});
    }

    void idStableAndUnique()
    {
        ZCtrlFile a, b;
        QVERIFY(a.loadZabuFile(m_song));
        QVERIFY(b.loadZabuFile(m_song));
        QCOMPARE(a.getId(), b.getId());
        QCOMPARE(a.getId(), m_id);
        // QUuid parses an id with or without braces, so the next line is needed to pin down the
        // bare form.
        QVERIFY(!QUuid::fromString(a.getId()).isNull());
        QVERIFY(!a.getId().contains('/') && !a.getId().contains('{'));
        // packTagged overwrites m_id, so the first id must be copied before packing again. The
        // manifest and audio are the same the second time, yet the id has to differ: it identifies
        // a packing, not the content.
        const QString first = m_id;
        QVERIFY(packTagged(path("again.zabu"), true));
        ZCtrlFile c;
        QVERIFY(c.loadZabuFile(path("again.zabu")));
        QVERIFY(c.getId() != first);
    }

    void artistBlocksMixing()
    {
        QVERIFY(packTagged(path("blocked.zabu"), false));
        ZCtrlFile file;
        QVERIFY(file.loadZabuFile(path("blocked.zabu")));
        QVERIFY(!file.canMixTracks());
        QSignalSpy spy(&file, &ZObjFile::levelChanged);
        // 0 differs from the current -30, so a change that slipped through would show in the level
        // and in the signal count.
        file.setElementLevel("A", 0, 1);
        file.improvize();
        QCOMPARE(file.getElementLevel("A"), -30);
        QCOMPARE(spy.count(), 0);
        file.setCurrentMix("Quiet"); // the artist's own mixes stay available
        QCOMPARE(file.getElementLevel("Band"), -200);
    }

    void improvizeGlidesWithinRanges()
    {
        for (quint32 seed : {1u, 2u, 3u, 4u, 5u}) {
            ZCtrlFile file;
            QVERIFY(file.loadZabuFile(m_song));
            file.setRandomSeed(seed);
            file.setImprovizeDuration(200);
            QSignalSpy levels(&file, &ZObjFile::levelChanged);
            // The spy has to exist before improvize() is called, or a finish signal sent early
            // could be missed.
            QSignalSpy done(&file, &ZObjFile::improvizeFinished);
            file.improvize();
            // The glide runs on events, which are processed inside this wait; the levels are final
            // only once the signal has come.
            QVERIFY(done.wait(5000));
            QVERIFY(levels.count() >= 1);
            // These are the ranges given in packTagged. A is not checked because it was packed
            // without one of its own.
            QVERIFY(file.getElementLevel("Band") >= -60 && file.getElementLevel("Band") <= -10);
            QVERIFY(file.getElementLevel("C") >= -20 && file.getElementLevel("C") <= 20);
            QCOMPARE(file.getElementLevel("B"), ZLevel::Min);
            // B always ends at the minimum, so at least one other track must remain audible
            // whatever the seed.
            const QVector<float> gains = file.trackGainValues();
            QVERIFY(std::any_of(gains.begin(), gains.end(), [](float g) { return g > 0.0f; }));
        }
        // The same seed gives the same mix.
        QHash<QString, int> result[2];
        // Each run loads the song anew, so both start from the same levels and share nothing but
        // the seed.
        for (auto& r : result) {
            ZCtrlFile file;
            QVERIFY(file.loadZabuFile(m_song));
            file.setRandomSeed(42);
            file.setImprovizeDuration(100);
            QSignalSpy done(&file, &ZObjFile::improvizeFinished);
            file.improvize();
            QVERIFY(done.wait(5000));
            for (const char* name : {"Band", "A", "B", "C"})
                r.insert(name, file.getElementLevel(name));
        }
        QCOMPARE(result[0], result[1]);
    }

    void listenerWinsOverGlide()
    {
        ZCtrlFile file;
        QVERIFY(file.loadZabuFile(m_song));
        file.setRandomSeed(7);
        file.setImprovizeDuration(300);
        QSignalSpy done(&file, &ZObjFile::improvizeFinished);
        file.improvize();
        // No events are processed between improvize() and this call, so it falls at the very start
        // of the glide. -123 lies outside C's range of -20 to 20, so improvising could not have
        // produced it.
        file.setElementLevel("C", -123, 1);
        QVERIFY(done.wait(5000));
        QCOMPARE(file.getElementLevel("C"), -123);
    }
};

QTEST_GUILESS_MAIN(TestObjFile)
#include "tst_objfile.moc"
