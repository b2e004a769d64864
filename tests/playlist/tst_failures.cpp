#include "PlaylistFixture.h"

#include <PlayerParams.h>
#include <QProgressDialog>
#include <QtTest>
#include <ZButton.h>
#include <ZPMainWindow.h>
#include <ZPlayList.h>
#include <phonon/MediaObject>

// Failures reach the user: a file that cannot play says why and a running playlist goes on
// past it, a playlist or settings file that cannot be written is named with the reason, and
// no progress box is left beside an error.
class TestFailures : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    QStringList m_good;   // two playable files
    QStringList m_broken; // three files that hold no audio

    Phonon::MediaObject* media()
    {
        return f.window()->findChild<Phonon::MediaObject*>("mediaObject");
    }
    ZButton* button(const char* name) { return f.window()->findChild<ZButton*>(name); }

private slots:
    void initTestCase()
    {
        QVERIFY(f.setUp());
        m_good << f.makeTone("good1.ogg", 20) << f.makeTone("good2.ogg", 20);
        m_broken << f.makeBroken("broken1.ogg") << f.makeBroken("broken2.mp3")
                 << f.makeBroken("broken3.flac");
        for (const QString& file : m_good + m_broken)
            QVERIFY(!file.isEmpty());
        f.window()->show();
        f.view()->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window()));
    }

    void cleanupTestCase()
    {
        f.window()->stop();
        f.tearDown();
    }

    void init() { QCOMPARE(f.reset(), QString()); }

    // The dead entry is named once, with the back end's reason, and the next entry plays.
    void runningPlaylistPassesADeadEntry()
    {
        f.setPlaylist({m_good[0], m_broken[0], m_good[1]}, 0);
        f.playRow(1);
        QTRY_COMPARE_WITH_TIMEOUT(f.params()->getLastFile(), m_good[1], 20000);
        QTRY_COMPARE_WITH_TIMEOUT(media()->state(), Phonon::PlayingState, 20000);
        QVERIFY(button("playButton")->isChecked());
        const QStringList shown = f.errorsShown();
        QCOMPARE(shown.size(), 1);
        const QStringList lines = shown[0].split('\n');
        QCOMPARE(lines.value(0), QString("Cannot play this file !"));
        QCOMPARE(lines.value(1), m_broken[0]);
        QVERIFY2(!lines.value(2).trimmed().isEmpty(), qPrintable(shown[0]));
    }

    // With every entry dead and the list repeating, the player goes round once and stops.
    void deadListIsTriedOnceRound()
    {
        f.setPlaylist(m_broken, 0);
        f.view()->setRepeatPL(true);
        f.playRow(0);
        QTRY_COMPARE_WITH_TIMEOUT(f.errorsShown().size(), 3, 30000);
        // Nothing more is tried: the transport rests and no fourth box comes.
        QTRY_VERIFY_WITH_TIMEOUT(!button("playButton")->isChecked(), 5000);
        // A skip would be queued by now: run what is queued, then nothing may have moved.
        const QString last = f.params()->getLastFile();
        QCoreApplication::processEvents();
        QCOMPARE(f.params()->getLastFile(), last);
        QCOMPARE(f.errorsShown().size(), 3);
        QStringList named;
        for (const QString& text : f.errorsShown())
            named << text.section('\n', 1, 1);
        named.sort();
        QCOMPARE(named, m_broken);
        QVERIFY(!f.window()->isPlaying());
    }

    // A multitrack entry that does not open is passed over in the same way.
    void runningPlaylistPassesAMultitrackFileThatDoesNotOpen()
    {
        const QString bad = f.makeBroken("bad.zabu");
        f.setPlaylist({bad, m_good[0]}, 0);
        f.playRow(0);
        QTRY_COMPARE_WITH_TIMEOUT(f.params()->getLastFile(), m_good[0], 20000);
        const QStringList shown = f.errorsShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].section('\n', 0, 0), QString("Cannot open this Zabu File !"));
        QVERIFY2(!shown[0].section('\n', 2).isEmpty(), qPrintable(shown[0]));
    }

    // A multitrack file cut short on disk while it plays ends with the reason named, and a
    // running playlist goes on to the next entry.
    void multitrackFileCutWhilePlayingIsNamed()
    {
        const QString cut = f.makeMultitrack("cut.zabu", 4, "Cut", "Tester");
        QVERIFY(!cut.isEmpty());
        f.setPlaylist({cut, m_good[0]}, 0);
        f.playRow(0);
        QTRY_COMPARE_WITH_TIMEOUT(f.params()->getLastFile(), cut, 20000);
        QVERIFY(f.window()->isPlaying());
        QFile file(cut);
        QVERIFY(file.resize(4096)); // its directory, read at the open, points past the end
        QTRY_COMPARE_WITH_TIMEOUT(f.params()->getLastFile(), m_good[0], 20000);
        QTRY_COMPARE_WITH_TIMEOUT(media()->state(), Phonon::PlayingState, 20000);
        const QStringList shown = f.errorsShown();
        QCOMPARE(shown.size(), 1);
        const QStringList lines = shown[0].split('\n');
        QCOMPARE(lines.value(0), QString("Cannot play this file !"));
        QCOMPARE(lines.value(1), cut);
        QVERIFY2(lines.value(2).contains("could not be read to their end"), qPrintable(shown[0]));
    }

    // Closing writes the playlist file and the settings; what cannot be written is named.
    void unwritableStateIsNamedAtClose()
    {
        PlayerParams* params = f.params();
        f.setPlaylist({m_good[0]}, 0);
        const QString playlist = params->getPLPath();
        const QString settings = params->settingsPath();
        params->setLastVolume(42); // something for the settings to write
        // Folders where the files should be: neither can be written.
        QFile::remove(playlist);
        QFile::remove(settings);
        QVERIFY(QDir().mkpath(playlist));
        QVERIFY(QDir().mkpath(settings));
        f.window()->close();
        QDir(playlist).removeRecursively();
        QDir(settings).removeRecursively();
        f.window()->show();

        const QStringList shown = f.errorsShown();
        QCOMPARE(shown.size(), 1);
        const QStringList lines = shown[0].split('\n');
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[1], playlist + ": is a directory");
        QCOMPARE(lines[2], settings + ": is a directory");
    }

    // No progress box is left open beside a message about the files just added.
    void progressBoxGoesBeforeTheMessage()
    {
        bool progressOpen = true;
        f.inspect = [&progressOpen, this](const ZModal::Request& request) {
            if (request.kind == ZModal::Kind::Message)
                progressOpen = !f.window()->findChildren<QProgressDialog*>().isEmpty();
        };
        f.setPlaylist({});
        f.window()->setArguments({m_broken[1]});
        f.inspect = nullptr;
        QCOMPARE(f.requests.size(), 1);
        QCOMPARE(f.requests[0].title, QString("Error of loading"));
        QVERIFY(!progressOpen);
    }
};

QTEST_MAIN(TestFailures)
#include "tst_failures.moc"
