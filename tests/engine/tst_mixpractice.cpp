// A mix keeps the loop and the beat a musician practised it with: saved with it, in its mix
// file, and back in the file's practice settings when the mix is chosen again. Mix files from
// before (levels only) read as they did.
#include "ZCtrlFile.h"
#include "ZMixFile.h"
#include "ZTestSongs.h"

#include <QTemporaryDir>
#include <QtTest>
#include <sndfile.h>

using namespace ZTestSongs;

namespace {
// What the file practises before a mix is chosen: a loop and a beat of its own.
ZPractice before()
{
    ZPractice p;
    p.loopFrom = 0.25;
    p.loopTo = 0.5;
    p.bpm = 120.0;
    return p;
}
} // namespace

class TestMixPractice : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void savedMixComesBackWithItsLoopAndBeat();
    void mixFileRows_data();
    void mixFileRows();
    void badPracticeElementsAreRefused_data();
    void badPracticeElementsAreRefused();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }
    bool write(const QString& file, const QByteArray& bytes) const
    {
        QFile f(file);
        return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    }
    QByteArray root(const QString& version) const
    {
        return "<?xml version=\"1.0\"?>\n<zabumix version=\"" + version.toUtf8() + "\" file=\"" +
               m_id.toUtf8() + "\" name=\"Practice\">";
    }

    QTemporaryDir m_dir;
    QString m_song;
    QString m_id;
};

void TestMixPractice::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(writeSine(path("a.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 2, 4.0, 440.0, 0.5));
    m_song = path("song.zabu");
    m_id = pack(m_song, {}, {{"A", path("a.wav"), QString(), 0}});
    QVERIFY(!m_id.isEmpty());
}

void TestMixPractice::savedMixComesBackWithItsLoopAndBeat()
{
    ZCtrlFile file;
    QVERIFY(file.loadZabuFile(m_song));
    ZPractice practice = file.practice();
    // Seconds as a nudge leaves them: written so that they read back to the bit.
    practice.loopFrom = 1.2 + 0.01;
    practice.loopTo = 10.0 / 3.0;
    practice.bpm = 92.5;
    practice.beatsPerBar = 6;
    practice.beatUnit = 8;
    practice.tempo = 0.8; // not kept with a mix
    file.setPractice(practice);
    file.setElementLevel("A", -42, 1);
    QVERIFY(file.saveCurrentMix("Slow solo"));
    const QString mixPath = path("slow.zabumix");
    QVERIFY2(file.exportZabumixFile("Slow solo", mixPath, true), qPrintable(file.errorString()));

    ZCtrlFile other;
    QVERIFY(other.loadZabuFile(m_song));
    QVERIFY2(other.loadZabumixFile(mixPath), qPrintable(other.errorString()));
    QCOMPARE(other.practice(), ZPractice()); // loading a mix does not choose it
    QSignalSpy changed(&other, &ZCtrlFile::practiceChanged);
    other.setCurrentMix("Slow solo");
    QCOMPARE(changed.count(), 1);
    QCOMPARE(other.getElementLevel("A"), -42);
    const ZPractice back = other.practice();
    QCOMPARE(back.loopFrom, practice.loopFrom);
    QCOMPARE(back.loopTo, practice.loopTo);
    QCOMPARE(back.bpm, practice.bpm);
    QCOMPARE(back.beatsPerBar, 6);
    QCOMPARE(back.beatUnit, 8);
    QCOMPARE(back.tempo, 1.0);

    // A mix saved with neither keeps neither: its file is what a 1.0 reader knows, and
    // choosing it leaves what is practised as it is.
    ZCtrlFile plain;
    QVERIFY(plain.loadZabuFile(m_song));
    QVERIFY(plain.saveCurrentMix("Levels"));
    QVERIFY(plain.exportZabumixFile("Levels", path("levels.zabumix"), true));
    const QByteArray xml = readFile(path("levels.zabumix"));
    QVERIFY2(!xml.contains("<loop") && !xml.contains("<beat"), xml.constData());
    QVERIFY(other.loadZabumixFile(path("levels.zabumix")));
    other.setCurrentMix("Levels");
    QCOMPARE(other.practice().loopFrom, practice.loopFrom);
    QCOMPARE(other.practice().bpm, practice.bpm);
}

void TestMixPractice::mixFileRows_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<double>("loopFrom");
    QTest::addColumn<double>("loopTo");
    QTest::addColumn<double>("bpm");
    QTest::addColumn<int>("beatsPerBar");
    QTest::addColumn<int>("beatUnit");
    const ZPractice b = before();
    const QByteArray level = "<level element=\"A\" value=\"-60\"/>";
    QTest::newRow("1.0, levels only")
        << "1.0" << level << b.loopFrom << b.loopTo << b.bpm << 4 << 4;
    QTest::newRow("loop and beat") << "1.1"
                                   << level + "<loop from=\"62.5\" to=\"70\"/>"
                                              "<beat tempo=\"96\" metre=\"3/4\"/>"
                                   << 62.5 << 70.0 << 96.0 << 3 << 4;
    QTest::newRow("loop only: the beat stays")
        << "1.1"
        << "<loop from=\"1.25\" to=\"2\"/>" + level << 1.25 << 2.0 << b.bpm << 4 << 4;
    QTest::newRow("beat only: the loop stays")
        << "1.1" << level + "<beat tempo=\"72.5\" metre=\"12/8\"/>" << b.loopFrom << b.loopTo
        << 72.5 << 12 << 8;
    QTest::newRow("beat without a metre is in 4/4")
        << "1.1" << level + "<beat tempo=\"100\"/>" << b.loopFrom << b.loopTo << 100.0 << 4 << 4;
    QTest::newRow("a later minor's elements are ignored")
        << "1.7" << level + "<swing amount=\"60\"/><loop from=\"3\" to=\"3.5\" fade=\"5\"/>" << 3.0
        << 3.5 << b.bpm << 4 << 4;
}

void TestMixPractice::mixFileRows()
{
    QFETCH(QString, version);
    QFETCH(QByteArray, body);
    QFETCH(double, loopFrom);
    QFETCH(double, loopTo);
    QFETCH(double, bpm);
    QFETCH(int, beatsPerBar);
    QFETCH(int, beatUnit);
    const QString mixPath = path("row.zabumix");
    QVERIFY(write(mixPath, root(version) + body + "</zabumix>"));
    ZCtrlFile file;
    QVERIFY(file.loadZabuFile(m_song));
    file.setPractice(before());
    QVERIFY2(file.loadZabumixFile(mixPath), qPrintable(file.errorString()));
    file.setCurrentMix("Practice");
    QCOMPARE(file.getElementLevel("A"), -60);
    const ZPractice p = file.practice();
    QCOMPARE(p.loopFrom, loopFrom);
    QCOMPARE(p.loopTo, loopTo);
    QCOMPARE(p.bpm, bpm);
    QCOMPARE(p.beatsPerBar, beatsPerBar);
    QCOMPARE(p.beatUnit, beatUnit);
}

void TestMixPractice::badPracticeElementsAreRefused_data()
{
    QTest::addColumn<QByteArray>("element");
    QTest::addColumn<QString>("reason");
    QTest::newRow("loop ending before it starts")
        << QByteArray("<loop from=\"8\" to=\"4\"/>") << "bad loop";
    QTest::newRow("loop before the song")
        << QByteArray("<loop from=\"-1\" to=\"4\"/>") << "bad loop";
    QTest::newRow("loop without an end") << QByteArray("<loop from=\"1\"/>") << "bad loop";
    QTest::newRow("loop of no number")
        << QByteArray("<loop from=\"nan\" to=\"inf\"/>") << "bad loop";
    QTest::newRow("tempo out of range")
        << QByteArray("<beat tempo=\"1000\" metre=\"4/4\"/>") << "bad beat";
    QTest::newRow("metre of no note value")
        << QByteArray("<beat tempo=\"90\" metre=\"4/3\"/>") << "bad beat";
    QTest::newRow("metre without a unit")
        << QByteArray("<beat tempo=\"90\" metre=\"4\"/>") << "bad beat";
    // The manifest's own forms, no other: what a song file refuses a mix file refuses too.
    QTest::newRow("tempo in exponent form")
        << QByteArray("<beat tempo=\"1e2\" metre=\"4/4\"/>") << "bad beat";
    QTest::newRow("metre with a sign")
        << QByteArray("<beat tempo=\"90\" metre=\"+4/4\"/>") << "bad beat";
}

void TestMixPractice::badPracticeElementsAreRefused()
{
    QFETCH(QByteArray, element);
    QFETCH(QString, reason);
    const QString mixPath = path("bad.zabumix");
    QVERIFY(write(mixPath, root("1.1") + element + "</zabumix>"));
    ZCtrlFile file;
    QVERIFY(file.loadZabuFile(m_song));
    QVERIFY(!file.loadZabumixFile(mixPath));
    QVERIFY2(file.errorString().contains(reason), qPrintable(file.errorString()));
    QVERIFY(!file.getMixNames().contains("Practice"));
}

QTEST_GUILESS_MAIN(TestMixPractice)
#include "tst_mixpractice.moc"
