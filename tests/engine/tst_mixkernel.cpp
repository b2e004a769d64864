// The mixer's vector loops against what they must compute, at lengths that run both the vector
// body and the scalar tail: output conversion (rounding, saturation), interleaving, the peak and
// the add that finds it.
#include "ZMixKernel.h"

#include <QtTest>
#include <cmath>
#include <limits>
#include <vector>

// Runs the kernel functions on buffers of every length in a shared list and compares the results
// sample by sample with values worked out in the test. Output buffers have one extra element
// holding a known value that must survive the call, so a loop that runs past its count is caught.
// The slots depend on each other in nothing but that constant list and build fresh buffers for
// each length.
class TestMixKernel : public QObject
{
    Q_OBJECT
private:
    // The lengths lie on and around multiples of 4 and 8, so a loop that takes several samples at
    // a time meets no full block, whole blocks only, and leftovers: 19 is two blocks of 8 and 3
    // over.
    const std::vector<int> m_lengths = {1, 3, 4, 7, 8, 9, 16, 19, 32, 35};

private slots:
    void toPcm_data()
    {
        const float inf = std::numeric_limits<float>::infinity();
        QTest::addColumn<float>("in");
        QTest::addColumn<int>("int16");
        QTest::addColumn<int>("int24"); // before the left shift
        QTest::newRow("silence") << 0.0f << 0 << 0;
        QTest::newRow("full scale") << 1.0f << 32767 << 8388607;
        // The scale is 32767 on both sides, so -1.0 gives -32767; the lowest code, -32768, is
        // expected only for input below -1.0.
        QTest::newRow("negative full scale") << -1.0f << -32767 << -8388607;
        QTest::newRow("half scale") << 0.5f << 16384 << 4194304;
        // In 24 bits the same input is 0.9 * 8388607 / 32767 = 230.4, hence 230. Truncating
        // instead of rounding would give 0 in the 16-bit column.
        QTest::newRow("0.9 LSB rounds up") << 0.9f / 32767 << 1 << 230;
        QTest::newRow("-0.9 LSB rounds down") << -0.9f / 32767 << -1 << -230;
        QTest::newRow("0.4 LSB rounds to 0") << 0.4f / 32767 << 0 << 102;
        QTest::newRow("over full scale saturates") << 1.5f << 32767 << 8388607;
        QTest::newRow("under full scale saturates") << -1.5f << -32768 << -8388608;
        QTest::newRow("+inf") << inf << 32767 << 8388607;
        QTest::newRow("-inf") << -inf << -32768 << -8388608;
    }
    void toPcm()
    {
        QFETCH(float, in);
        QFETCH(int, int16);
        QFETCH(int, int24);
        for (int n : m_lengths) {
            const std::vector<float> samples(static_cast<size_t>(n), in);
            std::vector<int16_t> shorts(static_cast<size_t>(n) + 1, 77);
            std::vector<int32_t> ints(static_cast<size_t>(n) + 1, 77);
            ZMixKernel::toInt16(samples.data(), shorts.data(), n);
            ZMixKernel::toInt24(samples.data(), ints.data(), n);
            for (int i = 0; i < n; ++i) {
                QCOMPARE(int(shorts[size_t(i)]), int16);
                // The 24-bit sample fills the upper three bytes of the word. The lowest one,
                // -8388608 * 256, is exactly the smallest int, so the product cannot overflow.
                QCOMPARE(ints[size_t(i)], int24 * 256);
            }
            QCOMPARE(int(shorts.back()), 77); // nothing written past the end
            QCOMPARE(ints.back(), 77);
        }
    }

    void interleave()
    {
        for (int n : m_lengths) {
            std::vector<float> left(static_cast<size_t>(n));
            std::vector<float> right(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                // Signs and fractions differ between the channels, so swapped or shifted samples
                // cannot match by chance: frame 3 is 3.25 and -3.5.
                left[size_t(i)] = float(i) + 0.25f;
                right[size_t(i)] = -float(i) - 0.5f;
            }
            std::vector<float> out(size_t(2 * n + 1), 9.0f);
            ZMixKernel::interleave(left.data(), right.data(), out.data(), n);
            for (int i = 0; i < n; ++i) {
                QCOMPARE(out[size_t(2 * i)], left[size_t(i)]);
                QCOMPARE(out[size_t(2 * i + 1)], right[size_t(i)]);
            }
            QCOMPARE(out.back(), 9.0f);
        }
    }

    void peakFindsEveryPosition()
    {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        for (int n : m_lengths) {
            for (int at = 0; at < n; ++at) {
                // The pass with -1 has no NaN at all; the others move it through every slot except
                // the one holding the peak.
                for (int nanAt = -1; nanAt < n; ++nanAt) {
                    if (nanAt == at)
                        continue;
                    std::vector<float> samples(static_cast<size_t>(n) + 1, 0.25f);
                    // The loudest sample is negative, so a maximum taken without the absolute
                    // value would return 0.25.
                    samples[size_t(at)] = -0.75f;
                    samples[size_t(n)] = 5.0f; // past the end: not counted
                    if (nanAt >= 0)
                        samples[size_t(nanAt)] = nan; // skipped, as fmax skips it
                    QCOMPARE(ZMixKernel::peak(samples.data(), n), 0.75f);
                    // The add that finds the peak on the way.
                    std::vector<float> out(static_cast<size_t>(n) + 1, 1.0f);
                    // The peak is that of the input before scaling: 0.75, not 0.375.
                    QCOMPARE(ZMixKernel::addScaledPeak(out.data(), samples.data(), 0.5f, n), 0.75f);
                    for (int i = 0; i < n; ++i) {
                        // The expected value at the NaN's index would itself be NaN, so that slot
                        // is left out.
                        if (i != nanAt)
                            QCOMPARE(out[size_t(i)], 1.0f + 0.5f * samples[size_t(i)]);
                    }
                    QCOMPARE(out.back(), 1.0f);
                }
            }
        }
        // With a count of 0 the null pointers must not be read, and the peak of nothing is 0.
        QCOMPARE(ZMixKernel::peak(nullptr, 0), 0.0f);
        QCOMPARE(ZMixKernel::addScaledPeak(nullptr, nullptr, 1.0f, 0), 0.0f);
    }
};

QTEST_GUILESS_MAIN(TestMixKernel)
#include "tst_mixkernel.moc"
