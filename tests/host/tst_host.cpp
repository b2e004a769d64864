#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

// The program as a user starts it: a file on the command line plays, and a termination
// signal closes the window like the quit button, so the playlist comes back next time.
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
};

QTEST_GUILESS_MAIN(TestHost)
#include "tst_host.moc"
