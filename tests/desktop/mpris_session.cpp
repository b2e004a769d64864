#include <HttpTestServer.h>
#include <PlayerSession.h>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <csignal>

using PlayerSession::playerctl;

// The real program on a private session bus, driven as a desktop's media keys and applets do:
// with playerctl, and watched for the PropertiesChanged and Seeked signals they wait for.
class TestMprisSession : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;
    // Declared after m_home and so destroyed before it: a player still running is killed before
    // its folder is removed.
    QProcess m_player;
    QString m_tagged;      // WAV, 6 s, with title, artist and album
    QString m_song;        // multitrack, 4 s, with tags and a cover
    QString m_plain;       // Ogg without tags
    QString m_secondWav;   // for the second start
    QStringList m_changed; // property names in PropertiesChanged, in order
    // Positions in microseconds, as MPRIS sends them: 3 s arrives as 3000000.
    QList<qlonglong> m_seeked;

    QProcessEnvironment environment() const { return PlayerSession::isolatedHome(m_home.path()); }

    static bool run(const QString& program, const QStringList& args)
    {
        QProcess process;
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process.start(program, args);
        // A program that cannot be started or runs longer than a minute makes waitForFinished
        // return false. The exit status is checked as well, because the exit code means nothing
        // after a crash.
        return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
               process.exitCode() == 0;
    }

    // Each tag is a key=value pair such as "title=Morning Tone". ffmpeg picks the container and
    // codec from the extension of path.
    static bool tone(const QString& path, int seconds, int frequency, const QStringList& tags)
    {
        QStringList args{"-v",
                         "error",
                         "-y",
                         "-f",
                         "lavfi",
                         "-i",
                         QString("sine=frequency=%1:duration=%2").arg(frequency).arg(seconds),
                         "-ac",
                         "2"};
        for (const QString& tag : tags)
            args << "-metadata" << tag;
        // The path has to come last, since ffmpeg applies options to the file that follows them.
        return run("ffmpeg", args << path);
    }

    // What a file's xesam:url is.
    static QString uri(const QString& path)
    {
        return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
    }

    static QString metadata(const QString& key) { return playerctl({"metadata", key}); }
    // In seconds, unlike the microseconds of Seeked and mpris:length. An answer that is not a
    // number becomes 0.
    static double position() { return playerctl({"position"}).toDouble(); }

    // A property of the Player interface, read as an applet reads it.
    static QVariant playerProperty(const QString& name)
    {
        QDBusMessage get = QDBusMessage::createMethodCall("org.mpris.MediaPlayer2.zabuplayer",
                                                          "/org/mpris/MediaPlayer2",
                                                          "org.freedesktop.DBus.Properties", "Get");
        get << QString("org.mpris.MediaPlayer2.Player") << name;
        const QDBusMessage reply = QDBusConnection::sessionBus().call(get);
        return qdbus_cast<QDBusVariant>(reply.arguments().value(0)).variant();
    }

    // Sets the rate as a desktop's speed control does; true when the call was answered.
    static bool setRate(double rate)
    {
        QDBusMessage set = QDBusMessage::createMethodCall("org.mpris.MediaPlayer2.zabuplayer",
                                                          "/org/mpris/MediaPlayer2",
                                                          "org.freedesktop.DBus.Properties", "Set");
        set << QString("org.mpris.MediaPlayer2.Player") << QString("Rate")
            << QVariant::fromValue(QDBusVariant(rate));
        return QDBusConnection::sessionBus().call(set).type() == QDBusMessage::ReplyMessage;
    }

    static QString rates()
    {
        return QString("%1 %2..%3")
            .arg(playerProperty("Rate").toDouble())
            .arg(playerProperty("MinimumRate").toDouble())
            .arg(playerProperty("MaximumRate").toDouble());
    }

    bool playerIsOnTheBus() const
    {
        return QDBusConnection::sessionBus().interface()->isServiceRegistered(
            "org.mpris.MediaPlayer2.zabuplayer");
    }

private slots:
    // QtTest runs only slots without parameters as tests, so this one and seeked can stay among
    // the private slots. The interface is compared because the same signal also reports changes of
    // other interfaces on this object. Names from one signal come sorted, as they are map keys.
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList&)
    {
        if (interface == "org.mpris.MediaPlayer2.Player")
            m_changed << changed.keys();
    }

    void seeked(qlonglong position) { m_seeked << position; }

    // A check that fails here makes QtTest skip the tests, though cleanupTestCase still runs.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
        m_tagged = m_home.filePath("tagged.wav");
        m_plain = m_home.filePath("plain.ogg");
        m_secondWav = m_home.filePath("second.wav");
        QVERIFY(tone(m_tagged, 6, 440, {"title=Morning Tone", "artist=Sine Band", "album=Tests"}));
        QVERIFY(tone(m_plain, 6, 550, {}));
        QVERIFY(tone(m_secondWav, 6, 660, {}));
        // Two tracks of equal length, packed below into one multitrack file that is expected to
        // last 4 s.
        const QString drums = m_home.filePath("drums.wav");
        const QString bass = m_home.filePath("bass.wav");
        QVERIFY(tone(drums, 4, 220, {}));
        QVERIFY(tone(bass, 4, 110, {}));
        const QString cover = m_home.filePath("cover.png");
        // The unusual size of 8 by 8 is what later identifies this picture when the player offers
        // it as cover art.
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::green);
        QVERIFY(picture.save(cover));
        m_song = m_home.filePath("song.zabu");
        QVERIFY(run(ZABU_TOOL, {"pack", "-o", m_song, "--title", "Groove", "--author",
                                "Rhythm Pair", "--album", "Layers", "--track", "Drums=" + drums,
                                "--track", "Bass=" + bass, "--cover", cover}));

        // Subscribed before the player starts, so that no signal is missed. The empty service name
        // accepts any sender.
        QDBusConnection bus = QDBusConnection::sessionBus();
        QVERIFY(bus.connect(QString(), "/org/mpris/MediaPlayer2", "org.freedesktop.DBus.Properties",
                            "PropertiesChanged", this,
                            SLOT(propertiesChanged(QString, QVariantMap, QStringList))));
        QVERIFY(bus.connect(QString(), "/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2.Player",
                            "Seeked", this, SLOT(seeked(qlonglong))));

        m_player.setProcessEnvironment(environment());
        m_player.setProcessChannelMode(QProcess::ForwardedChannels);
        // This order is the playlist that the later next and previous commands walk through.
        m_player.start(ZABU_PLAYER, {m_tagged, m_song, m_plain});
        QVERIFY(m_player.waitForStarted(10000));
        // The bus name has to appear first, as playerctl cannot find the player without it.
        QTRY_VERIFY_WITH_TIMEOUT(playerIsOnTheBus(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), QString("Playing"), 20000);
    }

    void cleanupTestCase()
    {
        // True after quitClosesThePlayer, and also when setup failed before the player was
        // started.
        if (m_player.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(m_player.processId()), SIGTERM);
        QVERIFY(m_player.waitForFinished(20000));
        // Exit code 0 after SIGTERM requires the player to handle the signal and shut down in an
        // orderly way.
        QCOMPARE(m_player.exitCode(), 0);
    }

    // Asks over D-Bus directly for the properties of the root interface, which describe the
    // application and not its playback.
    void identifiesItself()
    {
        QDBusMessage get = QDBusMessage::createMethodCall(
            "org.mpris.MediaPlayer2.zabuplayer", "/org/mpris/MediaPlayer2",
            "org.freedesktop.DBus.Properties", "GetAll");
        get << QString("org.mpris.MediaPlayer2");
        const QDBusMessage reply = QDBusConnection::sessionBus().call(get);
        QCOMPARE(reply.type(), QDBusMessage::ReplyMessage);
        // The map arrives as an undecoded D-Bus argument and needs qdbus_cast. A reply without
        // arguments would give an empty map and fail the comparisons below.
        const QVariantMap root = qdbus_cast<QVariantMap>(reply.arguments().value(0));
        QCOMPARE(root.value("Identity").toString(), QString("Zabu Player"));
        QCOMPARE(root.value("DesktopEntry").toString(), QString("zabu-player"));
        QVERIFY(root.value("CanRaise").toBool());
        QVERIFY(root.value("CanQuit").toBool());
        const QStringList types = root.value("SupportedMimeTypes").toStringList();
        QVERIFY2(types.contains("application/x-zabu") && types.contains("audio/x-wav"),
                 qPrintable(types.join(' ')));
    }

    void ordinaryFileMetadata()
    {
        QCOMPARE(metadata("xesam:url"), uri(m_tagged));
        QCOMPARE(metadata("xesam:title"), QString("Morning Tone"));
        QCOMPARE(metadata("xesam:artist"), QString("Sine Band"));
        QCOMPARE(metadata("xesam:album"), QString("Tests"));
        QTRY_COMPARE_WITH_TIMEOUT(metadata("mpris:length").toLongLong(), 6000000LL, 10000);
        QVERIFY2(metadata("mpris:trackid").contains("/org/zabu/Player/Track/"),
                 qPrintable(metadata("mpris:trackid")));
    }

    // What Phonon plays has one speed: a rate asked for leaves it at 1.
    void ordinaryFileHasOneRate()
    {
        QCOMPARE(rates(), QString("1 1..1"));
        QVERIFY(setRate(0.8));
        QCOMPARE(rates(), QString("1 1..1"));
    }

    // Each command as the play and pause keys send it, from the state the row before left.
    void transport_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("status");
        QTest::newRow("pause") << "pause"
                               << "Paused";
        QTest::newRow("pause again") << "pause"
                                     << "Paused";
        QTest::newRow("play resumes") << "play"
                                      << "Playing";
        QTest::newRow("play-pause pauses") << "play-pause"
                                           << "Paused";
        QTest::newRow("play-pause resumes") << "play-pause"
                                            << "Playing";
        QTest::newRow("stop") << "stop"
                              << "Stopped";
        // Leaves the player playing, which the seek test relies on.
        QTest::newRow("play after stop") << "play"
                                         << "Playing";
    }

    void transport()
    {
        QFETCH(QString, command);
        QFETCH(QString, status);
        const QString before = playerctl({"status"});
        m_changed.clear();
        bool ok = false;
        playerctl({command}, &ok);
        QVERIFY(ok);
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), status, 10000);
        if (before != status)
            QTRY_VERIFY_WITH_TIMEOUT(m_changed.contains("PlaybackStatus"), 10000);
        QCOMPARE(metadata("xesam:url"), uri(m_tagged));
    }

    void seekSetsThePosition()
    {
        m_seeked.clear();
        playerctl({"position", "3"});
        // The signal is delivered through the event loop, which the polling macro keeps running.
        QTRY_COMPARE_WITH_TIMEOUT(m_seeked.size(), 1, 10000);
        QCOMPARE(m_seeked.first(), 3000000LL);
        const double at = position();
        // Playback goes on while playerctl is being started, so the position may already be past 3
        // s. The upper bound allows 1.5 s for that.
        QVERIFY2(at >= 2.9 && at < 4.5, qPrintable(QString::number(at)));
        // Relative, as a "seek back" key does.
        playerctl({"position", "2-"});
        // The list was not cleared, so the second seek brings the count to 2.
        QTRY_COMPARE_WITH_TIMEOUT(m_seeked.size(), 2, 10000);
        // Going back 2 s from a position of, say, 3.5 s lands at 1.5 s. Even from 4.5 s it gives
        // 2.5 s, still below the first target.
        QVERIFY2(m_seeked.last() < 3000000LL, qPrintable(QString::number(m_seeked.last())));
        QVERIFY2(position() < 3.0, qPrintable(QString::number(position())));
    }

    void volume()
    {
        m_changed.clear();
        playerctl({"volume", "0.35"});
        // Doubles are compared with Qt's fuzzy comparison, so the round trip through text need not
        // be exact to the last bit.
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"volume"}).toDouble(), 0.35, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(m_changed.contains("Volume"), 10000);
        playerctl({"volume", "0.8"});
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"volume"}).toDouble(), 0.8, 10000);
    }

    // Every change between the three states, each one read back and announced.
    void loop_data()
    {
        QTest::addColumn<QString>("status");
        // Starting from None, the six rows cover None to Track, Track to Playlist, Playlist to
        // None, None to Playlist, Playlist to Track and Track to None. The first row depends on
        // the player starting without a loop, or no change would be announced. Ending on None
        // matters too, because a later test expects playback to stop after the last entry.
        for (const char* status : {"Track", "Playlist", "None", "Playlist", "Track", "None"})
            QTest::newRow(status) << status;
    }

    void loop()
    {
        QFETCH(QString, status);
        m_changed.clear();
        playerctl({"loop", status});
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"loop"}), status, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(m_changed.contains("LoopStatus"), 10000);
    }

    void shuffle()
    {
        // Off comes last so that the following tests move through the playlist in its given order.
        for (const QString& state : {QString("On"), QString("Off")}) {
            m_changed.clear();
            playerctl({"shuffle", state});
            QTRY_COMPARE_WITH_TIMEOUT(playerctl({"shuffle"}), state, 10000);
            QTRY_VERIFY_WITH_TIMEOUT(m_changed.contains("Shuffle"), 10000);
        }
    }

    void nextPlaysTheMultitrackFile()
    {
        m_changed.clear();
        playerctl({"next"});
        QTRY_COMPARE_WITH_TIMEOUT(metadata("xesam:url"), uri(m_song), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(m_changed.contains("Metadata"), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), QString("Playing"), 10000);
        QCOMPARE(metadata("xesam:title"), QString("Groove"));
        QCOMPARE(metadata("xesam:artist"), QString("Rhythm Pair"));
        QCOMPARE(metadata("xesam:album"), QString("Layers"));
        QCOMPARE(metadata("mpris:length").toLongLong(), 4000000LL);
        const QUrl art(metadata("mpris:artUrl"));
        QVERIFY2(art.isLocalFile(), qPrintable(art.toString()));
        QCOMPARE(QImage(art.toLocalFile()).size(), QSize(8, 8));
        // The engine pauses and resumes like the other back end.
        playerctl({"pause"});
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), QString("Paused"), 10000);
        playerctl({"play"});
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), QString("Playing"), 10000);
        m_seeked.clear();
        playerctl({"position", "2"});
        QTRY_COMPARE_WITH_TIMEOUT(m_seeked.size(), 1, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(position() >= 1.9, 10000);
    }

    // A multitrack file's tempo is the rate, from 50 % to 150 % in the panel's 1 % steps; a rate
    // outside is turned down, and each change is announced.
    void multitrackRateIsTheTempo()
    {
        QTRY_COMPARE_WITH_TIMEOUT(metadata("xesam:url"), uri(m_song), 20000);
        QCOMPARE(rates(), QString("1 0.5..1.5"));
        const struct
        {
            double asked;
            double read;
        } rows[] = {{0.8, 0.8},  {0.5, 0.5}, {1.5, 1.5},    {2.0, 1.5},
                    {0.25, 1.5}, {0.0, 1.5}, {0.753, 0.75}, {1.0, 1.0}};
        for (const auto& row : rows) {
            m_changed.clear();
            QVERIFY(setRate(row.asked));
            QCOMPARE(playerProperty("Rate").toDouble(), row.read);
            if (row.read != row.asked && qAbs(row.read - row.asked) > 0.01)
                continue;
            QTRY_VERIFY_WITH_TIMEOUT(m_changed.contains("Rate"), 10000);
        }
    }

    void nextThenPreviousWalkThePlaylist()
    {
        playerctl({"next"});
        QTRY_COMPARE_WITH_TIMEOUT(metadata("xesam:url"), uri(m_plain), 20000);
        // A file without tags is known by its name.
        QCOMPARE(metadata("xesam:title"), QString("plain"));
        playerctl({"previous"});
        QTRY_COMPARE_WITH_TIMEOUT(metadata("xesam:url"), uri(m_song), 20000);
    }

    void secondStartHandsItsFilesOver()
    {
        const QString folder = m_home.filePath("album");
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QFile::copy(m_plain, folder + "/01 plain.ogg"));
        QProcess second;
        second.setProcessEnvironment(environment());
        second.setWorkingDirectory(m_home.path());
        // Relative names: the running player was started elsewhere.
        second.start(ZABU_PLAYER, {"second.wav", m_tagged, m_plain, "album"});
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(m_player.state(), QProcess::Running);
        QTRY_COMPARE_WITH_TIMEOUT(metadata("xesam:url"), uri(m_secondWav), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), QString("Playing"), 10000);
        // The playlist holds the three files and the folder's file, in the order given.
        playerctl({"next"});
        QTRY_COMPARE_WITH_TIMEOUT(metadata("xesam:url"), uri(m_tagged), 20000);
        playerctl({"next"});
        QTRY_COMPARE_WITH_TIMEOUT(metadata("xesam:url"), uri(m_plain), 20000);
        playerctl({"next"});
        QTRY_COMPARE_WITH_TIMEOUT(metadata("xesam:url"), uri(folder + "/01 plain.ogg"), 20000);
        playerctl({"next"});
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), QString("Stopped"), 20000);
    }

    // A file manager's "Open with" on a playlist while the player runs: the list is handed over
    // and opens as the playlist.
    void secondStartHandsAPlaylistOver()
    {
        QFile list(m_home.filePath("evening.pls"));
        QVERIFY(list.open(QIODevice::WriteOnly));
        list.write("[playlist]\nFile1=plain.ogg\nTitle1=Plain\nFile2=" + m_tagged.toUtf8() +
                   "\nNumberOfEntries=2\nVersion=2\n");
        list.close();
        QProcess second;
        second.setProcessEnvironment(environment());
        second.setWorkingDirectory(m_home.path());
        second.start(ZABU_PLAYER, {"evening.pls"});
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(metadata("xesam:url"), QUrl::fromLocalFile(m_plain).toString(),
                                  20000);
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), QString("Playing"), 10000);
        playerctl({"next"});
        QTRY_COMPARE_WITH_TIMEOUT(metadata("xesam:url"), QUrl::fromLocalFile(m_tagged).toString(),
                                  20000);
        // The list's two entries replaced the playlist: after them, the end.
        playerctl({"next"});
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), QString("Stopped"), 20000);
    }

    // "Open with" from an applet: the file replaces the playlist and plays, and the picture
    // embedded in it is offered as a file.
    void openUriPlaysAFileWithItsPicture()
    {
        const QString cover = m_home.filePath("cover.png");
        const QString tagged = m_home.filePath("pictured.mp3");
        QVERIFY(run("ffmpeg", {"-v",
                               "error",
                               "-y",
                               "-f",
                               "lavfi",
                               "-i",
                               "sine=duration=3",
                               "-i",
                               cover,
                               "-map",
                               "0",
                               "-map",
                               "1",
                               "-c:a",
                               "libmp3lame",
                               "-c:v",
                               "png",
                               "-id3v2_version",
                               "3",
                               "-disposition:v",
                               "attached_pic",
                               tagged}));
        bool ok = false;
        playerctl({"open", uri(tagged)}, &ok);
        QVERIFY(ok);
        QTRY_COMPARE_WITH_TIMEOUT(metadata("xesam:url"), uri(tagged), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), QString("Playing"), 10000);
        const QUrl art(metadata("mpris:artUrl"));
        QVERIFY2(art.isLocalFile(), qPrintable(art.toString()));
        QCOMPARE(QImage(art.toLocalFile()).size(), QSize(8, 8));
    }

    // A station handed over by its address plays from it: the address is no file name.
    void openUriPlaysAWebAddress()
    {
        HttpTestServer server;
        QVERIFY(server.serveDiskFile("/plain.ogg", m_plain));
        QString why;
        QVERIFY2(server.listen(&why), qPrintable(why));
        const QString url = server.url("/plain.ogg");
        bool ok = false;
        playerctl({"open", url}, &ok);
        QVERIFY(ok);
        QTRY_COMPARE_WITH_TIMEOUT(metadata("xesam:url"), url, 20000);
        QTRY_VERIFY_WITH_TIMEOUT(server.requests().contains("/plain.ogg"), 20000);
    }

    // An applet opens what xesam:url names: a file URI, percent-encoded (a blank and an accented
    // letter in the names).
    void urlIsAPercentEncodedUri()
    {
        const QString folder = m_home.filePath("a b");
        QVERIFY(QDir().mkpath(folder));
        const QString accented = folder + QString::fromUtf8("/\xC3\xA9.ogg");
        QVERIFY(QFile::copy(m_plain, accented));
        const QString encoded =
            "file://" + QUrl::toPercentEncoding(m_home.path(), "/") + "/a%20b/%C3%A9.ogg";
        bool ok = false;
        playerctl({"open", encoded}, &ok);
        QVERIFY(ok);
        QTRY_COMPARE_WITH_TIMEOUT(metadata("xesam:url"), encoded, 20000);
    }

    void withoutASessionBusThePlayerRunsAndSaysSo()
    {
        QProcess alone;
        QProcessEnvironment env = environment();
        // No socket exists at this path, so connecting to the session bus fails for this process
        // alone.
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + m_home.filePath("no-bus"));
        // A settings folder of its own, so the last file read below can only come from this
        // process and not from the first player.
        env.insert("XDG_CONFIG_HOME", m_home.filePath("alone"));
        alone.setProcessEnvironment(env);
        alone.start(ZABU_PLAYER, {m_plain});
        QVERIFY(alone.waitForStarted(10000));
        QByteArray errors;
        // Each poll appends what has arrived so far, because the message may come in pieces and
        // reading removes it from the process.
        QTRY_VERIFY_WITH_TIMEOUT((errors += alone.readAllStandardError()).contains("session bus"),
                                 20000);
        // It plays: the settings name the file once it is loaded.
        QSettings settings(m_home.filePath("alone/Zabu Media/Zabu Player.conf"),
                           QSettings::NativeFormat);
        // The file is written by another process, so sync has to read it again on each poll before
        // the value is compared.
        QTRY_COMPARE_WITH_TIMEOUT((settings.sync(), settings.value("PlayerParams/Dir/LastFile")),
                                  QVariant(m_plain), 20000);
        ::kill(pid_t(alone.processId()), SIGTERM);
        QVERIFY(alone.waitForFinished(20000));
        QCOMPARE(alone.exitCode(), 0);
        errors += alone.readAllStandardError();
        // All error output from start to exit has been collected by now, so this proves the
        // message is printed once and not repeated.
        QCOMPARE(errors.count("session bus"), 1);
        QVERIFY(playerIsOnTheBus()); // the first player was left alone
    }

    // Has to stay the last test, since it ends the process that the others share.
    void quitClosesThePlayer()
    {
        const QDBusMessage quit = QDBusMessage::createMethodCall(
            "org.mpris.MediaPlayer2.zabuplayer", "/org/mpris/MediaPlayer2",
            "org.mpris.MediaPlayer2", "Quit");
        // A normal reply is required, so the player has to answer the call before it goes away.
        QCOMPARE(QDBusConnection::sessionBus().call(quit).type(), QDBusMessage::ReplyMessage);
        QVERIFY(m_player.waitForFinished(20000));
        QCOMPARE(m_player.exitCode(), 0);
        // The bus releases the name when it notices the closed connection, which may be slightly
        // after the process has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!playerIsOnTheBus(), 10000);
    }

    // A player with nothing loaded takes no transport key and no repeat of a track, as its
    // buttons take no click then; shuffle, whose button always takes one, still changes.
    void withNothingLoadedOnlyShuffleChanges()
    {
        QVERIFY(!playerIsOnTheBus());
        QProcess empty;
        QProcessEnvironment env = environment();
        env.insert("XDG_CONFIG_HOME", m_home.filePath("empty"));
        empty.setProcessEnvironment(env);
        empty.setProcessChannelMode(QProcess::ForwardedChannels);
        empty.start(ZABU_PLAYER, QStringList());
        QVERIFY(empty.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(playerIsOnTheBus(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), QString("Stopped"), 20000);

        // playerctl holds back what CanPlay refuses; a desktop's media key may not, so the
        // calls go straight to the bus. Each is answered once it is done: what it changed reads
        // back at once.
        for (const char* method : {"Play", "PlayPause", "Next", "Previous"}) {
            const QDBusMessage call = QDBusMessage::createMethodCall(
                "org.mpris.MediaPlayer2.zabuplayer", "/org/mpris/MediaPlayer2",
                "org.mpris.MediaPlayer2.Player", method);
            QCOMPARE(QDBusConnection::sessionBus().call(call).type(), QDBusMessage::ReplyMessage);
            QCOMPARE(playerctl({"status"}), QString("Stopped"));
            QCOMPARE(metadata("xesam:url"), QString());
        }
        bool set = false;
        playerctl({"loop", "Track"}, &set);
        QVERIFY(set);
        QCOMPARE(playerctl({"loop"}), QString("None"));
        bool ok = false;
        playerctl({"shuffle", "On"}, &ok);
        QVERIFY(ok);
        QCOMPARE(playerctl({"shuffle"}), QString("On"));
        QCOMPARE(playerctl({"status"}), QString("Stopped"));

        ::kill(pid_t(empty.processId()), SIGTERM);
        QVERIFY(empty.waitForFinished(20000));
        QCOMPARE(empty.exitCode(), 0);
    }
};

// A core application is enough here: it provides the event loop for the D-Bus signals, and QImage
// works without a display.
QTEST_GUILESS_MAIN(TestMprisSession)
#include "mpris_session.moc"
