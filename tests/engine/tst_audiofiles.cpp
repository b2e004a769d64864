// Ordinary audio files opened by the engine as songs of one track, decoded by FFmpeg: what the
// file holds comes out at its place in time, to the length the file gives, after a seek too;
// what is no such file is turned down with a reason, without being read.
#include "ZTestStems.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <ZCtrlFile.h>
#include <ZSong.h>
#include <ZSongReader.h>
#include <cmath>
#include <sys/stat.h>
#include <vector>

namespace {
constexpr double Hz = 440.0;
constexpr double Seconds = 1.5;
constexpr int Rate = ZTestStems::Rate;

// A 440 Hz tone at 0.5 in every channel, tagged, with noise added from 0.8 s when noisyEnd;
// false (with ffmpeg's words) when ffmpeg fails.
bool writeTone(const QString& path, const QStringList& codec, int channels = 2,
               bool noisyEnd = false)
{
    QStringList channel;
    for (int c = 0; c < channels; ++c)
        channel << QString("0.5*sin(2*PI*%1*t)").arg(Hz) +
                       (noisyEnd ? QString("+if(gt(t\\,0.8)\\,0.4*(random(%1)*2-1)\\,0)").arg(c)
                                 : QString());
    QStringList args{"-v",
                     "error",
                     "-y",
                     "-f",
                     "lavfi",
                     "-i",
                     QString("aevalsrc=%1:s=%2:d=%3").arg(channel.join('|')).arg(Rate).arg(Seconds),
                     "-metadata",
                     "title=Tone",
                     "-metadata",
                     "artist=Sines"};
    args << codec << path;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", args);
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        qWarning("%s", ffmpeg.readAllStandardError().constData());
        return false;
    }
    return true;
}

// Every frame of the song's one track, read block by block as the player reads it.
std::vector<float> decodeAll(const ZSong& song, int64_t from, QString* why)
{
    ZSongReader reader;
    std::vector<float> all;
    if (!reader.open(song, 4096, why) || !reader.seek(from))
        return all;
    for (int64_t at = from; at < song.frames();) {
        const int n = int(std::min<int64_t>(4096, song.frames() - at));
        if (!reader.readBlock(n)) {
            *why = reader.failure(at, song.rate());
            return {};
        }
        all.insert(all.end(), reader.blocks()[0], reader.blocks()[0] + 2 * n);
        at += n;
    }
    if (reader.endedAt() < 0)
        *why = "the reader did not come to the end of the track";
    return all;
}
} // namespace

class TestAudioFiles : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void playsTheFileAsOneTrack_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QStringList>("codec");
        // How far the length may be off the file's 1.5 s, in frames: lossy codecs pad their
        // last block, and a header may round.
        QTest::addColumn<int>("lengthSlack");
        QTest::addColumn<bool>("noisyEnd");
        // An MP3's last frame is padded out, and its header does not say by how much.
        QTest::newRow("MP3") << "tone.mp3" << QStringList{"-c:a", "libmp3lame", "-b:a", "192k"}
                             << 1152 << false;
        QTest::newRow("FLAC") << "tone.flac" << QStringList{"-c:a", "flac"} << 0 << false;
        QTest::newRow("Ogg Vorbis")
            << "tone.ogg" << QStringList{"-c:a", "libvorbis"} << 64 << false;
        QTest::newRow("Opus") << "tone.opus" << QStringList{"-c:a", "libopus"} << 64 << false;
        QTest::newRow("WAV 16-bit") << "tone.wav" << QStringList{"-c:a", "pcm_s16le"} << 0 << false;
        QTest::newRow("M4A (AAC)") << "tone.m4a" << QStringList{"-c:a", "aac"} << 64 << false;
        QTest::newRow("M4A (ALAC)") << "lossless.m4a" << QStringList{"-c:a", "alac"} << 0 << false;
        // A VBR MP3 without a length header, quiet at first: its length is counted, not
        // guessed from the rate of its first frames. The encoder's delay and padding are heard.
        QTest::newRow("VBR MP3 without a header")
            << "bare.mp3" << QStringList{"-c:a", "libmp3lame", "-q:a", "2", "-write_xing", "0"}
            << 1152 * 2 << true;
    }
    void playsTheFileAsOneTrack()
    {
        QFETCH(QString, name);
        QFETCH(QStringList, codec);
        QFETCH(int, lengthSlack);
        QFETCH(bool, noisyEnd);
        const QString file = path(name);
        QVERIFY(writeTone(file, codec, 2, noisyEnd));

        ZCtrlFile song;
        QVERIFY2(song.loadAudioFile(file), qPrintable(song.errorString()));
        QCOMPARE(song.getTopElement(), QStringList{"Tone"});
        QCOMPARE(song.getTitle(), QString("Tone"));
        QCOMPARE(song.getAuthor(), QString("Sines"));
        QVERIFY(!song.getId().isEmpty());
        QVERIFY(song.song()->isAudioFile());
        QVERIFY(!song.song()->hasMaster());
        // Opus decodes at 48 kHz whatever it was made from.
        const int rate = song.song()->rate();
        QVERIFY2(rate == Rate || (name.endsWith(".opus") && rate == 48000), qPrintable(name));
        const int64_t expected = std::llround(Seconds * rate);
        QVERIFY2(
            std::llabs(song.song()->frames() - expected) <= lengthSlack,
            qPrintable(QString("%1 frames, %2 expected").arg(song.song()->frames()).arg(expected)));

        QString why;
        const std::vector<float> all = decodeAll(*song.song(), 0, &why);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QCOMPARE(int64_t(all.size()), 2 * song.song()->frames());
        if (rate != Rate)
            return; // the tone measure below is made for 44.1 kHz
        // The tone is there at its level in the middle, where no codec's edges reach...
        const int middle = Rate / 2;
        const ZTestStems::Tone straight =
            ZTestStems::tone(all.data() + 2 * middle, 8192, Hz, middle);
        QVERIFY2(std::fabs(straight.amplitude - 0.5) < 0.03,
                 qPrintable(QString("amplitude %1").arg(straight.amplitude)));
        // ...and at the same frames after a seek there: same amplitude, same phase.
        const std::vector<float> sought = decodeAll(*song.song(), middle, &why);
        QVERIFY2(why.isEmpty(), qPrintable(why));
        QCOMPARE(int64_t(sought.size()), 2 * (song.song()->frames() - middle));
        const ZTestStems::Tone after = ZTestStems::tone(sought.data(), 8192, Hz, middle);
        QVERIFY2(std::fabs(after.amplitude - straight.amplitude) < 0.01,
                 qPrintable(QString("amplitude %1 after the seek").arg(after.amplitude)));
        const double phaseStep = std::remainder(after.phase - straight.phase, 2 * M_PI);
        // 0.06 rad at 440 Hz is a fifth of a millisecond.
        QVERIFY2(std::fabs(phaseStep) < 0.06,
                 qPrintable(QString("the seek lands %1 rad off").arg(phaseStep)));
    }

    void refusesWhatItCannotPlay_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("reason");
        QVERIFY(writeTone(path("flac-inside.mp3"), {"-c:a", "flac", "-f", "flac"}));
        QVERIFY(writeTone(path("six.wav"), {"-c:a", "pcm_s16le"}, 6));
        QVERIFY(writeTone(path("tone.aiff"), {"-c:a", "pcm_s16be"}));
        QFile text(path("words.ogg"));
        QVERIFY(text.open(QIODevice::WriteOnly) && text.write("not a sound, only words\n") > 0);
        text.close();
        const QString fifo = path("pipe.flac");
        QVERIFY(mkfifo(QFile::encodeName(fifo).constData(), 0600) == 0 || QFile::exists(fifo));
        QVERIFY(QDir(m_dir.path()).mkpath("folder.wav"));

        QTest::newRow("a FIFO, never opened") << fifo << "is not a regular file";
        QTest::newRow("a folder") << path("folder.wav") << "is a directory";
        QTest::newRow("no file") << path("gone.mp3") << "no such file";
        QTest::newRow("a suffix the engine does not take") << path("tone.aiff") << ".aiff";
        QTest::newRow("words under an audio name") << path("words.ogg") << "not a readable OGG";
        QTest::newRow("FLAC under the MP3 name") << path("flac-inside.mp3") << "";
        QTest::newRow("six channels") << path("six.wav") << "6 channels";
    }
    void refusesWhatItCannotPlay()
    {
        QFETCH(QString, file);
        QFETCH(QString, reason);
        ZCtrlFile song;
        QVERIFY(!song.loadAudioFile(file));
        QVERIFY(!song.song());
        QVERIFY2(song.errorString().contains(reason), qPrintable(song.errorString()));
        QVERIFY(!song.errorString().isEmpty());
    }
};

QTEST_MAIN(TestAudioFiles)
#include "tst_audiofiles.moc"
