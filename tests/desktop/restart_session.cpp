#include "../engine/ZTestStems.h"
#include "PlayerSession.h"
#include "XDisplay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

using PlayerSession::playerctl;

namespace {
// The form's places (main/window/ZPMainWindowForm.cpp) and the compact window's (MiniPlayer of
// main/resources/Defines.xml), in window coordinates.
const QSize mainSize(773, 492);
const QSize compactSize(306, 114);
const QPoint playButton(179 + 35 / 2, 283 + 48 / 2);
const QPoint optionButton(71 + 95 / 2, 374 + 36 / 2);
const QPoint miniButton(231 + 36 / 2, 374 + 36 / 2);
const QPoint quitButton(757 + 15 / 2, 84 + 31 / 2);
const QPoint switchButton(249 + 36 / 2, 59 + 36 / 2);
const QPoint compactQuitButton(255 + 31 / 2, 5 + 15 / 2);
const QPoint mixVolumeButton(601 + 34 / 2, 376 + 34 / 2);
// Points of the surfaces that no control covers.
const QPoint mainSurface(300, 30);
const QPoint compactSurface(150, 22);
// A pointer that slips shows by this much or more; a step that short is one a hand makes.
const int slipPx = 2;
const int toneSeconds = 6;
} // namespace

// The real program closed and started again, under a window manager as on a desktop: its
// windows come back where the user dragged them, the compact one if it showed, and the file
// that played resumes where it stood.
class TestRestartSession : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    XDisplay m_display;
    ChildProcess m_windowManager;
    ChildProcess m_player;
    QString m_program;
    QString m_tone;
    QString m_stems;

    QProcessEnvironment environment(const XDisplay& display) const
    {
        return PlayerSession::onDisplay(m_dir.filePath("home"), display.name());
    }

    static double position() { return playerctl({"position"}).toDouble(); }

    // Starts a window manager on display and waits until it runs.
    static bool startWindowManager(const XDisplay& display, ChildProcess* manager)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", display.name());
        manager->setProcessEnvironment(env);
        manager->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        manager->start("openbox", {"--sm-disable"});
        if (!manager->waitForStarted(10000))
            return false;
        QElapsedTimer clock;
        clock.start();
        QString check;
        while (clock.elapsed() < 15000) {
            if (display.run("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}, &check) &&
                check.contains("window id"))
                return true;
            QTest::qWait(100);
        }
        return false;
    }

    // The visible window of that size (the main and the compact window share their title).
    static QString shown(const XDisplay& display, const QSize& size)
    {
        for (const QString& window : display.windows("."))
            if (geometry(display, window).size() == size)
                return window;
        return QString();
    }

    static QRect geometry(const XDisplay& display, const QString& window)
    {
        QString text;
        if (!display.run("xdotool", {"getwindowgeometry", window}, &text))
            return QRect();
        const QRegularExpressionMatch at =
            QRegularExpression("Position: (-?\\d+),(-?\\d+)").match(text);
        const QRegularExpressionMatch size =
            QRegularExpression("Geometry: (\\d+)x(\\d+)").match(text);
        if (!at.hasMatch() || !size.hasMatch())
            return QRect();
        return QRect(at.captured(1).toInt(), at.captured(2).toInt(), size.captured(1).toInt(),
                     size.captured(2).toInt());
    }

    // The window with the frame the window manager put around it (xdotool counts the frame's
    // offset twice in the position of a framed window: xwininfo tells where it is).
    static QRect frame(const XDisplay& display, const QString& window)
    {
        QString info;
        QString extents;
        if (!display.run("xwininfo", {"-id", window}, &info) ||
            !display.run("xprop", {"-id", window, "_NET_FRAME_EXTENTS"}, &extents))
            return QRect();
        const auto number = [&info](const char* label) {
            return QRegularExpression(QString(label) + ":\\s+(-?\\d+)")
                .match(info)
                .captured(1)
                .toInt();
        };
        const QRegularExpressionMatch sides =
            QRegularExpression("= (\\d+), (\\d+), (\\d+), (\\d+)").match(extents);
        if (!sides.hasMatch())
            return QRect();
        return QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"),
                     number("Width"), number("Height"))
            .adjusted(-sides.captured(1).toInt(), -sides.captured(3).toInt(),
                      sides.captured(2).toInt(), sides.captured(4).toInt());
    }

    static QString text(const QRect& r)
    {
        return QString("%1x%2 at (%3, %4)").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
    }

    static QPoint pointer(const XDisplay& display)
    {
        QString text;
        display.run("xdotool", {"getmouselocation"}, &text);
        const QRegularExpressionMatch at = QRegularExpression("x:(-?\\d+) y:(-?\\d+)").match(text);
        return QPoint(at.captured(1).toInt(), at.captured(2).toInt());
    }

    static bool near(const QPoint& a, const QPoint& b, int px)
    {
        return qAbs(a.x() - b.x()) <= px && qAbs(a.y() - b.y()) <= px;
    }

    // xdotool's move waits for the pointer to arrive and so never returns when it is there
    // already, as on a window that came back where the last click was.
    static bool click(const XDisplay& display, const QString& window, const QPoint& at)
    {
        return display.run("xdotool", {"mousemove_relative", "--", "1", "1"}) &&
               display.click(window, at);
    }

    static QString text(const QPoint& p) { return QString("(%1, %2)").arg(p.x()).arg(p.y()); }

    // Starts the program on display, its arguments args, and waits for its window of size.
    QString start(const XDisplay& display, const QStringList& args, const QSize& size)
    {
        m_player.setProcessEnvironment(environment(display));
        m_player.setProcessChannelMode(QProcess::MergedChannels);
        m_player.setStandardOutputFile(m_dir.filePath("player.log"), QIODevice::Append);
        m_player.start(m_program, args);
        if (!m_player.waitForStarted(10000))
            return QString();
        QString window;
        QElapsedTimer clock;
        clock.start();
        while ((window = shown(display, size)).isEmpty() && clock.elapsed() < 30000)
            QTest::qWait(100);
        return window;
    }

    // Quits with the window's quit button, as a user does, and waits for the program to end.
    bool quit(const XDisplay& display, const QString& window, const QPoint& button)
    {
        if (!click(display, window, button) || !m_player.waitForFinished(20000))
            return false;
        return m_player.exitStatus() == QProcess::NormalExit && m_player.exitCode() == 0;
    }

    // A press on the window's surface at grab, the pointer moved by steps, a release. The
    // first step is a long one, the way a quick hand starts a drag.
    static bool drag(const XDisplay& display, const QString& window, const QPoint& grab,
                     const QList<QPoint>& steps)
    {
        if (!display.run("xdotool", {"mousemove_relative", "--", "1", "1"}) ||
            !display.run("xdotool", {"mousemove", "--sync", "--window", window,
                                     QString::number(grab.x()), QString::number(grab.y())}) ||
            !display.run("xdotool", {"mousedown", "1"}))
            return false;
        for (const QPoint& step : steps) {
            if (!display.run("xdotool", {"mousemove_relative", "--sync", "--",
                                         QString::number(step.x()), QString::number(step.y())}))
                return false;
        }
        return display.run("xdotool", {"mouseup", "1"});
    }

    // Drags window by its surface point grab to at and checks that the point stayed under the
    // pointer.
    void dragTo(const XDisplay& display, const QString& window, const QPoint& grab,
                const QPoint& at)
    {
        const QPoint from = geometry(display, window).topLeft();
        const QPoint way = at - from;
        const QPoint first(way.x() / 2, way.y() / 2);
        const QPoint second((way.x() - first.x()) / 2, (way.y() - first.y()) / 2);
        QVERIFY(drag(display, window, grab, {first, second, way - first - second}));
        const QPoint wanted = pointer(display) - grab;
        QTRY_VERIFY2_WITH_TIMEOUT(
            near(geometry(display, window).topLeft(), wanted, slipPx),
            qPrintable("the window stands at " + text(geometry(display, window).topLeft()) +
                       ", the grabbed point under the pointer puts it at " + text(wanted)),
            5000);
    }

    // Turns "Resume the last file where it stopped" over in the main menu's Parameters, with
    // the keyboard as the menu offers: its fourth entry, then the second of that submenu.
    void toggleResume(const QString& window)
    {
        QVERIFY(click(m_display, window, optionButton));
        for (const char* key : {"Down", "Down", "Down", "Down", "Right", "Down", "Return"}) {
            QTest::qWait(150); // menus open on a timer of their own; keys before it go astray
            QVERIFY(m_display.key(key));
        }
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        for (const char* tool : {"Xvfb", "xdotool", "xprop", "openbox", "sox", "playerctl"})
            QVERIFY2(
                !QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
                qPrintable(QStringLiteral("%1 is missing: run scripts/install-deps").arg(tool)));
        const QString failure = m_display.start();
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        QVERIFY2(startWindowManager(m_display, &m_windowManager), "openbox does not start");
        // A copy of the program keeps its playlist file (next to the program) out of the build
        // tree, where other tests read it.
        QVERIFY(QDir().mkpath(m_dir.filePath("bin")));
        m_program = m_dir.filePath("bin/zabu-player");
        QVERIFY(QFile::copy(ZABU_PLAYER, m_program));
        m_tone = m_dir.filePath("tone.wav");
        QCOMPARE(QProcess::execute("sox", {"-n", "-r", "44100", "-c", "2", m_tone, "synth",
                                           QString::number(toneSeconds), "sine", "440"}),
                 0);
        m_stems = m_dir.filePath("song.stem.mp4");
        QVERIFY(ZTestStems::writeMp4(m_stems, "aac", toneSeconds));
        QVERIFY(ZTestStems::addStemBox(m_stems, ZTestStems::stemJson()));
    }

    void cleanup()
    {
        if (QTest::currentTestFailed())
            PlayerSession::reportFailure(m_display, "restart-failure.png",
                                         m_dir.filePath("player.log"));
        if (m_player.state() != QProcess::NotRunning) {
            m_player.kill();
            m_player.waitForFinished(5000);
        }
    }

    // A first start shows the player alone; once the user asked for the tips (here stored as
    // the tips window and the preferences store it), they open with the player at each start.
    void tipsOpenAtStartOnlyWhenAsked()
    {
        const QSize tipsSize(406, 306);
        QString window = start(m_display, {}, mainSize);
        QVERIFY2(!window.isEmpty(), "no main window");
        // Answering the remote control, the player has been through its start.
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), QString("Stopped"), 20000);
        QVERIFY2(shown(m_display, tipsSize).isEmpty(), "the tips opened at a first start");
        QVERIFY(quit(m_display, window, quitButton));

        {
            QSettings settings(m_dir.filePath("home/config/Zabu Media/Zabu Player.conf"),
                               QSettings::IniFormat);
            settings.setValue("PlayerParams/WantTip", true);
        }
        window = start(m_display, {}, mainSize);
        QVERIFY2(!window.isEmpty(), "no main window at the second start");
        QTRY_VERIFY2_WITH_TIMEOUT(!shown(m_display, tipsSize).isEmpty(), "no tips", 20000);
        QVERIFY(quit(m_display, window, quitButton));
        QSettings(m_dir.filePath("home/config/Zabu Media/Zabu Player.conf"), QSettings::IniFormat)
            .remove("PlayerParams/WantTip");
    }

    void windowComesBackWhereItWasDragged()
    {
        QString window = start(m_display, {m_tone}, mainSize);
        QVERIFY2(!window.isEmpty(), "no main window");
        const QPoint target = geometry(m_display, window).topLeft() + QPoint(100, 60);
        dragTo(m_display, window, mainSurface, target);
        const QPoint dragged = geometry(m_display, window).topLeft();
        QVERIFY(quit(m_display, window, quitButton));

        window = start(m_display, {}, mainSize);
        QVERIFY2(!window.isEmpty(), "no main window at the second start");
        QTRY_COMPARE_WITH_TIMEOUT(geometry(m_display, window).topLeft(), dragged, 5000);
        QVERIFY(quit(m_display, window, quitButton));
    }

    // The compact window stands in where the main window stood, each goes back where the user
    // left it at each switch, and the one that showed at quit shows at the next start.
    void compactWindowComesBackAtTheNextStart()
    {
        QString main = start(m_display, {}, mainSize);
        QVERIFY2(!main.isEmpty(), "no main window");
        const QPoint mainAt = geometry(m_display, main).topLeft();
        QVERIFY(click(m_display, main, miniButton));
        QString compact;
        QTRY_VERIFY_WITH_TIMEOUT(!(compact = shown(m_display, compactSize)).isEmpty(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(geometry(m_display, compact).topLeft(), mainAt, 5000);
        QVERIFY(click(m_display, compact, switchButton));
        QTRY_VERIFY_WITH_TIMEOUT(shown(m_display, compactSize).isEmpty(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(geometry(m_display, main).topLeft(), mainAt, 5000);
        QVERIFY(click(m_display, main, miniButton));
        QTRY_VERIFY_WITH_TIMEOUT(shown(m_display, mainSize).isEmpty(), 10000);
        const QPoint compactAt = mainAt + QPoint(60, 40);
        dragTo(m_display, compact, compactSurface, compactAt);

        QVERIFY(click(m_display, compact, switchButton));
        QTRY_VERIFY_WITH_TIMEOUT(shown(m_display, compactSize).isEmpty(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(geometry(m_display, main).topLeft(), mainAt, 5000);
        QVERIFY(click(m_display, main, miniButton));
        QTRY_VERIFY_WITH_TIMEOUT(shown(m_display, mainSize).isEmpty(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(geometry(m_display, compact).topLeft(), compactAt, 5000);
        QVERIFY(quit(m_display, compact, compactQuitButton));

        compact = start(m_display, {}, compactSize);
        QVERIFY2(!compact.isEmpty(), "the compact window does not show at the next start");
        QVERIFY(shown(m_display, mainSize).isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(geometry(m_display, compact).topLeft(), compactAt, 5000);
        QVERIFY(click(m_display, compact, switchButton));
        QTRY_VERIFY_WITH_TIMEOUT(!(main = shown(m_display, mainSize)).isEmpty(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(geometry(m_display, main).topLeft(), mainAt, 5000);
        QVERIFY(quit(m_display, main, quitButton));
    }

    void resumeStartsWhereTheFileStood_data()
    {
        QTest::addColumn<bool>("turnOff"); // in the menu, before the quit
        QTest::addColumn<double>("quitAt");
        QTest::addColumn<bool>("idleRun"); // a start and a quit between, with no Play
        QTest::addColumn<bool>("resumes");
        QTest::newRow("quit halfway") << false << 2.5 << false << true;
        QTest::newRow("quit halfway, then a run without Play") << false << 2.5 << true << true;
        QTest::newRow("quit in the last two seconds") << false << 4.3 << false << false;
        QTest::newRow("resume turned off") << true << 2.5 << false << false;
    }

    void resumeStartsWhereTheFileStood()
    {
        QFETCH(bool, turnOff);
        QFETCH(double, quitAt);
        QFETCH(bool, idleRun);
        QFETCH(bool, resumes);
        QString window = start(m_display, {m_tone}, mainSize);
        QVERIFY2(!window.isEmpty(), "no main window");
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), QString("Playing"), 20000);
        if (turnOff)
            toggleResume(window);
        QTRY_VERIFY_WITH_TIMEOUT(position() >= quitAt, 10000);
        QVERIFY(quit(m_display, window, quitButton));
        if (idleRun) {
            window = start(m_display, {}, mainSize);
            QVERIFY2(!window.isEmpty(), "no main window at the run without Play");
            QTRY_VERIFY_WITH_TIMEOUT(playerctl({"metadata", "xesam:url"}).endsWith("/tone.wav"),
                                     20000);
            QVERIFY(quit(m_display, window, quitButton));
        }
        if (idleRun) {
            window = start(m_display, {}, mainSize);
            QVERIFY2(!window.isEmpty(), "no main window at the run without Play");
            QTRY_VERIFY_WITH_TIMEOUT(playerctl({"metadata", "xesam:url"}).endsWith("/tone.wav"),
                                     20000);
            QVERIFY(quit(m_display, window, quitButton));
        }

        window = start(m_display, {}, mainSize);
        QVERIFY2(!window.isEmpty(), "no main window at the second start");
        // The file is there again, waiting for Play.
        QTRY_VERIFY_WITH_TIMEOUT(playerctl({"metadata", "xesam:url"}).endsWith("/tone.wav"), 20000);
        QCOMPARE(playerctl({"status"}), QString("Stopped"));
        QVERIFY(click(m_display, window, playButton));
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), QString("Playing"), 10000);
        // Where it started: the position as soon as the time runs, read on the second tick so
        // that a seek still on its way has landed. Under the sanitizers on a busy machine the
        // sound may take seconds to start, so no wall clock is trusted here.
        double first = 0;
        QTRY_VERIFY_WITH_TIMEOUT((first = position()) > 0, 20000);
        double startedAt = 0;
        QTRY_VERIFY_WITH_TIMEOUT((startedAt = position()) > first, 20000);
        const QString found = QString("it started at about %1 s").arg(startedAt, 0, 'f', 2);
        qInfo("%s", qPrintable(found));
        // A slow poll makes it look later.
        if (resumes)
            QVERIFY2(startedAt > quitAt - 0.8 && startedAt < quitAt + 2.0, qPrintable(found));
        else
            QVERIFY2(startedAt < 1.5, qPrintable(found));
        QVERIFY(quit(m_display, window, quitButton));
        if (turnOff) {
            // Back on for what follows, as a user would.
            window = start(m_display, {}, mainSize);
            QVERIFY(!window.isEmpty());
            toggleResume(window);
            QVERIFY(quit(m_display, window, quitButton));
        }
    }

    // Dragged on a large screen, started again where only a smaller one is left: the window
    // stays where enough of it shows, and comes onto the screen from where none does.
    void positionFromAScreenThatIsGone_data()
    {
        QTest::addColumn<QPoint>("draggedTo");   // on 2048 x 1280
        QTest::addColumn<QPoint>("comesBackAt"); // on 1024 x 640
        QTest::newRow("partly on the small screen") << QPoint(700, 400) << QPoint(700, 400);
        // In the middle of the small screen.
        QTest::newRow("beyond the small screen") << QPoint(1200, 700) << QPoint(125, 73);
    }

    void positionFromAScreenThatIsGone()
    {
        QFETCH(QPoint, draggedTo);
        QFETCH(QPoint, comesBackAt);
        XDisplay large;
        const QString failure = large.start(QSize(2048, 1280));
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        ChildProcess largeManager;
        QVERIFY2(startWindowManager(large, &largeManager), "openbox does not start");
        QString window = start(large, {}, mainSize);
        QVERIFY2(!window.isEmpty(), "no main window on the large screen");
        dragTo(large, window, mainSurface, draggedTo);
        QVERIFY(quit(large, window, quitButton));

        window = start(m_display, {}, mainSize);
        QVERIFY2(!window.isEmpty(), "no main window on the small screen");
        QTRY_VERIFY2_WITH_TIMEOUT(
            near(geometry(m_display, window).topLeft(), comesBackAt, 1),
            qPrintable("it stands at " + text(geometry(m_display, window).topLeft())), 5000);
        // Its quit button may be off the screen: the way a logout ends it.
        ::kill(pid_t(m_player.processId()), SIGTERM);
        QVERIFY(m_player.waitForFinished(20000));
        QCOMPARE(m_player.exitCode(), 0);
        largeManager.terminate();
        largeManager.waitForFinished(5000);
    }

    // A stem mixed by hand (a stem muted: the stems sound in place of the master) comes back
    // so at the next start, unless the listener turned keeping mixes off; then the master
    // plays again, as the file's own mix says.
    void mixComesBackAfterARestart_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::addColumn<QString>("comesBack"); // what the mix window's title says it plays
        QTest::newRow("mixes kept") << true << "the stems play";
        QTest::newRow("keeping turned off") << false << "the master plays";
    }

    void mixComesBackAfterARestart()
    {
        QFETCH(bool, keep);
        QFETCH(QString, comesBack);
        const QString settingsFile = m_dir.filePath("home/config/Zabu Media/Zabu Player.conf");
        const QString keepKey = "PlayerParams/Preferences/KeepMixes";
        if (!keep)
            QSettings(settingsFile, QSettings::IniFormat).setValue(keepKey, false);
        QString window = start(m_display, {m_stems}, mainSize);
        QVERIFY2(!window.isEmpty(), "no main window");
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), QString("Playing"), 20000);
        const auto mixWindowSays = [this] {
            const QString mix = m_display.windows("Mix-Volume").value(0);
            return mix.isEmpty() ? QString("no mix window")
                                 : m_display.windowName(mix).section(" · ", -1);
        };
        QVERIFY(click(m_display, window, mixVolumeButton));
        QTRY_COMPARE_WITH_TIMEOUT(mixWindowSays(), QString("the master plays"), 10000);
        // The first strip takes the focus from the keyboard, and its key mutes it.
        QVERIFY(m_display.key("Tab"));
        QVERIFY(m_display.key("m"));
        QTRY_COMPARE_WITH_TIMEOUT(mixWindowSays(), QString("the stems play"), 10000);
        QVERIFY(quit(m_display, window, quitButton));

        window = start(m_display, {}, mainSize);
        QVERIFY2(!window.isEmpty(), "no main window at the second start");
        QTRY_VERIFY_WITH_TIMEOUT(playerctl({"metadata", "xesam:url"}).endsWith("/song.stem.mp4"),
                                 20000);
        QVERIFY(click(m_display, window, mixVolumeButton));
        QTRY_COMPARE_WITH_TIMEOUT(mixWindowSays(), comesBack, 10000);
        QVERIFY(quit(m_display, window, quitButton));
        QSettings(settingsFile, QSettings::IniFormat).remove(keepKey);
    }

    // Low on a screen 900 pixels high, the main window leaves no room below it for the mix
    // window, which comes up until the whole of it shows, its title bar and border included;
    // its title names the song.
    void mixWindowOpensWhollyOnTheScreen()
    {
        const QSize screen(1440, 900);
        XDisplay display;
        const QString failure = display.start(screen);
        QVERIFY2(failure.isEmpty(), qPrintable(failure));
        ChildProcess manager;
        QVERIFY2(startWindowManager(display, &manager), "openbox does not start");
        {
            QSettings settings(m_dir.filePath("home/config/Zabu Media/Zabu Player.conf"),
                               QSettings::IniFormat);
            settings.setValue("PlayerParams/States/WindowX", 300);
            settings.setValue("PlayerParams/States/WindowY", 380);
        }
        const QString window = start(display, {ZABU_DEMO}, mainSize);
        QVERIFY2(!window.isEmpty(), "no main window");
        QTRY_COMPARE_WITH_TIMEOUT(geometry(display, window).topLeft(), QPoint(300, 380), 5000);
        QVERIFY(click(display, window, mixVolumeButton));
        QString mix;
        QTRY_VERIFY_WITH_TIMEOUT(!(mix = display.windows("Mix-Volume").value(0)).isEmpty(), 10000);
        QCOMPARE(display.windowName(mix), QString("Mix-Volume : Glass Harbour"));
        QTRY_VERIFY2_WITH_TIMEOUT(QRect(QPoint(0, 0), screen).contains(frame(display, mix)),
                                  qPrintable("the mix window stands " + text(frame(display, mix))),
                                  5000);
        ::kill(pid_t(m_player.processId()), SIGTERM);
        QVERIFY(m_player.waitForFinished(20000));
        QCOMPARE(m_player.exitCode(), 0);
        manager.terminate();
        manager.waitForFinished(5000);
    }
};

QTEST_GUILESS_MAIN(TestRestartSession)
#include "restart_session.moc"
