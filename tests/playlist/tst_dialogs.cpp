#include "PlaylistFixture.h"

#include <IZPAction.h>
#include <QAction>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QtTest>
#include <ZPFormats.h>
#include <ZPMainWindow.h>

namespace {
constexpr int OpenDialog = -1;

// The files a real Qt file dialog lists in folder under filter: the user's view of the filter.
QStringList listedBy(const QString& filter, const QString& folder)
{
    QFileDialog dialog(nullptr, QString(), folder, filter);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model)
        return {"no file system model"};
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    // Folders above it may report first.
    const auto folderLoaded = [&] {
        for (const QList<QVariant>& arguments : qAsConst(loaded))
            if (QDir(arguments.value(0).toString()) == QDir(folder))
                return true;
        return false;
    };
    while (!folderLoaded())
        if (!loaded.wait(10000))
            return {"folder not loaded"};
    QStringList names;
    const QModelIndex root = model->index(folder);
    for (int row = 0; row < model->rowCount(root); ++row) {
        const QModelIndex index = model->index(row, 0, root);
        // Files the filter leaves out are either hidden or shown disabled.
        if (!model->isDir(index) && (model->flags(index) & Qt::ItemIsEnabled))
            names << model->fileName(index);
    }
    names.sort();
    return names;
}
} // namespace

// Every file dialog through its menu action: caption, filter, and what that filter lists.
class TestDialogs : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    QTemporaryDir m_folder; // one empty file of every kind a dialog might offer
    QStringList m_audio;    // the names of the audio ones

private slots:
    void initTestCase()
    {
        QVERIFY(f.setUp());
        QVERIFY(m_folder.isValid());
        QStringList names = {"list.m3u",  "list.m3u8", "mix.zabumix", "mix.zmx",
                             "notes.txt", "track.cda", "LOUD.Mp3"};
        for (const QString& suffix : ZPFormats::suffixes())
            m_audio << "a." + suffix;
        m_audio.sort();
        for (const QString& name : names + m_audio) {
            QFile file(m_folder.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The mix dialog is offered only while a multitrack file is open.
        const QString multitrack = f.makeMultitrack("song.zabu", 1, "Song", "Band");
        QVERIFY(!multitrack.isEmpty());
        QVERIFY(f.window()->load(multitrack, true, false));
        f.window()->show();
    }

    void cleanupTestCase() { f.tearDown(); }

    void filtersListTheirFiles_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QStringList>("listed");
        // The dialog matches patterns whatever their case; playback then decides by suffix.
        QStringList audioListed = m_audio + QStringList({"LOUD.Mp3"});
        audioListed.sort();
        const QString audio = "Audio Files (*.zabu *.zbx *.mp3 *.wma *.wav *.ogg *.aiff *.aif "
                              "*.flac *.m4a *.mp4 *.au *.opus *.oga *.aac *.wv *.mka *.mpc)";
        // No menu reaches the window's own open dialog: it is load() without a file.
        QTest::newRow("open a file") << OpenDialog << int(ZModal::Kind::OpenFiles)
                                     << "Open a Zabu File" << audio << audioListed;
        QTest::newRow("add files") << int(IZPAction::AddFiles) << int(ZModal::Kind::OpenFiles)
                                   << "Open File(s)" << audio << audioListed;
        QTest::newRow("play files") << int(IZPAction::PlayFile) << int(ZModal::Kind::OpenFiles)
                                    << "Open File(s)" << audio << audioListed;
        QTest::newRow("open a playlist")
            << int(IZPAction::OpenPlayList) << int(ZModal::Kind::OpenFiles) << "Open a PlayList"
            << "M3U Playlist (*.m3u *.m3u8)" << QStringList({"list.m3u", "list.m3u8"});
        QTest::newRow("save the playlist")
            << int(IZPAction::SavePlayList) << int(ZModal::Kind::SaveFile) << "Save your PlayList"
            << "M3U Playlist (*.m3u)" << QStringList({"list.m3u"});
        QTest::newRow("load a mix file")
            << int(IZPAction::LoadMix) << int(ZModal::Kind::OpenFiles) << "Load an Zabumix"
            << "Zabumix Files (*.zabumix *.zmx)" << QStringList({"mix.zabumix", "mix.zmx"});
        // The first of its filters is the one the dialog opens with.
        QTest::newRow("export the mix")
            << int(IZPAction::ExportMix) << int(ZModal::Kind::SaveFile) << "Export this mix"
            << "WAV 16-bit (*.wav);;WAV float (*.wav);;FLAC (*.flac);;Ogg Vorbis (*.ogg)"
            << QStringList({"a.wav"});
    }

    void filtersListTheirFiles()
    {
        QFETCH(int, action);
        QFETCH(int, kind);
        QFETCH(QString, caption);
        QFETCH(QString, filter);
        QFETCH(QStringList, listed);
        f.requests.clear();
        if (action == OpenDialog) {
            f.window()->load();
        } else {
            IZPAction actions(nullptr);
            actions.getAction(action)->trigger();
        }
        QVERIFY(!f.requests.isEmpty());
        const ZModal::Request& request = f.requests.first();
        QCOMPARE(int(request.kind), kind);
        QCOMPARE(request.title, caption);
        QCOMPARE(request.filter, filter);
        QCOMPARE(listedBy(request.filter, m_folder.path()), listed);
    }
};

QTEST_MAIN(TestDialogs)
#include "tst_dialogs.moc"
