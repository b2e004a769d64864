#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

// What the desktop learns from an installed copy: `cmake --install` into a fresh prefix, the
// MIME database built there, and the desktop's own tools asked about the player's files.
class TestInstall : public QObject
{
    Q_OBJECT
    QTemporaryDir m_root;
    // Lies inside m_root, so the whole installation goes away with the temporary folder when the
    // test object is destroyed.
    QString m_prefix;

    // Runs a program to its end and returns its standard output followed by its error output,
    // trimmed. The exit code goes to *code; -1 stands for a program that did not start, crashed or
    // ran out of time.
    static QString output(const QString& program, const QStringList& args,
                          const QProcessEnvironment& env, int* code)
    {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(program, args);
        // Two minutes, since the whole installation runs through here too. On a timeout the
        // QProcess destructor kills the child.
        if (!process.waitForFinished(120000)) {
            *code = -1;
            return QString();
        }
        *code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        // The two channels are read one after the other, so the text does not keep the order in
        // which lines were printed. A mere warning on the error channel makes it non-empty, which
        // the callers that compare it rely on.
        return QString::fromUtf8(process.readAllStandardOutput() + process.readAllStandardError())
            .trimmed();
    }

    QProcessEnvironment desktop() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // No desktop: xdg-mime takes its generic way (the mimetype tool, shared-mime-info).
        env.remove("XDG_CURRENT_DESKTOP");
        // Earlier folders take precedence, so the prefix is asked before the system. /usr/share
        // must stay in the list for the common types, such as application/xml.
        env.insert("XDG_DATA_DIRS", m_prefix + "/share:/usr/share");
        // The user's data folder outranks both of the above; an empty place in m_root keeps MIME
        // types of the account running the test out of the answers.
        env.insert("XDG_DATA_HOME", m_root.filePath("user-data"));
        return env;
    }

private slots:
    // A failed check here makes QtTest skip the tests, so they may take a complete prefix for
    // granted.
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        m_prefix = m_root.filePath("prefix");
        int code = 0;
        const QString installLog =
            output("cmake", {"--install", ZABU_BUILD_DIR, "--prefix", m_prefix},
                   QProcessEnvironment::systemEnvironment(), &code);
        QVERIFY2(code == 0, qPrintable(installLog));
        // The install has built the prefix's MIME database itself.
        QVERIFY(QFileInfo(m_prefix + "/share/mime/mime.cache").isFile());
    }

    void installsUnderThePrefix_data()
    {
        QTest::addColumn<QString>("path");
        QTest::newRow("program") << "bin/zabu-player";
        QTest::newRow("desktop entry") << "share/applications/zabu-player.desktop";
        QTest::newRow("file types") << "share/mime/packages/zabu-player.xml";
        // The icon of a MIME type bears the type's name with a hyphen for the slash:
        // application/x-zabu becomes application-x-zabu.
        QTest::newRow("song icon")
            << "share/icons/hicolor/scalable/mimetypes/application-x-zabu.svg";
        QTest::newRow("mix icon")
            << "share/icons/hicolor/scalable/mimetypes/application-x-zabumix.svg";
        QTest::newRow("program icon") << "share/icons/hicolor/128x128/apps/zabu-player.png";
    }

    void installsUnderThePrefix()
    {
        QFETCH(QString, path);
        QVERIFY2(QFileInfo(m_prefix + "/" + path).isFile(), qPrintable(path));
    }

    void desktopEntryIsValid()
    {
        int code = 0;
        const QString entry = m_prefix + "/share/applications/zabu-player.desktop";
        const QString log = output("desktop-file-validate", {entry}, desktop(), &code);
        QVERIFY2(code == 0 && log.isEmpty(), qPrintable(log));
        QFile file(entry);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QStringList types;
        for (const QString& line : QString::fromUtf8(file.readAll()).split('\n'))
            if (line.startsWith("MimeType="))
                types = line.mid(9).split(';', Qt::SkipEmptyParts);
        // Songs, and the playlists of other players, so "Open with" offers the player for both.
        for (const char* type :
             {"application/x-zabu", "audio/mpeg", "audio/x-wav", "audio/flac", "audio/x-mpegurl",
              "audio/mpegurl", "audio/x-scpls", "application/xspf+xml"})
            QVERIFY2(types.contains(type), type);
    }

    void desktopKnowsTheFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("content"); // "song" or a mix file's text
        QTest::addColumn<QString>("type");
        const QString mix = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                            "<zabumix version=\"1.0\" file=\"x\" name=\"Live\"/>\n";
        QTest::newRow("song by suffix") << "song.zabu"
                                        << "song"
                                        << "application/x-zabu";
        QTest::newRow("song, other suffix") << "song.zbx"
                                            << "song"
                                            << "application/x-zabu";
        QTest::newRow("song without suffix (magic)") << "song"
                                                     << "song"
                                                     << "application/x-zabu";
        QTest::newRow("mix by suffix") << "live.zabumix" << mix << "application/x-zabumix";
        QTest::newRow("mix, short suffix") << "live.zmx" << mix << "application/x-zabumix";
        QTest::newRow("mix without suffix (root element)")
            << "live" << mix << "application/x-zabumix";
        // The counterpart of the row above: another root element must not be claimed as a mix.
        QTest::newRow("other XML stays XML") << "notes"
                                             << "<?xml version=\"1.0\"?>\n<notes/>\n"
                                             << "application/xml";
    }

    void desktopKnowsTheFiles()
    {
        QFETCH(QString, name);
        QFETCH(QString, content);
        QFETCH(QString, type);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(name);
        if (content == "song") {
            const QString tone = dir.filePath("tone.wav");
            QCOMPARE(QProcess::execute("sox", {"-n", "-r", "44100", "-c", "1", tone, "synth", "0.5",
                                               "sine", "440"}),
                     0);
            // Packed under a fixed name and renamed afterwards, so the song rows differ in the
            // file name alone and not in how the file was made.
            QCOMPARE(QProcess::execute(ZABU_TOOL, {"pack", "-o", dir.filePath("packed.zabu"),
                                                   "--track", "Tone=" + tone}),
                     0);
            QVERIFY(QFile::rename(dir.filePath("packed.zabu"), path));
        } else {
            // The file closes at the end of this branch, which flushes the text to disk before
            // xdg-mime opens it.
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.write(content.toUtf8()) == content.toUtf8().size());
        }
        int code = 0;
        const QString answer = output("xdg-mime", {"query", "filetype", path}, desktop(), &code);
        QCOMPARE(code, 0);
        QCOMPARE(answer, type);
    }

    // Run as root, the installed program's folder is writable: the playlist still goes to the
    // user's data folder, unless the copy is marked portable.
    void installedProgramKeepsThePlaylistInTheDataFolder_data()
    {
        QTest::addColumn<bool>("portable");
        QTest::newRow("installed") << false;
        QTest::newRow("marked portable") << true;
    }

    void installedProgramKeepsThePlaylistInTheDataFolder()
    {
        QFETCH(bool, portable);
        const QString bin = m_prefix + "/bin";
        const QString marker = bin + "/portable";
        // Both rows use the same bin folder; a playlist left by an earlier run would pass for one
        // written by this one.
        QFile::remove(bin + "/playlist.ini");
        // Opening the file for writing is enough to create the marker, which stays empty.
        if (portable) {
            QFile file(marker);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // Fresh for each row, so a playlist found in its data folder can only come from this run.
        QTemporaryDir home;
        QVERIFY(home.isValid());
        const QString song = home.filePath("song.ogg");
        QCOMPARE(QProcess::execute(
                     "sox", {"-n", "-r", "44100", "-c", "2", song, "synth", "3", "sine", "440"}),
                 0);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home.path());
        env.insert("XDG_CONFIG_HOME", home.filePath("config"));
        env.insert("XDG_DATA_HOME", home.filePath("data"));
        // A player of another test on the bus would take the file instead.
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + home.filePath("no-bus"));
        QProcess player;
        player.setProcessEnvironment(env);
        player.setProcessChannelMode(QProcess::ForwardedOutputChannel);
        player.start(bin + "/zabu-player", {song});
        QVERIFY(player.waitForStarted(10000));
        QSettings settings(home.filePath("config/Zabu Media/Zabu Player.conf"),
                           QSettings::NativeFormat);
        // Another process writes these settings, so each poll calls sync() to read the file again.
        // The outer parentheses keep the macro from taking the comma as an argument separator.
        // Once LastFile names the song, the player has taken it and may be stopped.
        QTRY_COMPARE_WITH_TIMEOUT((settings.sync(), settings.value("PlayerParams/Dir/LastFile")),
                                  QVariant(song), 20000);
        ::kill(pid_t(player.processId()), SIGTERM);
        QVERIFY(player.waitForFinished(20000));
        QCOMPARE(player.exitCode(), 0);
        // Removed before the comparisons, since a failing QCOMPARE returns at once and would leave
        // the marker in the shared prefix.
        QFile::remove(marker);
        const QString inData = home.filePath("data/Zabu Media/Zabu Player/playlist.ini");
        const QString beside = bin + "/playlist.ini";
        // Exactly one of the two files may exist: the one beside the program when portable, the
        // one in the data folder otherwise.
        QCOMPARE(QFileInfo::exists(beside), portable);
        QCOMPARE(QFileInfo::exists(inData), !portable);
        // A list of one may be stored as a plain string; toStringList() turns either form into one
        // entry.
        QSettings playlist(portable ? beside : inData, QSettings::IniFormat);
        QCOMPARE(playlist.value("PATH").toStringList(), QStringList() << song);
    }
};

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
