// The real program driven by mouse and keyboard on a private X server: the play button makes
// the multitrack song's mix come out of the audio device, the load button's dialog takes a typed
// path and plays an ordinary file, and a termination signal closes the program cleanly.
#include "AudioCompare.h"
#include "PlayerSession.h"
#include "XDisplay.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

namespace {
// Centres of the form's buttons, in window coordinates.
const QPoint stopButton(74 + 34 / 2, 336 + 34 / 2);
const QPoint playButton(179 + 35 / 2, 283 + 48 / 2);
const QPoint loadButton(232 + 34 / 2, 336 + 34 / 2);
const QPoint miniButton(231 + 36 / 2, 374 + 36 / 2);
// The compact window's, from MiniPlayer of the design file.
const QPoint switchButton(249 + 36 / 2, 59 + 36 / 2);
const QRect compactTimeSlider(20, 40, 262, 16);
// Where the skin puts the time label (MediaInfo/Chrono of the design file).
const QRect timeLabel(284, 244, 50, 20);

// The song's title, as the demo build packs it.
const QString songTitle = QStringLiteral("Glass Harbour");
const QString ordinaryBaseName = QStringLiteral("tone-check");

const int blockMs = 10;
const int windowBlocks = 400; // 4 s of the song compared
const int maxLagBlocks = 50;  // a start offset of up to 0.5 s either way
const double minCorrelation = 0.9;
// The waveform of each half second against the render's, after the fade-in at the start: a
// track missing drops it well below.
const int segments = 8;
const int fadeBlocks = 10;
const double minWaveformCorrelation = 0.98;
// The default volume plays the mix at full level; a much fainter output is not the mix.
const double minLevelRatio = 0.25;
} // namespace

class TestUserSession : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;
    XDisplay m_display;
    ChildProcess m_player;
    QString m_program;
    QString m_diskFile;
    QString m_window;

    QProcessEnvironment playerEnvironment() const
    {
        QProcessEnvironment env =
            PlayerSession::onDisplay(m_dir.filePath("home"), m_display.name());
        env.insert("SDL_AUDIODRIVER", "disk");
        env.insert("SDL_DISKAUDIOFILE", m_diskFile);
        env.insert("PHONON_BACKEND", "phonon_gstreamer");
        env.insert("PHONON_GST_AUDIOSINK", "fake");
        return env;
    }

    // Whether the player has the disk driver's file open, that is, the engine's output runs.
    bool holdsDiskFile() const
    {
        const QDir fds(QStringLiteral("/proc/%1/fd").arg(m_player.processId()));
        // The descriptors are links to files, to sockets and pipes, some of them dangling.
        for (const QFileInfo& fd :
             fds.entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
            if (fd.symLinkTarget() == m_diskFile)
                return true;
        return false;
    }

    qint64 diskFileSize() const { return QFileInfo(m_diskFile).size(); }

    // Polls a condition with side effects, which QTRY_VERIFY would evaluate once too often.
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

    bool timeLabelChanged(QByteArray* shown) const
    {
        const QByteArray now = m_display.grab(m_window, timeLabel);
        if (now.isEmpty() || now == *shown)
            return false;
        *shown = now;
        return true;
    }

    static bool runTool(const QString& program, const QStringList& arguments, QString* error)
    {
        ChildProcess tool;
        tool.setProcessChannelMode(QProcess::MergedChannels);
        tool.start(program, arguments);
        if (tool.waitForFinished(60000) && tool.exitStatus() == QProcess::NormalExit &&
            tool.exitCode() == 0)
            return true;
        *error = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) +
                 QStringLiteral(" failed: ") + QString::fromLocal8Bit(tool.readAll());
        tool.kill();
        tool.waitForFinished(1000);
        return false;
    }

    // On a mismatch both envelopes go next to the test, for a look at what came out.
    static void saveEnvelopes(const std::vector<double>& recorded,
                              const std::vector<double>& reference)
    {
        QFile file(QDir::current().filePath(QStringLiteral("usersession-envelopes.txt")));
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        QTextStream out(&file);
        out << "# block(10ms) recorded reference\n";
        for (size_t i = 0; i < std::max(recorded.size(), reference.size()); ++i)
            out << i << ' ' << (i < recorded.size() ? recorded[i] : 0.0) << ' '
                << (i < reference.size() ? reference[i] : 0.0) << '\n';
        qWarning("envelopes written to %s", qPrintable(file.fileName()));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        for (const char* tool : {"Xvfb", "xdotool", "import", "sox"})
            QVERIFY2(
                !QStandardPaths::findExecutable(QLatin1String(tool)).isEmpty(),
                qPrintable(QStringLiteral("%1 is missing: run scripts/install-deps").arg(tool)));
        const QString error = m_display.start();
        QVERIFY2(error.isEmpty(), qPrintable(error));
        // A copy of the program keeps its playlist file (next to the program) out of the build
        // tree, where other tests read it.
        QVERIFY(QDir().mkpath(m_dir.filePath("bin")));
        m_program = m_dir.filePath("bin/zabu-player");
        QVERIFY(QFile::copy(ZABU_PLAYER, m_program));
        QVERIFY(QFileInfo(m_program).isExecutable());
        m_diskFile = m_dir.filePath("device.raw");
    }

    void cleanup()
    {
        if (QTest::currentTestFailed())
            PlayerSession::reportFailure(m_display, QStringLiteral("usersession-failure.png"),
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

    void playButtonPlaysTheMix()
    {
        QString error;
        const QString referenceFile = m_dir.filePath("reference.wav");
        QVERIFY2(runTool(ZABU_TOOL, {"render", ZABU_DEMO, "-o", referenceFile}, &error),
                 qPrintable(error));
        AudioCompare::Stereo reference;
        int rate = 0;
        QVERIFY2(AudioCompare::readSoundFile(referenceFile, &reference, &rate, &error),
                 qPrintable(error));
        const int blockFrames = rate * blockMs / 1000;

        m_player.setProcessEnvironment(playerEnvironment());
        m_player.setProcessChannelMode(QProcess::MergedChannels);
        m_player.setStandardOutputFile(m_dir.filePath("player.log"));
        m_player.start(m_program, {ZABU_DEMO});
        QVERIFY2(m_player.waitForStarted(10000), qPrintable(m_player.errorString()));
        QVERIFY2(waitUntil(
                     [&] {
                         const QStringList found = m_display.windows(songTitle);
                         m_window = found.size() == 1 ? found.first() : QString();
                         return !m_window.isEmpty();
                     },
                     30000),
                 "no window named after the song");
        // The song named on the command line starts playing by itself: stop it, so that the
        // output measured below is the play button's.
        QTRY_VERIFY2_WITH_TIMEOUT(holdsDiskFile(), "the song on the command line does not play",
                                  20000);
        QVERIFY(m_display.click(m_window, stopButton));
        QTRY_VERIFY2_WITH_TIMEOUT(!holdsDiskFile(), "the stop button leaves the output running",
                                  10000);
        QVERIFY(QFile::remove(m_diskFile));

        QVERIFY(m_display.click(m_window, playButton));
        const qint64 needed =
            qint64(windowBlocks + 2 * maxLagBlocks) * blockFrames * qint64(2 * sizeof(float));
        QTRY_VERIFY2_WITH_TIMEOUT(diskFileSize() >= needed,
                                  "the play button does not bring the audio output back", 30000);

        AudioCompare::Stereo recorded;
        QVERIFY2(AudioCompare::readRawStereo(m_diskFile, size_t(needed) / (2 * sizeof(float)),
                                             &recorded, &error),
                 qPrintable(error));
        const std::vector<double> recordedEnvelope = AudioCompare::blockRms(recorded, blockFrames);
        const std::vector<double> referenceEnvelope =
            AudioCompare::blockRms(reference, blockFrames);
        const AudioCompare::Match match = AudioCompare::bestMatch(
            recordedEnvelope, referenceEnvelope, windowBlocks, maxLagBlocks);
        const double recordedLevel = AudioCompare::mean(
            recordedEnvelope, size_t(std::max(0, match.lag)), size_t(windowBlocks));
        const double referenceLevel = AudioCompare::mean(
            referenceEnvelope, size_t(std::max(0, -match.lag)), size_t(windowBlocks));
        QStringList waveforms;
        double worstWaveform = 1.0;
        const size_t segmentFrames = size_t(windowBlocks / segments) * size_t(blockFrames);
        for (int segment = 0; segment < segments; ++segment) {
            const size_t referenceStart =
                size_t(fadeBlocks) * size_t(blockFrames) + size_t(segment) * segmentFrames;
            const long recordedStart = long(referenceStart) + long(match.lag) * blockFrames;
            const double r =
                recordedStart < 0
                    ? 0.0
                    : AudioCompare::waveformMatch(recorded, size_t(recordedStart), reference,
                                                  referenceStart, segmentFrames, 2 * blockFrames);
            worstWaveform = std::min(worstWaveform, r);
            waveforms << QString::number(r, 'f', 3);
        }
        const QString found =
            QStringLiteral("envelope correlation %1 at a lag of %2 ms, level %3 against %4, "
                           "waveform correlations %5")
                .arg(match.correlation, 0, 'f', 3)
                .arg(match.lag * blockMs)
                .arg(recordedLevel, 0, 'g', 3)
                .arg(referenceLevel, 0, 'g', 3)
                .arg(waveforms.join(QLatin1Char(' ')));
        qInfo("%s", qPrintable(found));
        const bool isTheMix = match.correlation >= minCorrelation &&
                              recordedLevel >= minLevelRatio * referenceLevel &&
                              worstWaveform >= minWaveformCorrelation;
        if (!isTheMix)
            saveEnvelopes(recordedEnvelope, referenceEnvelope);
        QVERIFY2(isTheMix,
                 qPrintable(QStringLiteral("the output is not the song's mix: ") + found));
    }

    void loadDialogPlaysATypedPath()
    {
        QVERIFY2(m_player.state() == QProcess::Running && !m_window.isEmpty(),
                 "the player is not running");
        QString error;
        const QString song = m_dir.filePath(ordinaryBaseName + ".ogg");
        QVERIFY2(
            runTool("sox",
                    {"-n", "--comment", "", "--add-comment", "TITLE=Tone", "--add-comment",
                     "ARTIST=Sine", "-r", "44100", "-c", "2", song, "synth", "60", "sine", "440"},
                    &error),
            qPrintable(error));

        QVERIFY(m_display.click(m_window, loadButton));
        QString dialog;
        QVERIFY2(waitUntil(
                     [&] {
                         dialog = m_display.windows(QStringLiteral("^Open File\\(s\\)$")).value(0);
                         return !dialog.isEmpty();
                     },
                     10000),
                 "the load button opens no \"Open File(s)\" dialog");
        // Typed keys go to the focused window: the dialog, with its file name field focused.
        QTRY_COMPARE_WITH_TIMEOUT(m_display.focusedWindow(), dialog, 5000);
        QVERIFY(m_display.typeText(song));
        QVERIFY(m_display.key(QStringLiteral("Return")));
        QTRY_VERIFY2_WITH_TIMEOUT(m_display.windows(QStringLiteral("^Open File\\(s\\)$")).isEmpty(),
                                  "the dialog does not take the typed path", 10000);

        QTRY_COMPARE_WITH_TIMEOUT(m_display.windowName(m_window), ordinaryBaseName, 20000);
        QTRY_VERIFY2_WITH_TIMEOUT(!holdsDiskFile(),
                                  "the multitrack output keeps running beside the ordinary file",
                                  10000);
        // Two changes of the time label: the first may only be the reset to zero, the second is
        // Phonon's time moving on.
        QByteArray shown = m_display.grab(m_window, timeLabel);
        QVERIFY(!shown.isEmpty());
        QVERIFY2(waitUntil([&] { return timeLabelChanged(&shown); }, 15000),
                 "the time shown does not change");
        QVERIFY2(waitUntil([&] { return timeLabelChanged(&shown); }, 15000),
                 "the time shown does not advance");
    }

    // The compact window the program makes stands in for the main window and back, while the
    // file plays on under its time slider.
    void compactModeSwitchesBothWays()
    {
        QVERIFY2(m_player.state() == QProcess::Running && !m_window.isEmpty(),
                 "the player is not running");
        const QString named =
            "^" + QRegularExpression::escape(m_display.windowName(m_window)) + "$";
        QVERIFY(m_display.click(m_window, miniButton));
        QString compact;
        QVERIFY2(waitUntil(
                     [&] {
                         const QStringList shown = m_display.windows(named);
                         compact = shown.size() == 1 && shown.first() != m_window ? shown.first()
                                                                                  : QString();
                         return !compact.isEmpty();
                     },
                     10000),
                 "the compact-mode button does not swap the main window for a compact one");
        QByteArray slider = m_display.grab(compact, compactTimeSlider);
        QVERIFY(!slider.isEmpty());
        QVERIFY2(waitUntil(
                     [&] {
                         const QByteArray now = m_display.grab(compact, compactTimeSlider);
                         return !now.isEmpty() && now != slider;
                     },
                     15000),
                 "the compact time slider does not move while the file plays");

        QVERIFY(m_display.click(compact, switchButton));
        QTRY_COMPARE_WITH_TIMEOUT(m_display.windows(named), QStringList{m_window}, 10000);
    }

    void terminationExitsCleanly()
    {
        QVERIFY2(m_player.state() == QProcess::Running, "the player is not running");
        QVERIFY(::kill(pid_t(m_player.processId()), SIGTERM) == 0);
        QVERIFY2(m_player.waitForFinished(20000), "the player does not close on SIGTERM");
        QCOMPARE(m_player.exitStatus(), QProcess::NormalExit);
        QCOMPARE(m_player.exitCode(), 0);
    }

    // A file on the command line that cannot be read: the error stands alone, without the
    // progress box of the reading, and a termination signal while it is open still closes
    // the program with its playlist saved.
    void badCommandLineFileSpeaksAndTerminationStillSaves()
    {
        const QString bad = m_dir.filePath("not-audio.ogg");
        QFile file(bad);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("this is no audio file at all\n");
        file.close();
        const QString playlist = m_dir.filePath("bin/playlist.ini");
        QFile::remove(playlist);

        ChildProcess player;
        player.setProcessEnvironment(playerEnvironment());
        player.setProcessChannelMode(QProcess::MergedChannels);
        player.setStandardOutputFile(m_dir.filePath("player.log"));
        player.start(m_program, {bad});
        QVERIFY2(player.waitForStarted(10000), qPrintable(player.errorString()));
        QVERIFY2(
            waitUntil([&] { return !m_display.windows("^Error of loading$").isEmpty(); }, 30000),
            "no message about the file");
        QVERIFY2(m_display.windows("^Load Files").isEmpty(), "the progress box stays open");

        QVERIFY(::kill(pid_t(player.processId()), SIGTERM) == 0);
        QVERIFY2(player.waitForFinished(20000), "SIGTERM is lost while the message is open");
        QCOMPARE(player.exitStatus(), QProcess::NormalExit);
        QCOMPARE(player.exitCode(), 0);
        QVERIFY2(QFileInfo::exists(playlist), "the playlist was not saved");
    }
};

QTEST_GUILESS_MAIN(TestUserSession)
#include "tst_usersession.moc"
