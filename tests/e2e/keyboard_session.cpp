// The real program used with the keyboard alone, on a private X server and a private session
// bus: no mouse event from start to quit. A folder comes in through the real folder dialog and
// plays, the keys seek and set the volume, the demo song's mix window lowers a strip and solos
// another (heard in the engine's output), the compact window comes and goes, and Ctrl+Q quits
// with the state saved.
#include "AudioCompare.h"
#include "PlayerSession.h"
#include "XDisplay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>
#include <vector>

using PlayerSession::playerctl;

namespace {
// Before anything is loaded the window is named after the title line.
const QString mainTitle = QStringLiteral("^(Zabu Player Media|No file loaded)$");
// The title line names artist, title and year.
const QString songTitle = QStringLiteral("Glass Harbour");
const int seconds = 2; // of the engine's output measured at a time
const int rate = 44100;
const int blockFrames = rate / 100;
} // namespace

class TestKeyboardSession : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    XDisplay m_display;
    ChildProcess m_player;
    QString m_diskFile;

    template <typename Condition> static bool waitUntil(Condition condition, int timeoutMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (!condition()) {
            if (clock.elapsed() > timeoutMs)
                return false;
            QTest::qWait(50);
        }
        return true;
    }

    // The one visible window whose title matches; empty when there is not exactly one.
    QString windowNamed(const QString& pattern) const
    {
        const QStringList found = m_display.windows(pattern);
        return found.size() == 1 ? found.first() : QString();
    }

    bool focusGoesTo(const QString& pattern, QString* window, int timeoutMs = 10000) const
    {
        return waitUntil(
            [&] {
                *window = windowNamed(pattern);
                return !window->isEmpty() && m_display.focusedWindow() == *window;
            },
            timeoutMs);
    }

    // A window manager gives the focus back to the window when a dialog or a progress window
    // of its goes; without one, the test does, as at the start.
    bool giveBackFocus(const QString& window) const
    {
        if (waitUntil([&] { return m_display.focusedWindow() == window; }, 2000))
            return true;
        return m_display.run("xdotool", {"windowfocus", "--sync", window});
    }

    bool press(const QString& keys) const { return m_display.key(keys); }

    double position() const { return playerctl({"position"}).toDouble(); }
    double volume() const { return playerctl({"volume"}).toDouble(); }

    // The loudness envelope of the next seconds the engine writes to the audio device, after
    // letting a change reach it.
    struct Heard
    {
        std::vector<double> envelope;
        double at = 0; // where in the song it begins, as the player tells, in seconds
    };
    Heard heard() const
    {
        QTest::qWait(1500); // the device's buffer and the gain ramp, then fresh sound
        const qint64 frameBytes = 2 * sizeof(float);
        const double at = position();
        const qint64 size0 = QFileInfo(m_diskFile).size();
        const qint64 needed = qint64(seconds) * rate * frameBytes;
        if (!waitUntil([&] { return QFileInfo(m_diskFile).size() >= size0 + needed; }, 10000))
            return {{}, at};
        QFile file(m_diskFile);
        if (!file.open(QIODevice::ReadOnly) || !file.seek(size0 - size0 % frameBytes))
            return {{}, at};
        const QByteArray bytes = file.read(needed);
        const auto* samples = reinterpret_cast<const float*>(bytes.constData());
        const AudioCompare::Stereo frames(samples, samples + bytes.size() / sizeof(float));
        return {AudioCompare::blockRms(frames, blockFrames), at};
    }

    // The envelope of a render of the demo song with these levels.
    bool render(const QStringList& levels, std::vector<double>* envelope, QString* error)
    {
        const QString out = m_dir.filePath(QStringLiteral("render-%1.wav").arg(levels.join('_')));
        QStringList arguments{"render", ZABU_DEMO, "-o", out};
        for (const QString& level : levels)
            arguments << "--level" << level;
        ChildProcess tool;
        tool.start(ZABU_TOOL, arguments);
        if (!tool.waitForFinished(60000) || tool.exitCode() != 0) {
            *error = "zabu render failed: " + QString::fromLocal8Bit(tool.readAllStandardError());
            return false;
        }
        AudioCompare::Stereo frames;
        int fileRate = 0;
        if (!AudioCompare::readSoundFile(out, &frames, &fileRate, error))
            return false;
        *envelope = AudioCompare::blockRms(frames, blockFrames);
        return true;
    }

    // How the output lines up with a render near the place the player says it plays (the
    // device's buffer delays it a little): the envelopes' correlation, and how much louder than
    // the render the output sounds there (the player's volume).
    struct Likeness
    {
        double correlation = 0;
        double gain = 0;
    };
    static Likeness likeness(const Heard& output, const std::vector<double>& render)
    {
        const int window = int(output.envelope.size());
        const int slack = 150; // blocks either way
        const int from = std::max(0, int(output.at * 100) - slack);
        const int to = std::min(int(render.size()), int(output.at * 100) + window + slack);
        if (window == 0 || to - from < window)
            return {};
        const std::vector<double> near(render.begin() + from, render.begin() + to);
        const AudioCompare::Match match =
            AudioCompare::bestMatch(output.envelope, near, window, to - from);
        if (match.lag > 0)
            return {};
        const double level = AudioCompare::mean(near, size_t(-match.lag), size_t(window));
        return {match.correlation,
                level > 0 ? AudioCompare::mean(output.envelope, 0, size_t(window)) / level : 0};
    }

    // Of the renders that sound at the volume set (the output is the render times the volume,
    // within 3 %), the one whose envelope the output follows best; "none" without one.
    static QString mostLike(const Heard& output, const QList<std::vector<double>*>& renders,
                            const QStringList& names, double volume, QString* report)
    {
        QString best;
        double bestCorrelation = 0;
        for (int i = 0; i < renders.size(); ++i) {
            const Likeness l = likeness(output, *renders.at(i));
            *report +=
                QString(" %1: r %2 gain %3;").arg(names.at(i)).arg(l.correlation).arg(l.gain);
            if (std::abs(l.gain / volume - 1) < 0.03 && l.correlation > bestCorrelation) {
                bestCorrelation = l.correlation;
                best = names.at(i);
            }
        }
        return bestCorrelation > 0.85 ? best : QString("none");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        for (const char* tool : {"Xvfb", "xdotool", "sox", "playerctl"})
            QVERIFY2(
                !QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
                qPrintable(QStringLiteral("%1 is missing: run scripts/install-deps").arg(tool)));
        const QString error = m_display.start();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QVERIFY(QDir().mkpath(m_dir.filePath("bin")));
        QVERIFY(QFile::copy(ZABU_PLAYER, m_dir.filePath("bin/zabu-player")));
        m_diskFile = m_dir.filePath("device.raw");
    }

    void cleanup()
    {
        if (QTest::currentTestFailed())
            PlayerSession::reportFailure(m_display, QStringLiteral("keyboard-failure.png"),
                                         m_dir.filePath("player.log"));
    }

    void cleanupTestCase()
    {
        if (m_player.state() != QProcess::NotRunning) {
            m_player.kill();
            m_player.waitForFinished(5000);
        }
        m_display.stop();
    }

    void keyboardAlone()
    {
        // A folder of a long tone and the demo song, which sorts after it.
        const QString music = m_dir.filePath("music");
        QVERIFY(QDir().mkpath(music));
        QCOMPARE(QProcess::execute("sox", {"-n", "-r", "44100", "-c", "2", music + "/01-tone.ogg",
                                           "synth", "60", "sine", "440"}),
                 0);
        QVERIFY(QFile::copy(ZABU_DEMO, music + "/02-song.zabu"));
        QString error;
        std::vector<double> fullMix, lowered, harmonyAlone;
        QVERIFY2(render({}, &fullMix, &error), qPrintable(error));
        QVERIFY2(render({"Rhythm=-100"}, &lowered, &error), qPrintable(error));
        QVERIFY2(render({"Rhythm=-240"}, &harmonyAlone, &error), qPrintable(error));

        QProcessEnvironment env =
            PlayerSession::onDisplay(m_dir.filePath("home"), m_display.name());
        env.insert("SDL_AUDIODRIVER", "disk");
        env.insert("SDL_DISKAUDIOFILE", m_diskFile);
        env.insert("PHONON_BACKEND", "phonon_gstreamer");
        env.insert("PHONON_GST_AUDIOSINK", "fake");
        m_player.setProcessEnvironment(env);
        m_player.setProcessChannelMode(QProcess::MergedChannels);
        m_player.setStandardOutputFile(m_dir.filePath("player.log"));
        m_player.start(m_dir.filePath("bin/zabu-player"), QStringList());
        QVERIFY2(m_player.waitForStarted(10000), qPrintable(m_player.errorString()));
        QString mainWindow;
        QVERIFY2(waitUntil([&] { return !(mainWindow = windowNamed(mainTitle)).isEmpty(); }, 30000),
                 "no main window");
        QVERIFY(giveBackFocus(mainWindow));

        // The folder dialog takes the typed folder; its entries replace the list and play.
        QVERIFY(press("ctrl+d"));
        QString dialog;
        QVERIFY2(focusGoesTo("^Open Directory$", &dialog), "Ctrl+D shows no folder dialog");
        QVERIFY(m_display.typeText(music));
        QVERIFY(press("Return"));
        QTRY_VERIFY2_WITH_TIMEOUT(m_display.windows("^Open Directory$").isEmpty(),
                                  "the dialog does not take the typed folder", 10000);
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), QString("Playing"), 20000);
        QCOMPARE(QFileInfo(QUrl(playerctl({"metadata", "xesam:url"})).toLocalFile()).fileName(),
                 QString("01-tone.ogg"));

        QVERIFY(giveBackFocus(mainWindow));

        // Space pauses and plays again; Right seeks 5 s on while paused.
        QVERIFY(press("space"));
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), QString("Paused"), 10000);
        const double pausedAt = position();
        QVERIFY(press("Right"));
        QTRY_VERIFY2_WITH_TIMEOUT(
            std::abs(position() - (pausedAt + 5)) < 0.5,
            qPrintable(QString("from %1 s, Right went to %2 s").arg(pausedAt).arg(position())),
            10000);
        QVERIFY(press("space"));
        QTRY_COMPARE_WITH_TIMEOUT(playerctl({"status"}), QString("Playing"), 10000);

        // Two steps of Ctrl+- take the volume 10 points down.
        const double volumeBefore = volume();
        QVERIFY(press("ctrl+minus"));
        QVERIFY(press("ctrl+minus"));
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(volume() - (volumeBefore - 0.10)) < 0.005, 10000);
        const int savedVolume = qRound(volume() * 100);

        // B goes on to the demo song; Ctrl+E opens its mix window, which takes the keys.
        QVERIFY(press("b"));
        QTRY_VERIFY2_WITH_TIMEOUT(!windowNamed(songTitle).isEmpty(), "B does not play the song",
                                  20000);
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_diskFile), 20000);
        QVERIFY(giveBackFocus(mainWindow));
        // Past the start, where the engine fades in.
        QTRY_VERIFY_WITH_TIMEOUT(position() > 2, 10000);
        const Heard before = heard();
        QVERIFY(!before.envelope.empty());
        QVERIFY(press("ctrl+e"));
        QString mix;
        QVERIFY2(focusGoesTo("Mix-Volume", &mix), "Ctrl+E opens no mix window with the focus");

        // The first strip, Rhythm, has the focus: ten times Page Down is 10 dB down.
        for (int i = 0; i < 10; ++i)
            QVERIFY(press("Next"));
        const Heard afterLowering = heard();
        // Right gives the focus to Harmony; S solos it.
        QVERIFY(press("Right"));
        QVERIFY(press("s"));
        const Heard afterSolo = heard();

        // What plays is, at the volume set, the render of the mix the keys made.
        const QList<std::vector<double>*> renders{&fullMix, &lowered, &harmonyAlone};
        const QStringList names{"full mix", "Rhythm -10 dB", "Harmony alone"};
        const double heardVolume = volume();
        QString report;
        const QStringList found{mostLike(before, renders, names, heardVolume, &report),
                                mostLike(afterLowering, renders, names, heardVolume, &report),
                                mostLike(afterSolo, renders, names, heardVolume, &report)};
        qInfo("what plays, against the renders:%s", qPrintable(report));
        QCOMPARE(found, names);

        // Ctrl+E closes the mix window; Ctrl+W goes to the compact window and back.
        QVERIFY(press("ctrl+e"));
        QTRY_VERIFY_WITH_TIMEOUT(m_display.windows("Mix-Volume").isEmpty(), 10000);
        QVERIFY2(focusGoesTo(songTitle, &mainWindow), "the main window does not get the keys back");
        QVERIFY(press("ctrl+w"));
        QString compact;
        QVERIFY2(waitUntil(
                     [&] {
                         compact = windowNamed(songTitle);
                         return !compact.isEmpty() && compact != mainWindow &&
                                m_display.focusedWindow() == compact;
                     },
                     10000),
                 "Ctrl+W does not swap the main window for the compact one");
        QVERIFY(press("ctrl+w"));
        QVERIFY2(focusGoesTo(songTitle, &mainWindow), "Ctrl+W does not bring the main window back");
        QCOMPARE(m_display.windows(songTitle), QStringList{mainWindow});

        // Ctrl+Q quits, and the next start finds the volume and the list.
        QVERIFY(press("ctrl+q"));
        QVERIFY2(m_player.waitForFinished(20000), "Ctrl+Q does not end the program");
        QCOMPARE(m_player.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_player.exitCode(), 0);
        QSettings settings(m_dir.filePath("home/config/Zabu Media/Zabu Player.conf"),
                           QSettings::IniFormat);
        QCOMPARE(settings.value("PlayerParams/States/LastVol").toInt(), savedVolume);
        QSettings playlist(m_dir.filePath("bin/playlist.ini"), QSettings::IniFormat);
        QCOMPARE(playlist.value("PATH").toStringList().size(), 2);
    }
};

QTEST_GUILESS_MAIN(TestKeyboardSession)
#include "keyboard_session.moc"
