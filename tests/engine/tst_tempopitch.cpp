// Tempo and pitch of a render: a tone read back for its frequency and length.
#include "ZRenderer.h"
#include "ZSong.h"
#include "ZTestSongs.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <sndfile.h>

namespace {
constexpr int Rate = 44100;
constexpr double Seconds = 10.0;
constexpr double Tone = 440.0;
constexpr int LengthTolerance = Rate / 100; // 10 ms
constexpr double FrequencyTolerance = 0.5;
} // namespace

class TestTempoPitch : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void renderKeepsPitchOrTempo_data();
    void renderKeepsPitchOrTempo();

private:
    QVector<float> render(const ZPractice& practice);

    QTemporaryDir m_dir;
    ZSong m_song;
};

void TestTempoPitch::initTestCase()
{
    QVERIFY(m_dir.isValid());
    const QString wav = QDir(m_dir.path()).filePath("tone.wav");
    QVERIFY(
        ZTestSongs::writeSine(wav, SF_FORMAT_WAV | SF_FORMAT_FLOAT, Rate, 2, Seconds, Tone, 0.5));
    const QString song = QDir(m_dir.path()).filePath("tone.zabu");
    QVERIFY(!ZTestSongs::pack(song, {}, {{"tone", wav, QString(), 0}}).isEmpty());
    QString error;
    QVERIFY2(m_song.loadFile(song, &error), qPrintable(error));
}

QVector<float> TestTempoPitch::render(const ZPractice& practice)
{
    ZRenderer renderer;
    ZRenderer::Options options;
    options.practice = practice;
    options.blockFrames = 4096;
    renderer.setOptions(options);
    QVector<float> out;
    const bool ok = renderer.render(m_song, {1.0f}, [&](const float* stereo, int frames) {
        out.append(QVector<float>(stereo, stereo + 2 * frames));
        return true;
    });
    if (!ok)
        qWarning() << renderer.errorString();
    return out;
}

void TestTempoPitch::renderKeepsPitchOrTempo_data()
{
    QTest::addColumn<double>("tempo");
    QTest::addColumn<double>("pitch");
    QTest::newRow("+2 semitones at 100 %") << 1.0 << 2.0;
    QTest::newRow("+50 cents at 100 %") << 1.0 << 0.5;
    QTest::newRow("75 %") << 0.75 << 0.0;
    QTest::newRow("80 %, -2 semitones") << 0.8 << -2.0;
    QTest::newRow("150 %, an octave up") << 1.5 << 12.0;
    QTest::newRow("50 %, an octave down") << 0.5 << -12.0;
}

void TestTempoPitch::renderKeepsPitchOrTempo()
{
    QFETCH(double, tempo);
    QFETCH(double, pitch);
    ZPractice practice;
    practice.tempo = tempo;
    practice.pitch = pitch;
    const QVector<float> out = render(practice);
    const int expectedFrames = static_cast<int>(std::lround(Seconds * Rate / tempo));
    const QPair<int, int> span = ZTestSongs::soundSpan(out);
    QVERIFY2(std::abs(span.second - span.first - expectedFrames) <= LengthTolerance,
             qPrintable(QString("%1 frames of sound, %2 expected")
                            .arg(span.second - span.first)
                            .arg(expectedFrames)));
    QVERIFY(std::abs(out.size() / 2 - expectedFrames) <= LengthTolerance);
    const double expected = Tone * std::exp2(pitch / 12.0);
    // Away from the ends, where the tone starts and stops.
    const double heard =
        ZTestSongs::toneFrequency(out, Rate, span.first + Rate / 2, span.second - Rate / 2);
    QVERIFY2(std::fabs(heard - expected) <= FrequencyTolerance,
             qPrintable(QString("%1 Hz, %2 Hz expected").arg(heard, 0, 'f', 3).arg(expected)));
}

QTEST_GUILESS_MAIN(TestTempoPitch)
#include "tst_tempopitch.moc"
