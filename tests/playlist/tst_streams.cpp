#include "HttpTestServer.h"
#include "PlaylistFixture.h"

#include <IZPAction.h>
#include <PlayerParams.h>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>
#include <ZButton.h>
#include <ZPMainWindow.h>
#include <ZPMpris.h>
#include <ZPlayList.h>

// Web streams typed into "Play url", played from a server of the test's own on 127.0.0.1: a
// whole file, and a station that names its songs (ICY metadata), ends or cannot be reached.
class TestStreams : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    HttpTestServer m_server;
    QString m_tone;      // mp3, "Tune" by "Band", 2.5 s
    QByteArray m_frames; // a second of mp3 that the stations send over and over
    qint64 m_bytesPerSecond = 0;

    template <typename T> T* mainChild(const QString& name)
    {
        return f.window()->findChild<T*>(name);
    }

    static QByteArray contents(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QString timeShown() { return mainChild<QLabel>("timeLabel")->text(); }

    // Types the address into the dialog of "Play url" and accepts it.
    void playUrl(const QString& address)
    {
        f.inspect = [address](const ZModal::Request& request) {
            auto* box = request.dialog ? request.dialog->findChild<QComboBox*>() : nullptr;
            if (!box)
                return;
            box->clearEditText();
            QTest::keyClicks(box->lineEdit(), address);
        };
        f.answers << int(QDialog::Accepted);
        QCOMPARE(
            chooseFromButton(mainChild<ZButton>("optionButton"), {"Open File(s) ...", "Play url"}),
            QString());
        f.inspect = nullptr;
        QCOMPARE(f.requests.value(0).title, QString("Open URL"));
    }

    QString mprisUrl()
    {
        return ZPMpris(f.window())
            .playerState()
            .value("Metadata")
            .toMap()
            .value("xesam:url")
            .toString();
    }

    // A station sending faster than it plays, as stations do at first so that a player's
    // buffer fills at once.
    HttpTestServer::Stream station(const QString& title, double seconds = -1)
    {
        HttpTestServer::Stream stream;
        stream.audio = m_frames;
        stream.title = title;
        stream.bytesPerSecond = 8 * m_bytesPerSecond;
        stream.stopAfter = seconds < 0 ? -1 : qint64(seconds * m_bytesPerSecond);
        return stream;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.setUp());
        m_tone = f.makeTone("tone.mp3", 2.5, "Tune", "Band");
        // A second at a station's usual rate, in bare frames (no tag, no Xing header).
        const QString second = f.path("second.mp3");
        QProcess ffmpeg;
        ffmpeg.start("ffmpeg", {"-v", "error", "-f", "lavfi", "-i", "sine=frequency=440:duration=1",
                                "-ac", "2", "-ar", "44100", "-b:a", "128k", "-id3v2_version", "0",
                                "-write_xing", "0", second});
        QVERIFY2(ffmpeg.waitForFinished(30000) && ffmpeg.exitCode() == 0,
                 ffmpeg.readAllStandardError().constData());
        QVERIFY(!m_tone.isEmpty());
        m_server.serveFile("/tone.mp3", contents(m_tone));
        m_frames = contents(second);
        QVERIFY(!m_frames.isEmpty());
        m_bytesPerSecond = m_frames.size();
        m_server.serveStream("/live", station("Band - Live Song"));
        m_server.serveStream("/brief", station("Band - Short Song", 2));
        QString why;
        QVERIFY2(m_server.listen(&why), qPrintable(why));
    }

    void cleanupTestCase() { f.tearDown(); }

    void init()
    {
        QCOMPARE(f.reset(), QString());
        f.window()->show(); // its menus are clicked
    }

    void servedFilePlaysToItsEnd()
    {
        const QString url = m_server.url("/tone.mp3");
        playUrl(url);
        QCOMPARE(f.column(3), QStringList({url}));
        QCOMPARE(f.params()->getLastFile(), url);
        QCOMPARE(mprisUrl(), url);
        QTRY_VERIFY_WITH_TIMEOUT(f.window()->isPlaying(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(timeShown(), QString("00:01"), 10000);
        QVERIFY(m_server.requests().contains("/tone.mp3"));
        // A file with a length ends as a file does: the list stops at its end, nothing said.
        QTRY_VERIFY_WITH_TIMEOUT(!f.window()->isPlaying(), 10000);
        QCOMPARE(f.column(1), QStringList({"0:02"}));
        QCOMPARE(f.messages(), QStringList());
    }

    void stationNamesWhatItPlays()
    {
        const QString url = m_server.url("/live");
        playUrl(url);
        // The station's name first, then the song it plays.
        QTRY_COMPARE_WITH_TIMEOUT(f.column(0), QStringList({"Zabu Test Radio"}), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(f.column(0), QStringList({"Band - Live Song"}), 10000);
        QCOMPARE(f.window()->windowTitle(), QString("Band - Live Song"));
        QCOMPARE(f.window()->nowPlaying().title, QString("Band - Live Song"));
        QCOMPARE(mprisUrl(), url);
        // The time runs on; a station has no length.
        QTRY_COMPARE_WITH_TIMEOUT(timeShown(), QString("00:01"), 10000);
        QCOMPARE(f.column(1), QStringList({""}));
        QVERIFY(f.window()->isPlaying());
        // Stopped by the user, it is no broken stream.
        QTest::mouseClick(mainChild<ZButton>("stopButton"), Qt::LeftButton);
        QVERIFY(!f.window()->isPlaying());
        QCoreApplication::processEvents();
        QCOMPARE(f.messages(), QStringList());
    }

    void brokenStreamsAreReportedOnce_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("reason");
        QTest::newRow("nothing listens") << "/live" << true << "refused";
        QTest::newRow("the station stops sending") << "/brief" << false << "the stream ended";
    }

    void brokenStreamsAreReportedOnce()
    {
        QFETCH(QString, path);
        QFETCH(bool, refused);
        QFETCH(QString, reason);
        const QString url =
            refused ? QString("http://127.0.0.1:%1%2").arg(HttpTestServer::refusedPort()).arg(path)
                    : m_server.url(path);
        const int asked = m_server.requests().count(path);
        playUrl(url);
        QTRY_VERIFY_WITH_TIMEOUT(!f.errorsShown().isEmpty(), 15000);
        QVERIFY(!f.window()->isPlaying());
        QCOMPARE(m_server.requests().count(path), asked + (refused ? 0 : 1));
        for (int turn = 0; turn < 10; ++turn)
            QCoreApplication::processEvents();
        const QStringList shown = f.errorsShown();
        QCOMPARE(shown.size(), 1);
        QVERIFY2(shown[0].contains(url) && shown[0].contains(reason, Qt::CaseInsensitive),
                 qPrintable(shown[0]));
    }

    void streamRowSurvivesRestartAndPlaylistFile()
    {
        const QString url = m_server.url("/live");
        playUrl(url);
        QTRY_COMPARE_WITH_TIMEOUT(f.column(0), QStringList({"Band - Live Song"}), 10000);

        const QString list = f.path("radio.m3u");
        f.answers << list;
        IZPAction(nullptr).getAction(IZPAction::SavePlayList)->trigger();
        f.window()->newZPL();
        f.answers << list;
        IZPAction(nullptr).getAction(IZPAction::OpenPlayList)->trigger();
        QCOMPARE(f.column(3), QStringList({url}));
        QCOMPARE(f.messages(), QStringList());

        f.window()->load(url, true, false);
        f.window()->close();
        ZPMainWindow restarted(nullptr, Qt::Window);
        restarted.getInitPL();
        QCOMPARE(restarted.findChild<ZPlayList*>()->table().value(3), QStringList({url}));
        // The stream of the last run is the loaded entry again, ready to play.
        QCOMPARE(restarted.getParams()->getLastFile(), url);
        QVERIFY(restarted.zFileIsNull());
        QCOMPARE(restarted.nowPlaying().path, url);
    }
};

QTEST_MAIN(TestStreams)
#include "tst_streams.moc"
