#include "PlaylistFixture.h"

#include <PlayerParams.h>
#include <QComboBox>
#include <QDialog>
#include <QMimeData>
#include <QProgressDialog>
#include <QtTest>
#include <ZPMainWindow.h>
#include <ZPlayList.h>

// Adding entries: the gathering of titles, times and authors, its errors, Cancel and its guard,
// files, folders and URLs, and drops from outside and inside the list.
class TestAdding : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    QString m_tagged;     // ogg, "Song" by "Artist", 3 s
    QString m_plain;      // wav without tags, 2 s
    QString m_mp3;        // mp3, "Tune" by "Band", 4 s
    QString m_flac;       // flac, 5 s
    QString m_long;       // wav of 75 minutes
    QString m_multitrack; // "Glass" by "Band", 3 s
    QStringList m_broken; // twelve files that are no audio
    QStringList m_rows;   // six playable files for lists

    ZPlayList* view() { return f.view(); }
    PlayerParams* params() { return f.params(); }

    // Drops the folders from the paths, so that expected lists need not contain the random names
    // of temporary directories.
    QStringList names(const QStringList& paths)
    {
        QStringList result;
        for (const QString& p : paths)
            result << QFileInfo(p).fileName();
        return result;
    }

    // The point is in viewport coordinates, which is what the drag events sent to the viewport
    // need. Column 0 is used because columns 2 and 3 are hidden and have no visible cell to aim
    // at.
    QPoint rowCentre(int row)
    {
        return view()->visualRect(view()->model()->index(row, 0)).center();
    }

    // As the desktop delivers it: enter, move, then the drop, all at one point, each answered
    // with answer (Qt::IgnoreAction: refused). Shift makes the proposed action a move.
    void drop(QMimeData* data, const QPoint& at, Qt::DropAction answer,
              Qt::KeyboardModifiers keys = Qt::NoModifier,
              Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction)
    {
        QDragEnterEvent enter(at, offered, data, Qt::LeftButton, keys);
        QDragMoveEvent move(at, offered, data, Qt::LeftButton, keys);
        QDropEvent event(at, offered, data, Qt::LeftButton, keys);
        for (QDropEvent* step : std::initializer_list<QDropEvent*>{&enter, &move, &event}) {
            step->setAccepted(false);
            QApplication::sendEvent(view()->viewport(), step);
            QCOMPARE(step->isAccepted() ? step->dropAction() : Qt::IgnoreAction, answer);
        }
        delete data;
    }

    // The result has no parent and belongs to the caller; drop() takes it over and deletes it.
    QMimeData* urls(const QStringList& paths)
    {
        auto* data = new QMimeData;
        QList<QUrl> list;
        for (const QString& p : paths)
            list << QUrl::fromLocalFile(p);
        data->setUrls(list);
        return data;
    }

    // When the gathering's progress dialog first lets events run, call what.
    void duringGathering(std::function<void(QProgressDialog*)> what)
    {
        // A zero timer fires the next time events are processed, so this must be called directly
        // before the gathering. If events ran earlier, there would be no progress dialog to find
        // and the check would fail. The lambda copies what, since this function has returned by
        // the time it is called.
        QTimer::singleShot(0, f.window(), [this, what] {
            auto* progress = f.window()->findChild<QProgressDialog*>();
            QVERIFY(progress);
            what(progress);
        });
    }

private slots:
    void initTestCase()
    {
        // setUp() isolates the settings, so it has to come before anything that uses the window.
        QVERIFY(f.setUp());
        m_tagged = f.makeTone("tagged.ogg", 3, "Song", "Artist");
        // The name has two dots to show where an untagged file's title ends: at the first dot,
        // giving "plain" and not "plain.song".
        m_plain = f.makeTone("plain.song.wav", 2);
        m_mp3 = f.makeTone("tune.mp3", 4, "Tune", "Band");
        m_flac = f.makeTone("five.flac", 5);
        // 75 * 60 is 4500 seconds, enough to need the hours form "1:15:00".
        m_long = f.makeSilentWav("long.wav", 75 * 60);
        m_multitrack = f.makeMultitrack("glass.zabu", 3, "Glass", "Band");
        for (const QString& file : {m_tagged, m_plain, m_mp3, m_flac, m_long, m_multitrack})
            QVERIFY(!file.isEmpty());
        for (int i = 0; i < 12; ++i)
            m_broken << f.makeBroken(QString("broken%1.mp3").arg(i));
        for (int i = 0; i < 6; ++i)
            m_rows << f.makeTone(QString("row%1.ogg").arg(i), 20);
        // Both are shown because the drop tests take their points from laid-out rows and from the
        // height of the viewport.
        f.window()->show();
        view()->show();
    }

    void cleanupTestCase()
    {
        // Tests can leave a file playing, so playback ends before the fixture is taken down.
        f.window()->stop();
        f.tearDown();
    }

    void init()
    {
        // The list is emptied and "NoFile" loaded, so no test inherits a current row or last file.
        // The requests are cleared after that, which lets a test take requests[0] as its own first
        // dialog.
        f.setPlaylist({});
        f.window()->load("NoFile", false, false);
        f.requests.clear();
        f.answers.clear();
    }

    void gatheringReadsTagsAndTimes()
    {
        const QStringList files = {m_tagged, m_plain,      m_mp3,
                                   m_long,   m_multitrack, "http://radio.example/live.ogg"};
        QCOMPARE(f.window()->getInfos(files), files.size());
        QVERIFY(f.messages().isEmpty());
        QVERIFY(!f.window()->loadError());
        QCOMPARE(f.column(0), QStringList({"Song", "plain.song", "Tune", "long", "Glass", "live"}));
        QCOMPARE(f.column(2), QStringList({"Artist", "", "Band", "", "Band", ""}));
        // Hours stay; a stream has no time until it plays.
        QCOMPARE(f.column(1), QStringList({"0:03", "0:02", "0:04", "1:15:00", "0:03", ""}));
        QCOMPARE(f.column(3), files);
    }

    void unreadableFilesAreReportedOnce_data()
    {
        QTest::addColumn<int>("broken");
        QTest::addColumn<bool>("cut");
        QTest::newRow("two") << 2 << false;
        QTest::newRow("ten") << 10 << false;
        QTest::newRow("twelve") << 12 << true;
    }

    void unreadableFilesAreReportedOnce()
    {
        QFETCH(int, broken);
        QFETCH(bool, cut);
        const QStringList files = QStringList(m_tagged) + m_broken.mid(0, broken);
        QCOMPARE(f.window()->getInfos(files), 1);
        QCOMPARE(f.requests.size(), 1);
        QCOMPARE(f.requests[0].title, QString("Error of loading"));
        QCOMPARE(f.requests[0].parent, f.window());
        QString expected = "File(s) cannot be loaded : \n";
        for (const QString& file : m_broken.mid(0, broken))
            expected += "\n" + file + ": no audio the player can read was found in it";
        if (cut)
            expected += "\n...";
        QCOMPARE(f.requests[0].text, expected);
        QVERIFY(f.window()->loadError());
        QCOMPARE(f.column(3), QStringList({m_tagged}));
    }

    void cancelKeepsWhatWasGathered()
    {
        f.setPlaylist({m_rows[0], m_rows[1]}, 1);
        duringGathering([](QProgressDialog* progress) {
            QCOMPARE(progress->windowTitle(), QString("Load Files ..."));
            QCOMPARE(progress->labelText(), QString("Loading files ... (0 / 3)"));
            progress->cancel();
        });
        // Cancel is pressed while the label still says 0 of 3, yet the result is 1: the first file
        // is kept, and the other two are not gathered.
        QCOMPARE(f.window()->getInfos({m_tagged, m_mp3, m_plain}), 1);
        QCOMPARE(f.column(3), QStringList({m_rows[0], m_rows[1], m_tagged}));
        QCOMPARE(view()->m_current, 0);
        QCOMPARE(params()->getPlayListIndex(), 0);
        QCOMPARE(params()->getLastFile(), m_tagged);
        QVERIFY(!f.window()->isPlaying());
    }

    // Opening a list in place of this one and stopping it keeps this one as it was, without
    // a word and without a file of the other list loaded.
    void cancelOfAnOpenedListKeepsTheListThere()
    {
        f.setPlaylist({m_rows[0], m_rows[1]}, 1);
        const QString lastFile = params()->getLastFile();
        const QString list = f.path("stopped.m3u");
        QFile file(list);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write((QStringList{m_tagged, m_mp3, m_plain}.join('\n') + '\n').toUtf8());
        file.close();
        f.answers << list;
        duringGathering([](QProgressDialog* progress) { progress->cancel(); });
        f.window()->openZPL();
        QCOMPARE(f.column(3), QStringList({m_rows[0], m_rows[1]}));
        QCOMPARE(f.messages(), QStringList());
        QCOMPARE(params()->getLastFile(), lastFile);
        QVERIFY(!f.window()->isPlaying());
    }

    void secondAddingIsTurnedDown()
    {
        // The second call arrives from the event loop while the first is still gathering. It must
        // add nothing and show one message, so five.flac appears nowhere and the first call
        // completes with both of its files.
        duringGathering([this](QProgressDialog*) { f.window()->addFilesInPL({m_flac}); });
        f.window()->addFilesInPL({m_tagged, m_mp3});
        QCOMPARE(f.column(3), QStringList({m_tagged, m_mp3}));
        QCOMPARE(f.messages().size(), 1);
        QVERIFY(f.messages()[0].startsWith("Files are still being added"));
        // Nothing was doubled in the mirror either.
        f.window()->beforeClose();
        // Entry 3 of getPL() holds the paths, matching column 3 of the view.
        QCOMPARE(params()->getPL().value(3), QStringList({m_tagged, m_mp3}));
    }

    void handedFilesReplaceTheListAndPlay()
    {
        f.setPlaylist(m_rows.mid(0, 3), 2);
        f.window()->addFilesInPL({m_tagged, m_mp3});
        QCOMPARE(f.column(3), QStringList({m_tagged, m_mp3}));
        QCOMPARE(params()->getLastFile(), m_tagged);
        QVERIFY(f.window()->isPlaying());
        QCOMPARE(view()->m_current, 0);
        QCOMPARE(params()->getPlayListPath(), f.column(3));
        QCOMPARE(params()->getPlayListName(), QStringList({"Song", "Tune"}));
        QCOMPARE(params()->getAddDir(), f.dir());
    }

    void unreadableHandedFileLeavesTheList()
    {
        // The old list may only go once something readable has been gathered. With a single broken
        // file nothing has, so the view, the stored paths and the last file all stay as they were.
        f.setPlaylist(m_rows.mid(0, 3), 1);
        f.window()->load(m_rows[1], true, true);
        // Cleared again after load(), so that the message count below covers the adding alone.
        f.requests.clear();
        f.window()->addFilesInPL({m_broken[0]});
        QCOMPARE(f.messages().size(), 1);
        QCOMPARE(f.column(3), m_rows.mid(0, 3));
        QCOMPARE(params()->getPlayListPath(), m_rows.mid(0, 3));
        QCOMPARE(params()->getLastFile(), m_rows[1]);
    }

    // Files handed over or chosen to play, some of which hold no audio: those that can be read
    // replace the list and the first plays, a drop adds them; one box names each of the others
    // with its reason. With none readable the list, what plays and the stored list stay.
    void handedFilesSomeUnreadable_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<bool>("readable"); // two of the three files can be read
        QTest::addColumn<bool>("missing");  // a missing file is named first as well
        for (const char* way : {"command line", "play file", "play folder", "drop"}) {
            QTest::addRow("%s, one unreadable", way) << way << true << false;
            QTest::addRow("%s, none readable", way) << way << false << false;
        }
        QTest::newRow("command line, one unreadable, one missing")
            << "command line" << true << true;
        QTest::newRow("command line, none readable, one missing")
            << "command line" << false << true;
    }

    void handedFilesSomeUnreadable()
    {
        QFETCH(QString, way);
        QFETCH(bool, readable);
        QFETCH(bool, missing);
        QTemporaryDir music;
        const QString first = music.filePath("a.ogg");
        const QString broken = music.filePath("b.mp3");
        const QString last = music.filePath("c.mp3");
        QVERIFY(QFile::copy(readable ? m_tagged : m_broken[0], first));
        QVERIFY(QFile::copy(m_broken[1], broken));
        QVERIFY(QFile::copy(readable ? m_mp3 : m_broken[2], last));
        const QString gone = music.filePath("gone.ogg");
        f.setPlaylist(m_rows.mid(0, 3), 1);
        f.window()->load(m_rows[1], true, true);
        f.requests.clear();

        const QStringList files{first, broken, last};
        if (way == "command line") {
            f.window()->setArguments(missing ? QStringList{gone} + files : files);
        } else if (way == "play file") {
            f.answers << files;
            IZPActionTrigger(15);
        } else if (way == "play folder") {
            f.answers << music.path();
            IZPActionTrigger(17);
        } else {
            drop(urls(files), QPoint(10, view()->viewport()->height() - 2), Qt::CopyAction);
        }

        const QString noAudio = ": no audio the player can read was found in it";
        QString text = "File(s) cannot be loaded : \n";
        if (missing)
            text += "\n" + gone + ": no such file";
        for (const QString& file : readable ? QStringList{broken} : files)
            text += "\n" + file + noAudio;
        const QStringList shown = f.messages();
        QCOMPARE(shown, QStringList{text});
        QCOMPARE(f.requests.last().title, QString("Error of loading"));

        const bool replaces = way != "drop";
        QStringList expected = m_rows.mid(0, 3);
        if (readable)
            expected = replaces ? QStringList{first, last} : expected + QStringList{first, last};
        QCOMPARE(f.column(3), expected);
        // The view shows the table, and the settings and the playlist file hold it.
        QCOMPARE(view()->model()->rowCount(), expected.size());
        for (int row = 0; row < expected.size(); ++row)
            QCOMPARE(view()->model()->index(row, 0).data().toString(), f.column(0).at(row));
        QCOMPARE(params()->getPlayListPath(), expected);
        QCOMPARE(params()->getPlayListName(), f.column(0));
        if (readable && replaces) {
            QCOMPARE(params()->getLastFile(), first);
            QVERIFY(f.window()->isPlaying());
            QCOMPARE(view()->m_current, 0);
        } else {
            QCOMPARE(params()->getLastFile(), m_rows[1]);
            QCOMPARE(view()->m_current, 1);
        }
        QCOMPARE(params()->getPlayListIndex(), view()->m_current);
        f.window()->close();
        f.window()->show();
        QCOMPARE(params()->getPL().value(3), expected);
        QCOMPARE(params()->getPL().value(0), f.column(0));
    }

    void chosenFilesOnAnEmptyListPlayTheFirst()
    {
        f.answers << QStringList({m_tagged, m_plain, m_mp3});
        f.window()->addFilesFolder(true);
        QCOMPARE(f.requests[0].kind, ZModal::Kind::OpenFiles);
        QCOMPARE(f.requests[0].title, QString("Open File(s)"));
        QCOMPARE(f.requests[0].filter,
                 QString("Audio Files (*.zabu *.zbx *.mp3 *.wma *.wav *.ogg *.aiff *.aif *.flac "
                         "*.m4a *.mp4 *.au *.opus *.oga *.aac *.wv *.mka *.mpc)"));
        QCOMPARE(f.column(3), QStringList({m_tagged, m_plain, m_mp3}));
        QCOMPARE(params()->getLastFile(), m_tagged);
        QVERIFY(f.window()->isPlaying());
        QCOMPARE(view()->m_current, 0);
    }

    void chosenFilesAppendWithoutChangingWhatPlays()
    {
        f.setPlaylist(m_rows.mid(0, 2), 1);
        f.window()->load(m_rows[1], true, true);
        f.answers << QStringList({m_tagged});
        f.window()->addFilesFolder(true);
        QCOMPARE(f.column(3), QStringList({m_rows[0], m_rows[1], m_tagged}));
        QCOMPARE(params()->getLastFile(), m_rows[1]);
        // The new entry goes behind the playing one, so the current row keeps its index 1.
        QCOMPARE(view()->m_current, 1);
    }

    void cancelledDialogChangesNothing()
    {
        // No answers are queued, so both the file dialog and the folder dialog are cancelled.
        f.setPlaylist(m_rows.mid(0, 2), 0);
        f.window()->addFilesFolder(true);
        f.window()->addFilesFolder(false);
        QCOMPARE(f.requests.size(), 2);
        QCOMPARE(f.column(3), m_rows.mid(0, 2));
    }

    void playFileReplacesTheList()
    {
        f.setPlaylist(m_rows, 3);
        f.answers << QStringList({m_mp3, m_tagged});
        IZPActionTrigger(15);
        QCOMPARE(f.column(3), QStringList({m_mp3, m_tagged}));
        QCOMPARE(params()->getLastFile(), m_mp3);
        QVERIFY(f.window()->isPlaying());
        QVERIFY(!f.window()->playMode());
    }

    void typedAddressReplacesTheListAndPlays()
    {
        f.setPlaylist(m_rows.mid(0, 3), 1);
        params()->setLastUrl("http://radio.example/old");
        QString offered;
        // Runs while the address dialog exists but before it is answered, which is the moment to
        // read the offered address and type another. Requests without a combo box are passed over.
        f.inspect = [&](const ZModal::Request& request) {
            auto* box = request.dialog ? request.dialog->findChild<QComboBox*>() : nullptr;
            if (!box)
                return;
            offered = box->currentText();
            box->setEditText(m_tagged);
        };
        f.answers << int(QDialog::Accepted);
        IZPActionTrigger(16);
        // The lambda refers to the local variable offered, and init() does not reset inspect, so
        // it must be removed before this test returns.
        f.inspect = nullptr;
        QCOMPARE(offered, QString("http://radio.example/old"));
        // The address just typed comes first in the remembered ones. It is a local path here, so
        // it can really be played.
        QCOMPARE(params()->getLastUrls().value(0), m_tagged);
        QCOMPARE(f.column(3), QStringList({m_tagged}));
        QCOMPARE(params()->getLastFile(), m_tagged);
        QVERIFY(f.window()->isPlaying());
    }

    void streamsAreAddedWithoutTime()
    {
        // Track02.cda is never created, yet it is taken without an error: like the stream, it gets
        // a title from its name and an empty time.
        QCOMPARE(f.window()->getInfos({"http://radio.example/live.ogg", f.dir() + "/Track02.cda"}),
                 2);
        QVERIFY(f.messages().isEmpty());
        QCOMPARE(f.column(0), QStringList({"live", "Track02"}));
        QCOMPARE(f.column(1), QStringList({"", ""}));
    }

    void folders()
    {
        QTemporaryDir music;
        QVERIFY(QDir(music.path()).mkpath("disc"));
        QVERIFY(QFile::copy(m_tagged, music.path() + "/a.ogg"));
        QVERIFY(QFile::copy(m_mp3, music.path() + "/disc/b.mp3"));
        QVERIFY(QFile::copy(m_mp3, music.path() + "/c.MP3"));
        f.setPlaylist({m_rows[0]}, 0);
        f.answers << music.path();
        f.window()->addFilesFolder(false);
        QCOMPARE(f.requests[0].kind, ZModal::Kind::OpenDirectory);
        QCOMPARE(f.requests[0].title, QString("Open Directory"));
        QCOMPARE(names(f.column(3)), QStringList({"row0.ogg", "a.ogg", "c.MP3", "b.mp3"}));
        QCOMPARE(params()->getAddDir(), music.path());
        QCOMPARE(params()->getLastFile(), QString("NoFile")); // appended, nothing started

        // Play folder: the folder replaces the list and its first file plays.
        f.answers << music.path();
        IZPActionTrigger(17);
        QCOMPARE(names(f.column(3)), QStringList({"a.ogg", "c.MP3", "b.mp3"}));
        QCOMPARE(params()->getLastFile(), music.path() + "/a.ogg");
        QVERIFY(f.window()->isPlaying());
    }

    void folderWithoutAudio()
    {
        QTemporaryDir empty;
        QFile note(empty.path() + "/notes.txt");
        // Opening for writing creates the file, so the folder is not empty but holds no audio.
        QVERIFY(note.open(QIODevice::WriteOnly));
        f.setPlaylist({m_rows[0]}, 0);
        f.answers << empty.path();
        f.window()->addFilesFolder(false);
        QCOMPARE(f.messages(), QStringList({"No audio file was found in this folder"}));
        QCOMPARE(f.requests.last().title, QString("Error"));
        QCOMPARE(f.requests.last().parent, view());
        QCOMPARE(f.column(3), QStringList({m_rows[0]}));
    }

    void externalDrops_data()
    {
        QTest::addColumn<int>("onto"); // -1: below the last row
        QTest::addColumn<QStringList>("expected");
        // New files go behind the row they are dropped on. Index 2 puts them at 3 and 4; even a
        // drop on index 0 leaves row0 first and puts them at 1 and 2.
        QTest::newRow("onto row 3")
            << 2 << QStringList({"row0", "row1", "row2", "tagged", "tune", "row3", "row4"});
        QTest::newRow("below the last row")
            << -1 << QStringList({"row0", "row1", "row2", "row3", "row4", "tagged", "tune"});
        QTest::newRow("onto the first row")
            << 0 << QStringList({"row0", "tagged", "tune", "row1", "row2", "row3", "row4"});
    }

    void externalDrops()
    {
        QFETCH(int, onto);
        QFETCH(QStringList, expected);
        f.setPlaylist(m_rows.mid(0, 5), 3);
        f.window()->load(m_rows[3], true, true);
        const QPoint at = onto < 0 ? QPoint(10, view()->viewport()->height() - 2) : rowCentre(onto);
        drop(urls({m_tagged, m_mp3}), at, Qt::CopyAction);
        QStringList bases;
        for (const QString& p : f.column(3))
            bases << QFileInfo(p).baseName();
        QCOMPARE(bases, expected);
        // Whole rows moved, the playing entry stayed current and nothing else started.
        QCOMPARE(f.column(0).at(f.column(3).indexOf(m_tagged)), QString("Song"));
        QCOMPARE(view()->m_current, f.column(3).indexOf(m_rows[3]));
        QCOMPARE(params()->getPlayListIndex(), view()->m_current);
        QCOMPARE(params()->getLastFile(), m_rows[3]);
        QCOMPARE(params()->getPlayListPath(), f.column(3));
        QVERIFY(view()->isColumnHidden(2) && view()->isColumnHidden(3));
    }

    void dropOntoAnEmptyListPlays()
    {
        QTemporaryDir music;
        QVERIFY(QFile::copy(m_tagged, music.path() + "/a.ogg"));
        drop(urls({music.path(), m_mp3}), QPoint(10, 10), Qt::CopyAction);
        QCOMPARE(names(f.column(3)), QStringList({"a.ogg", "tune.mp3"}));
        QCOMPARE(params()->getLastFile(), music.path() + "/a.ogg");
        QVERIFY(f.window()->isPlaying());
        QCOMPARE(view()->m_current, 0);
    }

    // A file manager offers copy and move and proposes a move when Shift is held; whatever it
    // proposes, the list only copies, and a source that offers nothing but a move is refused.
    void dropsFromAnotherProgramAreCopies_data()
    {
        QTest::addColumn<int>("keys");
        QTest::addColumn<int>("offered");
        QTest::addColumn<int>("proposed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("added");
        const int both = Qt::CopyAction | Qt::MoveAction;
        QTest::newRow("move proposed")
            << int(Qt::ShiftModifier) << both << int(Qt::MoveAction) << int(Qt::CopyAction) << 2;
        QTest::newRow("copy proposed")
            << int(Qt::NoModifier) << both << int(Qt::CopyAction) << int(Qt::CopyAction) << 2;
        QTest::newRow("only move offered") << int(Qt::NoModifier) << int(Qt::MoveAction)
                                           << int(Qt::MoveAction) << int(Qt::IgnoreAction) << 0;
    }

    void dropsFromAnotherProgramAreCopies()
    {
        QFETCH(int, keys);
        QFETCH(int, offered);
        QFETCH(int, proposed);
        QFETCH(int, answer);
        QFETCH(int, added);
        f.setPlaylist(m_rows.mid(0, 2));
        const QDragMoveEvent proposal(rowCentre(0), Qt::DropActions(offered), nullptr,
                                      Qt::LeftButton, Qt::KeyboardModifiers(keys));
        QCOMPARE(proposal.proposedAction(), Qt::DropAction(proposed));
        drop(urls({m_tagged, m_mp3}), rowCentre(1), Qt::DropAction(answer),
             Qt::KeyboardModifiers(keys), Qt::DropActions(offered));
        QCOMPARE(f.column(3).size(), 2 + added);
        QVERIFY(QFileInfo::exists(m_tagged) && QFileInfo::exists(m_mp3));
    }

    void internalMoves_data()
    {
        QTest::addColumn<QList<int>>("selection");
        QTest::addColumn<int>("onto");         // -1: below the last row
        QTest::addColumn<QString>("expected"); // the rows by their number in m_rows
        QTest::addColumn<QList<int>>("selectedAfter");
        // The moved rows are taken out first and put back so that the first of them lands on the
        // target's index. Moving 1 and 2 onto 2 leaves 0345, and inserting at index 2 gives
        // 031245. Dragging down therefore ends behind the target row and dragging up ends before
        // it. A move below the last row leaves nothing selected.
        QTest::newRow("row 1 onto row 4") << QList<int>({0}) << 3 << "123045" << QList<int>({3});
        QTest::newRow("rows 4 and 5 onto row 1")
            << QList<int>({3, 4}) << 0 << "340125" << QList<int>({0, 1});
        QTest::newRow("rows 2 and 3 onto row 3")
            << QList<int>({1, 2}) << 2 << "031245" << QList<int>({2, 3});
        QTest::newRow("row 2 below the last") << QList<int>({1}) << -1 << "023451" << QList<int>();
        QTest::newRow("onto itself") << QList<int>({2}) << 2 << "012345" << QList<int>({2});
    }

    void internalMoves()
    {
        QFETCH(QList<int>, selection);
        QFETCH(int, onto);
        QFETCH(QString, expected);
        QFETCH(QList<int>, selectedAfter);
        f.setPlaylist(m_rows, 2);
        f.window()->load(m_rows[2], true, true);
        f.selectRows(selection);
        const QPoint at = onto < 0 ? QPoint(10, view()->viewport()->height() - 2) : rowCentre(onto);
        drop(new QMimeData, at, Qt::MoveAction);
        QString order;
        for (const QString& p : f.column(3))
            order += QString::number(m_rows.indexOf(p));
        QCOMPARE(order, expected);
        for (int r = 0; r < m_rows.size(); ++r)
            QCOMPARE(f.column(0).at(r), QFileInfo(f.column(3).at(r)).baseName());
        QCOMPARE(view()->m_current, f.column(3).indexOf(m_rows[2]));
        QCOMPARE(params()->getPlayListIndex(), view()->m_current);
        QCOMPARE(params()->getPlayListPath(), f.column(3));
        QSet<int> selected;
        for (const QModelIndex& index : view()->selectionModel()->selectedIndexes())
            selected << index.row();
        QCOMPARE(selected, QSet<int>(selectedAfter.begin(), selectedAfter.end()));
    }

private:
    void IZPActionTrigger(int id);
};

#include <IZPAction.h>
#include <QAction>

// Triggers a menu action by its number: 15 asks for files, 16 for an address and 17 for a folder.
// The tests check the outcome right after this returns, so the dialog answers must be queued
// beforehand.
void TestAdding::IZPActionTrigger(int id)
{
    IZPAction actions(nullptr);
    actions.getAction(id)->trigger();
}

QTEST_MAIN(TestAdding)
#include "tst_adding.moc"
