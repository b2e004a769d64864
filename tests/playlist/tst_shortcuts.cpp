#include "PlaylistFixture.h"

#include <FakeOpener.h>
#include <IZPAction.h>
#include <PlayerParams.h>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QtTest>
#include <ZAudioFilePlayer.h>
#include <ZButton.h>
#include <ZCheckableTreeView.h>
#include <ZCtrlFile.h>
#include <ZPMainWindow.h>
#include <ZPMiniWindow.h>
#include <ZPUiTableMix.h>
#include <ZPWdgMix.h>
#include <ZPlayList.h>
#include <phonon/MediaObject>

// The keys as a user presses them: on the real windows (main, compact, mix), each key the
// player's one table gives a command does that command there, two commands never share a key,
// and a text field keeps the keys it edits with.
class TestShortcuts : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    FakeOpener m_desktop;
    ZPMiniWindow* m_compact = nullptr;
    QStringList m_tones;         // a.ogg, b.ogg, c.ogg
    QString m_multitrack;        // the tracks Drums and Bass
    ZCtrlFile* m_file = nullptr; // the main window's open multitrack file

    ZPMainWindow* window() { return f.window(); }
    Phonon::MediaObject* media()
    {
        return window()->findChild<Phonon::MediaObject*>("mediaObject");
    }
    ZAudioFilePlayer* engine() { return window()->findChild<ZAudioFilePlayer*>(); }

    QString transport()
    {
        if (m_file) {
            const int state = engine()->getState();
            return state == ZAPPlaying ? "playing" : state == ZAPPaused ? "paused" : "stopped";
        }
        switch (media()->state()) {
        case Phonon::PlayingState:
            return "playing";
        case Phonon::PausedState:
            return "paused";
        default:
            return "stopped";
        }
    }

    QList<ZPWdgMix*> mixWindows()
    {
        QList<ZPWdgMix*> shown;
        for (ZPWdgMix* mix : window()->findChildren<ZPWdgMix*>())
            if (mix->isVisible())
                shown << mix;
        return shown;
    }

    // What a user sees and hears, by facet.
    QMap<QString, QString> snapshot()
    {
        QMap<QString, QString> s;
        s["transport"] = transport();
        s["file"] = QFileInfo(f.params()->getLastFile()).fileName();
        // Whole seconds, read while paused: the seeks.
        if (transport() == "paused")
            s["position"] = QString::number((window()->positionMs() + 500) / 1000);
        s["volume"] = QString::number(window()->volume());
        s["mute"] = f.formButton("muteButton")->isChecked() ? "on" : "off";
        QStringList rows;
        for (const QString& path : f.column(3))
            rows << QFileInfo(path).baseName();
        s["rows"] = rows.join(',');
        QStringList selected;
        for (const QModelIndex& index : f.view()->selectionModel()->selectedRows())
            selected << QString::number(index.row());
        std::sort(selected.begin(), selected.end());
        s["selected"] = selected.join(',');
        s["windows"] = QString("main %1, compact %2")
                           .arg(window()->isVisible() ? "shown" : "hidden")
                           .arg(m_compact->isVisible() ? "shown" : "hidden");
        s["mix windows"] = QString::number(mixWindows().size());
        QStringList muted;
        if (m_file)
            for (const char* element : {"Drums", "Bass"})
                if (m_file->isElementMuted(element))
                    muted << element;
        s["muted"] = muted.join(',');
        QStringList dialogs;
        for (const ZModal::Request& request : f.requests)
            if (request.title != "Error")
                dialogs << request.title;
        s["dialogs"] = dialogs.join(',');
        // The manual asked for: opened, or named in the box that says why it cannot be (the
        // test program's folder holds no documents).
        QStringList manual;
        const QRegularExpression document("player_doc_\\w+\\.pdf");
        for (const QString& url : m_desktop.opened())
            manual << document.match(url).captured();
        for (const ZModal::Request& request : f.requests)
            if (request.title == "Error")
                manual << document.match(request.text).captured();
        manual.removeAll(QString());
        s["manual"] = manual.join(',');
        return s;
    }

    // The main window shown and active, from: "nothing", "ordinary" (b.ogg loaded, the second of
    // three rows), "multitrack" (the second row), each maybe "playing" or "paused"; paused
    // files stand at 10 s.
    void start(const QString& from)
    {
        if (m_compact->isVisible())
            m_compact->switchWindows();
        window()->showNormal();
        window()->stop();
        const bool multitrack = from.startsWith("multitrack");
        if (from == "nothing") {
            f.setPlaylist({});
            window()->load("NoFile", false, false);
        } else {
            f.setPlaylist({m_tones.at(0), multitrack ? m_multitrack : m_tones.at(1), m_tones.at(2)},
                          1);
            window()->load(multitrack ? m_multitrack : m_tones.at(1), true,
                           from.endsWith("playing") || from.endsWith("paused"));
        }
        if (from.endsWith("playing") || from.endsWith("paused"))
            QTRY_COMPARE_WITH_TIMEOUT(transport(), QString("playing"), 20000);
        if (from.endsWith("paused")) {
            window()->perform(ZPMainWindow::Control::Pause);
            QTRY_COMPARE_WITH_TIMEOUT(transport(), QString("paused"), 20000);
            window()->seekTo(10000);
            QTRY_VERIFY_WITH_TIMEOUT(qAbs(window()->positionMs() - 10000) < 300, 10000);
        }
        activate(window());
        m_desktop.clear();
        f.requests.clear();
    }

    static void activate(QWidget* w)
    {
        w->activateWindow();
        // Not qWaitForWindowActive: a tool window counts as active with its parent there.
        QTRY_COMPARE(QApplication::activeWindow(), w);
    }

    // The window the row's keys go to, focused as the row says.
    QWidget* target(const QString& where)
    {
        if (where == "compact") {
            m_compact->switchWindows();
            activate(m_compact);
            return m_compact;
        }
        if (where == "mix") {
            window()->switchMixWindow();
            const QList<ZPWdgMix*> shown = mixWindows();
            if (shown.size() != 1)
                return nullptr;
            activate(shown.first());
            // The second strip, Bass, has the focus.
            shown.first()->table()->focusStrip(1);
            return shown.first();
        }
        if (where == "tree") {
            window()->findChild<ZButton*>("zabuButton")->click();
            auto* tree = window()->findChild<ZCheckableTreeView*>();
            tree->setFocus();
            tree->setCurrentIndex(tree->model()->index(0, 0));
        }
        if (where == "playlist") {
            window()->findChild<ZButton*>("playListButton")->click();
            f.view()->setFocus();
            f.view()->setCurrentIndex(f.view()->model()->index(1, 0));
        }
        return window();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.isolate());
        QVERIFY(m_desktop.isValid());
        m_compact = new ZPMiniWindow;
        connect(window(), &ZPMainWindow::newZOFile, this,
                [this](ZCtrlFile* file) { m_file = file; });
        for (const char* name : {"a.ogg", "b.ogg", "c.ogg"}) {
            m_tones << f.makeTone(name, 20);
            QVERIFY(!m_tones.last().isEmpty());
        }
        m_multitrack =
            f.pack("song.zabu", {"--title", "Song", "--author", "Band", "--track",
                                 "Drums=" + m_tones.at(0), "--track", "Bass=" + m_tones.at(1)});
        QVERIFY(!m_multitrack.isEmpty());
        window()->show();
        window()->setVolume(50);
    }

    void cleanupTestCase()
    {
        window()->stop();
        delete m_compact;
        f.tearDown();
    }

    void init() { QCOMPARE(f.reset(), QString()); }

    void keysDoTheirCommands_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("expected");
        using A = IZPAction;
        const auto both = [](const char* name, int id, const char* key, const char* from,
                             const QString& expected) {
            for (const char* where : {"main", "compact"})
                QTest::addRow("%s, %s", name, where) << id << key << where << from << expected;
        };
        both("play", A::PlayPause, "Space", "ordinary", "transport=playing");
        both("pause", A::PlayPause, "Space", "ordinary playing", "transport=paused");
        both("resume", A::PlayPause, "Space", "ordinary paused", "transport=playing");
        both("stop", A::Stop, "V", "ordinary playing", "transport=stopped");
        both("previous", A::Previous, "Z", "ordinary playing", "file=a.ogg");
        both("next", A::Next, "B", "ordinary playing", "file=c.ogg");
        both("back 5 s", A::SeekBack, "Left", "ordinary paused", "position=5");
        both("forward 5 s", A::SeekForward, "Right", "ordinary paused", "position=15");
        both("back 5 s, multitrack", A::SeekBack, "Left", "multitrack paused", "position=5");
        both("volume up", A::VolumeUp, "Ctrl++", "ordinary", "volume=55");
        both("volume down", A::VolumeDown, "Ctrl+-", "ordinary", "volume=45");
        both("mute", A::Mute, "Ctrl+M", "ordinary", "mute=on; volume=0");
        both("open files", A::PlayFile, "Ctrl+O", "nothing", "dialogs=Open File(s)");
        both("open folder", A::PlayFolder, "Ctrl+D", "nothing", "dialogs=Open Directory");
        both("open url", A::PlayUrl, "Ctrl+L", "nothing", "dialogs=Open URL");
        both("open playlist", A::OpenPlayList, "Ctrl+Shift+O", "nothing",
             "dialogs=Open a PlayList");
        both("save playlist", A::SavePlayList, "Ctrl+S", "ordinary", "dialogs=Save your PlayList");
        both("help", A::Manual, "F1", "nothing", "manual=player_doc_en.pdf");
        QTest::addRow("compact window, main") << int(A::CompactWindow) << "Ctrl+W"
                                              << "main"
                                              << "ordinary"
                                              << "windows=main hidden, compact shown";
        QTest::addRow("compact window, compact") << int(A::CompactWindow) << "Ctrl+W"
                                                 << "compact"
                                                 << "ordinary"
                                                 << "windows=main shown, compact hidden";
        QTest::addRow("mix window, main") << int(A::MixWindow) << "Ctrl+E"
                                          << "main"
                                          << "multitrack"
                                          << "mix windows=1";
        QTest::addRow("mix window, mix") << int(A::MixWindow) << "Ctrl+E"
                                         << "mix"
                                         << "multitrack"
                                         << "mix windows=0";
        QTest::addRow("play, mix") << int(A::PlayPause) << "Space"
                                   << "mix"
                                   << "multitrack"
                                   << "transport=playing";
        QTest::addRow("volume, mix") << int(A::VolumeDown) << "Ctrl+-"
                                     << "mix"
                                     << "multitrack"
                                     << "volume=45";
        QTest::addRow("mute the strip") << int(A::StripMute) << "M"
                                        << "mix"
                                        << "multitrack"
                                        << "muted=Bass";
        QTest::addRow("solo the strip") << int(A::StripSolo) << "S"
                                        << "mix"
                                        << "multitrack"
                                        << "muted=Drums";
        // The tree keeps Space for its check marks while it has the focus.
        QTest::addRow("space in the tree") << int(A::PlayPause) << "Space"
                                           << "tree"
                                           << "multitrack"
                                           << "muted=Drums";
        QTest::addRow("remove rows") << int(A::RemoveItems) << "Del"
                                     << "playlist"
                                     << "ordinary"
                                     << "rows=b; selected=";
        QTest::addRow("first row") << int(A::FirstRow) << "Home"
                                   << "playlist"
                                   << "ordinary"
                                   << "selected=0";
        QTest::addRow("last row") << int(A::LastRow) << "End"
                                  << "playlist"
                                  << "ordinary"
                                  << "selected=2";
    }

    void keysDoTheirCommands()
    {
        QFETCH(int, id);
        QFETCH(QString, key);
        QFETCH(QString, where);
        QFETCH(QString, from);
        QFETCH(QString, expected);
        IZPAction actions(nullptr);
        QCOMPARE(actions.getAction(id)->shortcut(), QKeySequence(key));

        start(from);
        if (QTest::currentTestFailed())
            return;
        QWidget* window = target(where);
        QVERIFY2(window, "no window for the keys");
        if (where == "playlist" && key == "Del")
            f.selectRows({0, 2});
        // Shown as the compact window shows them: after the switch.
        const QMap<QString, QString> before = snapshot();
        if (where == "mix")
            QVERIFY2(qobject_cast<ZPWdgMix*>(window)->table()->focusedElement() == "Bass",
                     qPrintable(QApplication::focusWidget()
                                    ? QApplication::focusWidget()->objectName()
                                    : QString("no focus")));
        // Where the key sets off playing, the position runs.
        const auto after = [&] {
            QMap<QString, QString> now = snapshot();
            if (!before.contains("position"))
                now.remove("position");
            return now;
        };
        // A focused control that keeps a key hears of it first, as a key from the desktop goes
        // to the focused widget: there the key goes to the tree.
        QTest::keySequence(where == "tree" ? QApplication::focusWidget() : window,
                           QKeySequence(key));
        // Phonon and the engine change state on their own threads.
        QTRY_COMPARE_WITH_TIMEOUT(changes(before, after()), expected, 10000);
    }

    // In a mix window Left and Right hand the focus from strip to strip, so that the keys of a
    // strip reach each one.
    void arrowsGoFromStripToStrip()
    {
        start("multitrack");
        auto* mix = qobject_cast<ZPWdgMix*>(target("mix"));
        QVERIFY(mix);
        QCOMPARE(mix->table()->focusedElement(), QString("Bass"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(mix->table()->focusedElement(), QString("Drums"));
        // The row ends there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QCOMPARE(mix->table()->focusedElement(), QString("Drums"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(mix->table()->focusedElement(), QString("Bass"));
        QTest::keyClick(mix, Qt::Key_M);
        QCOMPARE(snapshot().value("muted"), QString("Bass"));
    }

    // One key, one command: no two actions of the table share a key.
    void noTwoCommandsShareAKey()
    {
        IZPAction actions(nullptr);
        QMap<QString, QString> takenBy;
        QStringList clashes;
        for (int id : IZPAction::ids()) {
            const QString key = actions.getAction(id)->shortcut().toString();
            if (key.isEmpty())
                continue;
            const QString text = actions.getAction(id)->text();
            if (takenBy.contains(key))
                clashes << key + ": " + takenBy.value(key) + " and " + text;
            takenBy.insert(key, text);
        }
        QCOMPARE(clashes, QStringList());
        QVERIFY(takenBy.size() >= 20);
    }

    // A text field of a window keeps the keys it edits with; once the focus leaves it, the same
    // key is the player's again.
    void textFieldKeepsItsKeys_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("text");
        for (const char* where : {"main", "compact"}) {
            QTest::addRow("Space, %s", where) << where << "Space"
                                              << "ab cd";
            QTest::addRow("Left, %s", where) << where << "Left"
                                             << "axbcd";
            QTest::addRow("Right, %s", where) << where << "Right"
                                              << "abcxd";
            QTest::addRow("Home, %s", where) << where << "Home"
                                             << "xabcd";
            QTest::addRow("End, %s", where) << where << "End"
                                            << "abcdx";
            QTest::addRow("Delete, %s", where) << where << "Del"
                                               << "abd";
        }
    }

    void textFieldKeepsItsKeys()
    {
        QFETCH(QString, where);
        QFETCH(QString, key);
        QFETCH(QString, text);
        start("ordinary paused");
        QWidget* window = target(where);
        auto* field = new QLineEdit("abcd", window);
        field->show();
        field->setFocus();
        QTRY_VERIFY(field->hasFocus());
        field->setCursorPosition(2);
        const QMap<QString, QString> before = snapshot();
        // As the desktop delivers a key: to the focused widget.
        QTest::keySequence(field, QKeySequence(key));
        // After Del the cursor stands where the letter was; the x shows where the others left it.
        if (key != "Del" && key != "Space")
            QTest::keyClicks(field, "x");
        QCOMPARE(field->text(), text);
        QCOMPARE(changes(before, snapshot()), QString());

        delete field;
        // The player's again: Space goes on playing, the arrows seek.
        if (key == "Space" || key == "Left" || key == "Right") {
            QTest::keySequence(window, QKeySequence(key));
            QTRY_VERIFY_WITH_TIMEOUT(!changes(before, snapshot()).isEmpty(), 10000);
        }
    }
};

QTEST_MAIN(TestShortcuts)
#include "tst_shortcuts.moc"
