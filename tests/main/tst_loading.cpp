#include "WindowReset.h"
#include "ZPTestFiles.h"

#include <IZPAction.h>
#include <PlayerParams.h>
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <ZButton.h>
#include <ZCtrlFile.h>
#include <ZModal.h>
#include <ZPEntryProbe.h>
#include <ZPMainWindow.h>
#include <ZPlayList.h>
#include <ZViewer.h>
#include <phonon/MediaObject>

// Loading files: the back end chosen by suffix, the engine file hand-over, the mix registry,
// the title line and the faces of the window.
class TestLoading : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;
    QList<ZModal::Request> m_requests;
    QString m_ogg;
    WindowReset m_reset;

    ZPMainWindow* window() { return ZPMainWindow::getInstance(); }
    PlayerParams* params() { return window()->getParams(); }
    // Found by object name: renaming that object in the window makes this return null.
    Phonon::MediaObject* media()
    {
        return window()->findChild<Phonon::MediaObject*>("mediaObject");
    }

    QString copyOfDemo(const QString& name)
    {
        const QString path = m_home.filePath(name);
        // QFile::copy does not overwrite, so a copy left under this name would make it fail. A
        // failed copy gives an empty path.
        QFile::remove(path);
        return QFile::copy(ZABU_DEMO, path) ? path : QString();
    }

    // The pointers announced by newZOFile during one call.
    template <typename F> QList<ZCtrlFile*> announced(F&& call)
    {
        // The spy lives just for this call, so signals from earlier loads are not in the list. A
        // pointer in the result may be dangling: compare it with null, and follow it only while
        // its file is still loaded.
        QSignalSpy spy(window(), SIGNAL(newZOFile(ZCtrlFile*)));
        call();
        QList<ZCtrlFile*> files;
        // Read without a cast: the announced object may already be deleted.
        for (const QList<QVariant>& args : spy)
            files << *static_cast<ZCtrlFile* const*>(args.at(0).constData());
        return files;
    }

private slots:
    // Safe to repeat within a run: it writes the tone again and asks for the window again. A
    // QVERIFY that fails in here returns from this function alone, so a test that calls it
    // directly carries on.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        ZPTestFiles::isolateSettings(m_home.path());
        // QSignalSpy can record the argument of newZOFile only when its type is registered under
        // the name used in the signal.
        qRegisterMetaType<ZCtrlFile*>("ZCtrlFile*");
        ZModal::setAnswerer([this](const ZModal::Request& request) {
            m_requests << request;
            return QVariant(int(QMessageBox::Ok));
        });
        m_ogg = m_home.filePath("tone.ogg");
        QVERIFY(ZPTestFiles::tone(m_ogg, 1.0, {"TITLE=Tone", "ARTIST=Sine"}));
        QVERIFY(window());
    }

    // The answerer holds a pointer to this object, so it is taken away before the object goes.
    void cleanupTestCase() { ZModal::clearAnswerer(); }

    void init()
    {
        QCOMPARE(m_reset.toStart(window()), QString());
        m_requests.clear();
    }

    void backEndBySuffix_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("engine");
        QTest::newRow("multitrack") << "song.zabu" << true;
        QTest::newRow("multitrack, other suffix") << "song.zbx" << true;
        QTest::newRow("capital suffix") << "SONG.ZABU" << true;
    }

    void backEndBySuffix()
    {
        QFETCH(QString, name);
        QFETCH(bool, engine);
        const QString path = copyOfDemo(name);
        QVERIFY(!path.isEmpty());
        bool loaded = false;
        const QList<ZCtrlFile*> files =
            announced([&] { loaded = window()->load(path, true, false); });
        QVERIFY(loaded);
        QVERIFY(m_requests.isEmpty());
        // The first notice is null and withdraws the file before. The last one carries the new
        // engine file, or null when Phonon plays the file.
        QVERIFY(!files.isEmpty());
        QCOMPARE(files.first(), nullptr);
        QCOMPARE(files.last() != nullptr, engine);
        QCOMPARE(params()->getLastFile(), QFileInfo(path).absoluteFilePath());
        QCOMPARE(params()->getLastFileDirectory(), m_home.path());
        // The multitrack face shows its tab, the playlist face hides it.
        QCOMPARE(window()->findChild<ZButton*>("zabuButton")->isHidden(), !engine);
        if (!engine)
            QCOMPARE(media()->currentSource().fileName(), path);
    }

    void ordinaryFileTitleIsItsBaseName()
    {
        // The TITLE tag is "Tone" and the base name "tone", so the small t tells which of them the
        // window shows.
        QVERIFY(window()->load(m_ogg, true, false));
        QCOMPARE(window()->windowTitle(), QString("tone"));
        QVERIFY(window()->zFileIsNull());
    }

    // The fields the tag editor showed, read while the seam answers it.
    QMap<QString, QString> tagEditorFields()
    {
        QMap<QString, QString> fields;
        // The line edits are read while the request is being answered, when the dialog is known to
        // exist, and stored under their object names. A request without a dialog leaves the map
        // empty.
        ZModal::setAnswerer([&](const ZModal::Request& request) {
            if (request.dialog)
                for (QLineEdit* edit : request.dialog->findChildren<QLineEdit*>())
                    fields[edit->objectName()] = edit->text();
            return QVariant(int(QDialog::Accepted));
        });
        // trigger() runs the action at once, so the map is filled when it returns.
        IZPAction(nullptr).getAction(IZPAction::FileInfo)->trigger();
        // The answerer above refers to the local map and must not outlive this function. Putting
        // the recording one back ends its use. Dialogs asked for in between are not in m_requests.
        initTestCase();
        return fields;
    }

    void ordinaryFileTagsComeFromTheFile()
    {
        const QString flac = m_home.filePath("tagged.flac");
        QVERIFY(ZPTestFiles::tone(flac, 0.5,
                                  {"TITLE=Night", "ARTIST=Band", "ALBUM=Record", "DATE=1999",
                                   "GENRE=Jazz", "TRACKNUMBER=7"}));
        QVERIFY(window()->load(flac, true, false));
        const QMap<QString, QString> fields = tagEditorFields();
        QCOMPARE(fields.value("fileEdit"), flac);
        QCOMPARE(fields.value("titleEdit"), QString("Night"));
        QCOMPARE(fields.value("artistEdit"), QString("Band"));
        QCOMPARE(fields.value("albumEdit"), QString("Record"));
        QCOMPARE(fields.value("yearEdit"), QString("1999"));
        QCOMPARE(fields.value("genreEdit"), QString("Jazz"));
        // The editor of an ordinary file shows the track number under its own label.
        QCOMPARE(fields.value("trackNumberEdit"), QString("7"));
        // The title line is the base name, whatever the tags say.
        QCOMPARE(window()->windowTitle(), QString("tagged"));
    }

    void wavTags_data()
    {
        QTest::addColumn<QStringList>("info"); // written by ffmpeg as RIFF INFO
        QTest::addColumn<QStringList>("id3v2");
        // title, artist, album, year, genre, track
        QTest::addColumn<QStringList>("expected");
        // The values differ from those of the ID3v2 rows, so a result shows which tag it was read
        // from.
        const QStringList info = {"title=Info title", "artist=Info artist", "album=Info album",
                                  "date=1999",        "genre=Info genre",   "track=3"};
        QTest::newRow("RIFF INFO")
            << info << QStringList()
            << QStringList({"Info title", "Info artist", "Info album", "1999", "Info genre", "3"});
        QTest::newRow("ID3v2") << QStringList()
                               << QStringList({"TIT2=Tag title", "TPE1=Tag artist",
                                               "TALB=Tag album", "TYER=2004", "TCON=Tag genre",
                                               "TRCK=5"})
                               << QStringList({"Tag title", "Tag artist", "Tag album", "2004",
                                               "Tag genre", "5"});
        // ID3v2 first; what it leaves empty comes from INFO.
        QTest::newRow("both") << info << QStringList({"TIT2=Tag title", "TPE1=Tag artist"})
                              << QStringList({"Tag title", "Tag artist", "Info album", "1999",
                                              "Info genre", "3"});
    }

    // The tag editor of the playing file and the playlist's gathering read the same tags.
    void wavTags()
    {
        QFETCH(QStringList, info);
        QFETCH(QStringList, id3v2);
        QFETCH(QStringList, expected);
        const QString wav = m_home.filePath(QString("tags %1.wav").arg(QTest::currentDataTag()));
        QString error;
        QVERIFY2(ZPTestFiles::ffmpegTone(wav, 0.5, info, &error), qPrintable(error));
        QMap<QByteArray, QString> frames;
        for (const QString& frame : id3v2)
            frames[frame.section('=', 0, 0).toLatin1()] = frame.section('=', 1);
        if (!frames.isEmpty())
            QVERIFY(ZPTestFiles::appendId3v2(wav, frames));

        QVERIFY(window()->load(wav, true, false));
        const QMap<QString, QString> fields = tagEditorFields();
        QCOMPARE(QStringList({fields.value("titleEdit"), fields.value("artistEdit"),
                              fields.value("albumEdit"), fields.value("yearEdit"),
                              fields.value("genreEdit"), fields.value("trackNumberEdit")}),
                 expected);

        const ZPEntryInfo entry = ZPEntryProbe().probe(wav);
        QCOMPARE(entry.kind, ZPEntryInfo::Kind::Ordinary);
        QCOMPARE(entry.title, expected[0]);
        QCOMPARE(entry.author, expected[1]);
    }

    void multitrackTagsComeFromTheEngine()
    {
        const QString demo = copyOfDemo("tags.zabu");
        // A second object reads the same file apart from the window, so the expected values follow
        // the demo file and need no change when it does.
        ZCtrlFile reference;
        QVERIFY(reference.loadZabuFile(demo));
        QVERIFY(window()->load(demo, true, false));
        const QMap<QString, QString> fields = tagEditorFields();
        QCOMPARE(fields.value("titleEdit"), reference.getTitle());
        QCOMPARE(fields.value("artistEdit"), reference.getAuthor());
        QCOMPARE(fields.value("yearEdit"), QString::number(reference.getYear()));
        QCOMPARE(fields.value("copyrightEdit"), reference.getCopyright());
    }

    void bandPageFollowsTheFile()
    {
        auto* viewer = window()->findChild<ZViewer*>();
        QVERIFY(window()->load(copyOfDemo("band.zabu"), true, false));
        // The band page is the third: index 2 counts from 0, while the label counts from 1.
        QCOMPARE(viewer->count(), 3);
        QCOMPARE(viewer->currentIndex(), 2);
        QCOMPARE(window()->findChild<QLabel*>("indexLabel")->text(), QString("3 / 3"));
        // An ordinary file has no band: its page goes away.
        QVERIFY(window()->load(m_ogg, true, false));
        QCOMPARE(viewer->count(), 2);
    }

    void noFileEmptiesThePlayer()
    {
        QVERIFY(window()->load(m_ogg, true, false));
        // The exact word "NoFile" empties the player, and load() returns false for it although
        // nothing went wrong.
        QVERIFY(!window()->load("NoFile"));
        QCOMPARE(window()->windowTitle(), QString("No file loaded"));
        QCOMPARE(params()->getLastFile(), QString("NoFile"));
        // False is expected here, whereas ordinaryFileTitleIsItsBaseName expects true with an
        // ordinary file loaded.
        QVERIFY(!window()->zFileIsNull());
        QCOMPARE(window()->findChild<QLabel*>("timeLabel")->text(), QString("00:00"));
        // The same word in other capitals is a path like any other.
        QVERIFY(window()->load("nofile", false, false));
        // A relative name is stored as an absolute path, resolved against the working directory.
        QCOMPARE(params()->getLastFile(), QFileInfo("nofile").absoluteFilePath());
    }

    void cancelledDialogChangesNothing()
    {
        QVERIFY(window()->load(m_ogg, true, false));
        // An empty list is what a cancelled file dialog gives back. The request is still recorded,
        // so its kind and title can be checked below.
        ZModal::setAnswerer([this](const ZModal::Request& request) {
            m_requests << request;
            return QVariant(QStringList());
        });
        // Without a path, load() asks for one through the file dialog.
        QVERIFY(!window()->load());
        QCOMPARE(m_requests.size(), 1);
        QCOMPARE(m_requests[0].kind, ZModal::Kind::OpenFiles);
        QCOMPARE(m_requests[0].title, QString("Open a Zabu File"));
        QCOMPARE(params()->getLastFile(), QFileInfo(m_ogg).absoluteFilePath());
        // Puts back the answerer that replies Ok, which later tests rely on.
        initTestCase();
    }

    void failedEngineOpenThenGoodOne()
    {
        const QString bad = m_home.filePath("broken.zabu");
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("not a zip");
        file.close();
        // A good file is loaded first, so that there is a title and a last file for the failed
        // load to leave alone.
        QVERIFY(window()->load(m_ogg, true, false));
        const QString titleBefore = window()->windowTitle();

        // The QVERIFY inside the lambda returns from the lambda alone: when it fails, the failure
        // is recorded and the lines below still run.
        QList<ZCtrlFile*> files = announced([&] { QVERIFY(!window()->load(bad, true, false)); });
        QCOMPARE(m_requests.size(), 1);
        QCOMPARE(m_requests[0].title, QString("Error"));
        // The message says what failed, which file, and why.
        const QStringList lines = m_requests[0].text.split('\n');
        // value() gives an empty string for a line that is not there, so a shorter message fails
        // the comparison instead of reading past the end.
        QCOMPARE(lines.value(0), QString("Cannot open this Zabu File !"));
        QCOMPARE(lines.value(1), bad);
        QVERIFY2(lines.value(2).contains("ZIP"), qPrintable(m_requests[0].text));
        // The failed load ends with a null notice, so listeners hold no engine file, while the
        // title and the last file stay those of the ordinary file.
        QCOMPARE(files.last(), nullptr);
        QCOMPARE(window()->windowTitle(), titleBefore);
        QCOMPARE(params()->getLastFile(), QFileInfo(m_ogg).absoluteFilePath());

        const QString demo = copyOfDemo("good.zabu");
        ZCtrlFile reference;
        QVERIFY(reference.loadZabuFile(demo));
        // Builds the expected title from author, title and year, leaving out empty parts: with no
        // author, "Song" and 1999 give "Song - 1999". The year is always there, since a year of 0
        // becomes the text "0".
        QStringList parts;
        for (const QString& part :
             {reference.getAuthor(), reference.getTitle(), QString::number(reference.getYear())})
            if (!part.isEmpty())
                parts << part;
        QVERIFY(window()->load(demo, false, false));
        QCOMPARE(window()->windowTitle(), parts.join(" - "));
    }

    void silentFailureWithoutMessage()
    {
        const QString bad = m_home.filePath("broken.zbx");
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        // The second argument is false here, and the failure stays silent.
        // failedEngineOpenThenGoodOne passes true and gets the message.
        QVERIFY(!window()->load(bad, false, false));
        QVERIFY(m_requests.isEmpty());
    }

    void sameMultitrackFileTwice()
    {
        const QString demo = copyOfDemo("twice.zabu");
        const QList<ZCtrlFile*> first =
            announced([&] { QVERIFY(window()->load(demo, true, false)); });
        QCOMPARE(first.size(), 2);
        ZCtrlFile* old = first.last();
        QVERIFY(old);

        // announced() returns its list after the call, but this test needs the number of notices
        // at the moment of deletion, so it keeps a spy of its own.
        QSignalSpy spy(window(), SIGNAL(newZOFile(ZCtrlFile*)));
        // The value -1 stands for "never deleted", which 0 could not, as 0 would mean deleted
        // before the first notice. The expected order is null notice, deletion, new object, so the
        // count read at deletion is 1.
        int noticesWhenDeleted = -1;
        QObject::connect(old, &QObject::destroyed, [&] { noticesWhenDeleted = spy.count(); });
        QVERIFY(window()->load(demo, true, false));
        QCOMPARE(spy.count(), 2);
        QCOMPARE(spy[0].at(0).value<ZCtrlFile*>(), nullptr);
        // Deleted after the null notice and before the new object is announced.
        QCOMPARE(noticesWhenDeleted, 1);
        QVERIFY(spy[1].at(0).value<ZCtrlFile*>() != nullptr);
    }

    void deletedMixFileLeavesTheRegistry()
    {
        const QString demo = copyOfDemo("registry.zabu");
        ZCtrlFile reference;
        QVERIFY(reference.loadZabuFile(demo));
        const QString id = reference.getId();
        const QString kept = m_home.filePath("kept.zabumix");
        QVERIFY(reference.exportZabumixFile(reference.getMixNames().first(), kept, true));
        // This path is registered below but never written, so it stands for a mix file the user
        // has deleted.
        const QString gone = m_home.filePath("gone.zabumix");
        // Both paths go under the demo's id. Loading the demo is what drops the missing one, so
        // the registry is read after the load.
        params()->setZabumix(kept, id);
        params()->setZabumix(gone, id);
        QVERIFY(window()->load(demo, true, false));
        QCOMPARE(params()->getZabumix(id), QStringList() << kept);
    }

    // A mix file handed to the player (command line, file manager) goes onto the multitrack
    // file it belongs to, opened with it; alone, it is kept for that file's next opening.
    void handedMixFiles()
    {
        const QString demo = copyOfDemo("handed.zabu");
        ZCtrlFile reference;
        QVERIFY(reference.loadZabuFile(demo));
        // A level is changed before the mix is saved under a name. That name is what the checks
        // below look for in the window's own engine object.
        reference.setElementLevel(reference.getTopElement().first(), -120, 1);
        QVERIFY(reference.saveCurrentMix("Handed"));
        const QString mix = m_home.filePath("handed.zabumix");
        // The second export has the other mix suffix, so both suffixes are tried.
        const QString later = m_home.filePath("later.zmx");
        QVERIFY(reference.exportZabumixFile("Handed", mix, true));
        QVERIFY(reference.exportZabumixFile("Handed", later, true));
        const QString id = reference.getId();

        // The mix file comes after its multitrack file in the same call and is applied without a
        // dialog.
        const QList<ZCtrlFile*> files = announced([&] { window()->setArguments({demo, mix}); });
        window()->stop();
        QVERIFY2(m_requests.isEmpty(), qPrintable(m_requests.value(0).text));
        QVERIFY(!files.isEmpty() && files.last());
        QVERIFY(files.last()->getMixNames().contains("Handed"));
        QVERIFY(params()->getZabumix(id).contains(mix));

        // Another file open: kept, and said so.
        QVERIFY(window()->load(m_ogg, true, false));
        window()->setArguments({later});
        // One message is expected, which also shows that the multitrack part above asked nothing:
        // the list has not been cleared since the test began.
        QCOMPARE(m_requests.size(), 1);
        QVERIFY2(m_requests[0].text.startsWith("Zabumix kept\n" + later),
                 qPrintable(m_requests[0].text));
        // The mix is filed under the id of the file it belongs to, although an ordinary file is
        // open at this moment.
        QVERIFY(params()->getZabumix(id).contains(later));
        // ... and back with its file.
        const QList<ZCtrlFile*> reopened = announced([&] { window()->load(demo, true, false); });
        QVERIFY(!reopened.isEmpty() && reopened.last());
        QVERIFY(reopened.last()->getMixNames().contains("Handed"));

        // Not a mix file at all.
        m_requests.clear();
        // The suffix is that of a mix file and the content is not, so the refusal has to come from
        // reading the file.
        const QString junk = m_home.filePath("junk.zabumix");
        QFile file(junk);
        // The text is 9 bytes long; a shorter write would leave a different file from the one
        // meant to be tested.
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("not a mix") == 9);
        file.close();
        window()->setArguments({junk});
        QCOMPARE(m_requests.size(), 1);
        QVERIFY2(m_requests[0].text.contains(junk + " is not a Zabumix file."),
                 qPrintable(m_requests[0].text));
    }
};

// The window and its widgets need a QApplication, which this macro creates when Qt Widgets is in
// use. The variant without a GUI would not do.
QTEST_MAIN(TestLoading)
#include "tst_loading.moc"
