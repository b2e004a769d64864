#include "FileSizeLimit.h"
#include "PlaylistFixture.h"

#include <PlayerParams.h>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QtTest>
#include <ZButton.h>
#include <ZCheckableTreeView.h>
#include <ZPMainWindow.h>
#include <ZPlayList.h>
#include <ZSliderVolume.h>
#include <phonon/MediaObject>
#include <unistd.h>

// Faults from outside the player: no sound device, a full disk, folders it may not write,
// files gone between sessions, settings of the wrong type, a large playlist of dead entries and
// a folder that loops. Each ends with a message naming the file and the reason where the user
// needs one, the earlier files intact, and a player that still plays.
class TestFaults : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    QString m_good; // an ordinary file, 20 s
    QString m_song; // a multitrack file, 20 s

    enum Target
    {
        SavedPlaylist,
        SavedMix,
        PlaylistAtClose,
        Render
    };
    enum Observed
    {
        Volume,
        Mute,
        RandomButton,
        CurrentRow,
        AddFolder
    };

    Phonon::MediaObject* media(ZPMainWindow* window)
    {
        return window->findChild<Phonon::MediaObject*>("mediaObject");
    }
    ZButton* button(const char* name) { return f.window()->findChild<ZButton*>(name); }

    static QByteArray readAll(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static bool write(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    // The ordinary file plays when its row is double-clicked: the player is still usable.
    void ordinaryFileStillPlays()
    {
        f.window()->stop();
        f.setPlaylist({m_good}, 0);
        f.playRow(0);
        QTRY_COMPARE_WITH_TIMEOUT(media(f.window())->state(), Phonon::PlayingState, 20000);
        QCOMPARE(f.params()->getLastFile(), m_good);
        f.window()->stop();
    }

    // Types the mix name into the real name dialog and presses its Ok button.
    void answerMixNameWith(const QString& name)
    {
        f.inspect = [name](const ZModal::Request& request) {
            if (request.kind != ZModal::Kind::Dialog)
                return;
            request.dialog->findChild<QLineEdit*>("lineEdit")->setText(name);
            request.dialog->findChild<QDialogButtonBox*>("buttonBox")
                ->button(QDialogButtonBox::Ok)
                ->click();
        };
        f.answers << int(QDialog::Accepted);
    }

    // Opens the multitrack file from its row, which shows its mixes and the mix button.
    void openSong()
    {
        f.setPlaylist({m_song, m_good}, 0);
        f.playRow(0);
        f.window()->stop();
    }

    // The mix file the name dialog makes of this name, in the last mix folder.
    QString mixPathOf(const QString& name) const
    {
        return f.params()->getLastZabumixDirectory() + "/" + QFileInfo(m_song).completeBaseName() +
               "_" + name + ".zabumix";
    }

    QString saveMixFromTheMenu(const QString& name)
    {
        answerMixNameWith(name);
        const QString problem = chooseFromButton(button("mixButton"), {"Save your Zabumix"});
        f.inspect = nullptr;
        return problem;
    }

    QString savePlaylistFromTheMenu(const QString& target)
    {
        f.answers << target;
        return chooseFromButton(button("optionButton"), {"PlayList", "Save your Playlist"});
    }

    struct CommandResult
    {
        int code = -1;
        QString err;
    };
    static CommandResult zabu(const QStringList& arguments)
    {
        QProcess process;
        process.start(ZABU_TOOL, arguments);
        CommandResult result;
        if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit)
            return result;
        result.code = process.exitCode();
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    // Writes the earlier version of the target the way the player or the command would.
    QString writeEarlier(Target target)
    {
        switch (target) {
        case SavedPlaylist: {
            const QString list = f.path("earlier.m3u");
            f.setPlaylist({m_good});
            return savePlaylistFromTheMenu(list).isEmpty() ? list : QString();
        }
        case SavedMix:
            openSong();
            return saveMixFromTheMenu("Full").isEmpty() ? mixPathOf("Full") : QString();
        case PlaylistAtClose:
            f.setPlaylist({m_good});
            f.window()->close();
            f.window()->show();
            return f.params()->getPLPath();
        case Render: {
            const QString out = f.path("render.wav");
            return zabu({"render", m_song, "-o", out}).code == 0 ? out : QString();
        }
        }
        return QString();
    }

    // Writes the target again, a longer version of it (a playlist of this many entries), while
    // the disk is full; what the user is told.
    QString writeAgain(Target target, const QString& file, int entries)
    {
        QStringList longer;
        for (int i = 0; i < entries; ++i)
            longer << (i % 2 ? m_song : m_good);
        switch (target) {
        case SavedPlaylist: {
            f.setPlaylist(longer);
            const QString problem = savePlaylistFromTheMenu(file);
            return problem + f.messages().join("\n");
        }
        case SavedMix: {
            const QString problem = saveMixFromTheMenu("Full");
            return problem + f.messages().join("\n");
        }
        case PlaylistAtClose:
            f.setPlaylist(longer);
            f.window()->close();
            f.window()->show();
            return f.messages().join("\n");
        case Render: {
            const CommandResult result = zabu({"render", m_song, "-o", file});
            return result.code == 0 ? QString("exit status 0") : result.err;
        }
        }
        return QString();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.setUp());
        m_good = f.makeTone("good.ogg", 20);
        m_song = f.makeMultitrack("Song.zabu", 20, "Song", "Band");
        QVERIFY(!m_good.isEmpty() && !m_song.isEmpty());
        // Mix files go here, not into the default folder beside the program.
        QVERIFY(QDir(f.dir()).mkpath("mixes"));
        f.params()->setLastZabumixDirectory(f.path("mixes"));
        f.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window()));
    }

    void cleanupTestCase()
    {
        f.window()->stop();
        f.tearDown();
    }

    void init() { QCOMPARE(f.reset(), QString()); }

    // Without any audio device a multitrack file says which file could not sound and why,
    // and an ordinary file still plays through the other back end.
    void noAudioDevice()
    {
        f.setPlaylist({m_song, m_good}, 0);
        qputenv("SDL_AUDIODRIVER", "no-such-driver");
        f.playRow(0);
        qputenv("SDL_AUDIODRIVER", "dummy");
        const QStringList shown = f.errorsShown();
        QCOMPARE(shown.size(), 1);
        const QStringList lines = shown[0].split('\n');
        QCOMPARE(lines.value(1), m_song);
        QVERIFY2(lines.value(2).contains("audio"), qPrintable(shown[0]));
        // It stays on the entry: no other entry could sound either.
        QCOMPARE(f.params()->getLastFile(), m_song);
        QVERIFY(!button("playButton")->isChecked());
        ordinaryFileStillPlays();
    }

    void diskFull_data()
    {
        QTest::addColumn<int>("target");
        QTest::addColumn<int>("entries");    // of a playlist written again
        QTest::addColumn<QString>("reason"); // what the report says beside the file's name
        QTest::newRow("playlist saved from the menu")
            << int(SavedPlaylist) << 3 << "File too large";
        // Beyond what the file buffers: cut short while the lines are still being written.
        QTest::newRow("long playlist saved from the menu")
            << int(SavedPlaylist) << 2000 << "File too large";
        QTest::newRow("mix saved from the mix menu") << int(SavedMix) << 0 << "File too large";
        QTest::newRow("playlist file at close")
            << int(PlaylistAtClose) << 3 << "the disk may be full";
        QTest::newRow("long playlist file at close")
            << int(PlaylistAtClose) << 2000 << "the disk may be full";
        QTest::newRow("render of the zabu command") << int(Render) << 0 << "File too large";
    }

    // A disk that fills while a file is written again: the failure is reported with the file
    // and the reason, the earlier version stays byte for byte, and the player goes on.
    void diskFull()
    {
        QFETCH(int, target);
        QFETCH(int, entries);
        QFETCH(QString, reason);
        const QString file = writeEarlier(Target(target));
        QVERIFY(!file.isEmpty());
        const QByteArray before = readAll(file);
        QVERIFY(before.size() > 64);
        f.requests.clear();
        QString report;
        {
            const FileSizeLimit full(64);
            QVERIFY(full.active());
            f.params()->setAddDir(f.path("chosen while full"));
            report = writeAgain(Target(target), file, entries);
        }
        QVERIFY2(report.contains(QDir::toNativeSeparators(file)), qPrintable(report));
        QVERIFY2(report.contains(reason), qPrintable(report));
        QCOMPARE(readAll(file), before);
        const QString name = QFileInfo(file).fileName();
        QCOMPARE(QDir(QFileInfo(file).absolutePath()).entryList({name + "*", "." + name + "*"}),
                 QStringList(name));
        ordinaryFileStillPlays();
        // With room again, closing keeps everything and has nothing to report.
        f.requests.clear();
        f.window()->close();
        f.window()->show();
        QCOMPARE(f.messages().join("\n"), QString());
        QVERIFY(readAll(f.params()->settingsPath()).contains("chosen while full"));
    }

    void unwritableFolders_data()
    {
        QTest::addColumn<bool>("programFolder"); // else only the settings folder
        QTest::newRow("settings folder under a plain file") << false;
        QTest::newRow("program folder read-only, data folder under a plain file") << true;
    }

    // The player starts and plays where it may write nothing of its own, and says at close
    // what it could not keep.
    void unwritableFolders()
    {
        QFETCH(bool, programFolder);
        if (programFolder && ::geteuid() == 0)
            QSKIP("root writes into read-only folders: the program folder cannot be closed");
        const QString plain = f.path("plain-file");
        QVERIFY(write(plain, "not a folder\n"));
        const QString program = QCoreApplication::applicationDirPath();
        const QFileDevice::Permissions permissions = QFile(program).permissions();
        const QByteArray home = qgetenv("HOME");
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, plain + "/settings");
        if (programFolder) {
            QVERIFY(QFile(program).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner));
            qputenv("HOME", QFile::encodeName(plain + "/home"));
        }
        QStringList shown;
        QString settings;
        QString playlist;
        bool played = false;
        {
            ZPMainWindow started(nullptr, Qt::Window);
            settings = started.getParams()->settingsPath();
            playlist = started.getParams()->getPLPath();
            started.getParams()->setPlayListName({"good"});
            started.getParams()->setPlayListPath({m_good});
            started.show();
            started.load(m_good, true, true);
            played = QTest::qWaitFor(
                [&] { return media(&started)->state() == Phonon::PlayingState; }, 20000);
            started.close();
            shown = f.errorsShown();
        }
        QFile(program).setPermissions(permissions);
        qputenv("HOME", home);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, f.dir());
        QVERIFY(played);
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].contains(settings + ": "), qPrintable(shown[0]));
        QVERIFY2(shown[0].contains(playlist + ": ") == programFolder, qPrintable(shown[0]));
        QVERIFY(QFileInfo(plain).isFile());
        ordinaryFileStillPlays();
    }

    // A mix file removed between sessions: the file opens with its own mixes and no message,
    // and the mix menu still chooses a mix.
    void mixFileDeletedBetweenSessions()
    {
        openSong();
        QCOMPARE(saveMixFromTheMenu("Gone"), QString());
        const QString mixPath = mixPathOf("Gone");
        QVERIFY(QFile::remove(mixPath));
        f.requests.clear();

        openSong();
        QCOMPARE(f.messages(), QStringList());
        const QString shape = menuShapeOfButton(button("mixButton"));
        QVERIFY2(shape.endsWith("|-|Load an Zabumix|Save your Zabumix|Export this mix…"),
                 qPrintable(shape));
        QVERIFY2(!shape.contains("Gone"), qPrintable(shape));
        const QString first = shape.section('|', 0, 0);
        QCOMPARE(chooseFromButton(button("mixButton"), {first}), QString());
        QCOMPARE(f.window()->findChild<ZCheckableTreeView*>()->skinOptions().mixName, first);
        QCOMPARE(f.messages(), QStringList());
        ordinaryFileStillPlays();
    }

    void settingsOfTheWrongType_data()
    {
        QTest::addColumn<QByteArray>("line"); // in the [PlayerParams] group
        QTest::addColumn<int>("observed");
        QTest::addColumn<QVariant>("expected");
        QTest::newRow("volume as a word")
            << QByteArray("States\\LastVol=loud") << int(Volume) << QVariant(80);
        QTest::newRow("negative volume")
            << QByteArray("States\\LastVol=-20") << int(Volume) << QVariant(80);
        QTest::newRow("volume beyond the top")
            << QByteArray("States\\LastVol=250") << int(Volume) << QVariant(80);
        QTest::newRow("mute as a list")
            << QByteArray("States\\LastMute=on, off") << int(Mute) << QVariant(false);
        QTest::newRow("random as a list")
            << QByteArray("PlayList\\LastRandom=yes, no") << int(RandomButton) << QVariant(false);
        QTest::newRow("row beyond the list")
            << QByteArray("PlayList\\PlayListIndex=99999") << int(CurrentRow) << QVariant(0);
        QTest::newRow("negative row")
            << QByteArray("PlayList\\PlayListIndex=-7") << int(CurrentRow) << QVariant(0);
        QTest::newRow("row as a word")
            << QByteArray("PlayList\\PlayListIndex=second") << int(CurrentRow) << QVariant(0);
        QTest::newRow("folder as a list")
            << QByteArray("Dir\\AddDir=/a, /b") << int(AddFolder) << QVariant(QString());
    }

    // Values the player never wrote give way to defaults; the keys beside them are kept.
    void settingsOfTheWrongType()
    {
        QFETCH(QByteArray, line);
        QFETCH(int, observed);
        QFETCH(QVariant, expected);
        f.setPlaylist({m_good, m_song});
        f.window()->close(); // the playlist file of the next start
        QTemporaryDir store;
        QVERIFY(QDir(store.path()).mkpath("Zabu Media"));
        const bool addFolderRow = observed == AddFolder;
        const QByteArray kept = addFolderRow ? "States\\LastVol=33" : "Dir\\AddDir=/music/kept";
        QVERIFY(write(store.filePath("Zabu Media/Zabu Player.conf"),
                      "[PlayerParams]\n" + line + "\n" + kept + "\n"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, store.path());
        QVariant got;
        bool keptOther = false;
        {
            ZPMainWindow started(nullptr, Qt::Window);
            started.getInitPL();
            auto* view = started.findChild<ZPlayList*>();
            PlayerParams* params = started.getParams();
            switch (Observed(observed)) {
            case Volume:
                got = started.findChild<ZSliderVolume*>()->value();
                break;
            case Mute:
                got = params->getLastMute();
                break;
            case RandomButton:
                got = started.findChild<ZButton*>("rdmButton")->isChecked();
                break;
            case CurrentRow:
                got = view->m_current;
                break;
            case AddFolder:
                got = params->getAddDir();
                break;
            }
            keptOther =
                addFolderRow ? params->getLastVolume() == 33 : params->getAddDir() == "/music/kept";
            started.stop();
        }
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, f.dir());
        QCOMPARE(got, expected);
        QVERIFY(keptOther);
        f.window()->show();
        ordinaryFileStillPlays();
    }

    // A restored playlist of ten thousand entries, every second one gone: the window shows it,
    // a gone entry says so and the next one plays.
    void largePlaylistHalfGone()
    {
        QVERIFY(QDir(f.dir()).mkpath("many"));
        QStringList titles, times, authors, paths;
        for (int i = 0; i < 10000; ++i) {
            const QString path = f.path(QString("many/%1.ogg").arg(i, 5, 10, QChar('0')));
            if (i % 2 == 0)
                QVERIFY(::link(QFile::encodeName(m_good), QFile::encodeName(path)) == 0);
            titles << QString::number(i);
            times << "0:20";
            authors << QString();
            paths << path;
        }
        QVERIFY(f.params()->setPL(titles, times, authors, paths));
        // As the session that wrote the file left its settings.
        f.params()->setPlayListName(titles);
        f.params()->setPlayListPath(paths);
        f.window()->getInitPL();
        QCOMPARE(f.view()->model()->rowCount(), 10000);
        QCOMPARE(f.params()->getPL().value(3), paths);

        f.playRow(1);
        QTRY_COMPARE_WITH_TIMEOUT(f.params()->getLastFile(), paths[2], 20000);
        QTRY_COMPARE_WITH_TIMEOUT(media(f.window())->state(), Phonon::PlayingState, 20000);
        const QStringList shown = f.errorsShown();
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown[0].section('\n', 1, 1), paths[1]);
        QVERIFY2(!shown[0].section('\n', 2).trimmed().isEmpty(), qPrintable(shown[0]));
        f.window()->stop();
        QDir(f.path("many")).removeRecursively();
        f.setPlaylist({});
    }

    // Links that lead back up the tree: the added folder brings each real file once.
    void folderWithALinkLoop()
    {
        const QString music = f.path("looped");
        QVERIFY(QDir(music).mkpath("disc/inner"));
        QVERIFY(QFile::copy(m_good, music + "/a.ogg"));
        QVERIFY(QFile::copy(m_good, music + "/disc/b.ogg"));
        QVERIFY(QFile::copy(m_good, music + "/disc/inner/c.ogg"));
        QVERIFY(QFile::link(music, music + "/disc/inner/up"));
        QVERIFY(QFile::link("..", music + "/disc/inner/parent"));
        QVERIFY(QFile::link(music + "/disc", music + "/disc-again"));
        QVERIFY(QFile::link("self", music + "/self")); // points at itself
        f.setPlaylist({});
        f.answers << music;
        QCOMPARE(chooseFromButton(button("plusButton"), {"Add folder"}), QString());
        QStringList added = f.column(3);
        QCOMPARE(added, QStringList({music + "/a.ogg", music + "/disc/b.ogg",
                                     music + "/disc/inner/c.ogg"}));
        QCOMPARE(f.messages(), QStringList());
        ordinaryFileStillPlays();
    }
};

QTEST_MAIN(TestFaults)
#include "tst_faults.moc"
