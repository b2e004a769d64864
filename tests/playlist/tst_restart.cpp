#include "PlaylistFixture.h"

#include <PlayerParams.h>
#include <QtTest>
#include <ZButton.h>
#include <ZPMainWindow.h>
#include <ZPlayList.h>

// The playlist across a restart: what the closing window writes, a new window restores.
class TestRestart : public QObject
{
    Q_OBJECT
    PlaylistFixture f;

private slots:
    void initTestCase() { QVERIFY(f.setUp()); }

    void cleanupTestCase() { f.tearDown(); }

    void init() { QCOMPARE(f.reset(), QString()); }

    // Qt Test runs slots in declaration order, so this one sees the parameters before another test
    // has filled them.
    void withoutAPlaylistFileTheListStaysEmpty()
    {
        QVERIFY(f.params()->getPL().isEmpty());
        f.window()->getInitPL();
        QCOMPARE(f.params()->getLastFile(), QString("NoFile"));
        // value(3) gives an empty list when the table has no such column, where an index would
        // assert.
        QVERIFY(f.view()->table().value(3).isEmpty());
        QCOMPARE(f.view()->model()->rowCount(), 0);
    }

    void restartRestoresTheRowsAndTheLastFile()
    {
        const QStringList files = {f.makeTone("one.ogg", 20, "One", "Band"),
                                   f.makeTone("two.flac", 20, "Two", "Band"),
                                   f.makeMultitrack("three.zabu", 2, "Three", "Group")};
        f.window()->addFilesInPL(files);
        QVERIFY(f.window()->isPlaying());
        // Moving to row 1 makes the restored position differ from the first row, which a fresh
        // view might show anyway.
        f.view()->nextFile();
        QCOMPARE(f.view()->m_current, 1);
        const QList<QStringList> table = f.view()->table();
        QCOMPARE(table[3], files);
        f.window()->close();

        ZPMainWindow restarted(nullptr, Qt::Window);
        auto* view = restarted.findChild<ZPlayList*>();
        QVERIFY(view);
        QCOMPARE(view->m_current, 1);
        restarted.getInitPL();
        QCOMPARE(view->table(), table);
        QCOMPARE(view->model()->rowCount(), 3);
        QCOMPARE(view->model()->index(2, 0).data().toString(), QString("Three"));
        // The file of the last run is loaded again, but does not play.
        QCOMPARE(restarted.getParams()->getLastFile(), files[1]);
        QVERIFY(restarted.zFileIsNull());
        QVERIFY(!restarted.isPlaying());
        // Its mirror is what it will write at the next exit.
        restarted.getParams()->setPL({}, {}, {}, {});
        // With the stored list emptied first, the table compared below can only come from the
        // window itself.
        restarted.beforeClose();
        QCOMPARE(restarted.getParams()->getPL(), table);
    }

    // The multitrack file that played at quit starts, at the first Play of the next run, where
    // it stood; the engine plays it (ordinary files: tests/desktop/restart_session.cpp).
    void multitrackFileResumesAtTheFirstPlay()
    {
        const QString song = f.makeMultitrack("long.zabu", 6, "Long", "Group");
        f.window()->addFilesInPL({song});
        QTRY_VERIFY_WITH_TIMEOUT(f.window()->isPlaying() && f.window()->positionMs() > 0, 10000);
        f.window()->seekTo(3000);
        QTRY_VERIFY_WITH_TIMEOUT(f.window()->positionMs() >= 3000, 10000);
        f.window()->close();
        QCOMPARE(f.params()->getResumePoint().path, song);

        ZPMainWindow restarted(nullptr, Qt::Window);
        restarted.getInitPL();
        QVERIFY(!restarted.isPlaying());
        auto* play = restarted.findChild<ZButton*>("playButton");
        QVERIFY(play);
        QElapsedTimer sincePlay;
        sincePlay.start();
        QTest::mouseClick(play, Qt::LeftButton, Qt::NoModifier, play->rect().center());
        QVERIFY(restarted.isPlaying());
        QTRY_VERIFY_WITH_TIMEOUT(restarted.positionMs() > 0, 10000);
        // Where it started: the position less the time since Play.
        const qint64 startedAt = restarted.positionMs() - sincePlay.elapsed();
        QVERIFY2(startedAt > 2200 && startedAt < 4000, qPrintable(QString::number(startedAt)));
        restarted.stop();
    }

    void lastFileOutsideTheListIsNotLoaded()
    {
        PlayerParams* params = f.params();
        params->setPL({"a"}, {"0:01"}, {""}, {f.path("a.ogg")});
        // This path is not among the rows, so the restart must reset it to NoFile while keeping
        // the row.
        params->setLastFile(f.path("elsewhere.ogg"));
        ZPMainWindow restarted(nullptr, Qt::Window);
        restarted.getInitPL();
        QCOMPARE(params->getLastFile(), QString("NoFile"));
        QCOMPARE(restarted.findChild<ZPlayList*>()->table().value(3),
                 QStringList({f.path("a.ogg")}));
    }
};

QTEST_MAIN(TestRestart)
#include "tst_restart.moc"
