#include "UrlCatcher.h"
#include "WindowReset.h"
#include "ZPTestFiles.h"

#include <PlayerParams.h>
#include <QDesktopServices>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <ZButton.h>
#include <ZModal.h>
#include <ZPMainWindow.h>

class TestMainWindow : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;
    QList<ZModal::Request> m_requests;
    UrlCatcher m_urls;
    WindowReset m_reset;

    ZPMainWindow* window() { return ZPMainWindow::getInstance(); }
    ZButton* button(const char* name) { return window()->findChild<ZButton*>(name); }

    QSettings storedSettings()
    {
        // QSettings cannot be copied, so returning the temporary relies on guaranteed copy
        // elision. It opens the folder set by initTestCase() and must not be used before that.
        return QSettings(QSettings::NativeFormat, QSettings::UserScope, "Zabu Media",
                         "Zabu Player");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        // The redirects come first, because anything that opens the settings earlier would use the
        // user's own profile.
        QStandardPaths::setTestModeEnabled(true);
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_home.path());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, m_home.path());
        // The playlist file lies outside m_home, beside the program or in its data folder, so a
        // list left by an earlier run has to be deleted by hand.
        QFile::remove(PlayerParams(nullptr).getPLPath());
        // Stands in for the user: each request is stored and answered with Ok at once, so no
        // message box waits for a click.
        ZModal::setAnswerer([this](const ZModal::Request& request) {
            m_requests << request;
            return QVariant(int(QMessageBox::Ok));
        });
        QDesktopServices::setUrlHandler("http", &m_urls, "open");
        QDesktopServices::setUrlHandler("https", &m_urls, "open");
    }

    void cleanupTestCase()
    {
        // The handlers and the answerer point into this object, so they are taken down while it
        // still exists.
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
        ZModal::clearAnswerer();
    }

    void init()
    {
        QCOMPARE(m_reset.toStart(window()), QString());
        m_requests.clear();
        m_urls.urls.clear();
    }

    void oneWindowPerProcess()
    {
        ZPMainWindow* first = ZPMainWindow::getInstance();
        QVERIFY(first);
        QCOMPARE(ZPMainWindow::getInstance(), first);
        int windows = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            windows += qobject_cast<ZPMainWindow*>(widget) != nullptr;
        QCOMPARE(windows, 1);
        QCOMPARE(first->objectName(), QString("ZPMainWindowClass"));
        QCOMPARE(first->size(), QSize(773, 492));
        QCOMPARE(first->windowTitle(), QString("Zabu Player Media"));
    }

    void formWidgets_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QRect>("geometry");
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("quit") << "quitButton" << QRect(757, 84, 15, 31) << false
                              << "Quit Zabu Player";
        QTest::newRow("play") << "playButton" << QRect(179, 283, 35, 48) << true << "Play";
        QTest::newRow("pause") << "pauseButton" << QRect(232, 288, 34, 34) << true << "Pause";
        QTest::newRow("mute") << "muteButton" << QRect(128, 336, 34, 34) << true << "Mute";
        QTest::newRow("repeat") << "repeatButton" << QRect(180, 336, 34, 34) << true
                                << "Repeat Current File";
        QTest::newRow("mix") << "mixButton" << QRect(537, 375, 53, 36) << false
                             << "Save/Load an Zabumix";
        QTest::newRow("shuffle") << "rdmButton" << QRect(636, 373, 36, 36) << true
                                 << "Shuffle Playlist";
        QTest::newRow("compact") << "miniButton" << QRect(231, 374, 36, 36) << false
                                 << "Switch to Compact Mode";
        QTest::newRow("zabu tab") << "zabuButton" << QRect(518, 57, 85, 36) << true << "";
    }

    void formWidgets()
    {
        QFETCH(QString, name);
        QFETCH(QRect, geometry);
        QFETCH(bool, checkable);
        QFETCH(QString, tooltip);
        ZButton* widget = window()->findChild<ZButton*>(name);
        QVERIFY(widget);
        QCOMPARE(widget->geometry(), geometry);
        // The icon fills the button exactly: playButton at QRect(179, 283, 35, 48) must have an
        // icon size of 35 by 48.
        QCOMPARE(widget->iconSize(), geometry.size());
        QCOMPARE(widget->isCheckable(), checkable);
        QCOMPARE(widget->toolTip(), tooltip);
        QCOMPARE(window()->findChild<QLabel*>("musicLabel")->toolTip(), QString("Get more music!"));
        QVERIFY(window()->findChild<ZButton*>("pauseButton")->isDefault());
    }

    void designLookup_data()
    {
        // A key is a path of element names ending in an attribute, with Design as an optional,
        // case-sensitive root. Parents are matched too: Chrono is found under MediaInfo but not
        // under ListView. The isNull column separates a missing attribute from one that is present
        // with an empty value, since both compare equal to "".
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("isNull");
        QTest::addColumn<QString>("value");
        QTest::newRow("element x") << "Design/MediaInfo/Chrono/x" << false << "284";
        QTest::newRow("parent x") << "Design/MediaInfo/x" << false << "70";
        QTest::newRow("tree colour") << "Design/TreeView/ColorTextOn/hexa" << false << "#99FF00";
        QTest::newRow("same tag, other parent")
            << "Design/ListView/ColorTextOn/hexa" << false << "#99FF00";
        QTest::newRow("list item colour") << "Design/ListView/ColorItem/hexa" << false << "#000000";
        QTest::newRow("present but empty") << "Design/TreeView/x" << false << "";
        QTest::newRow("missing attribute") << "Design/MediaInfo/Chrono/hexa" << true << "";
        QTest::newRow("one part") << "Design" << true << "";
        QTest::newRow("without root") << "MediaInfo/Chrono/x" << false << "284";
        QTest::newRow("root in lower case") << "design/MediaInfo/Chrono/x" << true << "";
        QTest::newRow("no such element") << "Design/Nothing/x" << true << "";
        QTest::newRow("wrong ancestor") << "Design/ListView/Chrono/x" << true << "";
        QTest::newRow("fraction") << "Design/MediaInfo/WinFont/pixelSize" << false << "8.5";
        QTest::newRow("list font") << "Design/ListView/WinFont/pixelSize" << false << "11";
        QTest::newRow("mini player") << "Design/MiniPlayer/ButtonPlay/h" << false << "48";
    }

    void designLookup()
    {
        QFETCH(QString, key);
        QFETCH(bool, isNull);
        QFETCH(QString, value);
        const QVariant answer = ZPMainWindow::public_design(key);
        // The variant holds a string even for a missing key; absence shows only in that string
        // being null, so a caller cannot test the variant's type.
        QCOMPARE(answer.userType(), int(QMetaType::QString));
        QCOMPARE(answer.toString().isNull(), isNull);
        QCOMPARE(answer.toString(), value);
    }

    void designDrivenPlacement()
    {
        auto* timeLabel = window()->findChild<QLabel*>("timeLabel");
        QCOMPARE(timeLabel->geometry(), QRect(284, 244, 50, 20));
        QCOMPARE(button("nextButton")->geometry(), QRect(333, 76, 13, 138));
        // This attribute is present but empty, and an empty string converts to 0, so the caller
        // gets a usable coordinate.
        QCOMPARE(QVariant(ZPMainWindow::public_design("Design/TreeView/x")).toInt(), 0);
    }

    void windowCanBeSavedAsPicture()
    {
        const QString path = m_home.filePath("window.png");
        QVERIFY(window()->grab().save(path));
        const QImage picture(path);
        QCOMPARE(picture.size(), QSize(773, 492));
        // The skin's background is drawn: the picture is not one flat colour.
        const QRgb corner = picture.pixel(5, 5);
        const QRgb panel = picture.pixel(200, 140);
        // Fails only when the three sampled pixels share one colour. Corner and panel may match as
        // long as the third point differs.
        QVERIFY(corner != panel || picture.pixel(600, 200) != corner);
    }

    void emptyArgumentsChangeNothing()
    {
        window()->setArguments(QStringList());
        QVERIFY(m_requests.isEmpty());
    }

    void unopenableArgumentsAreReported()
    {
        const QString notes = m_home.filePath("notes.txt");
        // The file is created empty so that it exists and is refused for its kind, whereas the
        // .mp3 is refused for being absent. Both refusals must arrive in one message, in argument
        // order.
        QFile file(notes);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        window()->setArguments({"/no/such/file.mp3", notes});
        QCOMPARE(m_requests.size(), 1);
        QCOMPARE(m_requests[0].kind, ZModal::Kind::Message);
        QCOMPARE(m_requests[0].parent, window());
        QCOMPARE(m_requests[0].title, QString("Information"));
        QCOMPARE(m_requests[0].text, QString("The player cannot open:\n"
                                             "/no/such/file.mp3: no such file\n") +
                                         notes + ": not a kind of file the player plays");
    }

    void dragFollowsTheMouse()
    {
        ZPMainWindow* w = window();
        w->move(100, 100);
        const QPoint start = w->pos();
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(20, 300));
        // The local position stays at the pressed point while the global one moves by (30, 15).
        // From (100, 100) the window must therefore land on (130, 115).
        QMouseEvent drag(QEvent::MouseMove, QPoint(20, 300),
                         w->mapToGlobal(QPoint(20, 300)) + QPoint(30, 15), Qt::LeftButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &drag);
        QCOMPARE(w->pos(), start + QPoint(30, 15));
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(50, 315));
        QMouseEvent after(QEvent::MouseMove, QPoint(50, 315),
                          w->mapToGlobal(QPoint(50, 315)) + QPoint(40, 40), Qt::NoButton,
                          Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &after);
        QCOMPARE(w->pos(), start + QPoint(30, 15));
    }

    void pressAtTheOriginStartsNoDrag()
    {
        // A press at (0, 0) is a null QPoint and must not begin a drag. If it did, the move below
        // would shift the window by (25, 25).
        ZPMainWindow* w = window();
        const QPoint start = w->pos();
        // QTest takes a null point for the widget's centre, so the press is sent by hand.
        QMouseEvent press(QEvent::MouseButtonPress, QPoint(0, 0), w->mapToGlobal(QPoint(0, 0)),
                          Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &press);
        QMouseEvent drag(QEvent::MouseMove, QPoint(0, 0), w->mapToGlobal(QPoint(25, 25)),
                         Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(w, &drag);
        QCOMPARE(w->pos(), start);
        QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    }

    void musicAreaOpensTheMusicPage_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("opens");
        // The rows pin down the edges: x from 360 to 410 and y from 20 to 65 open the page,
        // borders included, while 359 and 66 are just outside.
        QTest::newRow("top left corner") << QPoint(360, 20) << true;
        QTest::newRow("inside") << QPoint(385, 40) << true;
        QTest::newRow("bottom right corner") << QPoint(410, 65) << true;
        QTest::newRow("left of it") << QPoint(359, 40) << false;
        QTest::newRow("below it") << QPoint(385, 66) << false;
    }

    void musicAreaOpensTheMusicPage()
    {
        QFETCH(QPoint, at);
        QFETCH(bool, opens);
        QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, at);
        QCOMPARE(m_urls.urls.size(), opens ? 1 : 0);
        if (opens) {
            // The page is appended to the site address from the settings, so that address must
            // come without a trailing slash.
            const QString expected = window()->getParams()->getMusicSite() + "/music";
            QCOMPARE(m_urls.urls[0], QUrl(expected));
        }
    }

    void closingWithoutAFileSavesOnlyThePlaylist()
    {
        PlayerParams* params = window()->getParams();
        // Closing is expected to skip the states while no file has been loaded, so this test has
        // to run before the ones that set a last file.
        QVERIFY(params->getLastFile().isEmpty());
        const QString song = m_home.filePath("song.ogg");
        window()->getListTag({{"song"}, {"0:01"}, {"Band"}, {song}});
        window()->close();
        QSettings settings = storedSettings();
        // Only the absence of the keys proves that nothing was saved; the getters would report
        // defaults either way.
        for (const char* key :
             {"States/LastVol", "States/LastMute", "States/LastRepeat", "States/LastImprovise",
              "PlayList/LastRandom", "PlayList/LastRepeatPL"})
            QVERIFY2(!settings.contains(QString("PlayerParams/") + key), key);
        const QList<QStringList> playlist = params->getPL();
        QCOMPARE(playlist.size(), 4);
        QCOMPARE(playlist[3], QStringList() << song);
    }

    void commandLineFileReplacesThePlaylistAndPlays()
    {
        const QString song = m_home.filePath("given.ogg");
        QVERIFY(ZPTestFiles::tone(song, 1.0));
        // The option is neither reported nor added to the playlist. The song.ogg entry left by the
        // test before has to be gone, as the given file replaces the list.
        window()->setArguments({"--verbose", song});
        QVERIFY(m_requests.isEmpty());
        QCOMPARE(window()->getParams()->getPlayListPath(), QStringList() << song);
        QCOMPARE(window()->getParams()->getLastFile(), song);
        QVERIFY(window()->isPlaying());
        window()->stop();
    }

    void closingAfterALoadSavesTheStates()
    {
        PlayerParams* params = window()->getParams();
        params->setLastFile("/music/song.ogg");
        button("improviseButton")->setChecked(true);
        button("rdmButton")->setChecked(true);
        button("repeatPLButton")->setChecked(false);
        window()->show();
        window()->close();
        QVERIFY(params->getLastImprovise());
        QVERIFY(params->getLastRandom());
        QVERIFY(!params->getLastRepeatPL());
        QVERIFY(!params->getLastMute());
        QVERIFY(!params->getLastRepeat());
        QCOMPARE(params->getLastVolume(), 80);
        // The volume of 80 is also the default, so the getter alone proves nothing; the key shows
        // that it was stored.
        QVERIFY(storedSettings().contains("PlayerParams/States/LastVol"));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
