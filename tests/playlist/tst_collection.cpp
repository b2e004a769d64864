// A music collection as it is on a disk: every common format added from a folder, albums in
// the order of their track numbers, titles made from whole file names, sorting in the
// language's order, and every file the player refuses named with its reason.
#include "../engine/ZTestStems.h"
#include "PlaylistFixture.h"

#include <PlayerParams.h>
#include <QMimeData>
#include <QtTest>
#include <ZButton.h>
#include <ZPMainWindow.h>
#include <ZPTestFiles.h>
#include <ZPlayList.h>
#include <ZTextBox.h>

namespace {
QStringList names(const QStringList& paths)
{
    QStringList result;
    for (const QString& path : paths)
        result << QFileInfo(path).fileName();
    return result;
}
} // namespace

class TestCollection : public QObject
{
    Q_OBJECT
    PlaylistFixture f;

    ZPMainWindow* window() { return f.window(); }
    ZTextBox* titleBox()
    {
        for (ZTextBox* box : window()->findChildren<ZTextBox*>())
            if (box->parentWidget() == window())
                return box;
        return nullptr;
    }

    // The folder chosen in the dialog that "+" > "Add folder" opens.
    QString addFolder(const QString& folder)
    {
        f.answers << folder;
        return chooseFromButton(f.formButton("plusButton"), {"Add folder"});
    }

    // As the desktop delivers a drop of files onto the list.
    void drop(const QStringList& paths)
    {
        QMimeData data;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        data.setUrls(urls);
        const QPoint at(10, 10);
        const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
        QDragEnterEvent enter(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.view()->viewport(), &enter);
        QDragMoveEvent move(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.view()->viewport(), &move);
        QDropEvent event(at, actions, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(f.view()->viewport(), &event);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.setUp());
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }
    void cleanupTestCase()
    {
        window()->stop();
        QLocale::setDefault(QLocale::c());
        f.tearDown();
    }

    void init() { QCOMPARE(f.reset(), QString()); }

    // Each format a collection commonly holds is offered by the add dialog and taken from a
    // folder, with its title, artist and length.
    void everyFormatIsAddedFromAFolder_data()
    {
        QTest::addColumn<QString>("suffix");
        for (const char* suffix : {"opus", "oga", "aac", "m4a", "wv", "mka", "mpc"})
            QTest::newRow(suffix) << suffix;
    }

    void everyFormatIsAddedFromAFolder()
    {
        QFETCH(QString, suffix);
        QTemporaryDir music;
        const QString file = music.filePath("tone." + suffix);
        QString error;
        QVERIFY2(
            ZPTestFiles::audioTone(file, 2.0, {"title=Tone in " + suffix, "artist=Band"}, &error),
            qPrintable(error));

        QCOMPARE(chooseFromButton(f.formButton("plusButton"), {"Add file(s)"}), QString());
        QCOMPARE(f.requests.size(), 1);
        QVERIFY2(f.requests[0].filter.contains("*." + suffix + ' ') ||
                     f.requests[0].filter.contains("*." + suffix + ')'),
                 qPrintable(f.requests[0].filter));

        QCOMPARE(addFolder(music.path()), QString());
        QCOMPARE(f.messages(), QStringList());
        QCOMPARE(f.column(3), QStringList({file}));
        QCOMPARE(f.column(0), QStringList({"Tone in " + suffix}));
        QCOMPARE(f.column(2), QStringList({"Band"}));
        QCOMPARE(f.column(1), QStringList({"0:02"}));
        QCOMPARE(f.params()->getLastFile(), file); // the list was empty: it plays
    }

    // Names in capitals are the same kinds: a folder gives them all, each read as what it is
    // (the multitrack file by the engine, with the title inside it).
    void suffixesInCapitalsAreTaken()
    {
        QTemporaryDir music;
        const QString loud = music.filePath("LOUD.MP3");
        QVERIFY2(ZPTestFiles::audioTone(loud, 1.0, {"title=Loud", "artist=Band"}), "no tone");
        const QString song = f.makeMultitrack("song.zabu", 1, "Glass", "Group");
        QVERIFY(QFile::rename(song, music.filePath("SONG.ZABU")));
        QCOMPARE(addFolder(music.path()), QString());
        QCOMPARE(f.messages(), QStringList());
        QCOMPARE(f.column(3), QStringList({loud, music.filePath("SONG.ZABU")}));
        QCOMPARE(f.column(0), QStringList({"Loud", "Glass"}));
    }

    // A folder's files by disc and track number where their tags give them, whatever their
    // names; then the others, in natural name order.
    void foldersAreAddedInAlbumOrder_data()
    {
        QTest::addColumn<QStringList>("files"); // name, then "track" and "disc" as tagged
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("track numbers, names not numbered")
            << QStringList({"Alpha.ogg:3", "Beta.mp3:1", "Gamma.flac:2"})
            << QStringList({"Beta.mp3", "Gamma.flac", "Alpha.ogg"});
        QTest::newRow("two discs")
            << QStringList({"a.flac:1:2", "b.opus:2:1", "c.m4a:1:1", "d.mp3:2:2"})
            << QStringList({"c.m4a", "b.opus", "a.flac", "d.mp3"});
        QTest::newRow("numbered in every kind of tag")
            << QStringList({"e.mka:2", "f.wv:4", "g.aac:1", "h.mpc:3", "i.oga:5", "j.wma:6"})
            << QStringList({"g.aac", "e.mka", "h.mpc", "f.wv", "i.oga", "j.wma"});
        QTest::newRow("untagged files after, by natural name")
            << QStringList({"x 10.ogg", "x 2.ogg", "y.ogg:1"})
            << QStringList({"y.ogg", "x 2.ogg", "x 10.ogg"});
    }

    void foldersAreAddedInAlbumOrder()
    {
        QFETCH(QStringList, files);
        QFETCH(QStringList, expected);
        QTemporaryDir music;
        for (const QString& entry : files) {
            const QStringList parts = entry.split(':');
            QStringList metadata;
            if (parts.size() > 1)
                metadata << "track=" + parts[1];
            if (parts.size() > 2)
                metadata << "disc=" + parts[2];
            QString error;
            QVERIFY2(ZPTestFiles::audioTone(music.filePath(parts[0]), 0.5, metadata, &error),
                     qPrintable(error));
        }
        QCOMPARE(addFolder(music.path()), QString());
        QCOMPARE(f.messages(), QStringList());
        QCOMPARE(names(f.column(3)), expected);
    }

    // Sorting by title or artist through the list's menu follows the language's collation,
    // numbers by value.
    void sortingFollowsTheLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("column");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("expected");
        const QStringList french = {"Zèbre", "Ça commence", "Track 10", "élan", "Track 2"};
        const QStringList frenchSorted = {"Ça commence", "élan", "Track 2", "Track 10", "Zèbre"};
        QTest::newRow("French titles") << "fr_FR"
                                       << "Sort list by title" << 0 << french << frenchSorted;
        QTest::newRow("French artists") << "fr_FR"
                                        << "Sort list by artist" << 2 << french << frenchSorted;
        // The same letters, another language's order.
        QTest::newRow("German titles")
            << "de_DE"
            << "Sort list by title" << 0 << QStringList({"Zander", "Öl", "Ohr"})
            << QStringList({"Ohr", "Öl", "Zander"});
        QTest::newRow("Swedish titles")
            << "sv_SE"
            << "Sort list by title" << 0 << QStringList({"Zander", "Öl", "Ohr"})
            << QStringList({"Ohr", "Zander", "Öl"});
    }

    void sortingFollowsTheLanguage()
    {
        QFETCH(QString, locale);
        QFETCH(QString, entry);
        QFETCH(int, column);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, expected);
        QLocale::setDefault(QLocale(locale));
        QList<QStringList> table = {{}, {}, {}, {}};
        for (int i = 0; i < keys.size(); ++i) {
            table[0] << keys[i];
            table[1] << "0:05";
            table[2] << keys[i];
            table[3] << f.path(QString("%1.ogg").arg(i));
        }
        window()->getListTag(table);
        f.view()->setColumns(table);
        f.view()->refreshList(QStringList());
        const QString problem = chooseFromButton(f.formButton("manageButton"), {"Sort", entry});
        QLocale::setDefault(QLocale::c());
        QCOMPARE(problem, QString());
        QCOMPARE(f.column(column), expected);
    }

    // A file without a title is shown by its whole name up to the suffix, in the title line,
    // the window title and the list; a stem file's ".stem.mp4" counts as its suffix.
    void untaggedFilesShowTheirNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("title");
        QTest::newRow("dots in the name") << "07 - Mr. Brightside.mp3"
                                          << "07 - Mr. Brightside";
        QTest::newRow("dots in a multitrack file's name") << "Live at St. Mary's.zabu"
                                                          << "Live at St. Mary's";
        QTest::newRow("stem file") << "Night Drive.stem.mp4"
                                   << "Night Drive";
    }

    void untaggedFilesShowTheirNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, title);
        QTemporaryDir music;
        const QString file = music.filePath(name);
        if (name.endsWith(".stem.mp4")) {
            QVERIFY(ZTestStems::writeMp4(file, "aac", 2.0));
            QVERIFY(ZTestStems::addStemBox(file, ZTestStems::stemJson()));
        } else if (name.endsWith(".zabu")) {
            const QString stem = f.makeTone("untitled stem.flac", 2);
            QCOMPARE(QProcess::execute(ZABU_TOOL, {"pack", "-o", file, "--track", "Tone=" + stem}),
                     0);
        } else {
            QString error;
            QVERIFY2(ZPTestFiles::ffmpegTone(file, 2.0, {}, &error), qPrintable(error));
        }
        f.answers << QStringList({file});
        QCOMPARE(chooseFromButton(f.formButton("plusButton"), {"Add file(s)"}), QString());
        QCOMPARE(f.messages().join("|"), QString());
        QCOMPARE(f.params()->getLastFile(), file);
        QCOMPARE(f.column(0), QStringList({title}));
        QCOMPARE(titleBox()->text(), title);
        QCOMPARE(window()->windowTitle(), title);
    }

    // Whatever the way in, a file the player does not take is named with the reason.
    void refusedFilesAreNamedWithTheirReason_data()
    {
        QTest::addColumn<QString>("way");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("reason");
        const QByteArray text("this is no audio file at all\n");
        for (const char* way : {"drop", "command line"}) {
            QTest::addRow("%s: no audio behind an audio name", way)
                << way << "broken.mp3" << text << "no audio the player can read was found in it";
            QTest::addRow("%s: a multitrack file that is none", way)
                << way << "broken.zabu" << text << "";
        }
        // TagLib reads these, GStreamer may play them: the formats table still decides.
        QTest::newRow("drop: a kind the player does not take")
            << "drop"
            << "tone.mp2" << QByteArray() << "not a kind of file the player plays";
        QTest::newRow("drop: a missing file") << "drop"
                                              << "gone.ogg" << QByteArray("-") << "no such file";
    }

    void refusedFilesAreNamedWithTheirReason()
    {
        QFETCH(QString, way);
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, reason);
        QTemporaryDir music;
        const QString good = music.filePath("good.ogg");
        QVERIFY2(ZPTestFiles::audioTone(good, 0.5), "no tone");
        const QString file = music.filePath(name);
        if (content.isEmpty()) {
            QString error;
            QVERIFY2(ZPTestFiles::ffmpegTone(file, 0.5, {}, &error), qPrintable(error));
        } else if (content != "-") {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(content) == content.size());
        }
        if (way == "drop") {
            drop({good, file});
            QCOMPARE(f.column(3), QStringList({good}));
        } else {
            window()->setArguments({good, file});
        }
        QCOMPARE(f.requests.size(), 1);
        QCOMPARE(f.requests[0].title, QString("Error of loading"));
        const QStringList lines = f.requests[0].text.split('\n');
        QCOMPARE(lines.value(0), QString("File(s) cannot be loaded : "));
        QCOMPARE(lines.size(), 3);
        QVERIFY2(lines[2].startsWith(file + ": ") && lines[2].size() > file.size() + 2,
                 qPrintable(lines[2]));
        if (!reason.isEmpty())
            QCOMPARE(lines[2], file + ": " + reason);
    }
};

QTEST_MAIN(TestCollection)
#include "tst_collection.moc"
