// The tempo and pitch the file's practice settings ask for, heard through SDL's disk driver.
#include "../engine/ZTestSongs.h"
#include "ZAudioFilePlayer.h"
#include "ZCtrlFile.h"
#include "ZPlayerTestKit.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <sndfile.h>

using namespace ZPlayerTestKit;

namespace {
constexpr double Tone = 440.0;
constexpr int LengthTolerance = Rate / 100; // 10 ms
constexpr double FrequencyTolerance = 0.5;
// The disk driver waits this long per buffer: faster than real time, slow enough for the
// decoding thread.
constexpr int DiskDelayMs = 1;
} // namespace

class TestPracticePlayback : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void tempoAndPitchAreHeard_data();
    void tempoAndPitchAreHeard();
    void liveChangeGlidesInWithoutAClick();

private:
    QTemporaryDir m_dir;
};

void TestPracticePlayback::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestPracticePlayback::tempoAndPitchAreHeard_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<double>("tempo");
    QTest::addColumn<double>("pitch");
    QTest::newRow("+2 semitones at 100 %") << 3.0 << 1.0 << 2.0;
    QTest::newRow("75 %, 10 s") << 10.0 << 0.75 << 0.0;
    QTest::newRow("80 %, -2 semitones") << 3.0 << 0.8 << -2.0;
}

void TestPracticePlayback::tempoAndPitchAreHeard()
{
    QFETCH(double, seconds);
    QFETCH(double, tempo);
    QFETCH(double, pitch);
    const QString wav = QDir(m_dir.path()).filePath(QString("tone%1.flac").arg(seconds));
    QVERIFY(
        ZTestSongs::writeSine(wav, SF_FORMAT_FLAC | SF_FORMAT_PCM_24, Rate, 2, seconds, Tone, 0.5));
    const QString song = QDir(m_dir.path()).filePath(QString("tone%1.zabu").arg(seconds));
    QVERIFY(!ZTestSongs::pack(song, {}, {{"tone", wav, QString(), 0}}).isEmpty());
    const QString raw = m_dir.filePath("out.raw");
    useDiskOutput(raw, DiskDelayMs);

    ZCtrlFile file;
    ZAudioFilePlayer player(&file, nullptr);
    QVERIFY(file.loadZabuFile(song));
    ZPractice practice = file.practice();
    practice.tempo = tempo;
    practice.pitch = pitch;
    file.setPractice(practice);
    QSignalSpy stopped(&player, &ZAudioFilePlayer::stopped);
    double shown = 0.0; // the position the window shows, in song seconds
    connect(&player, &ZAudioFilePlayer::refreshDate, this,
            [&](double s) { shown = std::max(shown, s); });
    player.play();
    QCOMPARE(player.getState(), int(ZAPPlaying));
    QVERIFY(stopped.wait(60000));
    QCOMPARE(player.playbackStats().underruns, uint64_t(0));

    const QVector<float> out = readOutput(raw);
    const QPair<int, int> span = ZTestSongs::soundSpan(out);
    const int expectedFrames = static_cast<int>(std::lround(seconds * Rate / tempo));
    QVERIFY2(std::abs(span.second - span.first - expectedFrames) <= LengthTolerance,
             qPrintable(QString("%1 frames of sound, %2 expected")
                            .arg(span.second - span.first)
                            .arg(expectedFrames)));
    const double expected = Tone * std::exp2(pitch / 12.0);
    const double heard =
        ZTestSongs::toneFrequency(out, Rate, span.first + Rate / 2, span.second - Rate / 2);
    QVERIFY2(std::fabs(heard - expected) <= FrequencyTolerance,
             qPrintable(QString("%1 Hz, %2 Hz expected").arg(heard, 0, 'f', 3).arg(expected)));
    // The position shown is the song's: it reached near the song's end, not beyond it.
    QVERIFY2(shown > seconds - 0.5 && shown <= seconds,
             qPrintable(QString("shown %1 s of %2 s").arg(shown).arg(seconds)));
}

void TestPracticePlayback::liveChangeGlidesInWithoutAClick()
{
    constexpr double Seconds = 3.0;
    const QString wav = QDir(m_dir.path()).filePath("live.flac");
    QVERIFY(
        ZTestSongs::writeSine(wav, SF_FORMAT_FLAC | SF_FORMAT_PCM_24, Rate, 2, Seconds, Tone, 0.5));
    const QString song = QDir(m_dir.path()).filePath("live.zabu");
    QVERIFY(!ZTestSongs::pack(song, {}, {{"tone", wav, QString(), 0}}).isEmpty());
    const QString raw = m_dir.filePath("live.raw");
    useDiskOutput(raw, DiskDelayMs);

    ZCtrlFile file;
    ZAudioFilePlayer player(&file, nullptr);
    QVERIFY(file.loadZabuFile(song));
    QSignalSpy stopped(&player, &ZAudioFilePlayer::stopped);
    player.play();
    QTRY_VERIFY_WITH_TIMEOUT(player.getTime() > 0.1, 10000);
    ZPractice practice = file.practice();
    practice.pitch = 2.0;
    file.setPractice(practice);
    QVERIFY(stopped.wait(60000));
    QCOMPARE(player.playbackStats().underruns, uint64_t(0));

    const QVector<float> out = readOutput(raw);
    const QPair<int, int> span = ZTestSongs::soundSpan(out);
    const double expected = Tone * std::exp2(2.0 / 12.0);
    const double heard =
        ZTestSongs::toneFrequency(out, Rate, span.second - Rate, span.second - Rate / 4);
    QVERIFY2(std::fabs(heard - expected) <= FrequencyTolerance,
             qPrintable(QString("%1 Hz, %2 Hz expected").arg(heard, 0, 'f', 3).arg(expected)));
    // The stretcher came in while it played, with no step above the tone's own.
    const float toneStep = static_cast<float>(2.0 * M_PI * expected * 0.5 / Rate);
    float largest = 0.0f;
    for (int f = span.first + Rate / 50; f < span.second; ++f)
        largest = std::max(largest, std::fabs(out.at(2 * f) - out.at(2 * f - 2)));
    QVERIFY2(largest <= 1.5f * toneStep,
             qPrintable(QString("a step of %1, the tone's %2").arg(largest).arg(toneStep)));
}

QTEST_GUILESS_MAIN(TestPracticePlayback)
#include "tst_practiceplayback.moc"
