// The click and the count-in as a musician hears them, through SDL's disk driver in real time.
// The song carries a ramp on its left channel only: the right channel is the click alone, and
// left minus right tells the song frame under every click.
#include "ZAudioFilePlayer.h"
#include "ZClickTrack.h"
#include "ZCtrlFile.h"
#include "ZLevel.h"
#include "ZPlayerTestKit.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>

using namespace ZPlayerTestKit;

namespace {
constexpr int Fade = Rate * 10 / 1000;
constexpr double Millisecond = Rate / 1000.0;
constexpr double Scale = 1048576.0;
constexpr int SongFrames = 2 * Rate;
constexpr int EndTimeout = 20000;

struct Onset
{
    int frame;
    float peak;
};

// Where each click starts on the right channel: the first sound after 10 ms of silence.
QVector<Onset> onsets(const QVector<float>& out)
{
    QVector<Onset> found;
    int quiet = Rate;
    for (int f = 0; 2 * f + 1 < out.size(); ++f) {
        const float v = std::fabs(out.at(2 * f + 1));
        if (v == 0.0f) {
            ++quiet;
            continue;
        }
        if (quiet >= 10 * Millisecond)
            found.append({f, 0.0f});
        quiet = 0;
        found.last().peak = std::max(found.last().peak, v);
    }
    return found;
}

// The song frame heard at output frame f, -1 where the song is silent (held or not started).
int64_t songFrame(const QVector<float>& out, int f)
{
    return std::llround((out.at(2 * f) - out.at(2 * f + 1)) * Scale) - 1;
}

// The first output frame at or after from where the song sounds (or, with silent, where it does
// not); -1 if none.
int findSong(const QVector<float>& out, int from, bool silent = false)
{
    for (int f = from; 2 * f + 1 < out.size(); ++f) {
        if ((out.at(2 * f) != out.at(2 * f + 1)) != silent)
            return f;
    }
    return -1;
}

// Checks that the clicks heard before the song goes on at output frame songAt from song frame
// from are one bar on the song's grid carried back from there; empty when they are.
QString countInError(const QVector<Onset>& clicks, int songAt, int64_t from, int perBar,
                     double beat)
{
    if (clicks.size() != perBar)
        return QString("%1 clicks count in, not %2").arg(clicks.size()).arg(perBar);
    const int64_t firstBeat = static_cast<int64_t>(std::ceil((from - perBar * beat) / beat));
    for (int i = 0; i < clicks.size(); ++i) {
        const int64_t k = firstBeat + i;
        const double ahead = static_cast<double>(from) - k * beat;
        if (std::fabs((songAt - clicks[i].frame) - ahead) > Millisecond)
            return QString("count-in click %1 sounds %2 frames before the song, not %3")
                .arg(i)
                .arg(songAt - clicks[i].frame)
                .arg(ahead);
        if ((clicks[i].peak > 0.42f) != ((k % perBar + perBar) % perBar == 0))
            return QString("count-in click %1 is accented wrongly").arg(i);
    }
    return QString();
}
} // namespace

class TestClickTrack : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void clicksLandOnTheBeatGrid_data();
    void clicksLandOnTheBeatGrid();
    void countInIsOneBarThenTheSong_data();
    void countInIsOneBarThenTheSong();
    void countInComesAgainAfterAPause();
    void everyBeatSoundsOnceAsTheSongStallsOrWraps_data();
    void everyBeatSoundsOnceAsTheSongStallsOrWraps();

private:
    struct Playing
    {
        std::unique_ptr<ZCtrlFile> file = std::make_unique<ZCtrlFile>();
        ZAudioFilePlayer player{nullptr, nullptr};
    };
    // Plays the song to its end from startSeconds with these settings; the output or empty.
    QVector<float> play(const ZPractice& practice, double startSeconds);
    QString raw() const { return m_dir.filePath("out.raw"); }

    QTemporaryDir m_dir;
    QString m_song;
};

void TestClickTrack::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_song = makeSong(m_dir.path(), "ramp", {"L"}, SongFrames, 2, [](int, int f, int c) {
        return c == 0 ? static_cast<float>((f + 1) / Scale) : 0.0f;
    });
    QVERIFY(!m_song.isEmpty());
}

void TestClickTrack::init()
{
    useDiskOutput(raw());
}

QVector<float> TestClickTrack::play(const ZPractice& practice, double startSeconds)
{
    Playing p;
    p.player.setZFile(p.file.get());
    if (!p.file->loadZabuFile(m_song))
        return {};
    p.file->setPractice(practice);
    QSignalSpy stopped(&p.player, &ZAudioFilePlayer::stopped);
    p.player.changeTime(startSeconds * Rate / SongFrames);
    p.player.play();
    if (!stopped.wait(EndTimeout) || p.player.playbackStats().underruns != 0)
        return {};
    return readOutput(raw());
}

void TestClickTrack::clicksLandOnTheBeatGrid_data()
{
    QTest::addColumn<double>("bpm");
    QTest::addColumn<int>("perBar");
    QTest::addColumn<double>("start");
    QTest::addColumn<int>("level");
    QTest::newRow("96 bpm, 4/4") << 96.0 << 4 << 0.0 << 0;
    QTest::newRow("96 bpm, 3/4, click at -6 dB") << 96.0 << 3 << 0.0 << -60;
    QTest::newRow("96 bpm, 4/4, from an off-beat place") << 96.0 << 4 << 0.9 << 0;
    QTest::newRow("150 bpm, 7/8") << 150.0 << 7 << 0.0 << 0;
}

void TestClickTrack::clicksLandOnTheBeatGrid()
{
    QFETCH(double, bpm);
    QFETCH(int, perBar);
    QFETCH(double, start);
    QFETCH(int, level);
    ZPractice practice;
    practice.bpm = bpm;
    practice.beatsPerBar = perBar;
    practice.beatUnit = 4;
    practice.click = true;
    practice.clickLevel = level;
    const QVector<float> out = play(practice, start);
    QVERIFY2(!out.isEmpty(), "the song did not play to its end without under-runs");

    const double beat = 60.0 * Rate / bpm;
    const int64_t from = std::llround(start * Rate);
    const int64_t firstBeat = static_cast<int64_t>(std::ceil(from / beat));
    const QVector<Onset> heard = onsets(out);
    const int expected = static_cast<int>(std::ceil(SongFrames / beat)) - firstBeat;
    QCOMPARE(heard.size(), expected);
    for (int i = 0; i < heard.size(); ++i) {
        const int64_t k = firstBeat + i;
        // Read the song's place where it has surely faded in, and go back to the onset.
        const int after = 2 * Fade;
        QVERIFY(2 * (heard[i].frame + after) < out.size());
        const int64_t at = songFrame(out, heard[i].frame + after) - after;
        QVERIFY2(
            std::fabs(at - k * beat) <= Millisecond,
            qPrintable(
                QString("beat %1 sounds at song frame %2, not %3").arg(k).arg(at).arg(k * beat)));
        // Beat one louder; both at the click's level.
        const float peak = heard[i].peak / ZLevel::toGain(level);
        QVERIFY2(k % perBar == 0 ? peak > 0.45f && peak < 0.5f : peak > 0.3f && peak < 0.36f,
                 qPrintable(QString("beat %1 peaks at %2").arg(k).arg(heard[i].peak)));
    }
}

void TestClickTrack::countInIsOneBarThenTheSong_data()
{
    QTest::addColumn<int>("perBar");
    QTest::addColumn<double>("start");
    QTest::addColumn<bool>("click");
    QTest::newRow("4/4 from the start") << 4 << 0.0 << false;
    QTest::newRow("3/4 from the start") << 3 << 0.0 << false;
    QTest::newRow("4/4 from an off-beat place") << 4 << 0.5 << false;
    QTest::newRow("4/4, the click going on") << 4 << 0.0 << true;
}

void TestClickTrack::countInIsOneBarThenTheSong()
{
    QFETCH(int, perBar);
    QFETCH(double, start);
    QFETCH(bool, click);
    ZPractice practice;
    practice.bpm = 96.0;
    practice.beatsPerBar = perBar;
    practice.click = click;
    practice.countIn = true;
    const QVector<float> out = play(practice, start);
    QVERIFY2(!out.isEmpty(), "the song did not play to its end without under-runs");

    const double beat = 60.0 * Rate / 96.0;
    const int64_t from = std::llround(start * Rate);
    const int songAt = findSong(out, 0);
    QVERIFY(songAt > 0);
    // The song goes on from where it was asked to, after the count-in.
    QCOMPARE(songFrame(out, songAt + Fade), from + Fade);
    const QVector<Onset> heard = onsets(out);
    QVector<Onset> before, after;
    for (const Onset& o : heard)
        (o.frame < songAt ? before : after).append(o);
    // One bar of clicks, on the song's grid carried back before the place it goes on from.
    const QString error = countInError(before, songAt, from, perBar, beat);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // Then the song, with the click only when it is on.
    QCOMPARE(after.isEmpty(), !click);
    if (click)
        QVERIFY(std::fabs(after.first().frame - (before.first().frame + perBar * beat)) <=
                Millisecond);
}

void TestClickTrack::countInComesAgainAfterAPause()
{
    // 240 bpm: a bar lasts a second.
    const double beat = Rate / 4.0;
    Playing p;
    p.player.setZFile(p.file.get());
    QVERIFY(p.file->loadZabuFile(m_song));
    ZPractice practice;
    practice.bpm = 240.0;
    practice.countIn = true;
    p.file->setPractice(practice);
    QSignalSpy stopped(&p.player, &ZAudioFilePlayer::stopped);
    p.player.play();
    QTRY_VERIFY_WITH_TIMEOUT(p.player.getTime() > 0.2, EndTimeout);
    p.player.pause();
    const uint64_t pausedAt = p.player.playbackStats().outputFrames;
    QTRY_VERIFY_WITH_TIMEOUT(p.player.playbackStats().outputFrames > pausedAt + Rate / 5,
                             EndTimeout);
    p.player.pause();
    QVERIFY(stopped.wait(EndTimeout));
    QCOMPARE(p.player.playbackStats().underruns, uint64_t(0));

    const QVector<float> out = readOutput(raw());
    const int songAt = findSong(out, 0);
    const int pause = findSong(out, songAt, true);
    const int resumeAt = findSong(out, pause);
    QVERIFY(songAt > 0 && pause > songAt && resumeAt > pause);
    const int64_t held = songFrame(out, resumeAt + Fade) - Fade;
    QVERIFY(held > 0);
    // The song goes on where it stopped, after one bar of count-in carried back from there.
    // (the fade-out is heard; the rest of the block it ends in is skipped)
    const int64_t faded = songFrame(out, pause - Fade - 1) + Fade + 1;
    QVERIFY2(held >= faded && held <= faded + p.player.playbackStats().bufferFrames,
             qPrintable(QString("goes on at %1 after stopping at %2").arg(held).arg(faded)));
    QVector<Onset> during;
    for (const Onset& o : onsets(out)) {
        if (o.frame > pause && o.frame < resumeAt)
            during.append(o);
    }
    const QString error = countInError(during, resumeAt, held, 4, beat);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

// The click alone, fed blocks as the callback would: the song frame at each block start follows
// a script of stalls (an under-run holds the song a few blocks) and wraps (a loop's or the
// repeat's jump back).
void TestClickTrack::everyBeatSoundsOnceAsTheSongStallsOrWraps_data()
{
    QTest::addColumn<int>("stallAt");  // block from which the song stands still, -1: never
    QTest::addColumn<int>("wrapFrom"); // song frame where it jumps back, -1: never
    QTest::addColumn<int>("wrapTo");
    QTest::addColumn<QVector<int>>("beats"); // the beats heard, in order
    // 96 bpm: a beat every 27,562.5 frames; blocks of 512.
    QTest::newRow("straight on") << -1 << -1 << 0 << QVector<int>{0, 1, 2, 3};
    // Block 53 starts at 27,136 and holds beat 1; the song stands there for 3 blocks.
    QTest::newRow("stall over a beat") << 53 << -1 << 0 << QVector<int>{0, 1, 2, 3};
    QTest::newRow("stall just before a beat") << 52 << -1 << 0 << QVector<int>{0, 1, 2, 3};
    QTest::newRow("loop back over two beats")
        << -1 << 70000 << 20000 << QVector<int>{0, 1, 2, 1, 2, 3};
    // The song passes beat 1 (27,562.5) in the block it wraps in, unheard by the click.
    QTest::newRow("loop back to a beat") << -1 << 70000 << 27562 << QVector<int>{0, 1, 2, 1, 2, 3};
    QTest::newRow("repeat to the start") << -1 << 60000 << 0 << QVector<int>{0, 1, 2, 0, 1, 2, 3};
}

void TestClickTrack::everyBeatSoundsOnceAsTheSongStallsOrWraps()
{
    QFETCH(int, stallAt);
    QFETCH(int, wrapFrom);
    QFETCH(int, wrapTo);
    QFETCH(QVector<int>, beats);
    const double beat = 60.0 * Rate / 96.0;
    const int block = 512;
    ZClickTrack click;
    click.prepare(Rate);
    click.setBeat(96.0, 4);
    click.setClick(true, 1.0f);
    click.startCountIn(); // a start; without a count-in asked for, none comes
    QVector<float> out;
    QVector<int64_t> songAt; // the song frame at each output frame
    int64_t song = 0;
    bool wrapped = false;
    for (int b = 0; song < 4 * beat - block; ++b) {
        const int at = out.size();
        out.resize(at + 2 * block);
        click.add(out.data() + at, block, ZSongClock{song, 1.0}, 1.0f);
        for (int i = 0; i < block; ++i)
            songAt.append(song + i);
        if (stallAt < 0 || b < stallAt || b >= stallAt + 3)
            song += block;
        if (!wrapped && wrapFrom >= 0 && song >= wrapFrom) {
            song = wrapTo + (song - wrapFrom);
            wrapped = true;
        }
    }
    // A tick starts with an exact 0 (its sine's phase), even one that cuts another short.
    QVector<int> heard;
    for (int f = 0; 2 * f + 3 < out.size(); ++f) {
        if (out.at(2 * f + 1) == 0.0f && out.at(2 * f + 3) != 0.0f)
            heard.append(static_cast<int>(std::llround(songAt.at(f) / beat)));
    }
    QCOMPARE(heard, beats);
}

QTEST_GUILESS_MAIN(TestClickTrack)
#include "tst_clicktrack.moc"
