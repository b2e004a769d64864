// Level meters: the bar and hold line painted for given peaks, their fall-off, and the feed
// that hands them the peaks of a playing file while their window is shown.
#include "../engine_player/ZPlayerTestKit.h"
#include "ZAudioFilePlayer.h"
#include "ZCtrlFile.h"
#include "ZLevelMeter.h"
#include "ZLevelMeterFeed.h"

#include <QTemporaryDir>
#include <QVBoxLayout>
#include <QtTest>
#include <cmath>

namespace {
constexpr int Width = 6;
constexpr int Height = 208;

// The row where the scale puts db: -48 dB at the bottom, +6 dB at the top.
int rowOf(double db)
{
    return static_cast<int>(std::lround(Height * (6.0 - db) / 54.0));
}

QImage painted(ZLevelMeter& meter)
{
    meter.resize(Width, Height);
    QImage image(meter.size(), QImage::Format_RGB32);
    meter.render(&image);
    return image;
}

// Equal but for the rounding of a float peak.
bool sameDb(double a, double b)
{
    return std::fabs(a - b) < 1e-5;
}

// Rows from the bottom up that are not the background, in the middle column.
int litRows(const QImage& image, const QColor& background)
{
    int rows = 0;
    while (rows < image.height() &&
           image.pixelColor(Width / 2, image.height() - 1 - rows) != background)
        ++rows;
    return rows;
}
} // namespace

class TestLevelMeter : public QObject
{
    Q_OBJECT
private slots:
    void barForAPeak_data();
    void barForAPeak();
    void fallsBackAndHolds();
    void feedGivesElementsTheirPeaksWhileShown();
};

void TestLevelMeter::barForAPeak_data()
{
    const ZLevelMeterColors skin;
    QTest::addColumn<float>("peak");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QColor>("top"); // below the hold line
    QTest::newRow("silence") << 0.0f << 0 << skin.background;
    QTest::newRow("below the scale") << 0.002f << 0 << skin.background;
    QTest::newRow("-20 dB") << 0.1f << Height - rowOf(-20.0) << skin.low;
    QTest::newRow("-3 dB") << 0.7079f << Height - rowOf(-3.0) << skin.warn;
    QTest::newRow("0 dB") << 1.0f << Height - rowOf(0.0) << skin.warn;
    QTest::newRow("clipped") << 1.5f << Height - rowOf(20.0 * std::log10(1.5)) << skin.clip;
    QTest::newRow("past the scale") << 8.0f << Height << skin.clip;
}

void TestLevelMeter::barForAPeak()
{
    QFETCH(float, peak);
    QFETCH(int, rows);
    QFETCH(QColor, top);
    const ZLevelMeterColors skin;
    ZLevelMeter meter(skin);
    meter.advance(peak, 0.0);
    const QImage image = painted(meter);
    QCOMPARE(litRows(image, skin.background), rows);
    if (rows == 0)
        return;
    QCOMPARE(image.pixelColor(Width / 2, Height - rows), skin.hold); // held at the peak
    QCOMPARE(image.pixelColor(Width / 2, Height - rows + ZLevelMeter::HoldPixels + 1), top);
    QCOMPARE(image.pixelColor(Width / 2, Height - 1), skin.low);
}

void TestLevelMeter::fallsBackAndHolds()
{
    const ZLevelMeterColors skin;
    ZLevelMeter meter(skin);
    meter.advance(1.0f, 0.0);
    // 20 dB/s down; the hold line stays at 0 dB for 1.5 s.
    meter.advance(0.0f, 0.3);
    QVERIFY(sameDb(meter.levelDb(), -6.0));
    QCOMPARE(meter.holdDb(), 0.0);
    QImage image = painted(meter);
    QCOMPARE(litRows(image, skin.background), Height - rowOf(-6.0));
    QCOMPARE(image.pixelColor(Width / 2, rowOf(0.0)), skin.hold);
    QCOMPARE(image.pixelColor(Width / 2, rowOf(-3.0)), skin.background);
    // A quieter peak meanwhile holds the bar up, not the line.
    meter.advance(0.1f, 1.0); // -26 dB by the fall, -20 dB heard
    QVERIFY(sameDb(meter.levelDb(), -20.0));
    QCOMPARE(meter.holdDb(), 0.0);
    // Past the hold time the line falls too, from where it was held.
    meter.advance(0.0f, 0.4); // held 1.7 s
    QVERIFY(sameDb(meter.levelDb(), -28.0));
    QVERIFY(sameDb(meter.holdDb(), -4.0));
    // A louder peak lifts it again.
    meter.advance(0.9f, 0.1);
    QVERIFY(sameDb(meter.holdDb(), 20.0 * std::log10(0.9)));
    // Long silence: nothing left.
    meter.advance(0.0f, 5.0);
    meter.advance(0.0f, 5.0);
    QCOMPARE(meter.levelDb(), ZLevelMeter::MinDb);
    QCOMPARE(litRows(painted(meter), skin.background), 0);
}

void TestLevelMeter::feedGivesElementsTheirPeaksWhileShown()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A = 0.25 and B = 0.125 in group G, C = 0.0625.
    const QString song = ZPlayerTestKit::makeDcSong(dir.path(), "dc", 4 * ZPlayerTestKit::Rate);
    QVERIFY(!song.isEmpty());
    ZCtrlFile file;
    ZAudioFilePlayer player(&file, nullptr);
    QWidget window;
    auto* layout = new QHBoxLayout(&window);
    QHash<QString, ZLevelMeter*> meters;
    auto* feed = new ZLevelMeterFeed(&player, &window);
    for (const char* element : {"A", "G", "C", "missing"}) {
        meters.insert(element, new ZLevelMeter);
        layout->addWidget(meters.value(element));
        feed->addMeter(element, meters.value(element));
    }
    QVERIFY(!feed->isPolling());
    QVERIFY(file.loadZabuFile(song));
    player.play();
    QCOMPARE(player.getState(), int(ZAPPlaying));
    window.show();
    QVERIFY(feed->isPolling());

    auto near = [&](const char* element, double db) {
        return std::fabs(meters.value(element)->holdDb() - db) < 0.1;
    };
    const double a = 20.0 * std::log10(0.25), c = 20.0 * std::log10(0.0625);
    QTRY_VERIFY_WITH_TIMEOUT(near("A", a) && near("G", a) && near("C", c), 5000);
    QCOMPARE(meters.value("missing")->levelDb(), ZLevelMeter::MinDb);
    // A group is as loud as its loudest track.
    file.setElementMuted("A", true);
    QTRY_VERIFY_WITH_TIMEOUT(meters.value("G")->levelDb() < a - 3.0, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(std::fabs(meters.value("G")->levelDb() - (a - 6.02)) < 1.0, 5000);
    QTRY_VERIFY_WITH_TIMEOUT(meters.value("A")->levelDb() == ZLevelMeter::MinDb, 5000);

    window.hide();
    QVERIFY(!feed->isPolling());
    window.show();
    QVERIFY(feed->isPolling());

    // The next song in the same object: its own C; A is not in it.
    const QString next = ZPlayerTestKit::makeSong(
        dir.path(), "next", {"C"}, 4 * ZPlayerTestKit::Rate, 1, [](int, int, int) { return 0.5f; });
    QVERIFY(!next.isEmpty());
    QVERIFY(file.loadZabuFile(next));
    player.play();
    QCOMPARE(player.getState(), int(ZAPPlaying));
    QTRY_VERIFY_WITH_TIMEOUT(near("C", 20.0 * std::log10(0.5)), 5000);
    QTRY_VERIFY_WITH_TIMEOUT(meters.value("G")->levelDb() == ZLevelMeter::MinDb, 5000);
}

QTEST_MAIN(TestLevelMeter)
#include "tst_levelmeter.moc"
