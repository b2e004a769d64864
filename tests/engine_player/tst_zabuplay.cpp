// "zabu play" as a script uses it: the real-time mix heard through SDL's disk driver.
#include "../engine/ZTestSongs.h"
#include "../engine/ZTestStems.h"
#include "ZPlayerTestKit.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <sndfile.h>

using namespace ZPlayerTestKit;

// Runs the zabu tool as a separate process and judges it by its exit status, its printed text and
// the raw audio that SDL's disk driver writes. initTestCase builds the input files once; after
// that every test goes through run(), which replaces m_raw, m_stdout and m_stderr, so a test must
// read them before its next run. Constant-level songs let the mixing tests compare sample values
// directly, while the stem test measures the strength of separate tones. Status 0 means played, 1
// a failure while opening the output or decoding, and 2 refused arguments.
class TestZabuPlay : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void playsTheChosenMix_data();
    void playsTheChosenMix();
    void stopsAfterTheSecondsAsked();
    void refusesBadInput_data();
    void refusesBadInput();
    void reportsAMissingDevice();
    void namesATrackThatEndsEarly();
    void playsAStemFile_data();
    void playsAStemFile();

private:
    // The disk driver keeps real time: writing as fast as it goes, it would outrun the decoder.
    int run(const QStringList& args, const QByteArray& driver = "disk");
    // Holds every generated file and the captured output, and deletes them when the test object
    // goes.
    QTemporaryDir m_dir;
    QString m_dc;
    QString m_stems;
    QString m_cut; // one FLAC track whose header gives a second, cut in half
    QString m_raw;
    QString m_stdout, m_stderr;
};

void TestZabuPlay::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Half a second is 22050 frames, the length playsTheChosenMix measures and
    // stopsAfterTheSecondsAsked loops.
    m_dc = makeDcSong(m_dir.path(), "dc", Rate / 2);
    QVERIFY(!m_dc.isEmpty());
    m_raw = m_dir.filePath("out.raw");
    m_stems = m_dir.filePath("tones.stem.mp4");
    QVERIFY(ZTestStems::writeMp4(m_stems, "aac", 1.0));
    // The stem description is added to an MP4 that must already exist, so writeMp4 comes first.
    QVERIFY(ZTestStems::addStemBox(m_stems, ZTestStems::stemJson()));
    const QString flac = m_dir.filePath("cut.flac");
    QVERIFY(ZTestSongs::writeSine(flac, SF_FORMAT_FLAC | SF_FORMAT_PCM_16, Rate, 2, 1.0, 440, 0.3));
    QFile cut(flac);
    // The FLAC header sits at the start and survives the cut, so it still announces 44100 frames
    // while about half of the audio data is gone.
    QVERIFY(cut.resize(cut.size() / 2));
    m_cut = m_dir.filePath("cut.zabu");
    QVERIFY(ZTestSongs::writeZip(
        m_cut, {{"manifest.xml", "<?xml version=\"1.0\"?>\n<zabu version=\"1.0\" "
                                 "id=\"3f2b8c1e-5d4a-4e6f-9a7b-0c1d2e3f4a5b\">\n<tree><track "
                                 "name=\"A\" entry=\"a.flac\"/></tree>\n</zabu>\n"},
                {"a.flac", ZTestSongs::readFile(flac)}}));
}

// Returns the tool's exit status, or -1 if it did not start or finish within 30 seconds; no test
// expects -1, so either case fails the caller.
int TestZabuPlay::run(const QStringList& args, const QByteArray& driver)
{
    // Without this, a run that writes no audio would leave the previous run's output to be
    // measured.
    QFile::remove(m_raw);
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("SDL_AUDIODRIVER", driver);
    env.insert("SDL_DISKAUDIOFILE", m_raw);
    // A delay inherited from the caller's environment would change the pace at which the disk
    // driver writes.
    env.remove("SDL_DISKAUDIODELAY");
    process.setProcessEnvironment(env);
    process.start(ZABU_TOOL, QStringList{"play"} + args);
    if (!process.waitForFinished(30000))
        return -1;
    m_stdout = process.readAllStandardOutput();
    m_stderr = process.readAllStandardError();
    return process.exitCode();
}

void TestZabuPlay::playsTheChosenMix_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<float>("expected");
    QTest::newRow("default mix") << QStringList() << 0.4375f;
    // -240 is the lowest level accepted and removes B's share: 0.4375 - 0.125 = 0.3125.
    QTest::newRow("one track silent") << QStringList{"--level", "B=-240"} << 0.3125f;
    QTest::newRow("group and track")
        << QStringList{"--level", "G=-240", "--level", "C=0"} << 0.0625f;
    // The volume scales the finished mix: 0.4375 * 0.5 = 0.21875.
    QTest::newRow("volume") << QStringList{"--volume", "0.5"} << 0.21875f;
}

void TestZabuPlay::playsTheChosenMix()
{
    QFETCH(QStringList, options);
    QFETCH(float, expected);
    QCOMPARE(run(QStringList{m_dc} + options), 0);
    // The leading comma and space keep a count such as "10 under-runs" from matching.
    QVERIFY2(m_stdout.contains(", 0 under-runs"), qPrintable(m_stdout));
    const QVector<float> out = readOutput(m_raw);
    // Output may begin with silence, so the song is located by its level rather than assumed to
    // start at frame 0.
    const int content = firstFrameNear(out, 0, expected);
    QVERIFY(content >= 0);
    // The whole song at that level, then nothing.
    const int end = firstFrameNot(out, content, expected);
    // Allows 882 frames (20 ms) either way around 22050. An end of -1, meaning the level never
    // stopped, fails here too.
    QVERIFY(std::abs(end - content - Rate / 2) < Rate / 50);
    // The search for stray sound starts 441 frames after the end, which leaves the drop to silence
    // room to settle.
    QCOMPARE(firstFrameNot(out, end + Rate / 100, 0.0f), -1);
}

// The master at the default levels, the stems once a level is asked.
void TestZabuPlay::playsAStemFile_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<bool>("master");
    QTest::newRow("default levels") << QStringList() << true;
    QTest::newRow("drums silent") << QStringList{"--level", "Drums=-240"} << false;
}

void TestZabuPlay::playsAStemFile()
{
    QFETCH(QStringList, options);
    QFETCH(bool, master);
    QCOMPARE(run(QStringList{m_stems} + options), 0);
    QVERIFY2(m_stdout.contains(", 0 under-runs"), qPrintable(m_stdout));
    const QVector<float> out = readOutput(m_raw);
    const int content = firstFrameNot(out, 0, 0.0f);
    constexpr int Window = 8192;
    // The samples are interleaved stereo, so size / 2 counts frames. The window read below needs
    // 4410 + 8192 = 12602 frames after the first sound.
    QVERIFY(content >= 0 && out.size() / 2 > content + Rate / 10 + Window);
    // Measuring starts 100 ms into the sound, clear of its onset; the factor 2 turns frames into
    // samples.
    const float* at = out.constData() + 2 * (content + Rate / 10);
    const double masterTone = ZTestStems::tone(at, Window, ZTestStems::frequency(0)).amplitude;
    const double drums = ZTestStems::tone(at, Window, ZTestStems::frequency(1)).amplitude;
    const double bass = ZTestStems::tone(at, Window, ZTestStems::frequency(2)).amplitude;
    // With the master playing, its tone must lie between 0.12 and 0.13; with the stems playing, it
    // must not exceed 0.12.
    QVERIFY2((masterTone > 0.12) == master && masterTone < 0.13,
             qPrintable(QString::number(masterTone)));
    // Holds in both rows: the master carries its own tone, not the drums', and the other row
    // silences the drums.
    QVERIFY(drums < 0.001);
    // Bass is heard exactly when the master is not, which rules out both being mixed together.
    QVERIFY((bass > 0.12) != master);
}

void TestZabuPlay::stopsAfterTheSecondsAsked()
{
    QCOMPARE(run({m_dc, "--repeat", "--seconds", "2"}), 0);
    QVERIFY2(m_stdout.contains(", 0 under-runs"), qPrintable(m_stdout));
    const QVector<float> out = readOutput(m_raw);
    // Two seconds are 88200 frames; the upper bound of 132300 proves that --seconds ends a repeat
    // that would otherwise go on.
    QVERIFY2(out.size() / 2 >= 2 * Rate && out.size() / 2 < 3 * Rate,
             qPrintable(QString::number(out.size() / 2)));
    const int content = firstFrameNear(out, 0, 0.4375f);
    QVERIFY(content >= 0 && content < Rate / 10);
    QCOMPARE(firstFrameNot(out, content, 0.4375f), -1); // looped without a gap to the last frame
}

void TestZabuPlay::refusesBadInput_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no file") << QStringList() << "FILE";
    QTest::newRow("missing file") << QStringList{"/nonexistent.zabu"} << "cannot open";
    QTest::newRow("unknown mix") << QStringList{"DC", "--mix", "Nope"} << "no mix named";
    QTest::newRow("unknown element") << QStringList{"DC", "--level", "Z=0"} << "no element";
    QTest::newRow("level out of range") << QStringList{"DC", "--level", "A=100"} << "-240..60";
    QTest::newRow("bad seconds") << QStringList{"DC", "--seconds", "0"} << "--seconds";
    QTest::newRow("bad volume") << QStringList{"DC", "--volume", "2"} << "--volume";
}

void TestZabuPlay::refusesBadInput()
{
    QFETCH(QStringList, args);
    QFETCH(QString, reason);
    // "DC" stands for the song's path in the rows. The replacement works on substrings, so no
    // other argument of a row may contain "DC".
    args.replaceInStrings("DC", m_dc);
    QCOMPARE(run(args), 2);
    QVERIFY2(m_stderr.contains(reason), qPrintable(m_stderr));
}

void TestZabuPlay::reportsAMissingDevice()
{
    QCOMPARE(run({m_dc}, "no-such-driver"), 1);
    QVERIFY2(m_stderr.contains("no audio output"), qPrintable(m_stderr));
}

// What decodes plays; then the track and how far its data went, and the status a render of it
// fails with.
void TestZabuPlay::namesATrackThatEndsEarly()
{
    QCOMPARE(run({m_cut}), 1);
    // The total of 44100 comes from the one-second header, and the captured number is how many
    // frames really decoded.
    const QRegularExpressionMatch reason =
        QRegularExpression("zabu play: .*track \"A\" decodes (\\d+) of 44100 frames")
            .match(m_stderr);
    QVERIFY2(reason.hasMatch(), qPrintable(m_stderr));
    QVERIFY2(m_stdout.contains("played "), qPrintable(m_stdout));
    const QVector<float> out = readOutput(m_raw);
    int sounding = 0;
    // Looks at the left sample of each frame only, so the sum counts frames and compares with
    // decoded.
    for (int i = 0; i < out.size(); i += 2)
        sounding += std::abs(out.at(i)) > 1e-3f;
    const int decoded = reason.captured(1).toInt();
    // Half the bytes need not hold exactly half the frames, so anything between 11025 and 33075
    // passes.
    QVERIFY2(decoded > Rate / 4 && decoded < 3 * Rate / 4, qPrintable(QString::number(decoded)));
    // Zero crossings of the tone are quiet: most of the decoded frames sound, none past them.
    QVERIFY2(sounding > decoded * 9 / 10 && sounding <= decoded,
             qPrintable(QString("%1 of %2").arg(sounding).arg(decoded)));
}

QTEST_GUILESS_MAIN(TestZabuPlay)
#include "tst_zabuplay.moc"
