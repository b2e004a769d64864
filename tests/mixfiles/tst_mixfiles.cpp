/*
 * Runs the main window's commands for saving and loading a mix and checks what they leave behind:
 * the mix file, the registry and last folder in the parameters, and the mix name in the tree. A
 * ZModal answerer stands in for the user; it records every request and replies from the member
 * fields. A test must fill those fields before it invokes a command, because the replies are taken
 * while the command runs. init() empties them before each test row, but the window and its
 * parameters are shared by all tests, so the save and load tests take their registry entry out
 * again.
 */
#include "ZPTestFiles.h"

#include <PlayerParams.h>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <SaveMixName.h>
#include <ZCheckableTreeView.h>
#include <ZCtrlFile.h>
#include <ZModal.h>
#include <ZPMainWindow.h>

// The mix commands of the real window on a copy of the demo song: saving the current mix to a
// mix file through the name dialog, loading a mix file back, and the registry of both.
class TestMixFiles : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;
    // Path of the writable copy of the demo in m_home; openSong() loads it again whenever a test
    // needs a multitrack file.
    QString m_song;
    // What the answerer saw, and what it gives.
    QList<ZModal::Request> m_requests;
    QStringList m_locations; // the location field of each name dialog as it opened
    QStringList m_names;     // one per name dialog; a dialog beyond them is cancelled
    QString m_browseTo;      // when set, the name dialog browses to this folder first
    QString m_openFile;      // the answer of the open dialog

    ZPMainWindow* window() { return ZPMainWindow::getInstance(); }
    PlayerParams* params() { return window()->getParams(); }
    ZCheckableTreeView* tree() { return window()->findChild<ZCheckableTreeView*>(); }

    // Records the request before answering it, so cancelled ones are counted too. The type of the
    // reply depends on the kind: an int result for dialogs and messages, a list of paths for
    // OpenFiles, one path for OpenDirectory. An empty list or path plays the part of a cancelled
    // chooser.
    QVariant answer(const ZModal::Request& request)
    {
        m_requests << request;
        switch (request.kind) {
        case ZModal::Kind::Dialog:
            return answerNameDialog(request.dialog);
        case ZModal::Kind::OpenFiles:
            return m_openFile.isEmpty() ? QStringList() : QStringList{m_openFile};
        case ZModal::Kind::OpenDirectory:
            return m_browseTo;
        default:
            return int(QMessageBox::Ok);
        }
    }

    // Types the name and presses Ok as a user would, so that the dialog's own wiring runs.
    QVariant answerNameDialog(QDialog* dialog)
    {
        auto* location = dialog->findChild<QLineEdit*>("dirLocation");
        auto* name = dialog->findChild<QLineEdit*>("lineEdit");
        // A dialog without these two fields is not the name dialog, and is cancelled before
        // anything below uses a null pointer.
        if (!location || !name)
            return int(QDialog::Rejected);
        // Has to be read before the name is typed, since the location field follows the name:
        // "Song_" turns into "Song_Live".
        m_locations << location->text();
        if (m_names.isEmpty())
            return int(QDialog::Rejected);
        // The click asks for a folder through ZModal, so answer() is entered a second time, with
        // OpenDirectory, while this call is still running.
        if (!m_browseTo.isEmpty())
            dialog->findChild<QPushButton*>("changeButton")->click();
        name->setText(m_names.takeFirst());
        dialog->findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        // Returned for an empty name too. The names "", "" and "Live" therefore lead to two
        // warnings and three dialogs in save().
        return int(QDialog::Accepted);
    }

    // The messages alone, as "title: text", in the order they appeared; the choosers and dialogs
    // also held in m_requests are left out.
    QStringList warnings() const
    {
        QStringList texts;
        for (const ZModal::Request& request : m_requests)
            if (request.kind == ZModal::Kind::Message)
                texts << request.title + ": " + request.text;
        return texts;
    }

    int dialogCount() const
    {
        return int(std::count_if(m_requests.begin(), m_requests.end(), [](const auto& request) {
            return request.kind == ZModal::Kind::Dialog;
        }));
    }

    // Opens the demo copy and returns its engine file.
    ZCtrlFile* openSong()
    {
        // The spy must exist before load(), or the signal would be missed. If several arrive, the
        // last one names the file now open.
        QSignalSpy spy(window(), SIGNAL(newZOFile(ZCtrlFile*)));
        if (!window()->load(m_song, true, false) || spy.isEmpty())
            return nullptr;
        return spy.last().at(0).value<ZCtrlFile*>();
    }

    static bool writeFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // Comes before the first call of window(), so that the window never starts on the user's
        // own settings.
        ZPTestFiles::isolateSettings(m_home.path());
        // QSignalSpy can store the pointer argument only when its type is registered under this
        // name.
        qRegisterMetaType<ZCtrlFile*>("ZCtrlFile*");
        m_song = m_home.filePath("Song.zabu");
        QVERIFY(QFile::copy(ZABU_DEMO, m_song));
        QVERIFY(window());
        // The answerer captures this object, which is why cleanupTestCase() removes it.
        ZModal::setAnswerer([this](const ZModal::Request& request) { return answer(request); });
    }

    void cleanupTestCase() { ZModal::clearAnswerer(); }

    void init()
    {
        m_requests.clear();
        m_locations.clear();
        m_names.clear();
        m_browseTo.clear();
        m_openFile.clear();
    }

    // Tests SaveMixName without the window's save command. An empty m_browseTo is the cancelled
    // folder chooser; the location must stay as it was, and typing "Live" must still extend it to
    // "Song_Live" in the old folder.
    void cancelledBrowseKeepsTheFolder()
    {
        SaveMixName dialog(window());
        dialog.setLocation(m_home.path(), "Song");
        auto* location = dialog.findChild<QLineEdit*>("dirLocation");
        const QString before = location->text();
        m_browseTo.clear(); // the folder dialog is cancelled
        dialog.findChild<QPushButton*>("changeButton")->click();
        QCOMPARE(location->text(), before);
        dialog.findChild<QLineEdit*>("lineEdit")->setText("Live");
        QCOMPARE(location->text(), m_home.path() + QDir::separator() + "Song_Live");
    }

    void nothingWithoutMultitrackFile()
    {
        const QString ogg = m_home.filePath("tone.ogg");
        QVERIFY(ZPTestFiles::tone(ogg, 1.0));
        QSignalSpy spy(window(), SIGNAL(newZOFile(ZCtrlFile*)));
        // The song is opened first so that the plain audio file really replaces a multitrack file;
        // the null pointer checked below announces that change.
        QVERIFY(openSong());
        QVERIFY(window()->load(ogg, true, false));
        QCOMPARE(spy.last().at(0).value<ZCtrlFile*>(), nullptr);
        params()->setLastZabumixDirectory(QString());
        // Replies are laid out although none should be used: a command that wrongly asked would
        // then go all the way and show up in m_requests or in the last folder.
        m_names = QStringList{"Live"};
        m_openFile = m_home.filePath("any.zabumix");
        // The return value only says that the slot was found and called. The effects are checked
        // separately below.
        QVERIFY(QMetaObject::invokeMethod(window(), "saveZabumix"));
        QVERIFY(QMetaObject::invokeMethod(window(), "loadZabumix"));
        QVERIFY(m_requests.isEmpty());
        QCOMPARE(params()->getLastZabumixDirectory(), QString());
    }

    void save_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("browse");
        QTest::addColumn<QStringList>("expectedWarnings");
        const QString emptyName = "Warning: Please, enter a name for your Zabumix !";
        QTest::newRow("named") << QStringList{"Live"} << false << QStringList();
        QTest::newRow("empty name asks again")
            << QStringList{"", "", "Live"} << false << QStringList{emptyName, emptyName};
        QTest::newRow("browsed folder") << QStringList{"Live"} << true << QStringList();
        QTest::newRow("cancelled") << QStringList() << false << QStringList();
    }

    void save()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, browse);
        QFETCH(QStringList, expectedWarnings);
        ZCtrlFile* file = openSong();
        QVERIFY(file);
        const QString id = file->getId();
        QTemporaryDir last;
        QTemporaryDir browsed;
        params()->setLastZabumixDirectory(last.path());
        // Snapshots for the cancelled row, which must leave both the registry and the shown mix
        // name as they were.
        const QStringList registryBefore = params()->getZabumix(id);
        const QString mixBefore = tree()->skinOptions().mixName;
        m_names = names;
        if (browse)
            m_browseTo = browsed.path();

        QVERIFY(QMetaObject::invokeMethod(window(), "saveZabumix"));

        QCOMPARE(warnings(), expectedWarnings);
        // One dialog per name, but at least one: with no names at all the single dialog still
        // opens and is cancelled.
        const int dialogs = qMax(1, int(names.size()));
        QCOMPARE(dialogCount(), dialogs);
        // Every dialog, also one reopened after an empty name, starts from the last folder.
        QStringList starts;
        for (int i = 0; i < dialogs; ++i)
            starts << last.path() + "/Song_";
        QCOMPARE(m_locations, starts);
        // A cancelled save must leave no trace: same registry, same last folder, same mix name and
        // no file written.
        if (names.isEmpty()) {
            QCOMPARE(params()->getZabumix(id), registryBefore);
            QCOMPARE(params()->getLastZabumixDirectory(), last.path());
            QCOMPARE(tree()->skinOptions().mixName, mixBefore);
            QVERIFY(QDir(last.path()).isEmpty());
            return;
        }
        const QString folder = browse ? browsed.path() : last.path();
        const QString mixPath = folder + "/Song_Live.zabumix";
        QVERIFY(QFile::exists(mixPath));
        QCOMPARE(ZObjFile::getZabumixFileId(mixPath), id);
        QVERIFY(params()->getZabumix(id).contains(mixPath));
        QCOMPARE(tree()->skinOptions().mixName, QString("Live"));
        // The folder actually used is remembered, so after browsing the next dialog would start
        // from the browsed one.
        QCOMPARE(params()->getLastZabumixDirectory(), folder);
        QVERIFY(file->getMixNames().contains("Live"));
        // The id is the same for every row, so this entry would otherwise stay in the registry
        // while its temporary folder disappears.
        params()->removeZabumix(mixPath, id);
    }

    void load_data()
    {
        QTest::addColumn<QString>("fileId"); // "song" for the demo's own id
        QTest::addColumn<QString>("level");
        QTest::addColumn<bool>("chosen");
        QTest::addColumn<QStringList>("expectedWarnings");
        QTest::newRow("own mix") << "song"
                                 << "-60" << true << QStringList();
        // "MIX" marks the spot where load() puts the path of the mix file, which is known only
        // once the temporary folder exists.
        QTest::newRow("mix of another file")
            << "another-file"
            << "-60" << true
            << QStringList{"Warning: No Zabumix loaded !\nMIX belongs to another Zabu file."};
        // Differs from "own mix" only in the level, 9999 against -60, so the refusal can come from
        // nothing else.
        QTest::newRow("broken mix file")
            << "song"
            << "9999" << true
            << QStringList{
                   "Error: Cannot load this Zabumix File !\nthe mix file holds a bad level"};
        QTest::newRow("open dialog cancelled") << "song"
                                               << "-60" << false << QStringList();
    }

    void load()
    {
        QFETCH(QString, fileId);
        QFETCH(QString, level);
        QFETCH(bool, chosen);
        QFETCH(QStringList, expectedWarnings);
        ZCtrlFile* file = openSong();
        QVERIFY(file);
        const QString id = file->getId();
        // A different name for each row, such as "Loaded own mix", so a mix left by an earlier row
        // cannot satisfy the check on getMixNames().
        const QString mixName = QString("Loaded %1").arg(QTest::currentDataTag());
        QTemporaryDir last;
        QTemporaryDir folder;
        params()->setLastZabumixDirectory(last.path());
        const QString mixPath = folder.filePath("mix.zabumix");
        const QString xml = QString("<zabumix version=\"1.0\" file=\"%1\" name=\"%2\">"
                                    "<level element=\"any\" value=\"%3\"/></zabumix>")
                                .arg(fileId == "song" ? id : fileId, mixName, level);
        QVERIFY(writeFile(mixPath, xml.toUtf8()));
        if (chosen)
            m_openFile = mixPath;

        QVERIFY(QMetaObject::invokeMethod(window(), "loadZabumix"));

        expectedWarnings.replaceInStrings("MIX", mixPath);
        QCOMPARE(warnings(), expectedWarnings);
        QCOMPARE(m_requests.first().kind, ZModal::Kind::OpenFiles);
        QCOMPARE(m_requests.first().text, last.path());
        // The chosen folder is remembered even when the mix in it is refused; only a cancelled
        // dialog keeps the previous one.
        QCOMPARE(params()->getLastZabumixDirectory(), chosen ? folder.path() : last.path());
        // A mix counts as loaded only if a file was chosen and no warning is expected. The
        // registry and the song's mix names must both agree with that, in either direction.
        const bool loaded = chosen && expectedWarnings.isEmpty();
        QCOMPARE(params()->getZabumix(id).contains(mixPath), loaded);
        QCOMPARE(file->getMixNames().contains(mixName), loaded);
        params()->removeZabumix(mixPath, id);
    }
};

QTEST_MAIN(TestMixFiles)
#include "tst_mixfiles.moc"
