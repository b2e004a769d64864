// `zabu render` of a part of a song, as a musician takes a passage away: --from and --to, or the
// loop a mix file keeps, rendered once and exactly.
#include "ZCtrlFile.h"
#include "ZMixFile.h"
#include "ZTestSongs.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <sndfile.h>

using namespace ZTestSongs;

namespace {
constexpr int Rate = 44100;
constexpr int SongFrames = 3 * Rate;
// Every sample tells its frame, exactly in floats.
constexpr double Scale = 262144.0;
float ramp(int frame)
{
    return static_cast<float>((frame + 1) / Scale);
}

struct Result
{
    int code = -1;
    QString err;
};
Result zabu(const QStringList& args)
{
    QProcess process;
    process.start(ZABU_TOOL, args);
    Result r;
    if (!process.waitForFinished(60000))
        return r;
    r.code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
    r.err = QString::fromLocal8Bit(process.readAllStandardError());
    return r;
}

QVector<float> readFloats(const QString& path)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(QFile::encodeName(path).constData(), SFM_READ, &info);
    if (!file || info.channels != 2)
        return {};
    QVector<float> stereo(static_cast<int>(2 * info.frames));
    sf_readf_float(file, stereo.data(), info.frames);
    sf_close(file);
    return stereo;
}
} // namespace

class TestRenderSpan : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void rendersThePartOnce_data();
    void rendersThePartOnce();
    void badParts_data();
    void badParts();

private:
    QString path(const QString& name) const { return m_dir.filePath(name); }

    QTemporaryDir m_dir;
    QString m_song;
    QString m_loopMix; // keeps the loop 0.5 s to 1 s
};

void TestRenderSpan::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(writeAudio(path("ramp.wav"), SF_FORMAT_WAV | SF_FORMAT_FLOAT, Rate, 2, SongFrames,
                       [](int frame, int) { return ramp(frame); }));
    m_song = path("ramp.zabu");
    const QString id = pack(m_song, {}, {{"R", path("ramp.wav"), QString(), 0}});
    QVERIFY(!id.isEmpty());
    ZMixFile mix{id, "Passage", {}};
    mix.practice.loopFrom = 0.5;
    mix.practice.loopTo = 1.0;
    m_loopMix = path("passage.zabumix");
    QString error;
    QVERIFY2(mix.write(m_loopMix, &error), qPrintable(error));
}

void TestRenderSpan::rendersThePartOnce_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("seconds") << QStringList({"--from", "1", "--to", "2"}) << Rate << 2 * Rate;
    QTest::newRow("minutes and seconds")
        << QStringList({"--from", "0:01.5", "--to", "0:02.25"}) << 3 * Rate / 2 << 9 * Rate / 4;
    QTest::newRow("from a time to the end")
        << QStringList({"--from", "2.5"}) << 5 * Rate / 2 << SongFrames;
    QTest::newRow("from the start to a time") << QStringList({"--to", "0:00.5"}) << 0 << Rate / 2;
    QTest::newRow("to past the end")
        << QStringList({"--from", "2", "--to", "9"}) << 2 * Rate << SongFrames;
    QTest::newRow("the mix file's loop")
        << QStringList({"--mixfile", m_loopMix}) << Rate / 2 << Rate;
    QTest::newRow("--from over the mix file's loop")
        << QStringList({"--mixfile", m_loopMix, "--from", "2"}) << 2 * Rate << SongFrames;
    QTest::newRow("the whole song") << QStringList() << 0 << SongFrames;
}

void TestRenderSpan::rendersThePartOnce()
{
    QFETCH(QStringList, args);
    QFETCH(int, from);
    QFETCH(int, to);
    const QString out = path("part.wav");
    QFile::remove(out);
    const Result r = zabu(QStringList({"render", m_song, "--float", "-o", out}) + args);
    QVERIFY2(r.code == 0, qPrintable(r.err));
    const QVector<float> stereo = readFloats(out);
    QCOMPARE(stereo.size() / 2, to - from);
    for (int f = 0; f < to - from; ++f) {
        if (stereo.at(2 * f) != ramp(from + f) || stereo.at(2 * f + 1) != ramp(from + f))
            QFAIL(qPrintable(
                QString("frame %1 of the part is not the song's frame %2").arg(f).arg(from + f)));
    }
}

void TestRenderSpan::badParts_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("end before start") << QStringList({"--from", "2", "--to", "1"}) << "before";
    QTest::newRow("start past the end") << QStringList({"--from", "0:05"}) << "within";
    QTest::newRow("seconds past a minute") << QStringList({"--from", "1:75"}) << "--from needs";
    QTest::newRow("no time") << QStringList({"--to", "soon"}) << "--to needs";
    QTest::newRow("negative") << QStringList({"--from", "-1"}) << "--from needs";
}

void TestRenderSpan::badParts()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const QString out = path("bad.wav");
    const Result r = zabu(QStringList({"render", m_song, "-o", out}) + args);
    QCOMPARE(r.code, 2);
    QVERIFY2(r.err.contains(message), qPrintable(r.err));
    QVERIFY(!QFile::exists(out));
}

QTEST_GUILESS_MAIN(TestRenderSpan)
#include "tst_renderspan.moc"
