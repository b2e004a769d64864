// The playback path without a device: the test plays the audio callback and asks the mixer for
// blocks once the decoding thread has buffered them, so every figure is exact and repeatable.
#include "ZMixPath.h"
#include "ZPlayerTestKit.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace ZPlayerTestKit;

namespace {
constexpr int Fade = Rate * 10 / 1000;      // the master fader's ramp
constexpr int LevelRamp = Rate * 20 / 1000; // the mixing core's gain ramp
constexpr int Block = 256;

struct Path : ZMixPath
{
    int64_t lastFrame = 0;

    // What the callback would find: a block, or the end of a song that does not repeat.
    bool ready()
    {
        if (state.ackGen.load() != state.requestGen.load() || ring.epoch() != state.ackGen.load())
            return true; // acknowledging or waiting for the new generation: silence, not an
                         // under-run
        const int64_t buffered = ring.written() - ring.readCount();
        return buffered >= Block || (ring.boundary() == ring.written() && !state.repeat.load());
    }
    // Renders frames in blocks, each once it is buffered.
    bool play(QVector<float>* out, int frames)
    {
        for (int done = 0; done < frames; done += Block) {
            if (!QTest::qWaitFor([this] { return ready(); }, 5000))
                return false;
            const int n = std::min(Block, frames - done);
            const int at = out->size();
            out->resize(at + 2 * n);
            mixer.render(out->data() + at, n);
        }
        return true;
    }
    // Renders until the new generation plays (fade-out, acknowledgement, buffering).
    bool playUntilActive(QVector<float>* out, uint32_t gen)
    {
        for (int i = 0; i < 1000 && state.activeGen.load() != gen; ++i) {
            if (!play(out, Block))
                return false;
            if (state.activeGen.load() != gen && state.ackGen.load() == gen &&
                !QTest::qWaitFor([&] { return ring.epoch() == gen; }, 5000))
                return false;
        }
        return state.activeGen.load() == gen;
    }
};

int64_t posL(const QVector<float>& out, int frame)
{
    return std::llround(out.at(2 * frame) * RampLScale) - 1;
}
int64_t posR(const QVector<float>& out, int frame)
{
    return std::llround(out.at(2 * frame + 1) * RampRScale) - 1;
}
} // namespace

class TestPlaybackPath : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void playsTheSongExactlyThenEnds();
    void repeatIsSampleContinuous();
    void seekLandsOnTheFrameWithTracksAligned_data();
    void seekLandsOnTheFrameWithTracksAligned();
    void pauseFadesAndHoldsThePosition();
    void loopGoesRoundWherePlaybackEntersIt_data();
    void loopGoesRoundWherePlaybackEntersIt();
    void levelAndVolumeChangesRampWithinTheBound();
    void underrunPlaysSilenceAndIsCounted();

private:
    QTemporaryDir m_dir;
    QString m_ramp;  // 0.5 s
    QString m_short; // 0.2 s
    QString m_long;  // 2 s
};

void TestPlaybackPath::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_ramp = makeRampSong(m_dir.path(), "ramp", Rate / 2);
    m_short = makeRampSong(m_dir.path(), "short", Rate / 5);
    m_long = makeRampSong(m_dir.path(), "long", 2 * Rate);
    QVERIFY(!m_ramp.isEmpty() && !m_short.isEmpty() && !m_long.isEmpty());
}

void TestPlaybackPath::playsTheSongExactlyThenEnds()
{
    Path p;
    QVERIFY(p.open(m_ramp));
    const uint32_t gen = p.state.requestGen.load() + 1;
    QVERIFY(p.start());
    QVector<float> out;
    const int frames = Rate / 2;
    QVERIFY(p.play(&out, frames + 4 * Block));
    // Fades in over the first frames, then every frame is the song's.
    for (int f = 1; f < Fade; ++f)
        QVERIFY(out.at(2 * f) <= (f + 1) / RampLScale);
    for (int f = Fade; f < frames; ++f) {
        QCOMPARE(posL(out, f), f);
        QCOMPARE(posR(out, f), f);
    }
    for (int f = frames; f < out.size() / 2; ++f)
        QCOMPARE(out.at(2 * f), 0.0f);
    QCOMPARE(p.state.endedGen.load(), gen);
    QCOMPARE(p.state.playedFrame.load(), int64_t(frames));
    QCOMPARE(p.state.underruns.load(), uint64_t(0));
}

void TestPlaybackPath::repeatIsSampleContinuous()
{
    Path p;
    QVERIFY(p.open(m_short));
    p.state.repeat.store(true);
    QVERIFY(p.start());
    QVector<float> out;
    const int frames = Rate / 5;
    QVERIFY(p.play(&out, 4 * frames + 1000));
    for (int f = Fade; f < out.size() / 2; ++f) {
        QCOMPARE(posL(out, f), f % frames);
        QCOMPARE(posR(out, f), f % frames);
    }
    QCOMPARE(p.state.endedGen.load(), 0u);
    QCOMPARE(p.state.underruns.load(), uint64_t(0));
    QCOMPARE(p.state.playedFrame.load(), int64_t((out.size() / 2) % frames));
}

void TestPlaybackPath::seekLandsOnTheFrameWithTracksAligned_data()
{
    QTest::addColumn<double>("fraction");
    QTest::newRow("middle") << 0.5;
    QTest::newRow("near the start") << 0.01;
    QTest::newRow("back to the start") << 0.0;
    QTest::newRow("just before the end") << 0.99;
}

void TestPlaybackPath::seekLandsOnTheFrameWithTracksAligned()
{
    QFETCH(double, fraction);
    Path p;
    QVERIFY(p.open(m_long));
    QVERIFY(p.start());
    QVector<float> out;
    QVERIFY(p.play(&out, 3000));
    const int seekAt = out.size() / 2;
    const int64_t target = std::llround(fraction * 2 * Rate);
    const uint32_t gen = p.request(target);
    QVERIFY(p.playUntilActive(&out, gen));
    QVERIFY(p.play(&out, 2000));
    // The old position fades out to silence; the new one starts at the target frame.
    int start = seekAt;
    while (start < out.size() / 2 && out.at(2 * start) != 0.0f)
        ++start;
    QVERIFY2(start - seekAt <= Fade + Block, "the fade-out is longer than its ramp");
    while (start < out.size() / 2 && out.at(2 * start) == 0.0f && out.at(2 * start + 1) == 0.0f)
        ++start;
    const int exact = start + Fade;
    QVERIFY(exact + 100 < out.size() / 2);
    for (int f = exact; f < exact + 100; ++f) {
        QCOMPARE(posL(out, f), target + (f - start));
        QCOMPARE(posR(out, f), posL(out, f));
    }
    QCOMPARE(p.state.underruns.load(), uint64_t(0));
}

void TestPlaybackPath::loopGoesRoundWherePlaybackEntersIt_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("repeat");
    const int a = 30011;
    const int b = a + 5003;
    QTest::newRow("from its start") << a << b << a << false;
    QTest::newRow("inside it") << a << b << a + 2000 << false;
    QTest::newRow("before it") << a << b << a - 4000 << false;
    QTest::newRow("past its end: played to the song's end") << a << b << b + 40000 << false;
    QTest::newRow("up to the song's end, repeat on")
        << 2 * Rate - 4000 << 2 * Rate << 2 * Rate - 4000 << true;
}

void TestPlaybackPath::loopGoesRoundWherePlaybackEntersIt()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, start);
    QFETCH(bool, repeat);
    const int fade = Rate / ZPlaybackDecoder::FadeDivisor; // the seam's crossfade
    Path p;
    QVERIFY(p.open(m_long));
    p.state.repeat.store(repeat);
    p.decoder.setLoop(from, to);
    const uint32_t gen = p.request(start);
    p.mixer.reset();
    QVERIFY(QTest::qWaitFor([&] { return p.ring.epoch() == gen; }, 5000));
    QVector<float> out;
    const int frames = std::min(4 * (to - from) + std::max(0, to - start), 2 * Rate - start);
    QVERIFY(p.play(&out, frames));
    int64_t song = start;
    for (int f = 0; f < frames; ++f, ++song) {
        if (start < to && song == to)
            song = from;
        // The frames crossfading into those before the loop's start are a blend of both.
        if (f >= Fade && !(start < to && song >= to - fade))
            QCOMPARE(posL(out, f), song);
    }
    QCOMPARE(p.state.playedFrame.load(), song);
    QCOMPARE(p.state.underruns.load(), uint64_t(0));
}

void TestPlaybackPath::pauseFadesAndHoldsThePosition()
{
    Path p;
    QVERIFY(p.open(m_long));
    QVERIFY(p.start());
    QVector<float> out;
    QVERIFY(p.play(&out, 4096));
    p.state.paused.store(true);
    QVERIFY(p.play(&out, 2048));
    // The fade-out is heard; the rest of the block it ends in is skipped.
    const int64_t held = p.state.playedFrame.load();
    QVERIFY(held >= 4096 + Fade && held <= 4096 + Fade + Block);
    QVERIFY(p.play(&out, 2048));
    QCOMPARE(p.state.playedFrame.load(), held);
    for (int f = 4096 + Fade; f < out.size() / 2; ++f)
        QCOMPARE(out.at(2 * f), 0.0f);
    p.state.paused.store(false);
    const int resumed = out.size() / 2;
    QVERIFY(p.play(&out, 2048));
    for (int f = resumed + Fade; f < out.size() / 2; ++f)
        QCOMPARE(posL(out, f), held + (f - resumed));
}

void TestPlaybackPath::levelAndVolumeChangesRampWithinTheBound()
{
    Path p;
    QVERIFY(p.open(m_long));
    QVERIFY(p.start());
    QVector<float> out;
    QVERIFY(p.play(&out, 4096));
    // Track L off: from the next block on it ramps down; track R is untouched.
    p.gains.set(0, 0.0f);
    const int changed = out.size() / 2;
    QVERIFY(p.play(&out, 2048));
    QVERIFY(out.at(2 * changed + 2) < (changed + 2) / RampLScale);
    for (int f = changed; f < out.size() / 2; ++f) {
        QCOMPARE(posR(out, f), f);
        if (f >= changed + LevelRamp)
            QCOMPARE(out.at(2 * f), 0.0f);
        else // no step larger than the ramp's (the signal itself rises by 1/RampLScale a frame)
            QVERIFY(std::fabs(out.at(2 * f) - out.at(2 * f - 2)) <= 0.1f / LevelRamp + 1e-5f);
    }
    // Volume halves the whole output within the fader's ramp.
    p.state.volume.store(0.5f);
    const int turned = out.size() / 2;
    QVERIFY(p.play(&out, 2048));
    for (int f = turned + Fade; f < out.size() / 2; ++f)
        QCOMPARE(out.at(2 * f + 1), static_cast<float>(0.5 * (f + 1) / RampRScale));
    QCOMPARE(p.state.underruns.load(), uint64_t(0));
}

void TestPlaybackPath::underrunPlaysSilenceAndIsCounted()
{
    Path p;
    QVERIFY(p.open(m_long));
    QVERIFY(p.start());
    QVector<float> out;
    QVERIFY(p.play(&out, 1024));
    QVERIFY(
        QTest::qWaitFor([&] { return p.ring.freeFrames() < ZPlaybackDecoder::ChunkFrames; }, 5000));
    p.decoder.stop(); // nothing more arrives
    const int64_t buffered = p.ring.written() - p.ring.readCount();
    out.resize(out.size() + 2 * static_cast<int>(buffered) + 2 * 4096);
    p.mixer.render(out.data() + 2048, static_cast<int>(buffered) + 4096);
    QCOMPARE(p.state.underruns.load(), uint64_t(1));
    QCOMPARE(p.state.playedFrame.load(), int64_t(1024) + buffered);
    for (int f = 1024 + static_cast<int>(buffered); f < out.size() / 2; ++f)
        QCOMPARE(out.at(2 * f), 0.0f);
    QCOMPARE(p.state.endedGen.load(), 0u);
}

QTEST_GUILESS_MAIN(TestPlaybackPath)
#include "tst_playbackpath.moc"
