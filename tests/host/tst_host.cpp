#include <HttpTestServer.h>
#include <PlaylistShapes.h>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <XDisplay.h>
#include <csignal>

// The program as a user starts it: a file on the command line plays, a playlist file there
// opens as the playlist, and a termination signal closes the window like the quit button, so
// the playlist comes back next time.
class TestHost : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;

    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("SDL_AUDIODRIVER", "dummy");
        env.insert("HOME", m_home.path());
        env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
        env.insert("XDG_DATA_HOME", m_home.filePath("data"));
        return env;
    }

    QString storedLastFile() const
    {
        QSettings settings(m_home.filePath("config/Zabu Media/Zabu Player.conf"),
                           QSettings::NativeFormat);
        return settings.value("PlayerParams/Dir/LastFile").toString();
    }

    QString playlistFile() const { return QFileInfo(ZABU_PLAYER).absolutePath() + "/playlist.ini"; }

    // Closes the player as a logout does; false when it did not end well.
    static bool terminate(QProcess& player)
    {
        ::kill(pid_t(player.processId()), SIGTERM);
        return player.waitForFinished(20000) && player.exitStatus() == QProcess::NormalExit &&
               player.exitCode() == 0;
    }

private slots:
    void terminationSavesThePlaylist()
    {
        QVERIFY(m_home.isValid());
        const QString song = m_home.filePath("song.ogg");
        QCOMPARE(QProcess::execute(
                     "sox", {"-n", "-r", "44100", "-c", "2", song, "synth", "3", "sine", "440"}),
                 0);
        const QString playlistFile = QFileInfo(ZABU_PLAYER).absolutePath() + "/playlist.ini";
        QFile::remove(playlistFile);

        QProcess player;
        player.setProcessEnvironment(environment());
        player.start(ZABU_PLAYER, {song});
        QVERIFY(player.waitForStarted(10000));
        // The window has loaded the file once the settings name it.
        QTRY_COMPARE_WITH_TIMEOUT(storedLastFile(), song, 20000);

        ::kill(pid_t(player.processId()), SIGTERM);
        QVERIFY(player.waitForFinished(20000));
        QCOMPARE(player.exitStatus(), QProcess::NormalExit);
        QCOMPARE(player.exitCode(), 0);
        QSettings playlist(playlistFile, QSettings::IniFormat);
        QCOMPARE(playlist.value("PATH").toStringList(), QStringList() << song);
    }

    // "zabu-player http://…", as a browser hands a station over; a file: URI as a file manager
    // may, with the characters a URI escapes.
    void addressesOnTheCommandLinePlay()
    {
        const QString tone = m_home.filePath("Café #2.ogg");
        QCOMPARE(QProcess::execute(
                     "sox", {"-n", "-r", "44100", "-c", "2", tone, "synth", "3", "sine", "440"}),
                 0);
        HttpTestServer server;
        QVERIFY(server.serveDiskFile("/tone.ogg", tone));
        QString why;
        QVERIFY2(server.listen(&why), qPrintable(why));
        const QString url = server.url("/tone.ogg");
        const QString uri = QUrl::fromLocalFile(tone).toString(QUrl::FullyEncoded);
        for (const auto& [arg, loaded] : {std::pair{url, url}, std::pair{uri, tone}}) {
            QFile::remove(m_home.filePath("config/Zabu Media/Zabu Player.conf"));
            QProcess player;
            QProcessEnvironment env = environment();
            env.insert("PHONON_GST_AUDIOSINK", "fake");
            player.setProcessEnvironment(env);
            player.start(ZABU_PLAYER, {arg});
            QVERIFY(player.waitForStarted(10000));
            QTRY_COMPARE_WITH_TIMEOUT(storedLastFile(), loaded, 20000);
            // The station is asked for what it sends, not only named.
            if (arg == url)
                QTRY_VERIFY_WITH_TIMEOUT(server.requests().contains("/tone.ogg"), 20000);
            QVERIFY(terminate(player));
        }
    }

    // "zabu-player list.pls", as a file manager's "Open with" runs it.
    void playlistOnTheCommandLineOpensAsThePlaylist_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("before");      // files named before the playlist
        QTest::addColumn<QList<QStringList>>("rows"); // titles, times, authors, paths
        QVERIFY(makePlaylistMusic(m_home.path()));
        const QList<PlaylistShape> shapes = playlistShapes(m_home.path());
        for (const PlaylistShape& shape : shapes)
            QTest::newRow(qPrintable(shape.name))
                << shape.file << shape.bytes << QStringList()
                << QList<QStringList>{shape.titles, shape.times, shape.authors, shape.paths};
        // After files, a playlist adds its entries to them.
        const PlaylistShape& pls = shapes.at(3);
        const QString cafe = m_home.filePath("music/Café #1.flac");
        QTest::newRow("a file, then a playlist")
            << pls.file << pls.bytes << QStringList{cafe}
            << QList<QStringList>{QStringList{"Café #1"} + pls.titles,
                                  QStringList{"0:02"} + pls.times, QStringList{""} + pls.authors,
                                  QStringList{cafe} + pls.paths};
    }

    void playlistOnTheCommandLineOpensAsThePlaylist()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, before);
        QFETCH(QList<QStringList>, rows);
        const QString list = m_home.filePath(file);
        QFile out(list);
        QVERIFY(out.open(QIODevice::WriteOnly));
        QCOMPARE(out.write(bytes), qint64(bytes.size()));
        out.close();
        QFile::remove(playlistFile());
        // No last file from the row before.
        QFile::remove(m_home.filePath("config/Zabu Media/Zabu Player.conf"));

        QProcess player;
        QProcessEnvironment env = environment();
        // In real time: the first entry still plays when the player is closed, so the list
        // stored is the one opened, not one the playing went on to change.
        env.insert("PHONON_GST_AUDIOSINK", "fake");
        player.setProcessEnvironment(env);
        player.start(ZABU_PLAYER, before + QStringList{list});
        QVERIFY(player.waitForStarted(10000));
        // Its first entry plays, as the first of files named there does.
        QTRY_COMPARE_WITH_TIMEOUT(storedLastFile(), rows.at(3).first(), 20000);
        QVERIFY(terminate(player));
        QSettings stored(playlistFile(), QSettings::IniFormat);
        QCOMPARE(stored.value("TITLE").toStringList(), rows.at(0));
        QCOMPARE(stored.value("TIME").toStringList(), rows.at(1));
        QCOMPARE(stored.value("AUTHOR").toStringList(), rows.at(2));
        QCOMPARE(stored.value("PATH").toStringList(), rows.at(3));
    }

    // "zabu-player a.ogg b.mp3 c.ogg" where b.mp3 holds no audio: a and c replace the last
    // run's list and a plays, one box says what was left out, and a quit while it shows
    // stores the list the window shows.
    void unreadableFileOnTheCommandLineIsLeftOut()
    {
        XDisplay display;
        const QString failure = display.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(QDir(m_home.path()).mkpath("handed"));
        const QString old = m_home.filePath("handed/old.ogg");
        const QString a = m_home.filePath("handed/a.ogg");
        const QString c = m_home.filePath("handed/c.ogg");
        for (const QString& file : {old, a, c})
            QCOMPARE(QProcess::execute("sox", {"-n", "-r", "44100", "-c", "2", file, "synth", "3",
                                               "sine", "440"}),
                     0);
        const QString b = m_home.filePath("handed/b.mp3");
        QFile broken(b);
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("no audio\n") > 0);
        broken.close();
        QFile::remove(m_home.filePath("config/Zabu Media/Zabu Player.conf"));
        {
            QFile::remove(playlistFile());
            QSettings last(playlistFile(), QSettings::IniFormat);
            last.setValue("TITLE", QStringList{"old"});
            last.setValue("TIME", QStringList{"0:03"});
            last.setValue("AUTHOR", QStringList{""});
            last.setValue("PATH", QStringList{old});
        }

        QProcess player;
        QProcessEnvironment env = environment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", display.name());
        env.insert("PHONON_GST_AUDIOSINK", "fake");
        player.setProcessEnvironment(env);
        player.start(ZABU_PLAYER, {a, b, c});
        QVERIFY(player.waitForStarted(10000));
        QTRY_COMPARE_WITH_TIMEOUT(display.windows("^Error of loading$").size(), 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(storedLastFile(), a, 20000);
        QVERIFY(terminate(player));
        QSettings stored(playlistFile(), QSettings::IniFormat);
        QCOMPARE(stored.value("PATH").toStringList(), QStringList({a, c}));
        QCOMPARE(stored.value("TITLE").toStringList(), QStringList({"a", "c"}));
    }
};

QTEST_GUILESS_MAIN(TestHost)
#include "tst_host.moc"
