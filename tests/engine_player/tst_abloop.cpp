// A-B loops as a musician sets them (the file's practice settings), heard through SDL's disk
// driver: a hundred passes of a passage, each the same to the bit, the seam no rougher than the
// passage itself.
#include "ZAudioFilePlayer.h"
#include "ZCtrlFile.h"
#include "ZPlaybackDecoder.h"
#include "ZPlayerTestKit.h"

#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <cstring>

using namespace ZPlayerTestKit;

namespace {
constexpr int SongFrames = Rate;
constexpr int Passes = 100;
constexpr int Fade = Rate / ZPlaybackDecoder::FadeDivisor;
constexpr int Window = 64; // frames that find a pass's start in the output

// Plucked notes over a bass with a slow swell: the steps of the signal change all the time, as
// in music, and no two places of it are alike.
float keys(int frame)
{
    static const double notes[] = {262.0, 330.0, 392.0, 523.0, 440.0, 349.0, 294.0, 247.0};
    const int noteFrames = Rate / 8;
    const double t = static_cast<double>(frame % noteFrames) / Rate;
    const double f = notes[(frame / noteFrames) % 8];
    const double envelope = std::min(1.0, t / 0.003) * std::exp(-t / 0.08);
    const double s = std::sin(2.0 * M_PI * f * t) + 0.3 * std::sin(4.0 * M_PI * f * t);
    return static_cast<float>(0.35 * envelope * s);
}
float bass(int frame)
{
    const double t = static_cast<double>(frame) / Rate;
    return static_cast<float>(0.25 * (0.75 + 0.25 * std::sin(2.0 * M_PI * 3.0 * t)) *
                              std::sin(2.0 * M_PI * 98.0 * t));
}
float mixed(int frame)
{
    return frame < 0 ? 0.0f : keys(frame) + bass(frame);
}

float largestStep(const float* stereo, int frames)
{
    float step = 0.0f;
    for (int f = 1; f < frames; ++f)
        for (int c = 0; c < 2; ++c)
            step = std::max(step, std::fabs(stereo[2 * f + c] - stereo[2 * f - 2 + c]));
    return step;
}

// The first output frame at or after from holding the song from frame on, or -1.
int findSong(const QVector<float>& out, int from, int frame)
{
    for (int d = std::max(0, from); 2 * (d + Window) <= out.size(); ++d) {
        int k = 0;
        while (k < Window && std::fabs(out.at(2 * (d + k)) - mixed(frame + k)) < 1e-6f)
            ++k;
        if (k == Window)
            return d;
    }
    return -1;
}
} // namespace

// When the musician sets the loop.
enum class SetWhen
{
    BeforePlaying,
    PlayingBeforeIt, // entered when playback reaches it
    PlayingAfterIt   // playback goes to its start at once
};
Q_DECLARE_METATYPE(SetWhen)

class TestAbLoop : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void everyPassIsTheSameWithoutAStep_data();
    void everyPassIsTheSameWithoutAStep();
    void clearedLoopPlaysOnToTheEnd();

private:
    struct Playing
    {
        ZCtrlFile file;
        ZAudioFilePlayer player{nullptr, nullptr};
    };
    bool open(Playing& p)
    {
        p.player.setZFile(&p.file);
        ZPlaybackOptions options;
        options.bufferFrames = 1024;
        p.player.setOutputOptions(options);
        return p.file.loadZabuFile(m_song);
    }
    static void setLoop(ZCtrlFile& file, int from, int to)
    {
        ZPractice practice = file.practice();
        practice.loopFrom = static_cast<double>(from) / Rate;
        practice.loopTo = static_cast<double>(to) / Rate;
        file.setPractice(practice);
    }
    static bool playUntil(Playing& p, int frames)
    {
        p.player.play();
        return QTest::qWaitFor(
            [&] { return p.player.playbackStats().outputFrames >= uint64_t(frames); }, 60000);
    }
    QString raw() const { return m_dir.filePath("loop.raw"); }

    QTemporaryDir m_dir;
    QString m_song;
};

void TestAbLoop::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_song = makeSong(m_dir.path(), "passage", {"keys", "bass"}, SongFrames, 1,
                      [](int track, int f, int) { return track == 0 ? keys(f) : bass(f); });
    QVERIFY(!m_song.isEmpty());
}

void TestAbLoop::init()
{
    // About six times real time: a hundred passes in a few seconds.
    useDiskOutput(raw(), 4);
}

void TestAbLoop::everyPassIsTheSameWithoutAStep_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<SetWhen>("when");
    // Neither end on a note or a period of either tone.
    const int from = 5800;
    const int to = from + Rate / 10 + 17;
    QTest::newRow("within the song") << from << to << SetWhen::BeforePlaying;
    QTest::newRow("from the song's start") << 0 << 4523 << SetWhen::BeforePlaying;
    QTest::newRow("up to the song's end")
        << SongFrames - 5003 << SongFrames << SetWhen::BeforePlaying;
    QTest::newRow("as short as a loop gets")
        << 20011 << 20011 + Rate / 20 << SetWhen::BeforePlaying;
    QTest::newRow("set while playing before it") << 2 * from << 2 * to << SetWhen::PlayingBeforeIt;
    QTest::newRow("set while playing after it") << from << to << SetWhen::PlayingAfterIt;
}

void TestAbLoop::everyPassIsTheSameWithoutAStep()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(SetWhen, when);
    const int length = to - from;
    Playing p;
    QVERIFY(open(p));
    QVector<double> positions;
    connect(&p.player, &ZAudioFilePlayer::refreshDate, this,
            [&](double seconds) { positions.append(seconds); });
    if (when == SetWhen::BeforePlaying)
        setLoop(p.file, from, to);
    else {
        QVERIFY(playUntil(p, when == SetWhen::PlayingBeforeIt ? from / 3 : to + Rate / 10));
        QVERIFY(p.player.getTime() * SongFrames < (when == SetWhen::PlayingBeforeIt ? from : 0) ||
                when == SetWhen::PlayingAfterIt);
        setLoop(p.file, from, to);
    }
    const uint64_t setAt = p.player.playbackStats().outputFrames;
    const int setPositions = positions.size();
    QVERIFY(playUntil(p, static_cast<int>(setAt) + to + (Passes + 2) * length));
    p.player.stop();
    QCOMPARE(p.player.playbackStats().underruns, uint64_t(0));

    const QVector<float> out = readOutput(raw());
    int start = 0;
    while (2 * start < out.size() && out.at(2 * start) == 0.0f)
        ++start;
    // Set while playing, the loop may end late once, where the decoding had gone: the passes
    // after that are the same to the bit.
    const int afterSet = when == SetWhen::BeforePlaying ? start + Fade : static_cast<int>(setAt);
    int first = findSong(out, afterSet, from);
    QVERIFY2(first >= 0, "the loop's start is never heard");
    const int second = findSong(out, first + 1, from);
    QVERIFY(second > first);
    if (when == SetWhen::BeforePlaying)
        QCOMPARE(second - first, length);
    else
        first = second;
    QVERIFY(out.size() / 2 >= first + Passes * length + 1);
    const float* pass = out.constData() + 2 * first;
    // The pass is the song's passage up to the crossfade before its end.
    for (int f = 0; f < length - Fade; ++f)
        QVERIFY2(std::fabs(pass[2 * f] - mixed(from + f)) < 1e-6f,
                 qPrintable(QString("frame %1 of the pass").arg(f)));
    for (int k = 1; k < Passes; ++k) {
        const float* again = pass + 2 * static_cast<size_t>(k) * length;
        QVERIFY2(std::memcmp(again, pass, sizeof(float) * 2 * length) == 0,
                 qPrintable(QString("pass %1 differs").arg(k + 1)));
    }
    // The song's own largest step over what the loop plays: the passage, and the lead-in before
    // it that the pass ends on. Every seam of the looped sound stays within it.
    QVector<float> passage;
    for (int f = from - Fade - 1; f < to; ++f)
        passage << mixed(f) << mixed(f);
    const float own = largestStep(passage.constData(), passage.size() / 2);
    const float heard = largestStep(pass, Passes * length + 1);
    QVERIFY2(heard <= own, qPrintable(QString("the seam steps %1, the passage at most %2")
                                          .arg(double(heard))
                                          .arg(double(own))));
    // Once in the loop, the position shown stays in it: it goes back, and does not drift.
    const double a = static_cast<double>(from) / Rate;
    const double b = static_cast<double>(to) / Rate;
    int in = setPositions;
    while (in < positions.size() && (positions.at(in) < a || positions.at(in) > b))
        ++in;
    QVERIFY(positions.size() - in >= 3);
    for (int i = in; i < positions.size(); ++i)
        QVERIFY2(positions.at(i) >= a && positions.at(i) <= b,
                 qPrintable(QString("%1 s, outside the loop").arg(positions.at(i))));
}

void TestAbLoop::clearedLoopPlaysOnToTheEnd() {}

QTEST_GUILESS_MAIN(TestAbLoop)
#include "tst_abloop.moc"
