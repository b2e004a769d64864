// Tempo and pitch on the playback path, without a device: the test plays the audio callback,
// changes the settings live as the player does (the state's atomics) and reads the tone back.
#include "../engine/ZTestSongs.h"
#include "ZMixPath.h"
#include "ZPlayerTestKit.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using namespace ZPlayerTestKit;

namespace {
constexpr int Block = 256;
constexpr double Tone = 440.0;
constexpr double Amplitude = 0.5;
constexpr int Fade = Rate * 10 / 1000; // the master fader's ramp

double toneAt(int64_t songFrame)
{
    return Amplitude * std::sin(2.0 * M_PI * Tone * static_cast<double>(songFrame) / Rate);
}

struct Path : ZMixPath
{
    QVector<int64_t> played; // the song frame shown after each block

    // Renders frames in blocks, each once the ring holds what a stretcher coming in may read.
    bool play(QVector<float>* out, int frames)
    {
        for (int done = 0; done < frames; done += Block) {
            if (!QTest::qWaitFor(
                    [this] {
                        return ring.written() - ring.readCount() >= ring.capacity() / 2 ||
                               ring.boundary() == ring.written();
                    },
                    5000))
                return false;
            const int at = out->size();
            out->resize(at + 2 * Block);
            mixer.render(out->data() + at, Block);
            played.append(state.playedFrame.load());
        }
        return true;
    }
};

// The largest change from one frame to the next on the left.
float largestStep(const QVector<float>& out, int from, int to)
{
    float step = 0.0f;
    for (int f = std::max(1, from); f < to; ++f)
        step = std::max(step, std::fabs(out.at(2 * f) - out.at(2 * f - 2)));
    return step;
}
} // namespace

class TestPlaybackTempo : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void stretcherComesInAndGoesOutWithoutAClick_data();
    void stretcherComesInAndGoesOutWithoutAClick();
    void positionWrapsWithRepeatAtTheTempo();
    void seekWhileStretchedLandsOnTheFrame();

private:
    QTemporaryDir m_dir;
    QString m_tone;  // 4 s
    QString m_short; // 1 s
};

void TestPlaybackTempo::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_tone = makeSong(m_dir.path(), "tone", {"tone"}, 4 * Rate, 1,
                      [](int, int f, int) { return static_cast<float>(toneAt(f)); });
    m_short = makeSong(m_dir.path(), "short", {"tone"}, Rate, 1,
                       [](int, int f, int) { return static_cast<float>(toneAt(f)); });
    QVERIFY(!m_tone.isEmpty() && !m_short.isEmpty());
}

void TestPlaybackTempo::stretcherComesInAndGoesOutWithoutAClick_data()
{
    QTest::addColumn<double>("tempo");
    QTest::addColumn<double>("pitch");
    QTest::newRow("80 %, -2 semitones") << 0.8 << -2.0;
    QTest::newRow("120 %") << 1.2 << 0.0;
    QTest::newRow("+3 semitones") << 1.0 << 3.0;
}

void TestPlaybackTempo::stretcherComesInAndGoesOutWithoutAClick()
{
    QFETCH(double, tempo);
    QFETCH(double, pitch);
    Path p;
    QVERIFY(p.open(m_tone));
    p.stretchable();
    QVERIFY(p.start());
    QVector<float> out;
    QVERIFY(p.play(&out, Rate / 4));
    const int in = out.size() / 2;
    const int64_t inAt = p.played.last();
    p.state.tempo.store(tempo);
    p.state.pitch.store(pitch);
    QVERIFY(p.play(&out, Rate));
    const int back = out.size() / 2;
    const int64_t backAt = p.played.last();
    p.state.tempo.store(1.0);
    p.state.pitch.store(0.0);
    QVERIFY(p.play(&out, Rate / 2));
    QCOMPARE(p.state.underruns.load(), uint64_t(0));

    // No step above the tone's own largest (times a little for the stretcher's wobble), at
    // the stretcher's coming in, its glides and its going out alike.
    const float toneStep =
        static_cast<float>(2.0 * M_PI * Tone * std::exp2(pitch / 12.0) * Amplitude / Rate);
    QVERIFY2(largestStep(out, Fade, out.size() / 2) <= 1.5f * toneStep,
             qPrintable(QString("a step of %1 where the tone moves by %2 at most")
                            .arg(largestStep(out, Fade, out.size() / 2))
                            .arg(toneStep)));
    // Settled, the tone is at its pitch.
    const double heard = ZTestSongs::toneFrequency(out, Rate, in + Rate / 2, back);
    QVERIFY2(std::fabs(heard - Tone * std::exp2(pitch / 12.0)) <= 0.5,
             qPrintable(QString("%1 Hz").arg(heard)));
    // The position shown moves at the tempo.
    const double moved = static_cast<double>(backAt - inAt) / (back - in);
    QVERIFY2(std::fabs(moved - tempo) <= 0.03, qPrintable(QString("moved at %1").arg(moved)));
    // Gone out, the song plays as it is again, at the position shown.
    const int plain = back + Rate / 4;
    QVERIFY(plain + Block < out.size() / 2);
    const int blockEnd = (plain / Block + 1) * Block;
    const int64_t shown = p.played.at(blockEnd / Block - 1);
    for (int f = plain; f < blockEnd; ++f)
        QVERIFY2(
            std::fabs(out.at(2 * f) - toneAt(shown - (blockEnd - f))) < 1e-4,
            qPrintable(
                QString("frame %1 is not the song's frame %2").arg(f).arg(shown - (blockEnd - f))));
}

void TestPlaybackTempo::positionWrapsWithRepeatAtTheTempo()
{
    constexpr double Tempo = 0.75;
    Path p;
    QVERIFY(p.open(m_short));
    p.stretchable();
    p.state.tempo.store(Tempo);
    p.state.repeat.store(true);
    QVERIFY(p.start());
    QVector<float> out;
    QVERIFY(p.play(&out, 3 * Rate));
    QCOMPARE(p.state.underruns.load(), uint64_t(0));
    QCOMPARE(p.state.endedGen.load(), 0u);
    // Each block moves the position shown on by the tempo, back to the start at each pass.
    const double step = Tempo * Block;
    int wraps = 0;
    for (int i = 1; i < p.played.size(); ++i) {
        QVERIFY(p.played.at(i) >= 0 && p.played.at(i) < Rate);
        int64_t moved = p.played.at(i) - p.played.at(i - 1);
        if (moved < 0) {
            moved += Rate;
            ++wraps;
        }
        QVERIFY2(std::fabs(moved - step) <= 0.2 * step,
                 qPrintable(QString("block %1 moved %2 frames").arg(i).arg(moved)));
    }
    QCOMPARE(wraps, 2); // 3 s at 75 % of a 1 s song
}

void TestPlaybackTempo::seekWhileStretchedLandsOnTheFrame()
{
    constexpr double Tempo = 0.8;
    Path p;
    QVERIFY(p.open(m_tone));
    p.stretchable();
    p.state.tempo.store(Tempo);
    p.state.pitch.store(-2.0);
    QVERIFY(p.start());
    QVector<float> out;
    QVERIFY(p.play(&out, Rate / 2));
    const uint32_t gen = p.request(3 * Rate);
    // Fading out, then silence until the decoding thread has the new place buffered.
    for (int i = 0; i < 400 && p.state.activeGen.load() != gen; ++i) {
        QVERIFY(p.play(&out, Block));
        if (p.state.ackGen.load() == gen)
            QVERIFY(QTest::qWaitFor([&] { return p.ring.epoch() == gen; }, 5000));
    }
    QCOMPARE(p.state.activeGen.load(), gen);
    const int from = p.played.size();
    QVERIFY(p.play(&out, Rate / 2));
    // From the frame asked for on, at the tempo.
    const int64_t expected = 3 * Rate + std::llround(Tempo * (p.played.size() - from) * Block);
    QVERIFY2(std::abs(p.played.last() - expected) <= Block,
             qPrintable(QString("at %1, %2 expected").arg(p.played.last()).arg(expected)));
    QCOMPARE(p.state.underruns.load(), uint64_t(0));
    const double heard =
        ZTestSongs::toneFrequency(out, Rate, out.size() / 2 - Rate / 4, out.size() / 2);
    QVERIFY2(std::fabs(heard - Tone * std::exp2(-2.0 / 12.0)) <= 0.5,
             qPrintable(QString("%1 Hz").arg(heard)));
}

QTEST_GUILESS_MAIN(TestPlaybackTempo)
#include "tst_playbacktempo.moc"
