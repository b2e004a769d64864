// The mixing core measured on real packed tones: level arithmetic, groups, silence, mono,
// the clip guard, the gain ramp, and a many-track render on any number of threads.
#include "ZCtrlFile.h"
#include "ZLevel.h"
#include "ZMixCore.h"
#include "ZRenderer.h"
#include "ZSong.h"
#include "ZTestSongs.h"
#include "ZTrackGains.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <sndfile.h>

using namespace ZTestSongs;

namespace {
// More tracks than the renderer sums in separate groups, so that groups hold several tracks
// and the last one fewer; tracks of different lengths and tones, some mono.
constexpr int ManyTracks = 23;
constexpr int ManyRate = 44100;
// The lengths run from 20000 frames for track 0 to 39800 for track 22, so the last track is the
// longest and sets the length of the song.
int manyFrames(int track)
{
    return 20000 + 900 * track;
}
// Tracks 3, 8, 13 and 18 are mono.
int manyChannels(int track)
{
    return track % 5 == 3 ? 1 : 2;
}
// The right channel of a stereo track is shifted by 1.4 radians, so swapped channels would be
// noticed. With the gains below, all peaks together reach at most 0.03 * 21.15, about 0.63, so the
// clip guard stays out of the exact comparison.
float manySample(int track, int frame, int channel)
{
    return static_cast<float>(0.03 *
                              std::sin(2.0 * M_PI * (200.0 + 37.0 * track) * frame / ManyRate +
                                       channel * 0.7 * manyChannels(track)));
}
// Track 6 is muted and the others rise from 0.4 to 1.5, so a gain applied to the wrong track
// changes the sum.
float manyGain(int track)
{
    return track == 6 ? 0.0f : 0.4f + 0.05f * static_cast<float>(track);
}
// Padded to two digits: track 9 is "T09", the name that the test of the cut track looks for in the
// error.
QString manyName(int track)
{
    return QString("T%1").arg(track, 2, 10, QChar('0'));
}
} // namespace

// initTestCase() packs three songs, and the tests render them through the shared helper or through
// ZRenderer and compare the result with a sum worked out from the sine formulas. Renders with
// several threads are compared with the one-thread render. The last test needs no file and drives
// ZMixCore directly.
class TestMixing : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_song;    // stereo sine in group Band, mono sine at the top level
    QString m_many;    // ManyTracks tracks
    QString m_manyCut; // the same with track 9 cut in half (its header still gives it whole)
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // The RMS level in dB of a sine with amplitude 0.25, about -15.05; the expected levels are
    // counted from here.
    double sineDb = 20.0 * std::log10(0.25 / std::sqrt(2.0));

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Both files hold the same 1000 Hz sine at 0.25 and in phase, so the two tracks add up to
        // a known value, which clipGuard() uses.
        QVERIFY(writeSine(path("stereo.flac"), SF_FORMAT_FLAC | SF_FORMAT_PCM_24, 44100, 2, 1.0,
                          1000, 0.25));
        QVERIFY(writeSine(path("mono.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 1, 1.0, 1000,
                          0.25));
        m_song = path("song.zabu");
        // The order of the tracks, Stereo and then Mono, is also the order of the gains passed to
        // render().
        QVERIFY(!pack(m_song, {{"Band", ""}},
                      {{"Stereo", path("stereo.flac"), "Band"}, {"Mono", path("mono.wav"), ""}})
                     .isEmpty());

        QByteArray tree;
        QList<Entry> whole, cut;
        for (int t = 0; t < ManyTracks; ++t) {
            const QString file = path(manyName(t) + ".flac");
            QVERIFY(writeAudio(
                file, SF_FORMAT_FLAC | SF_FORMAT_PCM_24, ManyRate, manyChannels(t), manyFrames(t),
                [t](int frame, int channel) { return manySample(t, frame, channel); }));
            const QString entry = manyName(t) + ".flac";
            tree +=
                "<track name=\"" + manyName(t).toUtf8() + "\" entry=\"" + entry.toUtf8() + "\"/>";
            const QByteArray data = readFile(file);
            whole.append({entry, data});
            // Only T09 differs between the two lists. It keeps the start of its FLAC file, with
            // the header, and loses the rest of the audio.
            cut.append({entry, t == 9 ? data.left(data.size() / 2) : data});
        }
        // One manifest serves both songs, since the cut one has the same entry names. It can be
        // built only after the loop has collected the tracks, hence the prepend.
        const QByteArray manifest = "<?xml version=\"1.0\"?>\n<zabu version=\"1.0\" "
                                    "id=\"3f2b8c1e-5d4a-4e6f-9a7b-0c1d2e3f4a5b\">\n<tree>" +
                                    tree + "</tree>\n</zabu>\n";
        whole.prepend({"manifest.xml", manifest});
        cut.prepend({"manifest.xml", manifest});
        m_many = path("many.zabu");
        m_manyCut = path("many-cut.zabu");
        QVERIFY(writeZip(m_many, whole));
        QVERIFY(writeZip(m_manyCut, cut));
    }

    void levelArithmetic_data()
    {
        QTest::addColumn<int>("trackLevel");
        QTest::addColumn<int>("groupLevel");
        QTest::newRow("unity") << 0 << 0;
        QTest::newRow("-6.0 dB") << -60 << 0;
        QTest::newRow("-12.3 dB") << -123 << 0;
        QTest::newRow("+6.0 dB") << 60 << 0;
        QTest::newRow("-23.9 dB") << -239 << 0;
        QTest::newRow("group -3 dB") << 0 << -30;
        QTest::newRow("track -6 x group -3 dB") << -60 << -30;
        QTest::newRow("track +6 x group -12 dB") << 60 << -120;
    }
    void levelArithmetic()
    {
        QFETCH(int, trackLevel);
        QFETCH(int, groupLevel);
        ZCtrlFile file;
        QVERIFY2(file.loadZabuFile(m_song), qPrintable(file.errorString()));
        // The mono track holds the same tone and would add to the measured level, so it is
        // silenced.
        file.setElementLevel("Mono", ZLevel::Min, 1);
        file.setElementLevel("Stereo", trackLevel, 1);
        file.setElementLevel("Band", groupLevel, 1);
        const QVector<float> out = render(m_song, file.trackGainValues());
        QCOMPARE(out.size(), 2 * 44100);
        // Levels are tenths of a decibel, and the gains of track and group multiply, so their
        // levels add. Track -60 in group -30 is 9 dB down: -15.05 - 9 = -24.05 dB.
        const double expected = sineDb + (trackLevel + groupLevel) / 10.0;
        for (int channel = 0; channel < 2; ++channel) {
            const double measured = rmsDb(out, channel);
            QVERIFY2(std::fabs(measured - expected) < 0.1,
                     qPrintable(QString("channel %1: %2 dB, expected %3 dB")
                                    .arg(channel)
                                    .arg(measured)
                                    .arg(expected)));
        }
    }

    void silentLevelIsExactSilence()
    {
        // A group at -240 silences its track whatever the track's own level: the output is the
        // other track alone, bit for bit.
        ZCtrlFile file;
        QVERIFY(file.loadZabuFile(m_song));
        file.setElementLevel("Stereo", 60, 1);
        file.setElementLevel("Band", ZLevel::Min, 1);
        file.setElementLevel("Mono", 0, 1);
        // The lowest level means a gain of exactly zero, not the 0.063 that -24.0 dB would give,
        // and the +6 dB of the track cannot bring it back.
        QCOMPARE(file.trackGainValues(), QVector<float>({0.0f, 1.0f}));
        const QVector<float> out = render(m_song, file.trackGainValues());
        QCOMPARE(out.size(), 2 * 44100);
        for (int f = 0; f < out.size() / 2; ++f) {
            // The mono file stores float samples and its gain is 1, so the output can be compared
            // with the formula directly, without allowing for the rounding of a 24-bit file.
            const float mono = static_cast<float>(0.25 * std::sin(2.0 * M_PI * 1000.0 * f / 44100));
            QCOMPARE(out[2 * f], mono);
        }
        file.setElementLevel("Mono", ZLevel::Min, 1);
        QCOMPARE(file.trackGainValues(), QVector<float>({0.0f, 0.0f}));
    }

    void monoIsCentred()
    {
        ZCtrlFile file;
        QVERIFY(file.loadZabuFile(m_song));
        file.setElementLevel("Stereo", ZLevel::Min, 1);
        file.setElementLevel("Mono", -35, 1);
        const QVector<float> out = render(m_song, file.trackGainValues());
        for (int f = 0; f < out.size() / 2; ++f)
            QCOMPARE(out[2 * f], out[2 * f + 1]);
        // The level drops by the 3.5 dB that were set and no more: a mono track goes into each
        // side in full, with no extra attenuation for the centre.
        QVERIFY(std::fabs(rmsDb(out, 0) - (sineDb - 3.5)) < 0.1);
    }

    // Two equal tones of 0.25 peak at 2 * gain * 0.25, so the gains 1, 1.98 and 4 give 0.5, 0.99
    // and 2.0.
    void clipGuard_data()
    {
        QTest::addColumn<float>("gain");
        QTest::newRow("no clipping: untouched") << 1.0f;
        QTest::newRow("sum peaks at 0.99: untouched") << 1.98f;
        QTest::newRow("sum peaks at 2.0: guarded") << 4.0f;
    }
    void clipGuard()
    {
        // Both tracks hold the same sine, so the exact sum is known.
        QFETCH(float, gain);
        const QVector<float> out = render(m_song, {gain, gain});
        QVERIFY(!out.isEmpty());
        float peak = 0.0f;
        int changed = 0;
        for (int f = 0; f < out.size() / 2; ++f) {
            const float in = static_cast<float>(0.25 * std::sin(2.0 * M_PI * 1000.0 * f / 44100));
            const float exact = gain * in + gain * in;
            peak = std::max(peak, std::fabs(out[2 * f]));
            // One of the tracks went through 24-bit samples, so a tiny difference is rounding and
            // does not count as a change by the guard.
            if (std::fabs(out[2 * f] - exact) > 1e-6f)
                ++changed;
        }
        QVERIFY(peak <= 1.0f);
        // Up to full scale the guard must leave every sample alone; above it, some must change
        // while the peak stays within 1.
        if (2.0f * gain * 0.25f <= 1.0f)
            QCOMPARE(changed, 0);
        else
            QVERIFY(changed > 0);
    }

    void sameRenderOnEveryThreadCount()
    {
        // Decoding ahead on worker threads changes nothing in the mix, to the bit.
        const QVector<float> gains{0.7f, 1.3f};
        // The render with one thread is the reference, and the vectors are compared for exact
        // equality, without a tolerance.
        const QVector<float> single = render(m_song, gains, 1);
        QVERIFY(!single.isEmpty());
        QCOMPARE(render(m_song, gains, 2), single);
        QCOMPARE(render(m_song, gains, 4), single);
    }

    void manyTracksSameOnEveryThreadCount()
    {
        QVector<float> gains;
        for (int t = 0; t < ManyTracks; ++t)
            gains.append(manyGain(t));
        QString error;
        const QVector<float> single = render(m_many, gains, 1, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // The longest track sets the length, and shorter ones are silent after their end: 39800
        // frames, two samples each.
        QCOMPARE(single.size(), 2 * manyFrames(ManyTracks - 1));
        // Every track counted once with its gain, whichever group it sums in.
        for (int f = 0; f < single.size() / 2; ++f) {
            for (int c = 0; c < 2; ++c) {
                double expected = 0.0;
                // A track past its end adds nothing, and the modulo sends the single channel of a
                // mono track to both sides.
                for (int t = 0; t < ManyTracks; ++t)
                    if (f < manyFrames(t))
                        expected += double(manyGain(t)) * manySample(t, f, c % manyChannels(t));
                // The tolerance covers the 24-bit files and the sums in float. A plain test comes
                // first, so the message is built only on a failure and not for each of the 79,600
                // samples.
                if (std::fabs(single[2 * f + c] - expected) > 1e-5)
                    QFAIL(qPrintable(QString("frame %1 channel %2: %3, expected %4")
                                         .arg(f)
                                         .arg(c)
                                         .arg(single[2 * f + c])
                                         .arg(expected)));
            }
        }
        // Here no tolerance is allowed: float sums depend on their order, so the tracks must be
        // added in the same order however many threads decode them. More threads than a small
        // machine has cores are tried too.
        for (int threads : {2, 5, 16}) {
            const QVector<float> out = render(m_many, gains, threads, &error);
            QVERIFY2(error.isEmpty(), qPrintable(error));
            QVERIFY2(out == single, qPrintable(QString("%1 threads differ").arg(threads)));
        }
    }

    void trackEndingEarlyFailsRender_data()
    {
        QTest::addColumn<int>("threads");
        for (int threads : {1, 2, 5, 16})
            QTest::addRow("%d threads", threads) << threads;
    }
    void trackEndingEarlyFailsRender()
    {
        QFETCH(int, threads);
        QString error;
        const QVector<float> out =
            render(m_manyCut, QVector<float>(ManyTracks, 0.5f), threads, &error);
        // The number of frames decoded before the cut depends on the FLAC data, so any number
        // matches; the full length must be 20000 + 9 * 900 = 28100.
        QVERIFY2(error.contains(QRegularExpression("track \"T09\" decodes \\d+ of " +
                                                   QString::number(manyFrames(9)) + " frames")),
                 qPrintable(error));
        // It failed where the data ended, not at the end of the song.
        QVERIFY(out.size() < 2 * manyFrames(9));
    }

    // Progress comes once per block up to the whole length; a cancel stops the render within a
    // block, or refuses a commit still to come, and leaves nothing beside the target.
    void renderReportsProgressAndCancels_data()
    {
        QTest::addColumn<int>("cancelAfterBlocks"); // -1: never
        QTest::addColumn<bool>("commitLater");      // cancelled between render and commit
        QTest::addColumn<bool>("written");
        QTest::newRow("complete") << -1 << false << true;
        QTest::newRow("cancelled after a block") << 1 << false << false;
        QTest::newRow("cancelled before the commit") << -1 << true << false;
    }

    void renderReportsProgressAndCancels()
    {
        QFETCH(int, cancelAfterBlocks);
        QFETCH(bool, commitLater);
        QFETCH(bool, written);
        ZSong song;
        QString error;
        QVERIFY2(song.loadFile(m_song, &error), qPrintable(error));
        // The renderer gets a pointer to this flag, so it is declared before the renderer and
        // outlives it.
        std::atomic<bool> cancel{false};
        QVector<qint64> reported;
        ZRenderer renderer;
        ZRenderer::Options options;
        options.blockFrames = 4096;
        options.cancel = &cancel;
        options.progress = [&](int64_t done, int64_t total) {
            // A failed check here returns from the lambda and not from the test, but QTest still
            // records the failure.
            QCOMPARE(total, song.frames());
            reported << done;
            // With -1 this never matches, so the render runs to its end.
            if (reported.size() == cancelAfterBlocks)
                cancel.store(true);
        };
        renderer.setOptions(options);
        const QString target = path(QString("progress-%1.wav").arg(QTest::currentDataTag()));
        bool ok =
            renderer.renderFile(song, {1.0f, 1.0f}, target,
                                commitLater ? ZRenderer::Commit::Later : ZRenderer::Commit::Now);
        // With Commit::Later a finished render has not yet created the target; commit() does that.
        // A cancel set in between must still be obeyed, although all the audio has been rendered.
        if (commitLater) {
            QVERIFY2(ok, qPrintable(renderer.errorString()));
            QVERIFY(!QFileInfo::exists(target));
            cancel.store(true);
            ok = renderer.commit();
        }
        QCOMPARE(ok, written);
        QCOMPARE(QFileInfo::exists(target), written);
        const QFileInfo info(target);
        // The temporary file lies beside the target, and its name starts with a dot, so it is
        // listed only with the Hidden filter. None may remain, whether the render was written or
        // cancelled.
        QCOMPARE(info.dir().entryList({"." + info.fileName() + ".zabu-tmp-*"},
                                      QDir::AllEntries | QDir::Hidden),
                 QStringList());
        if (!written)
            QVERIFY2(renderer.errorString().contains("cancelled"),
                     qPrintable(renderer.errorString()));
        if (cancelAfterBlocks > 0) {
            // No further block may be reported once the flag is set.
            QCOMPARE(reported.size(), cancelAfterBlocks);
        } else {
            // Rounded up, since the last block may be short: 44100 frames make ten full blocks and
            // one of 3140, so 11 reports, the last of them at 44100.
            const int blocks = int((song.frames() + 4095) / 4096);
            QCOMPARE(reported.size(), blocks);
            QCOMPARE(reported.first(), qint64(4096));
            QCOMPARE(reported.last(), qint64(song.frames()));
        }
    }

    void gainRampHasNoStep()
    {
        // A constant signal makes every gain change visible sample by sample.
        const int rate = 44100;
        ZTrackGains gains;
        gains.resize(1);
        // Set before prepare(), so that the first frame already has this gain and no ramp from
        // another value: 0.5 * 0.1 = 0.05, as checked at the end.
        gains.set(0, 0.1f);
        ZMixCore core;
        core.prepare(&gains, rate);
        std::vector<float> in(2 * 512, 0.5f), out(2 * 512);
        const float* tracks[] = {in.data()};
        std::vector<float> left;
        // The left channel is gathered over all the calls, so a step at the border of two blocks
        // is seen like one inside a block.
        auto run = [&](int blocks) {
            for (int b = 0; b < blocks; ++b) {
                core.mix(tracks, out.data(), 512);
                for (int i = 0; i < 512; ++i)
                    left.push_back(out[2 * i]);
            }
        };
        run(2);
        gains.set(0, 1.6f); // +24 dB jump, then a drop back before the ramp ends
        run(1);
        gains.set(0, 0.2f);
        // These 3072 frames must be enough for the last ramp to finish, because the final sample
        // is expected at exactly 0.5 * 0.2 = 0.1.
        run(6);
        // No per-frame change beyond what the largest jump (0.1 to 1.6) spread over one ramp
        // allows.
        const float maxStep = 0.5f * 1.5f / core.rampFrames() * 1.01f;
        for (size_t i = 1; i < left.size(); ++i)
            QVERIFY2(
                std::fabs(left[i] - left[i - 1]) <= maxStep,
                qPrintable(QString("step of %1 at frame %2").arg(left[i] - left[i - 1]).arg(i)));
        QCOMPARE(left.front(), 0.05f);
        QCOMPARE(left.back(), 0.1f);
        QCOMPARE(core.rampFrames(), rate * ZMixCore::RampMilliseconds / 1000);
    }
};

QTEST_GUILESS_MAIN(TestMixing)
#include "tst_mixing.moc"
