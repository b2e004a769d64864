// "Practise this file": an ordinary file chosen so from the playlist's context menu or the
// Playback menu plays through the engine as a song of one track (heard through SDL's disk
// driver, to its end), with its one strip in the mix window; the row and the title line say
// so, and choosing the entry again, or going on to another file, plays through Phonon again.
#include "PlaylistFixture.h"
#include "ZPlayerTestKit.h"

#include <QAction>
#include <QMenu>
#include <QProcess>
#include <QtTest>
#include <ZButton.h>
#include <ZCtrlFile.h>
#include <ZPMainWindow.h>
#include <ZPTransport.h>
#include <ZPUiMix.h>
#include <ZPUiTableMix.h>
#include <ZPWdgMix.h>
#include <ZPlayList.h>
#include <ZSong.h>
#include <ZTextBox.h>
#include <cmath>

namespace {
constexpr double Seconds = 1.5;
constexpr int Rate = 44100;
constexpr int EndTimeout = 20000;
const char* const Practise = "Practise this file";

// A tagged 440 Hz tone at 0.5, stereo at 44.1 kHz; the format is the suffix's.
QString writeTone(PlaylistFixture& f, const QString& name, double seconds = Seconds)
{
    const QString file = f.path(name);
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i",
                            QString("aevalsrc=0.5*sin(2*PI*440*t)|0.5*sin(2*PI*440*t):s=%1:d=%2")
                                .arg(Rate)
                                .arg(seconds),
                            "-metadata", "title=Tone", "-metadata", "artist=Sines", file});
    if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitCode() != 0) {
        qWarning("%s", ffmpeg.readAllStandardError().constData());
        return QString();
    }
    return file;
}
// The amplitude of a tone of hz in the left channel of frames [from, from + count) of stereo
// played at rate, under a Hann window.
double amplitude(const QVector<float>& stereo, int from, int count, double hz, int rate)
{
    double s = 0, c = 0, sum = 0;
    for (int n = 0; n < count && from + n < stereo.size() / 2; ++n) {
        const double window = 0.5 - 0.5 * std::cos(2 * M_PI * n / count);
        const double at = 2 * M_PI * hz * n / rate;
        s += window * stereo.at(2 * (from + n)) * std::sin(at);
        c += window * stereo.at(2 * (from + n)) * std::cos(at);
        sum += window;
    }
    return 2 * std::hypot(s, c) / sum;
}
} // namespace

class TestPractiseFile : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    // The engine file the window announced last; null while Phonon plays.
    ZCtrlFile* m_engineFile = nullptr;

    ZPMainWindow* window() { return f.window(); }
    QString raw() const { return f.path("out.raw"); }
    QString rowTitle(int row)
    {
        return f.view()->model()->index(row, 0).data(Qt::DisplayRole).toString();
    }
    bool playsThroughEngine() { return m_engineFile && m_engineFile->song(); }

    // Opens the playlist's context menu over row and gives the state of its entry (the practise
    // entry unless named), or chooses it with choose set; empty when done, else what went wrong.
    QString contextEntry(int row, bool choose, bool* enabled = nullptr, bool* checked = nullptr,
                         const char* name = Practise)
    {
        ZPlayList* view = f.view();
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        QString problem = "no menu";
        QTimer::singleShot(0, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            QAction* entry = menuEntry(menu, name);
            if (!entry) {
                problem = "no entry in " + menuShape(menu);
                menu->close();
                return;
            }
            if (enabled)
                *enabled = entry->isEnabled();
            if (checked)
                *checked = entry->isChecked();
            problem.clear();
            if (choose)
                problem = ::choose(menu, {name});
            else
                menu->close();
        });
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, view->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &event);
        return problem;
    }

private slots:
    void initTestCase()
    {
        // Phonon in real time, as the engine plays, so that a switch finds it in mid-file.
        qputenv("PHONON_GST_AUDIOSINK", "fake");
        QVERIFY(f.setUp());
        connect(window(), &ZPMainWindow::newZOFile, this,
                [this](ZCtrlFile* file) { m_engineFile = file; });
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }
    void cleanupTestCase() { f.tearDown(); }
    void init()
    {
        QCOMPARE(f.reset(), QString());
        f.view()->show();
    }

    void playsThroughTheEngineToItsEnd_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("rate"); // the device's, which is the song's
        for (const char* name : {"tone.mp3", "tone.flac", "tone.ogg", "tone.wav", "tone.m4a"})
            QTest::newRow(name) << name << Rate;
        // Opus always decodes at 48 kHz.
        QTest::newRow("tone.opus") << "tone.opus" << 48000;
    }
    void playsThroughTheEngineToItsEnd()
    {
        QFETCH(QString, name);
        QFETCH(int, rate);
        const QString tone = writeTone(f, name);
        QVERIFY(!tone.isEmpty());
        const QString next = f.makeTone("next.ogg", 1);
        f.setPlaylist({tone, next});
        ZPlayerTestKit::useDiskOutput(raw());

        QCOMPARE(contextEntry(0, true), QString());
        QTRY_VERIFY(window()->isPlaying());
        QVERIFY(playsThroughEngine());
        QVERIFY(m_engineFile->song()->isAudioFile());
        QCOMPARE(rowTitle(0), QString("tone · practice"));
        QCOMPARE(window()->windowTitle(), QString("Sines - Tone · practice, through the engine"));
        // The practice tools work on it: the mix window has its one strip.
        QTest::mouseClick(f.formButton("mixVolumeButton"), Qt::LeftButton);
        auto* mix = window()->findChild<ZPWdgMix*>();
        QVERIFY(mix);
        QStringList strips;
        for (ZPUiMix* strip : mix->table()->findChildren<ZPUiMix*>())
            strips << strip->findChild<ZTextBox*>("mixName")->text();
        QCOMPARE(strips, QStringList{"Tone"});
        QTest::mouseClick(f.formButton("mixVolumeButton"), Qt::LeftButton);

        // The time moves with the engine's position, within the file's length.
        QTRY_VERIFY_WITH_TIMEOUT(window()->positionMs() >= 500, EndTimeout);
        QVERIFY(window()->positionMs() <= qint64(Seconds * 1000));
        QCOMPARE(window()->nowPlaying().lengthMs / 100, qint64(Seconds * 10));

        // At its end the list goes on, and the next entry plays as an ordinary file.
        QTRY_COMPARE_WITH_TIMEOUT(f.view()->m_current, 1, EndTimeout);
        QTRY_VERIFY(window()->isPlaying());
        QVERIFY(!playsThroughEngine());
        QCOMPARE(rowTitle(0), QString("tone"));
        QCOMPARE(rowTitle(1), QString("next"));
        window()->stop();

        // What was heard: the tone, at the volume set, for as long as the file lasts.
        const QVector<float> out = ZPlayerTestKit::readOutput(raw());
        int first = -1, last = -1;
        for (int n = 0; n < out.size() / 2; ++n) {
            if (std::fabs(out.at(2 * n)) > 0.05f) {
                if (first < 0)
                    first = n;
                last = n;
            }
        }
        QVERIFY2(first >= 0, "nothing was heard");
        const double heard = double(last - first) / rate;
        QVERIFY2(std::fabs(heard - Seconds) < 0.06, qPrintable(QString("heard %1 s").arg(heard)));
        const double middle = amplitude(out, first + rate / 2, 8192, 440.0, rate);
        const double expected = 0.5 * window()->volume() / 100.0;
        QVERIFY2(std::fabs(middle - expected) < 0.1 * expected,
                 qPrintable(QString("amplitude %1, %2 expected").arg(middle).arg(expected)));
    }

    // From the Playback menu, for the loaded file; the entry checked says it plays through the
    // engine, and choosing it again gives the file back to Phonon.
    void choosingItAgainReturnsToPhonon()
    {
        const QString tone = writeTone(f, "again.flac");
        QVERIFY(!tone.isEmpty());
        f.setPlaylist({tone});
        ZPlayerTestKit::useDiskOutput(raw());
        f.playRow(0);
        QTRY_VERIFY(window()->isPlaying());
        QVERIFY(!playsThroughEngine());
        bool enabled = false, checked = true;
        QCOMPARE(contextEntry(0, false, &enabled, &checked), QString());
        QVERIFY(enabled);
        QVERIFY(!checked);

        QWidget* options = f.formButton("optionButton");
        QCOMPARE(chooseFromButton(options, {"Playback", Practise}), QString());
        QTRY_VERIFY(playsThroughEngine());
        QTRY_VERIFY(window()->isPlaying());
        QCOMPARE(rowTitle(0), QString("again · practice"));
        QCOMPARE(contextEntry(0, false, &enabled, &checked), QString());
        QVERIFY(checked);

        QCOMPARE(contextEntry(0, true), QString());
        QTRY_VERIFY(!playsThroughEngine());
        QTRY_VERIFY(window()->isPlaying());
        QCOMPARE(rowTitle(0), QString("again"));
        QCOMPARE(window()->windowTitle(), QString("again"));
        QCOMPARE(contextEntry(0, false, &enabled, &checked), QString());
        QVERIFY(!checked);
        window()->stop();
    }

    // A file practised and taken out of the list is an ordinary file when it comes back.
    void practiceEndsWithTheList()
    {
        const QString tone = writeTone(f, "removed.wav");
        QVERIFY(!tone.isEmpty());
        f.setPlaylist({tone});
        ZPlayerTestKit::useDiskOutput(raw());
        QCOMPARE(contextEntry(0, true), QString());
        QTRY_VERIFY(playsThroughEngine());
        QCOMPARE(contextEntry(0, true, nullptr, nullptr, "Remove item(s)"), QString());
        QTRY_COMPARE(f.column(3), QStringList());
        QVERIFY(!playsThroughEngine());

        f.setPlaylist({tone});
        f.playRow(0);
        QTRY_VERIFY(window()->isPlaying());
        QVERIFY(!playsThroughEngine());
        QCOMPARE(rowTitle(0), QString("removed"));
        window()->stop();
    }

    // Switched while it plays, the file goes on from where it stood, both ways.
    void goesOnFromWhereItStood()
    {
        const QString tone = writeTone(f, "long.ogg", 6.0);
        QVERIFY(!tone.isEmpty());
        f.setPlaylist({tone});
        ZPlayerTestKit::useDiskOutput(raw());
        auto* transport = window()->findChild<ZPTransport*>();
        QVERIFY(transport);
        f.playRow(0);
        QTRY_VERIFY_WITH_TIMEOUT(window()->positionMs() >= 1000, EndTimeout);
        QVERIFY(!playsThroughEngine());

        QSignalSpy engineTimes(transport, &ZPTransport::positionChanged);
        const qint64 switched = window()->positionMs();
        QCOMPARE(contextEntry(0, true), QString());
        QVERIFY(playsThroughEngine());
        QTRY_VERIFY_WITH_TIMEOUT(engineTimes.size() >= 5, EndTimeout);
        for (const QList<QVariant>& time : qAsConst(engineTimes))
            QVERIFY2(time.at(0).toLongLong() >= switched - 100,
                     qPrintable(QString("the engine showed %1 ms after a switch at %2 ms")
                                    .arg(time.at(0).toLongLong())
                                    .arg(switched)));

        // Phonon drops a seek made too early and is asked again: it shows a few ticks from
        // the start first, far fewer than playing its way there would take.
        QTRY_VERIFY_WITH_TIMEOUT(window()->positionMs() >= 2500, EndTimeout);
        const qint64 back = window()->positionMs();
        QSignalSpy phononTimes(transport, &ZPTransport::positionChanged);
        QCOMPARE(contextEntry(0, true), QString());
        QVERIFY(!playsThroughEngine());
        QTRY_VERIFY_WITH_TIMEOUT(!phononTimes.isEmpty() &&
                                     phononTimes.last().at(0).toLongLong() >= back - 300,
                                 EndTimeout);
        int before = 0;
        while (phononTimes.at(before).at(0).toLongLong() < back - 300)
            ++before;
        QVERIFY2(before <= 3, qPrintable(QString("%1 ticks before it got there").arg(before)));
        window()->stop();
    }

    // Only files the engine decodes can be practised; a multitrack file plays through it anyway.
    void offeredForFilesTheEngineDecodes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("offered");
        QTest::newRow("Ogg Vorbis") << f.makeTone("offered.ogg", 1) << true;
        QTest::newRow("WAV") << f.makeTone("offered.wav", 1) << true;
        QTest::newRow("a multitrack file")
            << f.makeMultitrack("song.zabu", 1, "Song", "Band") << false;
        QTest::newRow("AIFF") << f.makeTone("offered.aiff", 1) << false;
        QTest::newRow("an address") << QString("http://127.0.0.1:9/radio.mp3") << false;
        QTest::newRow("a file gone") << f.path("gone.mp3") << false;
    }
    void offeredForFilesTheEngineDecodes()
    {
        QFETCH(QString, file);
        QFETCH(bool, offered);
        QVERIFY(!file.isEmpty());
        f.setPlaylist({file});
        bool enabled = !offered;
        QCOMPARE(contextEntry(0, false, &enabled), QString());
        QCOMPARE(enabled, offered);
    }
};

QTEST_MAIN(TestPractiseFile)
#include "tst_practisefile.moc"
