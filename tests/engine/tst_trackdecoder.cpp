// Integer PCM is read as integers and scaled by the decoder itself: every layout must give
// exactly the samples of libsndfile's own float read, full scale included. Which formats count
// as uncompressed.
#include "ZSong.h"
#include "ZTestSongs.h"
#include "ZTrackDecoder.h"

#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <cstring>
#include <sndfile.h>
#include <vector>

using namespace ZTestSongs;

namespace {
// Noise over the whole range, with the extremes at the start.
float sample(int frame, int channel)
{
    // The first four frames alternate +1 and -1 in channel 0 and +0.5 and -0.5 in channel 1, so
    // both ends of the range are hit and swapped channels would show.
    if (frame < 4)
        return (frame & 1 ? -1.0f : 1.0f) * (channel ? 0.5f : 1.0f);
    // The value depends on frame and channel alone, so every run gets the same noise; the unsigned
    // product wraps modulo 2^32, which the language defines.
    quint32 x = static_cast<quint32>(frame * 2 + channel) * 2654435761u;
    x ^= x >> 15;
    // The top 24 bits give 0 to 2^24 - 1, which a float holds exactly; dividing by 2^23 and taking
    // 1 off spreads them from -1 to just under 1.
    return (x >> 8) / float(1 << 23) - 1.0f;
}
} // namespace

class TestTrackDecoder : public QObject
{
    Q_OBJECT
private:
    // The rows share this folder, so their file names carry the format number and, where it
    // varies, the channel count to keep them apart.
    QTemporaryDir m_dir;

    // Packs audio as the one track of song and opens the decoder on it.
    static bool openPacked(const QString& audio, const QString& song, ZSong* loaded,
                           ZTrackDecoder* decoder, QString* error)
    {
        // An empty result from pack() is taken as failure; the message is made here because the
        // call passes no error string in.
        if (pack(song, {}, {{"T", audio, ""}}).isEmpty()) {
            *error = "cannot pack " + audio;
            return false;
        }
        // The load must succeed before the manifest is read, which the && sees to. The manifest
        // lists track names; a name looks up its element, and the element names the container
        // entry to decode.
        return loaded->loadFile(song, error) &&
               decoder->openEntry(
                   loaded->container(),
                   loaded->manifest().elements.at(loaded->manifest().tracks.at(0)).entry, error);
    }

private slots:
    void sameAsLibsndfileFloatRead_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("channels");
        QTest::newRow("WAV 8-bit") << (SF_FORMAT_WAV | SF_FORMAT_PCM_U8) << 2;
        QTest::newRow("WAV 16-bit") << (SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 2;
        QTest::newRow("WAV 16-bit mono") << (SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 1;
        QTest::newRow("WAV 24-bit") << (SF_FORMAT_WAV | SF_FORMAT_PCM_24) << 2;
        QTest::newRow("WAV 32-bit") << (SF_FORMAT_WAV | SF_FORMAT_PCM_32) << 2;
        QTest::newRow("AIFF 16-bit (big-endian)") << (SF_FORMAT_AIFF | SF_FORMAT_PCM_16) << 2;
        QTest::newRow("FLAC 8-bit") << (SF_FORMAT_FLAC | SF_FORMAT_PCM_S8) << 2;
        QTest::newRow("FLAC 16-bit") << (SF_FORMAT_FLAC | SF_FORMAT_PCM_16) << 2;
        QTest::newRow("FLAC 24-bit mono") << (SF_FORMAT_FLAC | SF_FORMAT_PCM_24) << 1;
        QTest::newRow("WAV float") << (SF_FORMAT_WAV | SF_FORMAT_FLOAT) << 2;
    }
    void sameAsLibsndfileFloatRead()
    {
        QFETCH(int, format);
        QFETCH(int, channels);
        const int frames = 3 * ZTrackDecoder::ScratchFrames + 77; // several reads and a tail
        const QString audio = m_dir.filePath(QString("a%1-%2.snd").arg(format).arg(channels));
        QVERIFY(writeAudio(audio, format, 44100, channels, frames, sample));

        // libsndfile wants the format field zero when it opens a file for reading.
        SF_INFO info;
        std::memset(&info, 0, sizeof info);
        SNDFILE* file = sf_open(QFile::encodeName(audio).constData(), SFM_READ, &info);
        QVERIFY(file);
        std::vector<float> expected(size_t(frames * channels));
        QCOMPARE(sf_readf_float(file, expected.data(), frames), sf_count_t(frames));
        sf_close(file);

        const QString song = m_dir.filePath(QString("s%1-%2.zabu").arg(format).arg(channels));
        // Declared before the decoder, so it is destroyed after it: the decoder is opened on this
        // song's container.
        ZSong loaded;
        ZTrackDecoder decoder;
        QString error;
        QVERIFY2(openPacked(audio, song, &loaded, &decoder, &error), qPrintable(error));
        // Odd read sizes, so reads straddle the decoder's scratch buffer.
        std::vector<float> stereo(size_t(2 * frames));
        for (int done = 0; done < frames;) {
            // With done at 0, 1000, 3000 and 7000 this asks for 1000, 2000, 4000 and 1998 frames.
            // The last request is cut to what is left, so a full count is due every time.
            const int want = std::min(frames - done, 1000 + done % 3001);
            QCOMPARE(decoder.read(stereo.data() + 2 * done, want), want);
            done += want;
        }
        for (int f = 0; f < frames; ++f)
            for (int c = 0; c < 2; ++c) {
                // The decoder gives interleaved stereo whatever the file holds: a mono file's
                // sample f is expected in both channels, a stereo file's at 2 * f + c.
                const float want = expected[size_t(f * channels + (channels == 2 ? c : 0))];
                // Compared with != because QCOMPARE allows floats a small tolerance, which would
                // hide a difference in the last bits.
                if (stereo[size_t(2 * f + c)] != want)
                    QFAIL(qPrintable(QString("frame %1 channel %2: %3, libsndfile %4")
                                         .arg(f)
                                         .arg(c)
                                         .arg(stereo[size_t(2 * f + c)])
                                         .arg(want)));
            }
    }

    // A float file may hold NaN or infinity (damage, or a hostile file): they come out as
    // silence, while finite values, even beyond full scale, come out as stored.
    void nonFiniteFloatSamplesBecomeSilence()
    {
        const float stored[] = {0.5f, NAN, INFINITY, -INFINITY, 4.0f, -0.25f};
        const int frames = int(sizeof stored / sizeof stored[0]);
        const QString audio = m_dir.filePath("nonfinite.wav");
        QVERIFY(writeAudio(audio, SF_FORMAT_WAV | SF_FORMAT_FLOAT, 8000, 1, frames,
                           [&](int frame, int) { return stored[frame]; }));
        const QString song = m_dir.filePath("nonfinite.zabu");
        ZSong loaded;
        ZTrackDecoder decoder;
        QString error;
        QVERIFY2(openPacked(audio, song, &loaded, &decoder, &error), qPrintable(error));
        std::vector<float> stereo(size_t(2 * frames));
        QCOMPARE(decoder.read(stereo.data(), frames), frames);
        const float expected[] = {0.5f, 0.0f, 0.0f, 0.0f, 4.0f, -0.25f};
        for (int f = 0; f < frames; ++f) {
            // The one stored channel must fill both output channels. Against 0.0f QCOMPARE's
            // tolerance shrinks to nothing, so NaN and the infinities must come out as exactly
            // zero.
            QCOMPARE(stereo[size_t(2 * f)], expected[f]);
            QCOMPARE(stereo[size_t(2 * f + 1)], expected[f]);
        }
    }

    // The renderer decodes uncompressed songs on one thread: the classification it relies on.
    void uncompressedFormats_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("uncompressed");
        QTest::newRow("WAV 16-bit") << (SF_FORMAT_WAV | SF_FORMAT_PCM_16) << true;
        QTest::newRow("WAV float") << (SF_FORMAT_WAV | SF_FORMAT_FLOAT) << true;
        QTest::newRow("AIFF 24-bit") << (SF_FORMAT_AIFF | SF_FORMAT_PCM_24) << true;
        // The container does not decide: this is a WAV like the first two rows, but its samples
        // are coded.
        QTest::newRow("WAV IMA ADPCM") << (SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM) << false;
        QTest::newRow("FLAC 16-bit") << (SF_FORMAT_FLAC | SF_FORMAT_PCM_16) << false;
        QTest::newRow("Ogg Vorbis") << (SF_FORMAT_OGG | SF_FORMAT_VORBIS) << false;
        QTest::newRow("MP3") << (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III) << false;
    }
    void uncompressedFormats()
    {
        QFETCH(int, format);
        QFETCH(bool, uncompressed);
        // The type mask strips the sample coding from the format number and leaves the container.
        // The rows other than Ogg share the suffix .snd, which says nothing of what they hold.
        const QString audio = m_dir.filePath(QString("u%1.%2").arg(format).arg(
            (format & SF_FORMAT_TYPEMASK) == SF_FORMAT_OGG ? "ogg" : "snd"));
        QVERIFY(writeAudio(audio, format, 44100, 2, 4410, sample));
        const QString song = m_dir.filePath(QString("u%1.zabu").arg(format));
        QVERIFY(!pack(song, {}, {{"T", audio, ""}}).isEmpty());
        ZSong loaded;
        QString error;
        QVERIFY2(loaded.loadFile(song, &error), qPrintable(error));
        QCOMPARE(loaded.trackInfos().at(0).uncompressed, uncompressed);
    }
};

QTEST_GUILESS_MAIN(TestTrackDecoder)
#include "tst_trackdecoder.moc"
