// Stem files (MP4: a master and stems, the stems' names and colours in a stem box) open as
// multitrack files: tracks named and coloured from the box, levels that hold to 0.1 dB, streams
// that line up to the frame from the first one on and after seeks, and damaged files refused
// with a reason.
#include "ZCtrlFile.h"
#include "ZObjFile.h"
#include "ZSong.h"
#include "ZSongReader.h"
#include "ZStemConverter.h"
#include "ZTestSongs.h"
#include "ZTestStems.h"

#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

namespace {
// ffmpeg's sine source: amplitude 1/8, in both channels.
const double ToneDb = 20 * std::log10(0.125 / std::sqrt(2.0));

// Empty while the stem's tone in a block read after a seek to position is within half a frame
// of where it belongs (a frame off turns the phase by w; AAC's own error stays well under
// half), else how far off it is.
QString framesOff(const float* block, int frames, int stem, int64_t position)
{
    const double frequency = ZTestStems::frequency(stem);
    const double w = 2 * M_PI * frequency / ZTestStems::Rate;
    const double phase = ZTestStems::tone(block, frames, frequency, position).phase;
    if (std::abs(phase) <= w / 2)
        return QString();
    return QString("stem %1 after a seek to %2 is %3 frames off")
        .arg(stem)
        .arg(position)
        .arg(phase / w);
}
} // namespace

class TestStems : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QString stemFile(const QString& name, const QString& codec, const QByteArray& box)
    {
        const QString file = path(name);
        if (!QFile::exists(file) && !(ZTestStems::writeMp4(file, codec) &&
                                      (box.isNull() || ZTestStems::addStemBox(file, box))))
            return QString();
        return file;
    }

private slots:
    void namesAndColours_data()
    {
        QTest::addColumn<QString>("codec");
        QTest::addColumn<QByteArray>("box");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("colors");
        const QStringList defaults{"Stem 1", "Stem 2", "Stem 3", "Stem 4"};
        const QStringList none{"", "", "", ""};
        QStringList names, colors;
        for (int i = 0; i < 4; ++i) {
            names << ZTestStems::Names[i];
            colors << ZTestStems::Colors[i];
        }
        QTest::newRow("AAC") << "aac" << ZTestStems::stemJson() << names << colors;
        QTest::newRow("ALAC") << "alac" << ZTestStems::stemJson() << names << colors;
        QTest::newRow("no stem box") << "aac" << QByteArray() << defaults << none;
        QTest::newRow("broken JSON")
            << "aac" << QByteArray("{\"stems\":[{\"name\":\"Drums\",\"col") << defaults << none;
        QTest::newRow("unusable names and colours")
            << "aac"
            << QByteArray("{\"stems\":[{\"name\":\"A\",\"color\":\"red\"},{\"name\":\"A\","
                          "\"color\":\"#00ff00\"},"
                          "{\"name\":\"Stem 4\"},{}, {\"name\":\"fifth, of no stream\"}]}")
            << QStringList{"A", "Stem 2", "Stem 4", "Stem 4 (2)"}
            << QStringList{"", "#00FF00", "", ""};
    }
    void namesAndColours()
    {
        QFETCH(QString, codec);
        QFETCH(QByteArray, box);
        QFETCH(QStringList, names);
        QFETCH(QStringList, colors);
        const QString file =
            stemFile(QString("%1.stem.mp4").arg(QTest::currentDataTag()), codec, box);
        QVERIFY(!file.isEmpty());
        ZObjFile song;
        QVERIFY2(song.loadZabuFile(file), qPrintable(song.errorString()));
        QCOMPARE(song.getTopElement(), names);
        for (int i = 0; i < names.size(); ++i) {
            QCOMPARE(song.getElementColor(names[i]), colors[i]);
            QCOMPARE(song.getElementLevel(names[i]), 0);
        }
        QCOMPARE(song.getMixNames(), QStringList{"Stems"});
        QVERIFY(song.canMixTracks());
        QVERIFY(song.song()->isStemFile());
        QVERIFY(!QUuid::fromString(song.getId()).isNull());
        QCOMPARE(std::abs(song.getFileLength().msecsTo(QTime(0, 0, 2))) <= 1, true);
    }

    void tagsAndCover()
    {
        const QString file = path("tagged.stem.mp4");
        const QString cover = path("cover.png");
        QVERIFY(QProcess::execute("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                                             "color=red:s=8x8:d=1", "-frames:v", "1", cover}) == 0);
        QVERIFY(ZTestStems::writeMp4(file, "aac", 1.0,
                                     {"-metadata", "title=Night Shift", "-metadata",
                                      "artist=The Ensemble", "-metadata", "album=Live", "-metadata",
                                      "date=2019-05-04", "-metadata", "genre=Jazz"},
                                     cover));
        QVERIFY(ZTestStems::addStemBox(file, ZTestStems::stemJson()));
        ZObjFile song;
        QVERIFY2(song.loadZabuFile(file), qPrintable(song.errorString()));
        QCOMPARE(song.getTitle(), QString("Night Shift"));
        QCOMPARE(song.getAuthor(), QString("The Ensemble"));
        QCOMPARE(song.getAlbum(), QString("Live"));
        QCOMPARE(song.getStyle(), QString("Jazz"));
        QCOMPARE(song.getYear(), 2019u);
        // The picture is no stem: four tracks still.
        QCOMPARE(song.getTopElement().size(), 4);
        ZSong loaded;
        QString error;
        QVERIFY(loaded.loadPath(file, &error));
        QCOMPARE(loaded.coverImage(), ZTestSongs::readFile(cover));
    }

    // What the player decodes of a stem file: the stems, then the master, whose gain is 1 (and
    // the stems' 0) while every stem is at its default level and none is muted.
    void masterOrStems()
    {
        ZCtrlFile song;
        QVERIFY(song.loadZabuFile(stemFile("route.stem.mp4", "aac", ZTestStems::stemJson())));
        const QVector<float> master{0, 0, 0, 0, 1};
        QVERIFY(song.playsMaster());
        QCOMPARE(song.outputGainValues(), master);
        song.setElementLevel("Bass", -240, 1);
        QVERIFY(!song.playsMaster());
        QCOMPARE(song.outputGainValues(), (QVector<float>{1, 0, 1, 1, 0}));
        song.setElementLevel("Bass", 0, 1);
        QCOMPARE(song.outputGainValues(), master);
        song.setElementMuted("Vocals", true);
        QVERIFY(!song.playsMaster());
        QCOMPARE(song.outputGainValues(), (QVector<float>{1, 1, 1, 0, 0}));
        song.setElementMuted("Vocals", false);
        QCOMPARE(song.outputGainValues(), master);
        // A boost is a change too.
        song.setElementLevel("Drums", 1, 1);
        QVERIFY(!song.playsMaster());
        // A multitrack file plays its tracks, master entry or not.
        const QString packed = path("packed.zabu");
        ZStemConverter converter;
        QVERIFY2(converter.convert(stemFile("route.stem.mp4", "aac", {}), packed),
                 qPrintable(converter.errorString()));
        QVERIFY(song.loadZabuFile(packed));
        QVERIFY(!song.playsMaster());
        QCOMPARE(song.outputGainValues(), song.playbackGainValues());
    }

    // The id follows the content: a copy under another name (found by its stem box) keeps it,
    // and mixes saved for one open on the other.
    void idFollowsContent()
    {
        const QString file = stemFile("id.stem.mp4", "aac", ZTestStems::stemJson());
        const QString copy = path("renamed copy.m4a");
        QVERIFY(QFile::copy(file, copy));
        ZObjFile first, second;
        QVERIFY2(first.loadZabuFile(file), qPrintable(first.errorString()));
        QVERIFY2(second.loadZabuFile(copy), qPrintable(second.errorString()));
        QCOMPARE(second.getId(), first.getId());
        first.setElementLevel("Bass", -60, 1);
        QVERIFY(first.saveCurrentMix("Quiet bass"));
        QVERIFY2(first.exportZabumixFile("Quiet bass", path("q.zabumix"), false),
                 qPrintable(first.errorString()));
        QVERIFY2(second.loadZabumixFile(path("q.zabumix")), qPrintable(second.errorString()));
        second.setCurrentMix("Quiet bass");
        QCOMPARE(second.getElementLevel("Bass"), -60);
        // Another box is another file.
        ZObjFile other;
        QVERIFY(other.loadZabuFile(stemFile("id2.stem.mp4", "aac", "{}")));
        QVERIFY(other.getId() != first.getId());
    }

    // Each stem alone through the offline render, at several levels: its own tone, at the
    // source's level plus the stem's, to 0.1 dB.
    void levels_data()
    {
        QTest::addColumn<QString>("codec");
        QTest::newRow("AAC") << "aac";
        QTest::newRow("ALAC") << "alac";
    }
    void levels()
    {
        QFETCH(QString, codec);
        const QString file = stemFile(codec + "-levels.stem.mp4", codec, ZTestStems::stemJson());
        QVERIFY(!file.isEmpty());
        const int from = ZTestStems::Rate / 10, to = ZTestStems::Rate * 19 / 10;
        for (int stem = 0; stem < 4; ++stem) {
            for (double db : {0.0, -6.0, -17.5, 4.5}) {
                QVector<float> gains(4, 0.0f);
                gains[stem] = static_cast<float>(std::pow(10.0, db / 20));
                QString error;
                const QVector<float> out = ZTestSongs::render(file, gains, 0, &error);
                QVERIFY2(error.isEmpty(), qPrintable(error));
                const double measured = ZTestSongs::rmsDb(out, 0, from, to);
                if (std::abs(measured - (ToneDb + db)) > 0.1)
                    QFAIL(qPrintable(QString("stem %1 at %2 dB measures %3 dB, not %4")
                                         .arg(stem + 1)
                                         .arg(db)
                                         .arg(measured)
                                         .arg(ToneDb + db)));
                const ZTestStems::Tone tone = ZTestStems::tone(
                    out.constData() + 2 * from, to - from, ZTestStems::frequency(stem + 1), from);
                QVERIFY2(std::abs(20 * std::log10(tone.amplitude / 0.125) - db) < 0.1,
                         "the stem sounds another tone than its stream's");
            }
        }
    }

    // Every stream starts on its tone's first frame (the AAC priming cut) and stays in phase
    // after any seek, with ffmpeg's default AAC settings too.
    void phaseAfterSeeks_data()
    {
        QTest::addColumn<QString>("codec");
        QTest::newRow("AAC") << "aac";
        QTest::newRow("ALAC") << "alac";
    }
    void phaseAfterSeeks()
    {
        QFETCH(QString, codec);
        const QString file = stemFile(codec + "-phase.stem.mp4", codec, ZTestStems::stemJson());
        ZSong song;
        QString error;
        QVERIFY2(song.loadPath(file, &error), qPrintable(error));
        ZSongReader reader;
        constexpr int Block = 2048;
        QVERIFY(reader.open(song, Block, &error));
        QList<int64_t> positions{0, 1, 1023, 1024, 44100};
        QRandomGenerator random(5);
        for (int i = 0; i < 20; ++i)
            positions.append(random.bounded(static_cast<int>(song.frames() - Block)));
        for (int64_t position : positions) {
            QVERIFY(reader.seek(position));
            QVERIFY(reader.readBlock(Block));
            for (int t = 0; t < 4; ++t) {
                const QString off = framesOff(reader.blocks()[t], Block, t + 1, position);
                if (!off.isEmpty())
                    QFAIL(qPrintable(off));
            }
        }
    }

    // Stems at 48 kHz under a 44.1 kHz master are resampled to the master's rate: the same
    // length, their tones at their levels and in phase within the resampler's precision, from
    // the start and after seeks.
    void resampledStems()
    {
        const QString file = path("resampled.stem.mp4");
        QStringList rates;
        for (int stem = 1; stem <= 4; ++stem)
            rates << QString("-ar:a:%1").arg(stem) << "48000";
        QVERIFY(ZTestStems::writeMp4(file, "alac", 2.0, rates));
        ZSong song;
        QString error;
        QVERIFY2(song.loadPath(file, &error), qPrintable(error));
        QCOMPARE(song.rate(), ZTestStems::Rate);
        for (const ZTrackInfo& info : song.trackInfos())
            QCOMPARE(info.frames, int64_t(2 * ZTestStems::Rate));
        const QVector<float> out = ZTestSongs::render(file, {1, 0, 0, 0}, 0, &error);
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(out.size(), 2 * 2 * ZTestStems::Rate);
        ZSongReader reader;
        constexpr int Block = 4096;
        QVERIFY(reader.open(song, Block, &error));
        for (int64_t position : {int64_t(0), int64_t(1), int64_t(30001), int64_t(80000)}) {
            QVERIFY(reader.seek(position));
            QVERIFY(reader.readBlock(Block));
            for (int t = 0; t < 4; ++t) {
                const double frequency = ZTestStems::frequency(t + 1);
                const ZTestStems::Tone tone =
                    ZTestStems::tone(reader.blocks()[t], Block, frequency, position);
                QVERIFY2(std::abs(20 * std::log10(tone.amplitude / 0.125)) < 0.1,
                         qPrintable(QString("stem %1 at %2").arg(t + 1).arg(position)));
                const QString off = framesOff(reader.blocks()[t], Block, t + 1, position);
                if (!off.isEmpty())
                    QFAIL(qPrintable(off));
            }
        }
    }

    void damagedFilesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reasonHas");
        const QString file = stemFile("whole.stem.mp4", "aac", ZTestStems::stemJson());
        const QByteArray whole = ZTestSongs::readFile(file);
        QVERIFY(!whole.isEmpty());
        QTest::newRow("cut in the media data")
            << whole.left(whole.size() * 2 / 5) << "more than it has";
        QTest::newRow("cut in the movie box") << whole.chopped(100) << "more than it has";
        QTest::newRow("not MP4") << QByteArray(4000, 'x') << "not";
        QTest::newRow("empty") << QByteArray() << "not";
        const QString master = path("master-only.stem.mp4");
        QVERIFY(QProcess::execute("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "sine=d=1",
                                             "-c:a", "aac", master}) == 0);
        QTest::newRow("no stem stream") << ZTestSongs::readFile(master) << "1 to 16 stems";
        const QString mp3 = path("mp3.stem.mp4");
        QVERIFY(ZTestStems::writeMp4(mp3, "libmp3lame", 1.0));
        QTest::newRow("MP3 streams") << ZTestSongs::readFile(mp3) << "AAC or ALAC";
    }
    void damagedFilesAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reasonHas);
        const QString file = path("damaged.stem.mp4");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(out.write(bytes), qint64(bytes.size()));
        out.close();
        ZObjFile song;
        QVERIFY(!song.loadZabuFile(file));
        QVERIFY2(song.errorString().contains(reasonHas), qPrintable(song.errorString()));
        QVERIFY(song.getTopElement().isEmpty());
    }

    // Media data overwritten with garbage: the file opens (its boxes are whole), and the render
    // stops with a reason instead of sounding noise or crashing.
    void damagedMediaData()
    {
        QByteArray bytes =
            ZTestSongs::readFile(stemFile("garbage.stem.mp4", "aac", ZTestStems::stemJson()));
        const int mdat = bytes.indexOf("mdat");
        QVERIFY(mdat > 0);
        QRandomGenerator random(9);
        for (int i = mdat + 2000; i < mdat + 60000; ++i)
            bytes[i] = static_cast<char>(random.bounded(256));
        const QString file = path("garbage-written.stem.mp4");
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(bytes), qint64(bytes.size()));
        out.close();
        QString error;
        const QVector<float> rendered = ZTestSongs::render(file, {1, 1, 1, 1}, 0, &error);
        QVERIFY2(!error.isEmpty(), "a damaged stream rendered without complaint");
    }
};

QTEST_GUILESS_MAIN(TestStems)
#include "tst_stems.moc"
