// The player as the main window drives it, heard through SDL's disk driver in real time.
#include "../engine/ZTestSongs.h"
#include "../engine/ZTestStems.h"
#include "ZAudioFilePlayer.h"
#include "ZCtrlFile.h"
#include "ZPlayerTestKit.h"

#include <QDir>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <memory>
#include <sndfile.h>

using namespace ZPlayerTestKit;

namespace {
// The player's short ramp, 441 frames at 44100 Hz. The tests count on it where sound starts,
// resumes, lands after a seek or follows a volume change, and they read no exact sample from
// inside it.
constexpr int Fade = Rate * 10 / 1000;
// An element's level moves over a longer ramp than the master volume: 882 frames, which is 20 ms.
constexpr int LevelRamp = Rate * 20 / 1000;
constexpr int EndTimeout = 15000;

// Inverts the left ramp: a sample of 442 / 131072 gives frame 441. Rounding absorbs float error,
// and silence reads as -1. The answer holds only where the gain is exactly 1, so callers start
// Fade frames after an onset.
int64_t posL(const QVector<float>& out, int frame)
{
    return std::llround(out.at(2 * frame) * RampLScale) - 1;
}
// The right channel has its own scale and carries the other track, so comparing this with posL
// shows whether the two tracks are on the same song frame.
int64_t posR(const QVector<float>& out, int frame)
{
    return std::llround(out.at(2 * frame + 1) * RampRScale) - 1;
}

// A frame counts as sounding when either channel differs from exact zero, so a song with one track
// muted is still found. A negative from is raised to 0, and -1 means silence up to the end.
int firstNonSilent(const QVector<float>& out, int from)
{
    for (int f = std::max(0, from); 2 * f < out.size(); ++f) {
        if (out.at(2 * f) != 0.0f || out.at(2 * f + 1) != 0.0f)
            return f;
    }
    return -1;
}

// The output frame where expected[from] lies, matching a window exactly enough; -1 if none.
int findSignal(const QVector<float>& out, const QVector<float>& expected, int from, int window)
{
    // Tries each output frame d as the place of expected[from] and compares 2 * window interleaved
    // samples. The result is a shift, not a position: with from = 882 and a match at d = 1000 it
    // is 118, and out frame 118 + f then belongs to expected frame f. expected must hold at least
    // from + window frames.
    for (int d = 0; 2 * (d + window) <= out.size(); ++d) {
        int k = 0;
        while (k < 2 * window && std::fabs(out.at(2 * d + k) - expected.at(2 * from + k)) < 1e-5f)
            ++k;
        if (k == 2 * window)
            return d - from;
    }
    return -1;
}
} // namespace

// The songs are made once and shared, while each test builds its own player and file. The usual
// course is to open, play, wait for the stopped signal, and only then read the raw file and check
// it sample by sample. A test that plays twice and reads the second output calls useDiskOutput
// again before the second play.
class TestAudioFilePlayer : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void playsTheMixedSignal();
    void changesReachTheOutputWithinTheLatencyBound();
    void stoppedComesOnceAtTheEndAndNeverAfterStop();
    void repeatLoopsSampleContinuously();
    void changeTimeLandsOnTheMiddleWithTracksAligned();
    void pauseHoldsThePositionAndResumes();
    void fileDroppedAndDeletedWhilePlaying();
    void fileRemovedOrCutOnDiskWhilePlaying_data();
    void fileRemovedOrCutOnDiskWhilePlaying();
    void nextSongPlaysItsOwnLengthAndMutes_data();
    void nextSongPlaysItsOwnLengthAndMutes();
    void failedReopenLetsTheOldSongGo();
    void noDeviceFailsCleanly();
    void resamplesToTheDeviceRate();
    void stemFilePlaysItsMasterAtDefaultLevels();

private:
    // Members are destroyed in reverse order, so the player goes first, while the file it was
    // given still exists. Swapping the two declarations would turn the end of each test into a
    // file deleted under its player.
    struct Playing
    {
        std::unique_ptr<ZCtrlFile> file = std::make_unique<ZCtrlFile>();
        ZAudioFilePlayer player{nullptr, nullptr};
    };
    // The player gets the file object before anything is loaded into it, so the load happens under
    // an attached player, as it does when a song is reopened in the same object.
    bool open(Playing& p, const QString& song)
    {
        p.player.setZFile(p.file.get());
        return p.file->loadZabuFile(song);
    }
    // One path serves all tests; init() points the driver at it again before each of them.
    QString raw() const { return m_dir.filePath("out.raw"); }

    // Removes the directory with its songs and raw output when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_stems, m_tones, m_dc, m_ramp, m_short, m_long, m_sine;
};

void TestAudioFilePlayer::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString d = m_dir.path();
    // Four FLAC tones in two groups.
    QList<ZTestSongs::Track> tracks;
    const double freqs[] = {220.0, 330.0, 550.0, 770.0};
    const char* names[] = {"bass", "pad", "lead", "bell"};
    // Mixes the cases: channel counts alternate 1, 2, 1, 2, the first two tracks go to "low" and
    // the others to "high", and the levels are 0, -30, -60 and -90, so each track enters the mix
    // with a gain of its own.
    for (int i = 0; i < 4; ++i) {
        const QString file = QDir(d).filePath(QString("%1.flac").arg(names[i]));
        QVERIFY(ZTestSongs::writeSine(file, SF_FORMAT_FLAC | SF_FORMAT_PCM_24, Rate, i % 2 + 1, 1.0,
                                      freqs[i], 0.2));
        tracks.append({names[i], file, i < 2 ? "low" : "high", -30 * i});
    }
    m_tones = QDir(d).filePath("tones.zabu");
    QVERIFY(
        !ZTestSongs::pack(m_tones, {{"low", QString()}, {"high", QString()}}, tracks).isEmpty());
    // Lengths decide what a test can do: "short" (0.25 s) loops quickly, "ramp" (0.5 s) ends soon,
    // "dc" and "long" (2 s) leave time to act while playing. The longest ramp here peaks at 88200
    // / 131072, about 0.67, so no sample reaches full scale.
    m_dc = makeDcSong(d, "dc", 2 * Rate);
    m_ramp = makeRampSong(d, "ramp", Rate / 2);
    m_short = makeRampSong(d, "short", Rate / 4);
    m_long = makeRampSong(d, "long", 2 * Rate);
    // A mono 1000 Hz tone with peak 0.5 that lasts one second; the resampling test measures all
    // three properties again at another rate.
    m_sine = makeSong(d, "sine", {"sine"}, Rate, 1, [](int, int f, int) {
        return static_cast<float>(0.5 * std::sin(2.0 * M_PI * 1000.0 * f / Rate));
    });
    m_stems = QDir(d).filePath("tones.stem.mp4");
    QVERIFY(ZTestStems::writeMp4(m_stems, "alac", 2.0));
    QVERIFY(ZTestStems::addStemBox(m_stems, ZTestStems::stemJson()));
    QVERIFY(!m_dc.isEmpty() && !m_ramp.isEmpty() && !m_short.isEmpty() && !m_long.isEmpty() &&
            !m_sine.isEmpty());
}

// Qt Test runs this before each test function and each data row, so a test that selected another
// driver does not affect the next one.
void TestAudioFilePlayer::init()
{
    useDiskOutput(raw());
}

void TestAudioFilePlayer::playsTheMixedSignal()
{
    Playing p;
    QVERIFY(open(p, m_tones));
    QSignalSpy refresh(&p.player, &ZAudioFilePlayer::refreshDate);
    QSignalSpy stopped(&p.player, &ZAudioFilePlayer::stopped);
    QThread* gui = QThread::currentThread();
    bool inGui = true;
    connect(&p.player, &ZAudioFilePlayer::refreshDate, this,
            [&] { inGui = inGui && QThread::currentThread() == gui; });
    p.player.play();
    // play() has set the state by the time it returns; no event loop has run in between.
    QCOMPARE(p.player.getState(), int(ZAPPlaying));
    QVERIFY(stopped.wait(EndTimeout));
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(p.player.getState(), int(ZAPStopped));
    QVERIFY(refresh.count() >= 3);
    QVERIFY(inGui);
    // Within a single pass the reported position may repeat but must not go back.
    for (int i = 1; i < refresh.count(); ++i)
        QVERIFY(refresh.at(i).at(0).toDouble() >= refresh.at(i - 1).at(0).toDouble());
    QCOMPARE(p.player.playbackStats().underruns, uint64_t(0));

    // The reference is rendered from the same song with the file's own current gains, so the
    // comparison covers decoding, levels and mixing together.
    const QVector<float> expected = ZTestSongs::render(m_tones, p.file->playbackGainValues());
    const QVector<float> out = readOutput(raw());
    // The search pattern begins at frame 882, well after the starting fade, where the output
    // should equal the reference. Once the shift is known, the loop compares from frame 441 to the
    // end of the song.
    const int offset = findSignal(out, expected, 2 * Fade, 64);
    QVERIFY2(offset >= 0, "the mix is not in the output");
    for (int f = Fade; f < expected.size() / 2; ++f) {
        QVERIFY(std::fabs(out.at(2 * (offset + f)) - expected.at(2 * f)) < 1e-5f);
        QVERIFY(std::fabs(out.at(2 * (offset + f) + 1) - expected.at(2 * f + 1)) < 1e-5f);
    }
}

void TestAudioFilePlayer::changesReachTheOutputWithinTheLatencyBound()
{
    Playing p;
    QVERIFY(open(p, m_dc));
    QSignalSpy stopped(&p.player, &ZAudioFilePlayer::stopped);
    p.player.play();
    // getTime() is a fraction of the song, so 0.2 of two seconds is 0.4 s: the starting fade is
    // over and the level is steady before it is changed.
    QTRY_VERIFY_WITH_TIMEOUT(p.player.getTime() > 0.2, EndTimeout);
    const int buffer = p.player.playbackStats().bufferFrames;
    // The frame counts before and after the call bracket the moment of the change, since the
    // callback keeps running during it. The earliest allowed onset is measured from the first
    // count and the latest settling from the second.
    const int before = static_cast<int>(p.player.playbackStats().outputFrames);
    p.file->setElementLevel("B", -240, 1); // 0.4375 -> 0.3125
    const int made = static_cast<int>(p.player.playbackStats().outputFrames);
    QTRY_VERIFY_WITH_TIMEOUT(p.player.getTime() > 0.5, EndTimeout);
    const int volumeBefore = static_cast<int>(p.player.playbackStats().outputFrames);
    p.player.setVolume(0.5); // 0.3125 -> 0.15625
    const int volumeMade = static_cast<int>(p.player.playbackStats().outputFrames);
    QVERIFY(stopped.wait(EndTimeout));

    const QVector<float> all = readOutput(raw());
    // The device plays silence of its own until it is started (longer on a slow machine): from
    // there on a frame's place in the output is the callback's frame count.
    const int lead = all.size() / 2 - static_cast<int>(p.player.playbackStats().outputFrames);
    QVERIFY(lead >= 0);
    // Cuts off the lead so that indexes can be compared with the counts taken above. If the file
    // held 90000 frames and the callback made 88500, the first 1500 are dropped.
    const QVector<float> out = all.mid(2 * lead);
    // 0.4375 is the sum of the three constant tracks, 0.25 + 0.125 + 0.0625. Searching for it
    // first skips the starting fade, which would otherwise be taken for the level change.
    const int content = firstFrameNear(out, 0, 0.4375f);
    QVERIFY(content >= 0);
    const int onset = firstFrameNot(out, content, 0.4375f);
    const int settled = firstFrameNear(out, onset, 0.3125f);
    // One buffer of slack is allowed on the early side. On the late side the ramp must be over 883
    // frames after the call: with made = 20000, by frame 20883.
    QVERIFY2(onset >= before - buffer, "changed before the change was made");
    QVERIFY2(
        settled <= made + LevelRamp + 1,
        qPrintable(QString("level change settled %1 frames after the call").arg(settled - made)));
    const int volumeOnset = firstFrameNot(out, settled, 0.3125f);
    const int volumeSettled = firstFrameNear(out, volumeOnset, 0.15625f);
    QVERIFY(volumeOnset >= volumeBefore - buffer);
    QVERIFY(volumeSettled <= volumeMade + Fade + 1);
    // Ramped: no step larger than the ramps allow.
    for (int f = onset; f < settled; ++f)
        QVERIFY(std::fabs(out.at(2 * f) - out.at(2 * f - 2)) <= 0.125f / LevelRamp + 1e-5f);
    for (int f = volumeOnset; f < volumeSettled; ++f)
        QVERIFY(std::fabs(out.at(2 * f) - out.at(2 * f - 2)) <= 0.15625f / Fade + 1e-5f);
    // A buffer is added because a frame waits that long after the callback made it. With a
    // 1024-frame buffer and a level settled 882 frames after the call, this prints 43.2 ms.
    qInfo("latency: level %.1f ms, volume %.1f ms (call to settled output, %d-frame buffer)",
          (settled - made + buffer) * 1000.0 / Rate,
          (volumeSettled - volumeMade + buffer) * 1000.0 / Rate, buffer);
}

void TestAudioFilePlayer::stoppedComesOnceAtTheEndAndNeverAfterStop()
{
    Playing p;
    QVERIFY(open(p, m_ramp));
    QSignalSpy stopped(&p.player, &ZAudioFilePlayer::stopped);
    QSignalSpy refresh(&p.player, &ZAudioFilePlayer::refreshDate);
    // The natural end: once.
    p.player.play();
    QVERIFY(stopped.wait(EndTimeout));
    // The wait runs the event loop for 800 ms, longer than the whole 0.5 s song, so a second
    // signal would have time to arrive.
    QVERIFY(!stopped.wait(800));
    QCOMPARE(stopped.count(), 1);
    QCOMPARE(p.player.getTime(), 0.0);
    // stop(): never.
    p.player.play();
    // Waits for a first position report, so that stop() interrupts a song really under way.
    QVERIFY(refresh.wait(EndTimeout));
    p.player.stop();
    QCOMPARE(p.player.getState(), int(ZAPStopped));
    QVERIFY(!stopped.wait(1000)); // longer than the rest of the file
    // Repeat: never while it loops; once at the end after repeat is turned off.
    p.player.setRepeat(true);
    p.player.play();
    int loops = 0;
    double last = 0.0;
    // Positions grow within a pass, so a smaller one than the last means the song wrapped: 0.9
    // followed by 0.05 counts one loop.
    connect(&p.player, &ZAudioFilePlayer::refreshDate, this, [&](double s) {
        loops += s < last ? 1 : 0;
        last = s;
    });
    QTRY_VERIFY_WITH_TIMEOUT(loops >= 2, EndTimeout);
    // Still the one signal from the natural end; neither stop() nor the loops added any.
    QCOMPARE(stopped.count(), 1);
    // Turning repeat off does not cut the running pass short: it plays to its end and then reports
    // the stop.
    p.player.setRepeat(false);
    QVERIFY(stopped.wait(EndTimeout));
    QCOMPARE(stopped.count(), 2);
    QVERIFY(!stopped.wait(800));
    QCOMPARE(stopped.count(), 2);
}

void TestAudioFilePlayer::repeatLoopsSampleContinuously()
{
    Playing p;
    QVERIFY(open(p, m_short));
    QSignalSpy stopped(&p.player, &ZAudioFilePlayer::stopped);
    p.player.setRepeat(true);
    p.player.play();
    int loops = 0;
    double last = 0.0;
    connect(&p.player, &ZAudioFilePlayer::refreshDate, this, [&](double s) {
        loops += s < last ? 1 : 0;
        last = s;
    });
    QTRY_VERIFY_WITH_TIMEOUT(loops >= 3, EndTimeout);
    // Checked before the samples, because a gap from an underrun would shift all later frames and
    // look like a wrong loop point.
    QCOMPARE(p.player.playbackStats().underruns, uint64_t(0));
    p.player.stop();
    QCOMPARE(stopped.count(), 0);

    const QVector<float> out = readOutput(raw());
    const int frames = Rate / 4;
    const int start = firstNonSilent(out, 0);
    QVERIFY(start >= 0);
    QVERIFY(out.size() / 2 - start > 3 * frames);
    // With 11025 frames to a pass, output frame start + 11025 must hold song frame 0 again, on
    // both tracks and without a fade at the seam. The check runs to the last frame written, so
    // stop() must leave no fade or silence behind it either.
    for (int f = start + Fade; f < out.size() / 2; ++f) {
        QCOMPARE(posL(out, f), int64_t((f - start) % frames));
        QCOMPARE(posR(out, f), int64_t((f - start) % frames));
    }
}

void TestAudioFilePlayer::changeTimeLandsOnTheMiddleWithTracksAligned()
{
    Playing p;
    QVERIFY(open(p, m_long));
    QSignalSpy stopped(&p.player, &ZAudioFilePlayer::stopped);
    p.player.play();
    QTRY_VERIFY_WITH_TIMEOUT(p.player.getTime() > 0.05, EndTimeout);
    const int buffer = p.player.playbackStats().bufferFrames;
    const int before = static_cast<int>(p.player.playbackStats().outputFrames);
    p.player.changeTime(0.5);
    // The target is reported at once, before any of its data has been heard.
    QCOMPARE(p.player.getTime(), 0.5);
    // Between 0 and 100 while the new position is being buffered, and -1 when no loading is in
    // progress. Reading it straight after the call must still find the loading under way.
    const int loading = p.player.getLoading();
    QVERIFY(loading >= 0 && loading <= 100);
    QTRY_COMPARE_WITH_TIMEOUT(p.player.getLoading(), -1, EndTimeout);
    QCOMPARE(stopped.count(), 0);
    QVERIFY(stopped.wait(EndTimeout));
    QCOMPARE(stopped.count(), 1);

    const QVector<float> out = readOutput(raw());
    // The old position fades to silence, then the new one fades in.
    int start = before - buffer;
    while (2 * start < out.size() && out.at(2 * start) != 0.0f)
        ++start;
    start = firstNonSilent(out, start);
    QVERIFY(start > 0);
    // The fade-in scales the first 441 frames, so the position is read just after them and counted
    // back: frame 44541 there means the seek landed on 44100. A hundredth of a second, 441 frames,
    // is allowed either way.
    const int exact = start + Fade;
    const int64_t landed = posL(out, exact) - Fade;
    QVERIFY2(std::llabs(landed - Rate) <= Rate / 100,
             qPrintable(QString("landed on frame %1").arg(landed)));
    // Half a second must then run on without a gap, with both tracks on the same frame; a track
    // that was sought separately to another place would show here.
    for (int f = exact; f < exact + Rate / 2; ++f) {
        QCOMPARE(posL(out, f), landed + (f - start));
        QCOMPARE(posR(out, f), posL(out, f));
    }
}

void TestAudioFilePlayer::pauseHoldsThePositionAndResumes()
{
    Playing p;
    QVERIFY(open(p, m_long));
    QSignalSpy stopped(&p.player, &ZAudioFilePlayer::stopped);
    QSignalSpy refresh(&p.player, &ZAudioFilePlayer::refreshDate);
    p.player.play();
    QTRY_VERIFY_WITH_TIMEOUT(p.player.getTime() > 0.1, EndTimeout);
    p.player.pause();
    QCOMPARE(p.player.getState(), int(ZAPPaused));
    // The device keeps calling while paused, so the output count serves as a clock. The first 2205
    // frames let the fade and any late position report pass before the position is read; by 11025
    // frames neither the position nor the number of reports may have changed.
    const uint64_t paused = p.player.playbackStats().outputFrames;
    QTRY_VERIFY_WITH_TIMEOUT(p.player.playbackStats().outputFrames > paused + Rate / 20,
                             EndTimeout);
    const double held = p.player.getTime();
    const int refreshes = refresh.count();
    QTRY_VERIFY_WITH_TIMEOUT(p.player.playbackStats().outputFrames > paused + Rate / 4, EndTimeout);
    QCOMPARE(p.player.getTime(), held);
    QCOMPARE(refresh.count(), refreshes);
    // pause() is a toggle: the second call resumes.
    p.player.pause();
    QCOMPARE(p.player.getState(), int(ZAPPlaying));
    QVERIFY(stopped.wait(EndTimeout));

    // After the silence of the pause the song goes on from where it was held.
    const QVector<float> out = readOutput(raw());
    // A frame inside the pause, since the test waited for the count to pass it before resuming.
    // The first sound after it is therefore the resumed song.
    int resume = static_cast<int>(paused) + Rate / 4;
    QCOMPARE(out.at(2 * resume), 0.0f);
    resume = firstNonSilent(out, resume);
    QVERIFY(resume > 0);
    // Turns the fraction back into a frame of the 88200-frame song: 0.15 gives 13230. The fade-in
    // begins on that very frame, so 441 frames later the ramp must read 13671.
    const int64_t heldFrame = std::llround(held * 2 * Rate);
    QCOMPARE(posL(out, resume + Fade), heldFrame + Fade);
}

void TestAudioFilePlayer::fileDroppedAndDeletedWhilePlaying()
{
    Playing p;
    QVERIFY(open(p, m_dc));
    QSignalSpy refresh(&p.player, &ZAudioFilePlayer::refreshDate);
    p.player.play();
    QVERIFY(refresh.wait(EndTimeout));
    // The main window's hand-over: 0 first, then the delete, then the next file.
    p.player.setZFile(nullptr);
    p.file.reset();
    // Letting go of the file resets the state, position and loading at once, and a play() without
    // a file stays stopped and leaves an error text.
    QCOMPARE(p.player.getState(), int(ZAPStopped));
    QCOMPARE(p.player.getTime(), 0.0);
    QCOMPARE(p.player.getLoading(), -1);
    p.player.play();
    QCOMPARE(p.player.getState(), int(ZAPStopped));
    QVERIFY(!p.player.errorString().isEmpty());
    // Earlier reports are cleared so that the wait sees only new ones; it must time out.
    refresh.clear();
    QVERIFY(!refresh.wait(300));

    p.file = std::make_unique<ZCtrlFile>();
    QVERIFY(open(p, m_dc));
    p.player.play();
    QVERIFY(refresh.wait(EndTimeout));
    // Deleted without the notice: the player lets go all the same.
    p.file.reset();
    QCOMPARE(p.player.getState(), int(ZAPStopped));
    refresh.clear();
    QVERIFY(!refresh.wait(300));
}

void TestAudioFilePlayer::fileRemovedOrCutOnDiskWhilePlaying_data()
{
    // bytes: what is left of the file, -1 removes it; the directory read at the open still
    // points past the end of a cut file.
    QTest::addColumn<qint64>("bytes");
    QTest::newRow("removed") << qint64(-1);
    QTest::newRow("cut to half") << qint64(0); // half of its size, worked out below
    QTest::newRow("cut to 4 KiB") << qint64(4096);
}

void TestAudioFilePlayer::fileRemovedOrCutOnDiskWhilePlaying()
{
    QFETCH(qint64, bytes);
    const int frames = 5 * Rate / 2; // the longest a ramp goes below full scale
    // Named after the data row, so each row damages a song file of its own.
    const QString song = makeRampSong(m_dir.path(), QTest::currentDataTag(), frames);
    QVERIFY(!song.isEmpty());
    Playing p;
    QVERIFY(open(p, song));
    QSignalSpy stopped(&p.player, &ZAudioFilePlayer::stopped);
    QSignalSpy failed(&p.player, &ZAudioFilePlayer::failed);
    QSignalSpy refresh(&p.player, &ZAudioFilePlayer::refreshDate);
    p.player.play();
    QVERIFY(refresh.wait(EndTimeout));
    // On Unix a removed file stays readable through a handle that is already open, so the song can
    // play to its end. A shortened file really loses its data, and reading past the cut fails.
    if (bytes < 0) {
        QVERIFY(QFile::remove(song));
    } else {
        QFile cut(song);
        QVERIFY(cut.resize(bytes > 0 ? bytes : cut.size() / 2));
    }
    // Waits for either signal, so that the wrong one fails the checks below at once instead of
    // running into the timeout.
    QTRY_VERIFY_WITH_TIMEOUT(stopped.count() + failed.count() > 0, 2 * EndTimeout);
    if (bytes < 0) {
        QCOMPARE(stopped.count(), 1);
        QCOMPARE(p.player.getState(), int(ZAPStopped));
    } else {
        QCOMPARE(failed.count(), 1);
        QCOMPARE(p.player.getState(), int(ZAPError));
        QVERIFY2(p.player.errorString().contains("could not be read"),
                 qPrintable(p.player.errorString()));
    }

    // Each track plays its own frames in order up to where its data ends, then silence.
    const QVector<float> out = readOutput(raw());
    const int start = firstNonSilent(out, 0);
    QVERIFY(start >= 0);
    // Each track has its own end, because a cut can take the data of one before the other. A ramp
    // holds no zero inside the song, so the first zero on a channel marks its end; from there on
    // each sample of that channel must be zero.
    int endL = -1, endR = -1;
    for (int f = start + Fade; 2 * f < out.size(); ++f) {
        for (int c = 0; c < 2; ++c) {
            int& end = c == 0 ? endL : endR;
            const bool silent = out.at(2 * f + c) == 0.0f;
            if (end < 0 && silent)
                end = f;
            const int64_t at = c == 0 ? posL(out, f) : posR(out, f);
            QVERIFY2(end < 0 ? at == f - start : silent,
                     qPrintable(QString("channel %1, frame %2: %3 after the end at %4")
                                    .arg(c)
                                    .arg(f - start)
                                    .arg(out.at(2 * f + c))
                                    .arg(end - start)));
        }
    }
    // The later of the two ends counts. A removed file must give all 110250 frames, a cut one
    // fewer.
    const int played = std::max(endL, endR) - start;
    if (bytes < 0)
        QCOMPARE(played, frames);
    else
        QVERIFY2(played < frames, qPrintable(QString("%1 frames played").arg(played)));

    // The player goes on with the next song.
    useDiskOutput(raw());
    QVERIFY(p.file->loadZabuFile(m_short));
    p.player.play();
    QCOMPARE(p.player.getState(), int(ZAPPlaying));
    QVERIFY(stopped.wait(EndTimeout));
    QCOMPARE(p.player.getState(), int(ZAPStopped));
    // The successful play has cleared the error text of the failed song.
    QVERIFY(p.player.errorString().isEmpty());
    QCOMPARE(firstNonSilent(readOutput(raw()), 0) >= 0, true);
}

void TestAudioFilePlayer::nextSongPlaysItsOwnLengthAndMutes_data()
{
    ZPlayerTestKit::addNextSongRows();
}

// The old song is freed just before the next one is made, so the next one usually lands at the
// same address: the player must still see a new song.
void TestAudioFilePlayer::nextSongPlaysItsOwnLengthAndMutes()
{
    QFETCH(ZPlayerTestKit::NextSong, next);
    Playing p;
    QSignalSpy stopped(&p.player, &ZAudioFilePlayer::stopped);
    QVERIFY(open(p, m_short));
    // Muting a track of the first song sets a trap: were the mute carried over to the next song,
    // its left channel would be silent and posL would read -1.
    p.file->setElementMuted("L", true);
    QVERIFY(p.file->isElementMuted("L"));
    p.player.play();
    QVERIFY(stopped.wait(EndTimeout));

    // Selected again before the second play, so that what is read below is the second song.
    useDiskOutput(raw());
    if (next == ZPlayerTestKit::NextSong::NewObject) {
        p.player.setZFile(nullptr);
        p.file.reset();
        p.file = std::make_unique<ZCtrlFile>();
        QVERIFY(open(p, m_ramp));
    } else {
        QVERIFY(p.file->loadZabuFile(m_ramp));
    }
    QVERIFY(!p.file->isElementMuted("L"));
    p.player.play();
    QVERIFY(stopped.wait(EndTimeout));
    QCOMPARE(stopped.count(), 2);

    // Every frame of the longer song, on both tracks, and nothing after it.
    const int frames = Rate / 2;
    const QVector<float> out = readOutput(raw());
    const int start = firstNonSilent(out, 0);
    QVERIFY(start >= 0);
    QVERIFY2(out.size() / 2 >= start + frames,
             qPrintable(QString("%1 frames played").arg(out.size() / 2 - start)));
    for (int f = start + Fade; f < start + frames; ++f) {
        QCOMPARE(posL(out, f), int64_t(f - start));
        QCOMPARE(posR(out, f), int64_t(f - start));
    }
    QCOMPARE(firstNonSilent(out, start + frames), -1);
}

void TestAudioFilePlayer::failedReopenLetsTheOldSongGo()
{
    const QString broken = m_dir.filePath("broken.zabu");
    QFile file(broken);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a zip");
    file.close();

    Playing p;
    QVERIFY(open(p, m_long));
    QSignalSpy refresh(&p.player, &ZAudioFilePlayer::refreshDate);
    p.player.play();
    QVERIFY(refresh.wait(EndTimeout));
    p.player.pause();
    QCOMPARE(p.player.getState(), int(ZAPPaused));

    // A load that fails still ends the old song, even a paused one, and the same file object can
    // load a good song afterwards.
    QVERIFY(!p.file->loadZabuFile(broken));
    QCOMPARE(p.player.getState(), int(ZAPStopped));
    QCOMPARE(p.player.getTime(), 0.0);
    p.player.play(); // nothing to resume: the paused song is gone
    QCOMPARE(p.player.getState(), int(ZAPStopped));
    QVERIFY(!p.player.errorString().isEmpty());

    QVERIFY(p.file->loadZabuFile(m_long));
    p.player.play();
    QCOMPARE(p.player.getState(), int(ZAPPlaying));
    // Reports left from the first song are dropped, so the wait proves that the new one is
    // running.
    refresh.clear();
    QVERIFY(refresh.wait(EndTimeout));
}

void TestAudioFilePlayer::noDeviceFailsCleanly()
{
    // SDL knows no driver of this name, so opening the device fails and play() returns with the
    // state already set to ZAPNoDevice.
    qputenv("SDL_AUDIODRIVER", "no-such-driver");
    Playing p;
    QVERIFY(open(p, m_dc));
    QSignalSpy refresh(&p.player, &ZAudioFilePlayer::refreshDate);
    p.player.play();
    QCOMPARE(p.player.getState(), int(ZAPNoDevice));
    QVERIFY2(p.player.errorString().contains("no audio output"),
             qPrintable(p.player.errorString()));
    QVERIFY(!refresh.wait(300));
    p.player.stop();
    // A device that appears is used at the next play.
    useDiskOutput(raw());
    p.player.play();
    QCOMPARE(p.player.getState(), int(ZAPPlaying));
    QVERIFY(refresh.wait(EndTimeout));
}

void TestAudioFilePlayer::resamplesToTheDeviceRate()
{
    Playing p;
    QVERIFY(open(p, m_sine));
    QSignalSpy stopped(&p.player, &ZAudioFilePlayer::stopped);
    p.player.setOutputOptions({48000, 0, QString()});
    p.player.play();
    QVERIFY(stopped.wait(EndTimeout));
    QCOMPARE(p.player.playbackStats().deviceRate, 48000);
    const QVector<float> out = readOutput(raw());
    const int start = firstNonSilent(out, 0);
    int end = out.size() / 2 - 1;
    while (end > start && out.at(2 * end) == 0.0f)
        --end;
    QVERIFY2(std::abs((end - start) - 48000) < 480,
             qPrintable(QString("%1 frames").arg(end - start)));
    // The tone keeps its pitch and level.
    int crossings = 0;
    float peak = 0.0f;
    const int from = start + 4800, to = end - 4800;
    for (int f = from + 1; f < to; ++f) {
        crossings += (out.at(2 * f - 2) < 0.0f) != (out.at(2 * f) < 0.0f) ? 1 : 0;
        peak = std::max(peak, std::fabs(out.at(2 * f + 1)));
    }
    const double hz = crossings / 2.0 / ((to - from) / 48000.0);
    QVERIFY2(std::fabs(hz - 1000.0) < 10.0, qPrintable(QString("%1 Hz").arg(hz)));
    QVERIFY(std::fabs(peak - 0.5f) < 0.01f);
}

// The master (its own tone) sounds until a stem's level changes, the stems from then on, the
// master again once the level is back; the switch is told each time.
void TestAudioFilePlayer::stemFilePlaysItsMasterAtDefaultLevels()
{
    Playing p;
    QVERIFY(open(p, m_stems));
    QSignalSpy switched(&p.player, &ZAudioFilePlayer::playsMasterChanged);
    QVERIFY(p.player.playsMaster());
    QSignalSpy stopped(&p.player, &ZAudioFilePlayer::stopped);
    p.player.play();
    QTRY_VERIFY_WITH_TIMEOUT(p.player.getTime() > 0.3, EndTimeout);
    // The output count is noted just before each change, to place the listening windows in the
    // recording later.
    const int toStems = static_cast<int>(p.player.playbackStats().outputFrames);
    p.file->setElementLevel("Bass", -60, 1);
    // The switch takes effect within the level call itself; no event loop runs in between.
    QVERIFY(!p.player.playsMaster());
    QTRY_VERIFY_WITH_TIMEOUT(p.player.getTime() > 0.65, EndTimeout);
    const int toMaster = static_cast<int>(p.player.playbackStats().outputFrames);
    p.file->setElementLevel("Bass", 0, 1);
    QVERIFY(p.player.playsMaster());
    QVERIFY(stopped.wait(EndTimeout));
    QCOMPARE(switched.count(), 2);
    QCOMPARE(switched.at(0).at(0).toBool(), false);
    QCOMPARE(switched.at(1).at(0).toBool(), true);

    const QVector<float> all = readOutput(raw());
    const int lead = all.size() / 2 - static_cast<int>(p.player.playbackStats().outputFrames);
    QVERIFY(lead >= 0);
    const int buffer = p.player.playbackStats().bufferFrames;
    constexpr int Window = 4096;
    // Amplitude of the master's tone and of the first stem's in a window ending at frame end.
    auto tonesBefore = [&](int end) {
        const float* at = all.constData() + 2 * (lead + end - Window);
        return std::make_pair(ZTestStems::tone(at, Window, ZTestStems::frequency(0)).amplitude,
                              ZTestStems::tone(at, Window, ZTestStems::frequency(1)).amplitude);
    };
    // The first two windows end one buffer before a change, so they hold only the sound from
    // before it. The third begins 882 frames and two buffers after the return to the master, when
    // the ramp between the two is over.
    const auto master = tonesBefore(toStems - buffer);
    const auto stems = tonesBefore(toMaster - buffer);
    const auto again = tonesBefore(toMaster + LevelRamp + Window + 2 * buffer);
    QVERIFY2(master.first > 0.12 && master.second < 0.001, "the master does not sound alone");
    QVERIFY2(stems.first < 0.001 && stems.second > 0.12, "the stems do not sound alone");
    QVERIFY2(again.first > 0.12 && again.second < 0.001, "the master does not come back");
}

QTEST_MAIN(TestAudioFilePlayer)
#include "tst_audiofileplayer.moc"
