// One entry after another as a listener hears it: the real window plays into a PulseAudio null
// sink of the test's own, the sink is recorded, and the recording is measured. Two files cut
// from one tone must sound as that tone, a repeated file must loop the same way, and the
// window and the playlist follow the file heard, not the one queued.
#include "GapMeter.h"
#include "GaplessTones.h"
#include "PlaylistFixture.h"
#include "PulseSink.h"

#include <PlayerParams.h>
#include <QLabel>
#include <QSignalSpy>
#include <QtTest>
#include <ZButton.h>
#include <ZPMainWindow.h>
#include <ZPPlaylistTable.h>
#include <ZPlayList.h>
#include <phonon/MediaObject>

namespace {
constexpr int PlayTimeout = 20000;
constexpr double HoleLimitMs = 5.0;
constexpr double PhaseLimitDeg = 5.0;
constexpr qint64 LeftMs = 1500;
// Longer than what Phonon decodes ahead (up to 20 s), as a song is: GStreamer asks for what
// follows near its end, once its length is known.
constexpr int SongSeconds = 25;
// What the sink still plays of the time before the move, 16-bit stereo.
constexpr int SettleBytes = PulseSink::Rate / 4 * 4;
} // namespace

class TestGapless : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    PulseSink m_pulse;
    QMap<QString, QStringList> m_pairs; // format -> its two halves
    QStringList m_short;                // three tones of their own lengths

    ZPMainWindow* window() { return f.window(); }
    Phonon::MediaObject* media()
    {
        return window()->findChild<Phonon::MediaObject*>("mediaObject");
    }

    void click(const char* name)
    {
        auto* button = window()->findChild<ZButton*>(name);
        QVERIFY2(button && button->isVisible(), name);
        QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    }

    bool playing() const { return f.window()->status() == ZPMainWindow::Status::Playing; }

    // Plays row 0 and moves, as a drag of the time slider does, to leftMs before the end of
    // its file, so that the join comes soon. Phonon asks for what follows once the rest of the
    // file is decoded, and waits for the answer only while it knows the file's length; a file
    // of a few seconds started from a stop is decoded whole before it knows it, and joins
    // through the fallback at its end.
    bool playNearTheEnd(qint64 leftMs)
    {
        f.playRow(0);
        if (!QTest::qWaitFor(
                [this] {
                    return playing() && window()->nowPlaying().lengthMs > 0 &&
                           window()->positionMs() > 100;
                },
                PlayTimeout))
            return false;
        const qint64 target = window()->nowPlaying().lengthMs - leftMs;
        window()->seekTo(target);
        return QTest::qWaitFor([&] { return window()->positionMs() >= target; }, PlayTimeout);
    }

    // What the sink heard from shortly after the move near the end of row 0 until the list
    // ended; empty with the reason in why.
    QByteArray recordTheEnd(const QStringList& paths, QString* why)
    {
        f.setPlaylist(paths, 0);
        SinkRecorder recorder(m_pulse);
        if (!recorder.start(why))
            return {};
        if (!playNearTheEnd(LeftMs)) {
            *why = "the first file did not play";
            return {};
        }
        const int from = recorder.mark() + SettleBytes;
        if (!QTest::qWaitFor([this] { return !playing(); }, PlayTimeout * paths.size())) {
            *why = "the list did not play to its end";
            return {};
        }
        return recorder.stop().mid(from);
    }

    // The rows made current, in order, while the list plays on from row 0, until done() holds
    // or the list ends; act() runs meanwhile, given the rows so far.
    QList<int> rowsWhile(const std::function<void(const QList<int>&)>& act,
                         const std::function<bool(const QList<int>&)>& done = nullptr)
    {
        QList<int> rows{f.view()->m_current};
        f.playRow(0);
        const bool started = QTest::qWaitFor([this] { return playing(); }, PlayTimeout);
        if (!started)
            return {};
        const bool ended = QTest::qWaitFor(
            [&] {
                if (rows.last() != f.view()->m_current)
                    rows << f.view()->m_current;
                act(rows);
                return !playing() || (done && done(rows));
            },
            PlayTimeout * 3);
        if (!ended)
            rows << -1; // still playing: no expected order ends so
        return rows;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.isolate());
        QString why;
        QVERIFY2(m_pulse.start(&why), qPrintable(why));
        // Phonon chooses its sink once, when the window makes its players.
        qputenv("PHONON_GST_AUDIOSINK", "pulsesink");
        QVERIFY(f.window());
        window()->show();
        for (const QString& format : GaplessTones::formats()) {
            m_pairs[format] = GaplessTones::makeCutPair(f.dir(), "cut", format, SongSeconds, &why);
            QVERIFY2(m_pairs[format].size() == 2, qPrintable(why));
        }
        // Of lengths that the Time column tells apart.
        const QList<QPair<const char*, double>> shorts = {
            {"one.flac", 1.2}, {"two.ogg", 3.3}, {"three.flac", 1.4}};
        for (const auto& tone : shorts) {
            m_short << f.makeTone(tone.first, tone.second);
            QVERIFY(!m_short.last().isEmpty());
        }
    }

    void init() { QCOMPARE(f.reset(), QString()); }

    void cleanupTestCase()
    {
        window()->stop();
        f.tearDown();
    }

    void consecutiveFilesJoinWithoutAGap_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        for (const QString& format : GaplessTones::formats())
            QTest::newRow(qPrintable(format)) << format << format;
        QTest::newRow("flac then mp3") << "flac"
                                       << "mp3";
    }

    // An album played through: the join is as continuous as the tone it was cut from.
    void consecutiveFilesJoinWithoutAGap()
    {
#ifdef ZABU_SANITIZED
        QSKIP("the joins are measured in the normal build (see tests/playlist/CMakeLists.txt)");
#endif
        QFETCH(QString, first);
        QFETCH(QString, second);
        QString why;
        const QByteArray heard = recordTheEnd({m_pairs[first].at(0), m_pairs[second].at(1)}, &why);
        QVERIFY2(!heard.isEmpty(), qPrintable(why));
        const GapFigures figures = GapMeter::measure(heard, PulseSink::Rate);
        const QString seen = figures.toString();
        QVERIFY2(figures.amplitude > 0.2, qPrintable("the sink did not hear the player: " + seen));
        // The end of the first file and the whole second, nothing lost or added between them.
        const double expected = LeftMs - 250 + 1000 * GaplessTones::SecondSeconds;
        QVERIFY2(qAbs(figures.toneMs - expected) < 150, qPrintable(seen));
        QVERIFY2(figures.longestHoleMs <= HoleLimitMs, qPrintable(seen));
        QVERIFY2(figures.phaseJumpDeg <= PhaseLimitDeg, qPrintable(seen));
    }

    void aRepeatedFileLoopsWithoutAGap_data()
    {
        QTest::addColumn<QString>("format");
        // A multitrack file loops in the engine, sample by sample: the engine's own tests
        // read its output at the loop (engine_player).
        for (const QString& format : GaplessTones::formats())
            QTest::newRow(qPrintable(format)) << format;
    }

    // Single-file repeat: the same file follows itself as the tone would go on.
    void aRepeatedFileLoopsWithoutAGap()
    {
#ifdef ZABU_SANITIZED
        QSKIP("the joins are measured in the normal build (see tests/playlist/CMakeLists.txt)");
#endif
        QFETCH(QString, format);
        const QString path = m_pairs.value(format).value(0);
        f.setPlaylist({path}, 0);
        // Repeat is chosen while the file is loaded, before it plays.
        f.playRow(0);
        click("stopButton");
        click("repeatButton");
        QVERIFY(window()->isRepeat());
        SinkRecorder recorder(m_pulse);
        QString why;
        QVERIFY2(recorder.start(&why), qPrintable(why));
        QVERIFY(playNearTheEnd(LeftMs));
        const int from = recorder.mark() + SettleBytes;
        // Round the end: the position goes back to the start, and on past a second.
        int loops = 0;
        qint64 last = window()->positionMs();
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const qint64 now = window()->positionMs();
                loops += now + 500 < last ? 1 : 0;
                last = now;
                return loops >= 1 && now > 1000;
            }(),
            PlayTimeout);
        QVERIFY(playing());
        const int to = recorder.mark();
        click("stopButton");
        const QByteArray heard = recorder.stop().mid(from, to - from);
        const GapFigures figures = GapMeter::measure(heard, PulseSink::Rate);
        const QString seen = figures.toString();
        QVERIFY2(figures.amplitude > 0.2, qPrintable("the sink did not hear the player: " + seen));
        QVERIFY2(figures.toneMs > 2000, qPrintable(seen));
        QVERIFY2(figures.longestHoleMs <= HoleLimitMs, qPrintable(seen));
        QVERIFY2(figures.phaseJumpDeg <= PhaseLimitDeg, qPrintable(seen));
        QCOMPARE(f.view()->m_current, 0);
    }

    // The next entry is queued early, shortly before the end; the playlist's row, the title,
    // the last file, what the remote control shows and the Time column change only when it is
    // heard.
    void theWindowFollowsTheFileHeard()
    {
        const QStringList paths = {m_pairs["flac"].at(0), m_short.at(1)};
        f.setPlaylist(paths, 0);
        struct Seen
        {
            int row;
            QString title, lastFile, remote;
        };
        auto look = [this] {
            return Seen{f.view()->m_current, window()->windowTitle(), f.params()->getLastFile(),
                        window()->nowPlaying().path};
        };
        QList<Seen> atQueue, atChange;
        // Connected after the window's own: they see what it made of the news.
        connect(media(), &Phonon::MediaObject::aboutToFinish, this, [&] { atQueue << look(); });
        // Phonon announces the first file's source too.
        connect(media(), &Phonon::MediaObject::currentSourceChanged, this,
                [&](const Phonon::MediaSource& source) {
                    if (source.url() == QUrl::fromLocalFile(paths.at(1)))
                        atChange << look();
                });
        QSignalSpy ends(media(), &Phonon::MediaObject::finished);
        QVERIFY(playNearTheEnd(LeftMs));
        QVERIFY(QTest::qWaitFor([this] { return !playing(); }, 3 * PlayTimeout));
        disconnect(media(), nullptr, this, nullptr);

        // One end, the list's: the second file took over without one.
        QCOMPARE(ends.size(), 1);
        QVERIFY(!atQueue.isEmpty());
        QCOMPARE(atQueue.first().row, 0);
        QCOMPARE(atQueue.first().title, QFileInfo(paths.at(0)).baseName());
        QCOMPARE(atQueue.first().lastFile, paths.at(0));
        QCOMPARE(atQueue.first().remote, paths.at(0));
        QVERIFY(!atChange.isEmpty());
        QCOMPARE(atChange.first().row, 1);
        QCOMPARE(atChange.first().title, QFileInfo(paths.at(1)).baseName());
        QCOMPARE(atChange.first().lastFile, paths.at(1));
        QCOMPARE(atChange.first().remote, paths.at(1));
        // Each entry keeps its own length.
        QCOMPARE(f.column(ZPPlaylistTable::Time), QStringList({"0:25", "0:03"}));
        QCOMPARE(f.params()->getPlayListIndex(), 0); // the end of the list: back to the first
    }

    void whatTheUserDoesWhileAFileIsQueued_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("expected"); // rows made current, in order
        QTest::newRow("the end of the list") << ""
                                             << ""
                                             << "0 1 2 0";
        QTest::newRow("stop") << ""
                              << "stopButton"
                              << "0";
        QTest::newRow("another row chosen") << ""
                                            << "row 2"
                                            << "0 2 0";
        QTest::newRow("next button") << ""
                                     << "FWButton"
                                     << "0 1 2 0";
        QTest::newRow("repeat playlist") << "repeatPLButton"
                                         << ""
                                         << "0 1 2 0 1";
        QTest::newRow("shuffle") << "rdmButton"
                                 << ""
                                 << "shuffled";
    }

    // Stop, a row chosen, a step by button, repeat-playlist and shuffle all act on the list as
    // they do without a queue, whatever was queued.
    void whatTheUserDoesWhileAFileIsQueued()
    {
        QFETCH(QString, mode);
        QFETCH(QString, action);
        QFETCH(QString, expected);
        f.setPlaylist(m_short, 0);
        if (!mode.isEmpty())
            click(qPrintable(mode));
        QSignalSpy queued(media(), &Phonon::MediaObject::aboutToFinish);
        QSignalSpy changes(media(), &Phonon::MediaObject::currentSourceChanged);
        bool acted = action.isEmpty();
        const QList<int> rows = rowsWhile(
            [&](const QList<int>& seen) {
                if (acted || queued.isEmpty() || seen.size() > 1)
                    return;
                acted = true;
                if (action.startsWith("row "))
                    f.playRow(action.section(' ', 1).toInt());
                else
                    click(qPrintable(action));
            },
            [&](const QList<int>& seen) { return seen.size() >= 5; });
        QVERIFY(acted);
        // What was queued before the stop never starts.
        if (action == "stopButton") {
            changes.clear();
            QVERIFY(!changes.wait(3000));
            QCOMPARE(f.view()->m_current, 0);
        }
        window()->stop();
        QStringList shown;
        for (int row : rows)
            shown << QString::number(row);
        if (expected == "shuffled") {
            // Row 0 counts as played; the other two follow in some order, then the list ends.
            QCOMPARE(shown.size(), 4);
            QCOMPARE(shown.first(), QStringLiteral("0"));
            QCOMPARE(shown.last(), QStringLiteral("0"));
            QCOMPARE(QSet<QString>(shown.begin() + 1, shown.end() - 1), QSet<QString>({"1", "2"}));
        } else {
            QCOMPARE(shown.join(' '), expected);
        }
        QCOMPARE(f.params()->getPlayListIndex(), rows.last());
    }

    void playAfterPauseGoesOnWhereItStood_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("ordinary file") << "ordinary";
        QTest::newRow("multitrack file") << "multitrack";
    }

    // Pause, then Play: the file goes on from where it was paused.
    void playAfterPauseGoesOnWhereItStood()
    {
        QFETCH(QString, kind);
        const QString path = kind == "multitrack" ? f.makeMultitrack("long.zabu", 8, "Long", "Band")
                                                  : f.makeTone("long.flac", 8);
        QVERIFY(!path.isEmpty());
        f.setPlaylist({path}, 0);
        f.playRow(0);
        QTRY_VERIFY_WITH_TIMEOUT(playing() && window()->positionMs() > 1500, PlayTimeout);
        click("pauseButton");
        QCOMPARE(window()->status(), ZPMainWindow::Status::Paused);
        const qint64 pausedAt = window()->positionMs();
        click("playButton");
        QCOMPARE(window()->status(), ZPMainWindow::Status::Playing);
        qint64 lowest = pausedAt;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                lowest = qMin(lowest, window()->positionMs());
                return window()->positionMs() > pausedAt + 500;
            }(),
            PlayTimeout);
        QVERIFY2(
            lowest >= pausedAt - 250,
            qPrintable(QString("paused at %1 ms, went back to %2 ms").arg(pausedAt).arg(lowest)));
    }
};

QTEST_MAIN(TestGapless)
#include "tst_gapless.moc"
