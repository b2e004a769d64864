// Sample-accurate seeking: after a seek every track yields exactly the frames a linear decode
// gives at that position, in every codec (Ogg Vorbis seeks need a pre-roll), so tracks stay
// aligned to the sample. Stem files too, whose AAC streams start with the encoder's priming.
#include "ZSong.h"
#include "ZSongReader.h"
#include "ZTestSongs.h"
#include "ZTestStems.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <sndfile.h>

using namespace ZTestSongs;

namespace {
constexpr int Block = 1024;

// Noise with a slow sine under it: every frame differs from its neighbours.
float signal(int frame, int channel, quint32 seed)
{
    quint32 x =
        static_cast<quint32>(frame) * 2654435761u ^ seed ^ static_cast<quint32>(channel) * 40503u;
    x ^= x >> 13;
    x *= 1274126177u;
    return 0.2f * ((x >> 8) / float(1 << 24) - 0.5f) + 0.3f * std::sin(frame * 0.003f + channel);
}

// Every track of the song decoded linearly from the start, block by block.
std::vector<std::vector<float>> decodeAll(const ZSong& song)
{
    ZSongReader reader;
    QString error;
    std::vector<std::vector<float>> tracks;
    if (!reader.open(song, Block, &error))
        return tracks;
    tracks.resize(static_cast<size_t>(reader.trackCount()));
    for (int64_t done = 0; done < song.frames(); done += Block) {
        reader.readBlock(Block);
        for (int t = 0; t < reader.trackCount(); ++t)
            tracks[static_cast<size_t>(t)].insert(tracks[static_cast<size_t>(t)].end(),
                                                  reader.blocks()[t],
                                                  reader.blocks()[t] + 2 * Block);
    }
    return tracks;
}
} // namespace

class TestSeeking : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

    // Seeks to many positions and compares with the linear decode.
    void checkSeeks(const QString& songPath)
    {
        ZSong song;
        QString error;
        QVERIFY2(song.loadPath(songPath, &error), qPrintable(error));
        const auto linear = decodeAll(song);
        QVERIFY(!linear.empty());
        ZSongReader reader;
        QVERIFY(reader.open(song, Block, &error));
        QList<int64_t> positions{0, 1, 4095, 4096, 8193, song.frames() - Block, song.frames() - 10};
        QRandomGenerator random(17);
        for (int i = 0; i < 40; ++i)
            positions.append(random.bounded(static_cast<int>(song.frames() - Block)));
        for (int64_t position : positions) {
            QVERIFY(reader.seek(position));
            QVERIFY(reader.readBlock(Block));
            for (int t = 0; t < reader.trackCount(); ++t) {
                const std::vector<float>& ref = linear[static_cast<size_t>(t)];
                for (int i = 0; i < 2 * Block; ++i) {
                    const size_t at = static_cast<size_t>(2 * position + i);
                    const float expected = at < ref.size() ? ref[at] : 0.0f;
                    if (reader.blocks()[t][i] != expected)
                        QFAIL(qPrintable(
                            QString("track %1 after a seek to %2: frame %3 differs (%4 vs %5)")
                                .arg(t)
                                .arg(position)
                                .arg(i / 2)
                                .arg(reader.blocks()[t][i])
                                .arg(expected)));
                }
            }
        }
        // Past the end every track is silence.
        QVERIFY(reader.seek(song.frames() + 5000));
        QVERIFY(reader.readBlock(Block));
        for (int t = 0; t < reader.trackCount(); ++t)
            QCOMPARE(*std::max_element(reader.blocks()[t], reader.blocks()[t] + 2 * Block), 0.0f);
    }

private slots:
    void eachCodec_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::newRow("WAV") << (SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 44100 << 2;
        QTest::newRow("FLAC mono") << (SF_FORMAT_FLAC | SF_FORMAT_PCM_24) << 44100 << 1;
        QTest::newRow("Ogg Vorbis") << (SF_FORMAT_OGG | SF_FORMAT_VORBIS) << 44100 << 2;
        QTest::newRow("Ogg Vorbis mono") << (SF_FORMAT_OGG | SF_FORMAT_VORBIS) << 48000 << 1;
        QTest::newRow("Opus") << (SF_FORMAT_OGG | SF_FORMAT_OPUS) << 48000 << 2;
        QTest::newRow("MP3") << (SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III) << 44100 << 2;
    }
    void eachCodec()
    {
        QFETCH(int, format);
        QFETCH(int, rate);
        QFETCH(int, channels);
        const QString audio =
            path(QString("t%1.%2").arg(format).arg(format & SF_FORMAT_OGG ? "ogg" : "snd"));
        QVERIFY(writeAudio(audio, format, rate, channels, rate * 8,
                           [](int f, int c) { return signal(f, c, 1); }));
        const QString song = path(QString("t%1.zabu").arg(format));
        QVERIFY(!pack(song, {}, {{"T", audio, ""}}).isEmpty());
        checkSeeks(song);
    }

    void stemFiles_data()
    {
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QStringList>("options");
        // Without noise substitution (ffmpeg's default), whose generator's state depends on
        // every frame before, so that its noise differs after a seek: tst_stems checks the
        // alignment of such streams by the phase of their tones.
        QTest::newRow("AAC") << "aac" << QStringList{"-aac_pns", "0"};
        QTest::newRow("ALAC") << "alac" << QStringList();
    }
    void stemFiles()
    {
        QFETCH(QString, codec);
        QFETCH(QStringList, options);
        const QString song = path(QString("%1.stem.mp4").arg(QTest::currentDataTag()));
        QVERIFY(ZTestStems::writeMp4(song, codec, 4.0, options));
        QVERIFY(ZTestStems::addStemBox(song, ZTestStems::stemJson()));
        checkSeeks(song);
    }

    void tracksStayAligned()
    {
        // Three codecs, different lengths.
        QVERIFY(writeAudio(path("a.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 2, 44100 * 6,
                           [](int f, int c) { return signal(f, c, 2); }));
        QVERIFY(writeAudio(path("b.flac"), SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 44100, 1, 44100 * 5,
                           [](int f, int c) { return signal(f, c, 3); }));
        QVERIFY(writeAudio(path("c.ogg"), SF_FORMAT_OGG | SF_FORMAT_VORBIS, 44100, 2, 44100 * 7,
                           [](int f, int c) { return signal(f, c, 4); }));
        const QString song = path("three.zabu");
        QVERIFY(
            !pack(song, {{"G", ""}},
                  {{"A", path("a.wav"), "G"}, {"B", path("b.flac"), ""}, {"C", path("c.ogg"), "G"}})
                 .isEmpty());
        checkSeeks(song);
    }
};

QTEST_GUILESS_MAIN(TestSeeking)
#include "tst_seeking.moc"
