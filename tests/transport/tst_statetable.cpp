// The transport against a scripted back end: every state, every user action and every report
// of a back end, and what the user sees after it.
#include "ZPFakeBackend.h"

#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <ZPTransport.h>
#include <memory>

using State = ZPTransport::State;
Q_DECLARE_METATYPE(ZPTransport::State)

namespace {
bool endsInZabu(const QString& path)
{
    return path.endsWith(QLatin1String(".zabu"));
}

// Runs the event loop until everything queued before this call has run.
void drainEvents()
{
    bool reached = false;
    QTimer::singleShot(0, [&reached] { reached = true; });
    QTRY_VERIFY_WITH_TIMEOUT(reached, 5000);
}
} // namespace

class TestStateTable : public QObject
{
    Q_OBJECT

    struct Rig
    {
        ZPFakeBackend* ordinary = new ZPFakeBackend;
        ZPFakeBackend* multitrack = new ZPFakeBackend;
        ZPTransport transport{ordinary, multitrack, endsInZabu, nullptr};
        int entries = 3;
        QSignalSpy errors{&transport, &ZPTransport::error};
        QSignalSpy skips{&transport, &ZPTransport::skipRequested};
        QSignalSpy ends{&transport, &ZPTransport::finished};
        QSignalSpy states{&transport, &ZPTransport::stateChanged};

        Rig()
        {
            transport.setEntryCount([this] { return entries; });
        }
        void clearNotes()
        {
            ordinary->calls.clear();
            multitrack->calls.clear();
            errors.clear();
            skips.clear();
            ends.clear();
            states.clear();
        }
        void loadAndPlay(const QString& path)
        {
            QString why;
            transport.load(path, &why);
            transport.play();
        }
        // Loads a.ogg and brings the transport into state as a user would.
        void reach(State state)
        {
            QString why;
            QVERIFY(transport.load(QStringLiteral("a.ogg"), &why));
            if (state != State::Stopped) {
                transport.play();
                ordinary->start();
            }
            if (state == State::Paused)
                transport.pause();
            QCOMPARE(transport.state(), state);
            clearNotes();
        }
    };

    static void repeatOffAndOn()
    {
        QTest::addColumn<bool>("repeat");
        QTest::newRow("repeat off") << false;
        QTest::newRow("repeat on") << true;
    }

    static void act(Rig& rig, const QString& action)
    {
        ZPFakeBackend& backend = *rig.ordinary;
        QString why;
        if (action == "play")
            rig.transport.play();
        else if (action == "pause")
            rig.transport.pause();
        else if (action == "stop")
            rig.transport.stop();
        else if (action == "seek")
            rig.transport.seek(0.5);
        else if (action == "load")
            rig.transport.load(QStringLiteral("b.ogg"), &why);
        else if (action == "load multitrack")
            rig.transport.load(QStringLiteral("b.zabu"), &why);
        else if (action == "started")
            backend.start();
        else if (action == "failed")
            backend.fail();
        else if (action == "no device")
            backend.lose();
        else if (action == "finished")
            backend.end();
        else
            QFAIL(qPrintable("no such action: " + action));
    }

private slots:
    void table_data()
    {
        QTest::addColumn<State>("from");
        QTest::addColumn<QString>("action");
        QTest::addColumn<State>("to");
        QTest::addColumn<QStringList>("calls"); // of the ordinary back end
        QTest::addColumn<bool>("error");        // the user is told
        QTest::addColumn<bool>("skip");         // the playlist goes on past a dead entry
        QTest::addColumn<bool>("ends");         // the playlist goes on after an end

        const QStringList none;
        struct Row
        {
            State from;
            const char* action;
            State to;
            QStringList calls;
            bool error, skip, ends;
        };
        const Row rows[] = {
            {State::Stopped, "play", State::Playing, {"play"}, false, false, false},
            {State::Stopped, "pause", State::Stopped, none, false, false, false},
            {State::Stopped, "stop", State::Stopped, {"stop"}, false, false, false},
            {State::Stopped, "seek", State::Stopped, {"seek 0.5"}, false, false, false},
            {State::Stopped, "load", State::Stopped, {"stop", "open b.ogg"}, false, false, false},
            {State::Stopped, "failed", State::Stopped, none, true, false, false},
            {State::Stopped, "no device", State::Stopped, none, true, false, false},
            {State::Playing, "play", State::Playing, {"play"}, false, false, false},
            {State::Playing, "pause", State::Paused, {"pause"}, false, false, false},
            {State::Playing, "stop", State::Stopped, {"stop"}, false, false, false},
            {State::Playing, "seek", State::Playing, {"seek 0.5"}, false, false, false},
            {State::Playing, "load", State::Stopped, {"stop", "open b.ogg"}, false, false, false},
            {State::Playing,
             "load multitrack",
             State::Stopped,
             {"stop", "close"},
             false,
             false,
             false},
            {State::Playing, "started", State::Playing, none, false, false, false},
            {State::Playing, "failed", State::Stopped, none, true, true, false},
            {State::Playing, "no device", State::Stopped, none, true, false, false},
            {State::Playing, "finished", State::Playing, none, false, false, true},
            {State::Paused, "play", State::Playing, {"resume"}, false, false, false},
            {State::Paused, "pause", State::Playing, {"resume"}, false, false, false},
            {State::Paused, "stop", State::Stopped, {"stop"}, false, false, false},
            {State::Paused, "load", State::Stopped, {"stop", "open b.ogg"}, false, false, false},
            {State::Paused, "failed", State::Stopped, none, true, false, false},
        };
        const char* names[] = {"stopped", "playing", "paused"};
        for (const Row& row : rows)
            QTest::newRow(qPrintable(QString("%1, %2").arg(names[int(row.from)], row.action)))
                << row.from << QString(row.action) << row.to << row.calls << row.error << row.skip
                << row.ends;
    }

    void table()
    {
        QFETCH(State, from);
        QFETCH(QString, action);
        QFETCH(State, to);
        QFETCH(QStringList, calls);
        QFETCH(bool, error);
        QFETCH(bool, skip);
        QFETCH(bool, ends);

        Rig rig;
        rig.reach(from);
        act(rig, action);
        QCOMPARE(rig.transport.state(), to);
        // Every change of state is announced once, and only a change.
        QCOMPARE(rig.states.size(), from == to ? 0 : 1);
        // What is put off until the event loop turns (the skip) comes too.
        drainEvents();
        QCOMPARE(rig.ordinary->calls, calls);
        QCOMPARE(rig.errors.size(), error ? 1 : 0);
        QCOMPARE(rig.skips.size(), skip ? 1 : 0);
        QCOMPARE(rig.ends.size(), ends ? 1 : 0);
        if (error)
            QCOMPARE(rig.errors.first().at(0).toString(),
                     QStringLiteral("Cannot play this file !"));
    }

    // A list of dead entries is tried once round, each telling the user why, then stops; with
    // repeat on, too: repeat is for the end of a file that played.
    void deadEntriesAreSkippedOnceRound_data() { repeatOffAndOn(); }

    void deadEntriesAreSkippedOnceRound()
    {
        QFETCH(bool, repeat);
        Rig rig;
        const QStringList list = {"a.ogg", "b.ogg", "c.zabu"};
        rig.ordinary->dead = {"a.ogg", "b.ogg"};
        rig.multitrack->unopenable = {"c.zabu"};
        rig.transport.setRepeat(repeat);
        QStringList tried;
        int row = 0;
        // The playlist: the next entry, round the list, played as the failed one was to be.
        connect(&rig.transport, &ZPTransport::skipRequested, &rig.transport, [&] {
            row = (row + 1) % list.size();
            tried << list.at(row);
            QString why;
            if (rig.transport.load(list.at(row), &why)) {
                rig.transport.play();
                return;
            }
            rig.transport.skipFailedEntry();
        });
        QString why;
        QVERIFY(rig.transport.load(list.first(), &why));
        rig.transport.play();
        for (int turn = 0; turn < 4; ++turn)
            drainEvents();
        QCOMPARE(tried, QStringList({"b.ogg", "c.zabu"}));
        QCOMPARE(rig.transport.state(), State::Stopped);
        // Each file that was played told why; the one that did not open is the loader's to tell.
        QCOMPARE(rig.errors.size(), 2);
        QCOMPARE(rig.errors.at(1).at(1).toString(), QStringLiteral("b.ogg"));
    }

    // One entry that starts resets the count: a later dead run is skipped again.
    void aStartResetsTheSkipping()
    {
        Rig rig;
        rig.entries = 2;
        rig.ordinary->dead = {"dead.ogg"};
        rig.loadAndPlay("dead.ogg");
        QVERIFY(rig.skips.wait(5000));
        rig.loadAndPlay("good.ogg");
        rig.ordinary->start();
        rig.loadAndPlay("dead.ogg");
        QVERIFY(rig.skips.wait(5000));
        QCOMPARE(rig.skips.size(), 2);
    }

    // A stop between a failure and its skip keeps the playlist where it is.
    void aStopCancelsAPendingSkip()
    {
        Rig rig;
        rig.reach(State::Playing);
        rig.ordinary->fail();
        rig.transport.stop();
        drainEvents();
        QCOMPARE(rig.skips.size(), 0);
        QCOMPARE(rig.transport.state(), State::Stopped);
    }

    // The failure of a file is told once however often it is played again.
    void aFailureIsToldOncePerLoad()
    {
        Rig rig;
        rig.entries = 1;
        rig.ordinary->dead = {"a.ogg"};
        rig.loadAndPlay("a.ogg");
        rig.transport.play();
        QCOMPARE(rig.errors.size(), 1);
        rig.loadAndPlay("a.ogg");
        QCOMPARE(rig.errors.size(), 2);
    }

    // The end of a file: near it the playlist is asked for what follows; when it queues a file
    // of the same back end, that file takes over without an end, else the end comes and the
    // playlist loads the next entry itself.
    void theEndOfAFile_data()
    {
        QTest::addColumn<QString>("queued");
        QTest::addColumn<bool>("taken");
        QTest::newRow("nothing queued") << QString() << false;
        QTest::newRow("an ordinary file queued") << "b.ogg" << true;
        QTest::newRow("a multitrack file for the other back end") << "b.zabu" << false;
    }

    void theEndOfAFile()
    {
        QFETCH(QString, queued);
        QFETCH(bool, taken);
        Rig rig;
        rig.reach(State::Playing);
        QSignalSpy nearEnds(&rig.transport, &ZPTransport::aboutToFinish);
        QSignalSpy takeOvers(&rig.transport, &ZPTransport::queuedStarted);
        rig.ordinary->nearEnd();
        QCOMPARE(nearEnds.size(), 1);
        if (!queued.isEmpty())
            QCOMPARE(rig.transport.enqueue(queued), taken);
        QCOMPARE(rig.transport.currentFile(), QStringLiteral("a.ogg"));
        if (taken)
            rig.ordinary->takeQueued();
        else
            rig.ordinary->end();
        QCOMPARE(takeOvers.size(), taken ? 1 : 0);
        QCOMPARE(rig.ends.size(), taken ? 0 : 1);
        QCOMPARE(rig.transport.currentFile(), taken ? queued : QStringLiteral("a.ogg"));
        QCOMPARE(rig.transport.state(), State::Playing);
        QVERIFY(!rig.multitrack->calls.contains("enqueue b.zabu"));
    }

    // A load while the last one is still on its way: what the old file's back end reports late
    // is not news of the new file.
    void aLoadWhileALoadIsInFlight()
    {
        Rig rig;
        QString why;
        QVERIFY(rig.transport.load("first.zabu", &why));
        rig.transport.play();
        QVERIFY(rig.transport.load("second.ogg", &why));
        rig.transport.play();
        rig.multitrack->fail();
        rig.multitrack->end();
        drainEvents();
        QCOMPARE(rig.errors.size(), 0);
        QCOMPARE(rig.ends.size(), 0);
        QCOMPARE(rig.skips.size(), 0);
        QCOMPARE(rig.transport.state(), State::Playing);
        QCOMPARE(rig.transport.currentFile(), QStringLiteral("second.ogg"));
        // The multitrack file was let go when the ordinary one came.
        QCOMPARE(rig.multitrack->calls.mid(rig.multitrack->calls.indexOf("close")),
                 QStringList({"close"}));
    }

    // A file that cannot be opened leaves nothing loaded, so nothing plays.
    void anUnopenableFileLeavesNothingLoaded()
    {
        Rig rig;
        rig.multitrack->unopenable = {"bad.zabu"};
        QString why;
        QVERIFY(!rig.transport.load("bad.zabu", &why));
        QCOMPARE(why, QStringLiteral("damaged"));
        QVERIFY(!rig.transport.isLoaded());
        rig.transport.play();
        QVERIFY(!rig.multitrack->calls.contains("play"));
    }
};

QTEST_GUILESS_MAIN(TestStateTable)
#include "tst_statetable.moc"
