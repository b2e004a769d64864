// Level meters' source: the peak of each track read by the GUI thread while the song plays
// through the device matches what the offline renderer makes of that track alone.
#include "ZAudioFilePlayer.h"
#include "ZCtrlFile.h"
#include "ZPlayerTestKit.h"
#include "ZRenderer.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace ZPlayerTestKit;

namespace {
const QStringList Tracks = {"A", "B", "C", "D"};
// Square waves (every sample at the tone's level, so any block holds the peak), of 441 Hz.
const float Amplitudes[] = {0.5f, 0.25f, 0.1f, 0.4f};

float squareWave(int track, int frame, int)
{
    return (frame / 50) % 2 == 0 ? Amplitudes[track] : -Amplitudes[track];
}

using Levels = QList<QPair<QString, int>>;

double decibels(float ratio)
{
    return 20.0 * std::log10(static_cast<double>(ratio));
}
} // namespace

class TestTrackPeaks : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void peaksHeardMatchTheRenderer_data();
    void peaksHeardMatchTheRenderer();
    void readingAfterAGapStartsAfresh();

private:
    QTemporaryDir m_dir;
    QString m_song;
};

void TestTrackPeaks::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // A and B in group G.
    m_song = makeSong(m_dir.path(), "tones", Tracks, Rate / 2, 1, squareWave, {"A", "B"});
    QVERIFY(!m_song.isEmpty());
}

void TestTrackPeaks::peaksHeardMatchTheRenderer_data()
{
    QTest::addColumn<Levels>("levels");
    QTest::addColumn<QStringList>("muted");
    // D is silenced by its level in every row.
    QTest::newRow("levels of the file") << Levels{{"D", -240}} << QStringList();
    QTest::newRow("group turned down, a track muted")
        << Levels{{"D", -240}, {"G", -60}} << QStringList{"B"};
    QTest::newRow("track turned up, group muted")
        << Levels{{"D", -240}, {"C", 60}} << QStringList{"G"};
}

void TestTrackPeaks::peaksHeardMatchTheRenderer()
{
    QFETCH(Levels, levels);
    QFETCH(QStringList, muted);
    ZCtrlFile file;
    QVERIFY(file.loadZabuFile(m_song));
    for (const auto& [element, level] : levels)
        file.setElementLevel(element, level, 1);
    for (const QString& element : muted)
        file.setElementMuted(element, true);
    const QVector<float> gains = file.playbackGainValues();
    QCOMPARE(gains.size(), Tracks.size());

    // What the renderer makes of each track alone, at its gain in the mix.
    QVector<float> expected(gains.size(), 0.0f);
    for (int t = 0; t < gains.size(); ++t) {
        if (gains.at(t) <= 0.0f)
            continue;
        QVector<float> alone(gains.size(), 0.0f);
        alone[t] = gains.at(t);
        ZRenderer renderer;
        QVERIFY2(renderer.render(*file.song(), alone, [](const float*, int) { return true; }),
                 qPrintable(renderer.errorString()));
        expected[t] = renderer.peak();
        QVERIFY(expected[t] > 0.0f);
    }

    useDiskOutput(m_dir.filePath("peaks.raw"));
    ZAudioFilePlayer player(&file, nullptr);
    QVector<float> peaks;
    player.takeTrackPeaks(&peaks);
    QVERIFY(peaks.isEmpty()); // nothing is set up before play()
    player.play();
    QCOMPARE(player.getState(), int(ZAPPlaying));
    QVector<int> heard(gains.size(), 0);
    QString wrong;
    auto poll = [&] {
        player.takeTrackPeaks(&peaks);
        for (int t = 0; t < peaks.size(); ++t) {
            if (peaks.at(t) == 0.0f)
                continue; // no block played since the last poll
            ++heard[t];
            if (expected.at(t) == 0.0f || std::fabs(decibels(peaks.at(t) / expected.at(t))) > 1.0)
                wrong = QString("%1 read %2 where the renderer has %3")
                            .arg(Tracks.at(t))
                            .arg(peaks.at(t))
                            .arg(expected.at(t));
        }
    };
    QVERIFY(QTest::qWaitFor(
        [&] {
            poll();
            return player.getState() == ZAPStopped;
        },
        10000));
    poll();
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    for (int t = 0; t < gains.size(); ++t) {
        // Half a second played: many polls of every track that sounds.
        if (expected.at(t) > 0.0f)
            QVERIFY2(heard.at(t) >= 5, qPrintable(Tracks.at(t)));
        else
            QCOMPARE(heard.at(t), 0);
    }
}

// Peaks are kept only while they are read: after a gap the old ones are not passed off as new.
void TestTrackPeaks::readingAfterAGapStartsAfresh()
{
    ZCtrlFile file;
    QVERIFY(file.loadZabuFile(m_song));
    ZAudioFilePlayer player(&file, nullptr); // the dummy driver, real time
    player.setRepeat(true);                  // the song is shorter than the gap
    player.play();
    QCOMPARE(player.getState(), int(ZAPPlaying));
    QVector<float> peaks;
    // Each reading takes the peaks: evaluated once per try.
    auto heard = [&] {
        player.takeTrackPeaks(&peaks);
        return peaks.value(0) > 0.0f;
    };
    QVERIFY(QTest::qWaitFor(heard, 5000));
    const uint64_t from = player.playbackStats().outputFrames;
    QTRY_VERIFY_WITH_TIMEOUT(player.playbackStats().outputFrames > from + Rate / 2 + 8192, 5000);
    player.takeTrackPeaks(&peaks);
    QCOMPARE(peaks, QVector<float>(Tracks.size(), 0.0f));
    QVERIFY(QTest::qWaitFor(heard, 5000));
    QCOMPARE(peaks.at(0), Amplitudes[0]);
}

QTEST_MAIN(TestTrackPeaks)
#include "tst_trackpeaks.moc"
