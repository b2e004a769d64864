#include "PlayerSession.h"
#include "XDisplay.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QSettings>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <csignal>

using PlayerSession::playerctl;

namespace {
// The time slider of the skin (main/resources/Defines.xml: Design/Sliders/Time).
const QRect timeSlider(73, 224, 258, 12);
const QRect playButton(179, 283, 35, 48);
// The form's places (main/window/ZPMainWindowForm.cpp).
const QRect repeatButton(180, 336, 34, 34);
const QRect playListButton(432, 57, 85, 36);
const QRect repeatPLButton(672, 374, 34, 34);
const QRect rdmButton(636, 373, 36, 36);
} // namespace

// The real program on a private X server and a private session bus: what a user does in the
// window reaches the desktop's applets, and a second start brings the window to the front.
class TestWindowSession : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    // Members are destroyed in reverse order, so the player goes before the display it draws on,
    // and both before the folder that holds its home.
    XDisplay m_display;
    ChildProcess m_player;
    QString m_window;
    QString m_song;
    // Positions from the Seeked signal, in microseconds. They arrive through the event loop, so a
    // test must clear the list before it acts and then wait.
    QList<qlonglong> m_seeked;

    QProcessEnvironment environment() const
    {
        return PlayerSession::onDisplay(m_dir.filePath("home"), m_display.name());
    }

    bool tone(const QString& path, int seconds) const
    {
        return QProcess::execute("sox", {"-n", "-r", "44100", "-c", "2", path, "synth",
                                         QString::number(seconds), "sine", "440"}) == 0;
    }

    // Of windows (xdotool's decimal ids), the one highest in the stacking order. There is no
    // window manager: top-level windows are the root's children, which xwininfo lists top first.
    QString topmost(const QStringList& windows) const
    {
        QString tree;
        if (!m_display.run("xwininfo", {"-root", "-children"}, &tree))
            return QString();
        // Matches only lines that begin with blanks and a hexadecimal id, as the lines of child
        // windows do; headings fall through.
        const QRegularExpression id("^\\s+0x([0-9a-f]+) ");
        for (const QString& line : tree.split('\n')) {
            const QRegularExpressionMatch match = id.match(line);
            // xwininfo prints ids in hexadecimal and xdotool in decimal: 0x400007 becomes 4194311.
            // The first hit is the topmost of the windows asked about.
            const QString window = QString::number(match.captured(1).toULongLong(nullptr, 16));
            if (match.hasMatch() && windows.contains(window))
                return window;
        }
        return QString();
    }

    // Ends a player with SIGTERM and expects exit code 0; one that has already ended is left
    // alone. A failed check marks the current test as failed but returns only from here, so the
    // caller goes on.
    static void stop(QProcess& process)
    {
        if (process.state() == QProcess::NotRunning)
            return;
        ::kill(pid_t(process.processId()), SIGTERM);
        QVERIFY(process.waitForFinished(20000));
        QCOMPARE(process.exitCode(), 0);
    }

private slots:
    // QtTest runs only slots without parameters as tests, so this one is left to the bus.
    void seeked(qlonglong position) { m_seeked << position; }

    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY2(QDBusConnection::sessionBus().isConnected(), "run under dbus-run-session");
        const QString failure = m_display.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY(QDBusConnection::sessionBus().connect(QString(), "/org/mpris/MediaPlayer2",
                                                      "org.mpris.MediaPlayer2.Player", "Seeked",
                                                      this, SLOT(seeked(qlonglong))));
        m_song = m_dir.filePath("evening.wav");
        QVERIFY(tone(m_song, 10));
        m_player.setProcessEnvironment(environment());
        m_player.setProcessChannelMode(QProcess::ForwardedChannels);
        m_player.start(ZABU_PLAYER, {m_song});
        QVERIFY(m_player.waitForStarted(10000));
        QTRY_VERIFY_WITH_TIMEOUT(!(m_window = m_display.windows("^evening$").value(0)).isEmpty(),
                                 30000);
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), QString("Playing"), 20000);
    }

    void cleanupTestCase() { stop(m_player); }

    void clickOnTheTimeSliderIsAnnouncedAsASeek()
    {
        m_seeked.clear();
        // The slider starts at 73 and is 258 wide, so x is 73 + 129 = 202, half of its length; y
        // is 229.
        const QPoint middle(timeSlider.left() + timeSlider.width() / 2, timeSlider.center().y());
        QVERIFY(m_display.click(m_window, middle));
        // One of the 258 pixels is worth 10 s / 258, about 39 ms, so the 200 ms allowed below are
        // some five pixels.
        QTRY_VERIFY_WITH_TIMEOUT(!m_seeked.isEmpty(), 10000);
        // Half of ten seconds, to the slider's pixel.
        QVERIFY2(qAbs(m_seeked.last() - 5000000) < 200000,
                 qPrintable(QString::number(m_seeked.last())));
        // playerctl answers in seconds. Only a lower bound is checked, as the song plays on while
        // the test asks.
        QTRY_VERIFY_WITH_TIMEOUT(playerctl({"position"}).toDouble() >= 4.8, 10000);
    }

    void secondStartBringsTheWindowToTheFront()
    {
        // Another window goes on top: a player of a session without a bus.
        const QString other = m_dir.filePath("morning.wav");
        QVERIFY(tone(other, 10));
        ChildProcess lone;
        QProcessEnvironment env = environment();
        env.insert("XDG_CONFIG_HOME", m_dir.filePath("lone"));
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + m_dir.filePath("no-bus"));
        lone.setProcessEnvironment(env);
        lone.start(ZABU_PLAYER, {other});
        QVERIFY(lone.waitForStarted(10000));
        QString loneWindow;
        QTRY_VERIFY_WITH_TIMEOUT(!(loneWindow = m_display.windows("^morning$").value(0)).isEmpty(),
                                 30000);
        QVERIFY(m_display.run("xdotool", {"windowraise", loneWindow}));
        QTRY_COMPARE_WITH_TIMEOUT(topmost({m_window, loneWindow}), loneWindow, 10000);

        QProcess second;
        second.setProcessEnvironment(environment());
        second.start(ZABU_PLAYER, QStringList());
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(topmost({m_window, loneWindow}), m_window, 10000);
        // Nothing named, nothing changed: the same file goes on playing.
        QCOMPARE(playerctl({"status"}), QString("Playing"));
        stop(lone);
    }

    // A play mode set from the desktop lights its button in the window, and unlights it.
    void playModesFromTheDesktopShowOnTheirButtons()
    {
        // The playlist's buttons show with the playlist.
        QVERIFY(m_display.click(m_window, playListButton.center()));
        const struct
        {
            QStringList on;
            QStringList off;
            QRect button;
        } modes[] = {
            {{"loop", "Track"}, {"loop", "None"}, repeatButton},
            {{"loop", "Playlist"}, {"loop", "None"}, repeatPLButton},
            {{"shuffle", "On"}, {"shuffle", "Off"}, rdmButton},
        };
        for (const auto& mode : modes) {
            const QString what = mode.on.join(' ');
            QCOMPARE(playerctl({mode.off.first()}), mode.off.last());
            const QByteArray unlit = m_display.grab(m_window, mode.button);
            QVERIFY2(!unlit.isEmpty(), qPrintable(what));
            playerctl(mode.on);
            QTRY_COMPARE_WITH_TIMEOUT(playerctl({mode.on.first()}), mode.on.last(), 10000);
            QTRY_VERIFY2_WITH_TIMEOUT(m_display.grab(m_window, mode.button) != unlit,
                                      qPrintable(what + " left its button unlit"), 10000);
            playerctl(mode.off);
            QTRY_COMPARE_WITH_TIMEOUT(playerctl({mode.off.first()}), mode.off.last(), 10000);
            QTRY_VERIFY2_WITH_TIMEOUT(m_display.grab(m_window, mode.button) == unlit,
                                      qPrintable(mode.off.join(' ') + " left its button lit"),
                                      10000);
        }
    }

    // The engine's pause and resume show on the play button as Phonon's do.
    void multitrackResumeLightsThePlayButton()
    {
        const QString track = m_dir.filePath("track.wav");
        QVERIFY(tone(track, 10));
        const QString song = m_dir.filePath("layers.zabu");
        QCOMPARE(QProcess::execute(ZABU_TOOL, {"pack", "-o", song, "--track", "Tone=" + track}), 0);
        QProcess open;
        open.start("playerctl",
                   {"--player=zabuplayer", "open", QUrl::fromLocalFile(song).toString()});
        QVERIFY(open.waitForFinished(20000));
        // The address is awaited before the status: the previous song may still report "Playing",
        // which would let the status check pass too early.
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"metadata", "xesam:url"}),
                                  QUrl::fromLocalFile(song).toString(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), QString("Playing"), 10000);
        // The lit button is taken from the running program itself, so the later comparisons need
        // no stored picture of the skin.
        const QByteArray lit = m_display.grab(m_window, playButton);
        QVERIFY(!lit.isEmpty());
        playerctl({"pause"});
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), QString("Paused"), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(m_display.grab(m_window, playButton) != lit, 10000);
        playerctl({"play"});
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), QString("Playing"), 10000);
        // Compares every byte with the first grab: the button must look exactly as it did before
        // the pause.
        QTRY_COMPARE_WITH_TIMEOUT(m_display.grab(m_window, playButton), lit, 10000);
    }

    // A second start hands over three files of which the middle one holds no audio: the other
    // two replace the playlist and the first plays, one box says what was left out, and the
    // list the running player stores at its quit is the one it shows. Last: it ends the player.
    void secondStartWithAnUnreadableFileKeepsTheReadableOnes()
    {
        const QString first = m_dir.filePath("first.wav");
        const QString last = m_dir.filePath("last.wav");
        QVERIFY(tone(first, 10));
        QVERIFY(tone(last, 10));
        QFile broken(m_dir.filePath("broken.mp3"));
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("no audio\n") > 0);
        broken.close();
        QProcess second;
        second.setProcessEnvironment(environment());
        second.setWorkingDirectory(m_dir.path());
        second.start(ZABU_PLAYER, {"first.wav", "broken.mp3", "last.wav"});
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(m_display.windows("^Error of loading$").size(), 1, 20000);
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"metadata", "xesam:url"}),
                                  QUrl::fromLocalFile(first).toString(), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), QString("Playing"), 10000);
        playerctl({"next"});
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"metadata", "xesam:url"}),
                                  QUrl::fromLocalFile(last).toString(), 20000);
        playerctl({"next"});
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), QString("Stopped"), 20000);
        QCOMPARE(m_display.windows("^Error of loading$").size(), 1);
        // Quit while the box still shows.
        stop(m_player);
        QSettings stored(QFileInfo(ZABU_PLAYER).absolutePath() + "/playlist.ini",
                         QSettings::IniFormat);
        QCOMPARE(stored.value("PATH").toStringList(), QStringList({first, last}));
        QCOMPARE(stored.value("TITLE").toStringList(), QStringList({"first", "last"}));
    }
};

// A QCoreApplication is enough, as the windows belong to the players and not to this process.
QTEST_GUILESS_MAIN(TestWindowSession)
#include "window_session.moc"
