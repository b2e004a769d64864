#include "FakeOpener.h"
#include "PlaylistFixture.h"
#include "UrlCatcher.h"

#include <PlayerParams.h>
#include <QAbstractItemModel>
#include <QContextMenuEvent>
#include <QDesktopServices>
#include <QLabel>
#include <QMenu>
#include <QTreeView>
#include <QtTest>
#include <ZAudioFilePlayer.h>
#include <ZButton.h>
#include <ZCtrlFile.h>
#include <ZPMainWindow.h>
#include <ZPMiniWindow.h>
#include <ZPlayList.h>
#include <ZViewer.h>
#include <ZWinTips.h>
#include <phonon/AudioOutput>
#include <phonon/MediaObject>

namespace {
// Turns a dialog request into what the user saw.
QString seen(const ZModal::Request& request)
{
    switch (request.kind) {
    case ZModal::Kind::Message:
        // Only the first line of the text is kept, so details on later lines, such as a file path,
        // stay out of the table. "Cannot open\n/tmp/x" with the title "Help" becomes "message
        // Help: Cannot open".
        return "message " + request.title + ": " + request.text.section('\n', 0, 0);
    case ZModal::Kind::Dialog:
        return "dialog " + request.title;
    case ZModal::Kind::OpenFiles:
        return "open dialog " + request.title + " " + request.filter;
    case ZModal::Kind::OpenDirectory:
        return "folder dialog " + request.title;
    case ZModal::Kind::SaveFile:
        return "save dialog " + request.title + " " + request.filter;
    }
    // Reached only when no case matched; the empty text then shows up as an empty entry among the
    // dialogs.
    return QString();
}

const char* const audioFilter =
    "Audio Files (*.zabu *.zbx *.mp3 *.wma *.wav *.ogg *.aiff *.aif *.flac *.m4a *.mp4 *.au "
    "*.opus *.oga *.aac *.wv *.mka *.mpc)";
} // namespace

// Every control of the main window used as a user uses it: the real button clicked, the menu
// it opens clicked through, the context menu of the playlist asked for at a row. Each row of
// the table names a starting point, what the user does, and what must change.
class TestControls : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    UrlCatcher m_urls;
    FakeOpener m_desktop;              // opens the help documents
    QStringList m_tones;               // a.ogg, b.ogg, c.ogg
    QString m_multitrack;              // two mixes
    QString m_problem;                 // why the last gesture could not be made
    // Also decides where snapshot() reads the transport from: the multitrack engine when set,
    // Phonon's media object when null.
    ZCtrlFile* m_file = nullptr;       // the window's open multitrack file
    ZPMiniWindow* m_compact = nullptr; // made as the host makes it

    ZPMainWindow* window() { return f.window(); }
    // Looks up by object name and type, and gives null when either does not match; most callers
    // dereference the result at once, so renaming a widget in the window crashes the test instead
    // of failing it politely.
    template <typename T> T* child(const char* name) { return window()->findChild<T*>(name); }
    Phonon::MediaObject* media() { return child<Phonon::MediaObject>("mediaObject"); }
    ZAudioFilePlayer* engine() { return window()->findChild<ZAudioFilePlayer*>(); }
    // The window can hold several tree views at deeper levels, so the track tree is recognised by
    // having the window itself as its parent. Moving it into a container widget would make this
    // return null.
    QTreeView* tree()
    {
        for (QTreeView* view : window()->findChildren<QTreeView*>())
            if (view->parentWidget() == window())
                return view;
        return nullptr;
    }

    // The facets of the window a control can change, by name.
    QMap<QString, QString> snapshot()
    {
        QMap<QString, QString> s;
        s["window"] = m_compact->isVisible()    ? "compact"
                      : !window()->isVisible()  ? "closed"
                      : window()->isMinimized() ? "minimized"
                                                : "shown";
        {
            QString transport = "stopped";
            if (m_file) {
                const int state = engine()->getState();
                transport = state == ZAPPlaying  ? "playing"
                            : state == ZAPPaused ? "paused"
                                                 : "stopped";
            } else if (media()->state() == Phonon::PlayingState) {
                transport = "playing";
            } else if (media()->state() == Phonon::PausedState) {
                transport = "paused";
            } else if (media()->state() == Phonon::ErrorState) {
                transport = "error";
            }
            s["transport"] = transport;
            s["file"] = QFileInfo(f.params()->getLastFile()).fileName();
        }
        const bool muted = !child<QLabel>("pictMuteLabel")->pixmap(Qt::ReturnByValue).isNull();
        s["mute"] = muted ? "on" : "off";
        s["repeat"] =
            child<QLabel>("pictRepeatLabel")->pixmap(Qt::ReturnByValue).isNull() ? "off" : "on";
        s["pane"] = f.view()->isVisibleTo(window()) ? "playlist"
                    : tree()->isVisibleTo(window()) ? "tracks"
                                                    : "none";
        s["shuffle"] = f.view()->isRandom() ? "on" : "off";
        s["repeat playlist"] = f.view()->isRepeatPL() ? "on" : "off";
        s["list"] = f.column(0).join(' ');
        s["viewer"] = child<QLabel>("indexLabel")->text();
        s["mix"] = tree()->model()->headerData(0, Qt::Horizontal).toString();
        s["tips"] = window()->findChild<ZWinTips*>() ? "shown" : "none";
        QStringList dialogs;
        for (const ZModal::Request& request : f.requests)
            dialogs << seen(request);
        s["dialogs"] = dialogs.join(" / ");
        QStringList urls;
        for (const QUrl& url : m_urls.urls)
            urls << (url.isLocalFile() ? QFileInfo(url.toLocalFile()).fileName() : url.toString());
        for (const QString& document : m_desktop.opened())
            urls << QFileInfo(QUrl(document).toLocalFile()).fileName();
        s["opened"] = urls.join(' ');
        return s;
    }

    // One gesture: "playButton" clicks the button, "optionButton>PlayList/Open a Playlist"
    // clicks the button and then the entries of the menu it opens, "playlist@1>Play item"
    // asks for the playlist's context menu at row 1 (-1: below the rows), "musicLabel" clicks
    // that picture. False with m_problem set when a user could not do it.
    bool gesture(const QString& what)
    {
        const QString target = what.section('>', 0, 0);
        const bool viaMenu = what.contains('>');
        // Everything after the first '>' is the path through the menus, split at '/'.
        // "optionButton>PlayList/Open a Playlist" gives the target "optionButton" and the steps
        // "PlayList" and "Open a Playlist". Entry texts are not trimmed, and one that contains a
        // '/' cannot be written this way.
        const QStringList path = what.section('>', 1).split('/', Qt::SkipEmptyParts);
        // Starts out as a failure when a menu is expected, and is replaced only once the timer has
        // found one. A click that opens nothing is thus reported without any further check.
        QString menuProblem = viaMenu ? "no menu opened" : QString();
        // Owned here, so that it cannot fire after this call when no menu came up.
        QTimer menuWatch;
        menuWatch.setSingleShot(true);
        // Runs inside the menu's own event loop, while the click below has not returned yet. The
        // references to menuProblem and path are valid because the timer dies with this call. An
        // empty result of choose() means that the entry was reached.
        connect(&menuWatch, &QTimer::timeout, this, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            menuProblem = choose(menu, path);
            closePopups();
        });
        // Must come before the click: a menu that runs its own event loop holds the click until it
        // closes, so code placed after it could not choose an entry.
        if (viaMenu)
            menuWatch.start(0);

        if (target.startsWith("select@")) {
            ZPlayList* view = f.view();
            // The number after '@' is a row of the view's model, counted from 0; the click lands
            // in the middle of that row's first column.
            const QModelIndex index = view->model()->index(target.section('@', 1).toInt(), 0);
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                              view->visualRect(index).center());
        } else if (target.startsWith("playlist@")) {
            ZPlayList* view = f.view();
            const int row = target.section('@', 1).toInt();
            // For a negative row the point is 2 pixels above the lower edge of the viewport. It is
            // below the rows only while the list is too short to fill the view, which holds for
            // the three entries used here.
            const QPoint at = row >= 0 ? view->visualRect(view->model()->index(row, 0)).center()
                                       : QPoint(5, view->viewport()->height() - 2);
            // As a desktop delivers a right click: the press, then the context menu request.
            QTest::mousePress(view->viewport(), Qt::RightButton, Qt::NoModifier, at);
            // The event takes the position twice, in the viewport's coordinates for finding the
            // row and in screen coordinates for placing the menu. It is sent, not posted, so the
            // menu is dealt with before the next statement.
            QContextMenuEvent event(QContextMenuEvent::Mouse, at,
                                    view->viewport()->mapToGlobal(at));
            QApplication::sendEvent(view->viewport(), &event);
        } else {
            // Searched as a plain QWidget so that pictures such as "musicLabel" can be clicked as
            // well as buttons. The state is checked first because a synthetic click on a hidden or
            // inactive widget would say nothing about what a user could do.
            QWidget* widget = window()->findChild<QWidget*>(target);
            if (!widget || !widget->isVisible() || !widget->isEnabled()) {
                closePopups();
                m_problem = target + " cannot be clicked: " +
                            (!widget                ? "missing"
                             : !widget->isVisible() ? "hidden"
                                                    : "inactive");
                return false;
            }
            QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
        }
        // Written on success too, which clears the problem of an earlier gesture.
        m_problem = menuProblem;
        return m_problem.isEmpty();
    }

    // Calls by name through the meta object, which also reaches slots that are not public. A
    // failing QVERIFY leaves only this function, so callers go on and must ask currentTestFailed()
    // if they care.
    void callSlot(const char* slot) { QVERIFY(QMetaObject::invokeMethod(window(), slot)); }

    // Starting points. Every one begins from a shown window with the stored flags off.
    void start(const QString& from)
    {
        closePopups();
        if (auto* tips = window()->findChild<ZWinTips*>())
            delete tips;
        m_compact->hide();
        window()->showNormal();
        window()->activateWindow();
        window()->stop();
        if (child<QLabel>("pictMuteLabel")->pixmap(Qt::ReturnByValue).isNull() == false)
            callSlot("setMute");
        if (!child<QLabel>("pictRepeatLabel")->pixmap(Qt::ReturnByValue).isNull())
            callSlot("setRepeat");
        for (const char* name :
             {"rdmButton", "repeatPLButton", "improviseButton", "muteButton", "repeatButton"})
            child<ZButton>(name)->setChecked(false);
        f.view()->setRandom(false);
        f.view()->setRepeatPL(false);
        window()->findChild<ZViewer*>()->setCurrentIndex(0);

        if (from == "nothing") {
            f.setPlaylist({});
            window()->load("NoFile", false, false);
        } else if (from.startsWith("ordinary")) {
            f.setPlaylist(m_tones, 1);
            window()->load(m_tones.at(1), true, !from.endsWith("ordinary"));
        } else if (from.startsWith("multitrack")) {
            f.setPlaylist({m_tones.at(0), m_multitrack, m_tones.at(2)}, 1);
            window()->load(m_multitrack, true, from.endsWith("playing"));
        } else if (from == "unsorted") {
            // Titles, authors and paths each give their own order.
            const QList<QStringList> table = {{"b", "c", "a"},
                                              {"0:05", "0:05", "0:05"},
                                              {"z", "x", "y"},
                                              {f.path("2.ogg"), f.path("1.ogg"), f.path("3.ogg")}};
            window()->getListTag(table);
            f.view()->setColumns(table);
            f.view()->refreshList(QStringList());
            f.params()->setPlayListPath(table[3]);
            f.params()->setPlayListName(table[0]);
            window()->load("NoFile", false, false);
        }
        if (from.endsWith("playing") || from.endsWith("paused"))
            QVERIFY(
                QTest::qWaitFor([this] { return snapshot()["transport"] == "playing"; }, 20000));
        if (from.endsWith("paused")) {
            callSlot("pause");
            QVERIFY(QTest::qWaitFor([this] { return snapshot()["transport"] == "paused"; }, 20000));
        }
        if (from.contains("tracks"))
            QVERIFY(gesture("zabuButton"));
        if (from.contains("list shown") || from == "nothing" || from == "unsorted")
            QVERIFY(gesture("playListButton"));
        f.requests.clear();
        f.answers.clear();
        m_urls.urls.clear();
        m_desktop.clear();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.setUp());
        QVERIFY(m_desktop.isValid());
        connect(window(), &ZPMainWindow::newZOFile, this,
                [this](ZCtrlFile* file) { m_file = file; });
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::setUrlHandler(scheme, &m_urls, "open");
        for (const char* name : {"a.ogg", "b.ogg", "c.ogg"}) {
            m_tones << f.makeTone(name, 20);
            QVERIFY(!m_tones.last().isEmpty());
        }
        const QString stem = f.makeTone("stem.flac", 20);
        m_multitrack = f.pack("song.zabu", {"--title", "Song", "--author", "Band", "--track",
                                            "Tone=" + stem, "--mix", "Full:Tone=0", "--mix",
                                            "Quiet:Tone=-120", "--improvise", "Tone=-200:-100"});
        QVERIFY(!m_multitrack.isEmpty());
        // The help documents the help menu opens.
        const QString docs = QCoreApplication::applicationDirPath() + "/resources";
        QVERIFY(QDir().mkpath(docs));
        for (const char* name : {"player_doc_fr.pdf", "player_doc_en.pdf"}) {
            QFile doc(docs + "/" + name);
            QVERIFY(doc.open(QIODevice::WriteOnly));
        }
        m_compact = new ZPMiniWindow;
        window()->show();
    }

    void cleanupTestCase()
    {
        delete m_compact;
        window()->stop();
        QDir(QCoreApplication::applicationDirPath() + "/resources").removeRecursively();
        // The handlers point at m_urls, a member of this object, and must be withdrawn before it
        // is destroyed.
        for (const char* scheme : {"http", "https", "file"})
            QDesktopServices::unsetUrlHandler(scheme);
        // Last, because window() is reached through the fixture.
        f.tearDown();
    }

    // Also the mix the song was left with by the row before, which its next opening would
    // bring back.
    void init() { QCOMPARE(f.reset(), QString()); }

    void controls_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QStringList>("gestures");
        QTest::addColumn<QString>("expected");
        // The transport.
        QTest::newRow("play") << "ordinary" << QStringList{"playButton"} << "transport=playing";
        QTest::newRow("pause") << "ordinary playing" << QStringList{"pauseButton"}
                               << "transport=paused";
        QTest::newRow("pause again")
            << "ordinary paused" << QStringList{"pauseButton"} << "transport=playing";
        QTest::newRow("stop") << "ordinary playing" << QStringList{"stopButton"}
                              << "transport=stopped";
        QTest::newRow("mute") << "ordinary playing" << QStringList{"muteButton"} << "mute=on";
        QTest::newRow("mute twice")
            << "ordinary playing" << QStringList{"muteButton", "muteButton"} << "";
        QTest::newRow("mute multitrack")
            << "multitrack playing" << QStringList{"muteButton"} << "mute=on";
        QTest::newRow("repeat") << "ordinary" << QStringList{"repeatButton"} << "repeat=on";
        QTest::newRow("next") << "ordinary playing" << QStringList{"FWButton"} << "file=c.ogg";
        QTest::newRow("previous") << "ordinary playing" << QStringList{"RWButton"} << "file=a.ogg";
        QTest::newRow("play multitrack")
            << "multitrack" << QStringList{"playButton"} << "transport=playing";
        QTest::newRow("pause multitrack")
            << "multitrack playing" << QStringList{"pauseButton"} << "transport=paused";
        QTest::newRow("stop multitrack")
            << "multitrack playing" << QStringList{"stopButton"} << "transport=stopped";
        // The multitrack file's mix goes with it.
        QTest::newRow("next after multitrack") << "multitrack playing" << QStringList{"FWButton"}
                                               << "file=c.ogg; mix=Default Mix; pane=playlist";
        QTest::newRow("load") << "nothing" << QStringList{"loadButton"}
                              << QString("dialogs=open dialog Open File(s) ") + audioFilter;

        // The window and the viewer.
        QTest::newRow("reduce") << "ordinary" << QStringList{"reduceButton"} << "window=minimized";
        QTest::newRow("compact mode")
            << "ordinary playing" << QStringList{"miniButton"} << "window=compact";
        QTest::newRow("quit") << "ordinary playing" << QStringList{"quitButton"}
                              << "transport=stopped; window=closed";
        QTest::newRow("viewer next") << "ordinary" << QStringList{"nextButton"} << "viewer=2 / 2";
        QTest::newRow("viewer back") << "ordinary" << QStringList{"backButton"} << "viewer=2 / 2";
        QTest::newRow("viewer round")
            << "ordinary" << QStringList{"nextButton", "nextButton"} << "";
        QTest::newRow("more music")
            << "ordinary" << QStringList{"musicLabel"} << "opened=MUSIC/music";

        // The two panes and the playlist buttons.
        QTest::newRow("playlist pane")
            << "multitrack" << QStringList{"playListButton"} << "pane=playlist";
        QTest::newRow("tracks pane")
            << "multitrack list shown" << QStringList{"zabuButton"} << "pane=tracks";
        QTest::newRow("shuffle") << "ordinary" << QStringList{"rdmButton"} << "shuffle=on";
        QTest::newRow("repeat playlist")
            << "ordinary" << QStringList{"repeatPLButton"} << "repeat playlist=on";
        QTest::newRow("remove") << "ordinary" << QStringList{"playlist@2>Remove item(s)"}
                                << "list=a b";
        QTest::newRow("remove button")
            << "ordinary" << QStringList{"select@0", "moinsButton"} << "list=b c";

        // The main menu.
        QTest::newRow("menu play file")
            << "ordinary" << QStringList{"optionButton>Open File(s) .../Play file"}
            << QString("dialogs=open dialog Open File(s) ") + audioFilter;
        QTest::newRow("menu play url")
            << "ordinary" << QStringList{"optionButton>Open File(s) .../Play url"}
            << "dialogs=dialog Open URL";
        QTest::newRow("menu play folder")
            << "ordinary" << QStringList{"optionButton>Open File(s) .../Play folder"}
            << "dialogs=folder dialog Open Directory";
        QTest::newRow("menu open playlist")
            << "ordinary" << QStringList{"optionButton>PlayList/Open a Playlist"}
            << "dialogs=open dialog Open a PlayList Playlists (*.m3u *.m3u8 *.pls *.xspf)";
        QTest::newRow("menu save playlist")
            << "ordinary" << QStringList{"optionButton>PlayList/Save your Playlist"}
            << "dialogs=save dialog Save your PlayList M3U Playlist (*.m3u)";
        QTest::newRow("menu file info")
            << "ordinary" << QStringList{"optionButton>View file info"} << "dialogs=dialog Tags";
        QTest::newRow("menu tips")
            << "ordinary" << QStringList{"optionButton>Parameters/Show tips"} << "tips=shown";
        QTest::newRow("menu quit")
            << "ordinary" << QStringList{"optionButton>Quit Zabu Player"} << "window=closed";

        // The help menu.
        QTest::newRow("help english") << "ordinary" << QStringList{"helpButton>Zabu Help/English"}
                                      << "opened=player_doc_en.pdf";
        QTest::newRow("help french") << "ordinary" << QStringList{"helpButton>Zabu Help/French"}
                                     << "opened=player_doc_fr.pdf";
        QTest::newRow("help online") << "ordinary" << QStringList{"helpButton>Zabu Help/Online"}
                                     << "opened=MAKER/beta/doc/player/ZabuPlayerDoc.htm";
        QTest::newRow("help forum")
            << "ordinary" << QStringList{"helpButton>Zabu Online Forum "} << "opened=FORUM";
        QTest::newRow("help bug report")
            << "ordinary" << QStringList{"helpButton>Bug Report"}
            << "opened=MAKER/beta/bug_report.php?software=ZabuPlayer_Win.VERSION";
        QTest::newRow("help about") << "ordinary" << QStringList{"helpButton>About Zabu Player"}
                                    << "dialogs=dialog About Zabu Player";

        // The add menu, the manage menu and the playlist's context menu.
        QTest::newRow("add files") << "ordinary" << QStringList{"plusButton>Add file(s)"}
                                   << QString("dialogs=open dialog Open File(s) ") + audioFilter;
        QTest::newRow("add folder") << "ordinary" << QStringList{"plusButton>Add folder"}
                                    << "dialogs=folder dialog Open Directory";
        QTest::newRow("sort by title")
            << "unsorted" << QStringList{"manageButton>Sort/Sort list by title"} << "list=a b c";
        QTest::newRow("sort by path")
            << "unsorted" << QStringList{"manageButton>Sort/Sort list by pathname"} << "list=c b a";
        QTest::newRow("sort by artist")
            << "unsorted" << QStringList{"manageButton>Sort/Sort list by artist"} << "list=c a b";
        QTest::newRow("manage open")
            << "ordinary" << QStringList{"manageButton>Open a Playlist"}
            << "dialogs=open dialog Open a PlayList Playlists (*.m3u *.m3u8 *.pls *.xspf)";
        QTest::newRow("manage save")
            << "ordinary" << QStringList{"manageButton>Save your Playlist"}
            << "dialogs=save dialog Save your PlayList M3U Playlist (*.m3u)";
        QTest::newRow("manage new")
            << "ordinary playing" << QStringList{"manageButton>New Playlist (clear)"}
            << "file=NoFile; list=; transport=stopped";
        QTest::newRow("context play")
            << "ordinary" << QStringList{"playlist@2>Play item"} << "file=c.ogg; transport=playing";
        QTest::newRow("context info")
            << "ordinary" << QStringList{"playlist@0>View file info"} << "dialogs=dialog Tags";
        QTest::newRow("context sort")
            << "unsorted" << QStringList{"playlist@-1>Sort/Sort list by title"} << "list=a b c";
        QTest::newRow("context new")
            << "ordinary" << QStringList{"playlist@-1>New Playlist (clear)"}
            << "file=NoFile; list=";

        // The mix menu of a multitrack file.
        QTest::newRow("mix choice")
            << "multitrack" << QStringList{"mixButton>Quiet"} << "mix=Quiet";
        // Back on the first mix, which the file opened with.
        QTest::newRow("mix back") << "multitrack"
                                  << QStringList{"mixButton>Quiet", "mixButton>Full"} << "";
        QTest::newRow("mix load") << "multitrack" << QStringList{"mixButton>Load an Zabumix"}
                                  << "dialogs=open dialog Load an Zabumix Zabumix Files "
                                     "(*.zabumix *.zmx)";
        QTest::newRow("mix save") << "multitrack" << QStringList{"mixButton>Save your Zabumix"}
                                  << "dialogs=dialog Enter your Zabumix name";
    }

    void controls()
    {
        QFETCH(QString, from);
        QFETCH(QStringList, gestures);
        QFETCH(QString, expected);
        start(from);
        // A QVERIFY that fails inside start() returns only from there; without this check the
        // gestures would run from the wrong state and hide the real cause.
        if (QTest::currentTestFailed())
            return;
        // Addresses and the version come from the player's parameters at run time, so the table
        // holds capital placeholders. The replacement is case sensitive, which leaves lower-case
        // text such as the "music" in "MUSIC/music" alone.
        expected.replace("MUSIC", f.params()->getMusicSite())
            .replace("MAKER", f.params()->getMakerSite())
            .replace("FORUM", f.params()->getForumSite())
            .replace("VERSION", f.params()->getVersion());
        const QMap<QString, QString> before = snapshot();
        for (const QString& what : gestures)
            QVERIFY2(gesture(what), qPrintable(m_problem));
        // Phonon and the engine change state on their own threads.
        QTRY_COMPARE_WITH_TIMEOUT(changes(before, snapshot()), expected, 10000);
    }

    void menusShowTheirEntries_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("expected");
        QTest::newRow("main") << "ordinary"
                              << "optionButton"
                              << "Open File(s) ...[Play file|Play url|Play folder]|-|PlayList["
                                 "Open a Playlist|Save your Playlist]|-|View file info|-|"
                                 "Parameters[Show tips|Resume the last file where it stopped]|"
                                 "Preferences…|-|"
                                 "Playback[Play / Pause|Stop|Previous|Next|Back 5 seconds|Forward "
                                 "5 seconds|Volume up|Volume down|Mute|Practise this file|-|"
                                 "Mix window|Practice panel|Compact window]|-|"
                                 "Quit Zabu Player";
        QTest::newRow("help") << "ordinary"
                              << "helpButton"
                              << "Zabu Help[English|French|Online]|Zabu Online Forum |Bug "
                                 "Report|-|About Zabu Player|Manual";
        QTest::newRow("add") << "ordinary"
                             << "plusButton"
                             << "Add file(s)|-|Add folder";
        QTest::newRow("manage") << "ordinary"
                                << "manageButton"
                                << "Sort[Sort list by title|Sort list by pathname|Sort list by "
                                   "artist]|-|Open a Playlist|-|Save your Playlist|-|New Playlist "
                                   "(clear)";
        QTest::newRow("mix") << "multitrack"
                             << "mixButton"
                             << "Full|-|Quiet|-|Load an Zabumix|Save your Zabumix|Export this mix…";
    }

    void menusShowTheirEntries()
    {
        QFETCH(QString, from);
        QFETCH(QString, button);
        QFETCH(QString, expected);
        start(from);
        QString got = "no menu";
        // The button name holds no '>', so gesture() starts no watch of its own and this one alone
        // reads the menu and closes it. If no menu appears, got keeps "no menu" and the comparison
        // shows that.
        QTimer menuWatch;
        menuWatch.setSingleShot(true);
        connect(&menuWatch, &QTimer::timeout, this, [&got] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                got = menuShape(menu);
            closePopups();
        });
        menuWatch.start(0);
        QVERIFY2(gesture(button), qPrintable(m_problem));
        QCOMPARE(got, expected);
        // Once closed, the menu must not stay attached to the button.
        QVERIFY(!child<ZButton>(qPrintable(button))->menu());
    }

    // Without its document a help entry says so rather than nothing.
    void missingHelpDocumentIsReported()
    {
        const QString docs = QCoreApplication::applicationDirPath() + "/resources";
        const QString english = docs + "/player_doc_en.pdf";
        QVERIFY(QFile::rename(english, english + ".away"));
        start("ordinary");
        const bool clicked = gesture("helpButton>Zabu Help/English");
        QVERIFY(QFile::rename(english + ".away", english));
        QVERIFY2(clicked, qPrintable(m_problem));
        QVERIFY(m_urls.urls.isEmpty() && m_desktop.opened().isEmpty());
        QCOMPARE(f.messages(),
                 QStringList{"Cannot open the help document\n" + english + "\nno such file"});
    }

    // The undo pair has nothing to undo yet and is never shown.
    void undoButtonsAreNeverShown()
    {
        start("multitrack playing");
        // isHidden() is about the button itself, whereas isVisible() would also be false merely
        // because a parent is not shown.
        for (const char* name : {"lastConfigButton", "nextConfigButton"})
            QVERIFY2(child<ZButton>(name)->isHidden(), name);
    }

    // With nothing loaded the transport and mixing buttons take no click.
    void transportWaitsForAFile()
    {
        start("nothing");
        for (const char* name :
             {"playButton", "pauseButton", "repeatButton", "RWButton", "FWButton"}) {
            auto* button = child<ZButton>(name);
            QSignalSpy clicks(button, &ZButton::isClicked);
            // Clicked directly, since gesture() refuses a widget that is hidden or inactive and
            // the point here is that such a click has no effect.
            QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
            QCOMPARE(clicks.count(), 0);
            QVERIFY2(!button->isChecked(), name);
        }
    }

    // The improvise button glides the levels of the open file away from its mix.
    void improviseMovesTheLevels()
    {
        start("multitrack playing");
        ZCtrlFile* file = m_file;
        QVERIFY(file);
        // Confirms the starting level of the Full mix; without it, a file that already opened at
        // -100 would pass.
        QCOMPARE(file->getElementLevel("Tone"), 0);
        QVERIFY(gesture("improviseButton"));
        QVERIFY(child<ZButton>("improviseButton")->isChecked());
        // The level glides, so it is polled until it enters the range from above; the check after
        // it makes sure that it did not pass the lower end.
        QTRY_VERIFY_WITH_TIMEOUT(file->getElementLevel("Tone") <= -100, 20000);
        QVERIFY(file->getElementLevel("Tone") >= -200);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
