// A strip's slider pulled down to silence, heard through SDL's disk driver: exactly that
// element leaves the mix, at once, and the rest plays on unchanged.
#include "../engine_player/ZPlayerTestKit.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <ZAudioFilePlayer.h>
#include <ZCtrlFile.h>
#include <ZPUiMix.h>
#include <ZPUiTableMix.h>
#include <ZSliderMix.h>
#include <ZTextBox.h>
#include <cmath>

using namespace ZPlayerTestKit;

static bool loadSkin()
{
    // This test is a program of its own, so it registers the images itself. A null pixmap means
    // that they are not there.
    Q_INIT_RESOURCE(resources);
    return !QPixmap(":/Design/Sliders/MixBG").isNull();
}

namespace {
// In milliseconds, and far above the two seconds that the song lasts, so it ends a hung playback
// without cutting off a slow one.
constexpr int EndTimeout = 15000;
// makeDcSong: tracks A = 0.25 and B = 0.125 in group G, C = 0.0625 at the top.
constexpr float Full = 0.4375f;

// Gives nullptr when the table does not show the name; the test checks this before it starts
// playing.
ZSliderMix* sliderOf(const ZPUiTableMix& table, const QString& name)
{
    for (ZPUiMix* strip : table.findChildren<ZPUiMix*>())
        if (strip->findChild<ZTextBox*>("mixName")->text() == name)
            return strip->findChild<ZSliderMix*>("mixSlider");
    return nullptr;
}
} // namespace

// The tracks are constant values, so a frame's value is simply the sum of the elements still
// heard, and one number tells which of them are playing.
class TestMixTablePlayback : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_song;

    // The rows share this path, so each run has to read its output before the next one starts.
    QString raw() const { return m_dir.filePath("out.raw"); }

private slots:
    void initTestCase()
    {
        QVERIFY(loadSkin());
        QVERIFY(m_dir.isValid());
        m_song = makeDcSong(m_dir.path(), "dc", 2 * Rate);
        QVERIFY(!m_song.isEmpty());
    }

    void silencedStripTakesExactlyItsElementOut_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("element");
        QTest::addColumn<bool>("keys"); // else the mouse
        QTest::addColumn<float>("rest");
        // The rest is 0.4375 less the silenced element: 0.375 without C, 0.3125 without B, and
        // 0.0625 without G, which takes both A and B with it.
        QTest::newRow("a top track, by mouse") << ""
                                               << "C" << false << 0.375f;
        QTest::newRow("a track in a group, by keys") << "G"
                                                     << "B" << true << 0.3125f;
        QTest::newRow("a group, by mouse") << ""
                                           << "G" << false << 0.0625f;
    }
    void silencedStripTakesExactlyItsElementOut()
    {
        QFETCH(QString, table);
        QFETCH(QString, element);
        QFETCH(bool, keys);
        QFETCH(float, rest);
        // The output is chosen before the player is made, so that playback goes to the file. The
        // table, the player and the song are destroyed in that order, so neither user outlives the
        // song.
        useDiskOutput(raw());
        ZCtrlFile file;
        ZAudioFilePlayer player(nullptr, nullptr);
        player.setZFile(&file);
        QVERIFY(file.loadZabuFile(m_song));
        ZPUiTableMix mix;
        mix.associateElement(&file, table);
        mix.show();
        QApplication::setActiveWindow(&mix);
        QVERIFY(QTest::qWaitForWindowActive(&mix));
        ZSliderMix* slider = sliderOf(mix, element);
        QVERIFY(slider);

        QSignalSpy stopped(&player, &ZAudioFilePlayer::stopped);
        player.play();
        // The full mix must be in the output before the strip goes down, or there would be no
        // change to find.
        QTRY_VERIFY_WITH_TIMEOUT(player.getTime() > 0.2, EndTimeout);
        if (keys) {
            slider->setFocus(Qt::TabFocusReason);
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(slider));
            // Each press takes off 10 and the last one stops at the minimum, so a strip at 0 needs
            // 24 presses. The levels passed on the way can be heard between the full mix and the
            // rest.
            while (slider->value() > slider->minimum())
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
        } else {
            QWindow* window = mix.windowHandle();
            // The last pixel row inside the slider stands for its lowest value. The press goes to
            // the window, so the point is mapped to the table's coordinates.
            const QPoint bottom = slider->mapTo(&mix, QPoint(11, slider->height() - 1));
            QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, bottom);
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, bottom);
        }
        QCOMPARE(file.getElementLevel(element), -240);
        QVERIFY(stopped.wait(EndTimeout));

        const QVector<float> all = readOutput(raw());
        // The output holds two floats a frame. What the file has beyond the player's own frame
        // count lies in front and is cut off: 100000 floats are 50000 frames, so with 48000
        // counted the lead is 2000 frames, or 4000 floats.
        const int lead = all.size() / 2 - static_cast<int>(player.playbackStats().outputFrames);
        QVERIFY(lead >= 0);
        const QVector<float> out = all.mid(2 * lead);
        const int content = firstFrameNear(out, 0, Full);
        QVERIFY2(content >= 0, "the full mix never played");
        // Three points are sought in turn, each from the one before: the full mix, the first frame
        // that leaves it, and the first at the rest's level. The frames between the last two may
        // hold any value.
        const int onset = firstFrameNot(out, content, Full);
        const int settled = firstFrameNear(out, onset, rest);
        QVERIFY2(settled > onset, "the rest of the mix never played alone");
        // From there on the rest plays unchanged to the end of the song, then silence.
        const int end = firstFrameNot(out, settled, rest);
        // The rest has to hold for at least half a second, so a level merely passed on the way
        // down does not count.
        QVERIFY(end > settled + Rate / 2);
        for (int f = end; f < out.size() / 2; ++f)
            QVERIFY2(std::fabs(out.at(2 * f)) < 1e-6f,
                     qPrintable(QString("frame %1 after the end: %2").arg(f).arg(out.at(2 * f))));
    }
};

QTEST_MAIN(TestMixTablePlayback)
#include "tst_mixtableplayback.moc"
