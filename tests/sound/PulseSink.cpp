#include "PulseSink.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcessEnvironment>
#include <QThread>

namespace {
constexpr int StartMs = 15000;

QProcessEnvironment pulseEnvironment(const QString& runtime, const QString& server)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Its cookie, state and socket stay in the test's folder, away from the user's.
    env.insert("XDG_RUNTIME_DIR", runtime);
    env.insert("HOME", runtime);
    env.insert("PULSE_SERVER", server);
    env.remove("DISPLAY");
    return env;
}

// Runs pactl against the daemon; true when it answered.
bool answers(const QProcessEnvironment& env)
{
    QProcess pactl;
    pactl.setProcessEnvironment(env);
    pactl.start("pactl", {"info"});
    return pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit &&
           pactl.exitCode() == 0;
}
} // namespace

PulseSink::~PulseSink()
{
    stop();
}

bool PulseSink::start(QString* why)
{
    if (!m_dir.isValid()) {
        *why = "no temporary folder";
        return false;
    }
    // The daemon refuses a runtime folder that others may enter.
    QFile::setPermissions(m_dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString socket = m_dir.filePath("native");
    m_server = "unix:" + socket;
    const QProcessEnvironment env = pulseEnvironment(m_dir.path(), m_server);
    m_daemon.setProcessEnvironment(env);
    m_daemon.setProcessChannelMode(QProcess::MergedChannels);
    // A daemon whose test was killed goes by itself once nobody has used it for a while.
    QStringList arguments = {"-n",
                             "--daemonize=no",
                             "--exit-idle-time=120",
                             "--disallow-exit",
                             "--use-pid-file=no",
                             "--disable-shm=yes"};
    for (const QString& sink : m_sinks)
        arguments << "-L"
                  << "module-null-sink sink_name=" + sink +
                         " rate=44100 channels=2 sink_properties=device.description=" + sink;
    // As a desktop has them: Phonon lists the sinks one by one only through the device manager,
    // and the streams it makes after a move follow the sink chosen only through stream-restore.
    if (m_sinks.size() > 1)
        arguments << "-L"
                  << "module-device-manager"
                  << "-L"
                  << "module-stream-restore";
    arguments << "-L"
              << "module-native-protocol-unix auth-anonymous=1 socket=" + socket;
    m_daemon.start("pulseaudio", arguments);
    if (!m_daemon.waitForStarted(StartMs)) {
        *why = "pulseaudio does not start: " + m_daemon.errorString();
        return false;
    }
    const QDeadlineTimer deadline(StartMs);
    while (!answers(env)) {
        if (m_daemon.state() != QProcess::Running || deadline.hasExpired()) {
            *why = "pulseaudio does not answer: " + QString::fromLocal8Bit(m_daemon.readAll());
            stop();
            return false;
        }
        QThread::msleep(20);
    }
    qputenv("PULSE_SERVER", m_server.toLocal8Bit());
    return true;
}

void PulseSink::stop()
{
    if (m_daemon.state() == QProcess::NotRunning)
        return;
    m_daemon.terminate();
    if (!m_daemon.waitForFinished(5000)) {
        m_daemon.kill();
        m_daemon.waitForFinished(5000);
    }
}

SinkRecorder::~SinkRecorder()
{
    if (m_parec.state() != QProcess::NotRunning) {
        m_parec.kill();
        m_parec.waitForFinished(5000);
    }
}

bool SinkRecorder::start(QString* why)
{
    m_data.clear();
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PULSE_SERVER", m_sink.server());
    m_parec.setProcessEnvironment(env);
    m_parec.start("parec",
                  {"-d", m_name + ".monitor", "--format=s16le",
                   "--rate=" + QString::number(PulseSink::Rate),
                   "--channels=" + QString::number(PulseSink::Channels), "--latency-msec=20"});
    if (!m_parec.waitForStarted(StartMs)) {
        *why = "parec does not start: " + m_parec.errorString();
        return false;
    }
    // The monitor delivers only once the stream is up: wait for its first data.
    if (!m_parec.waitForReadyRead(StartMs)) {
        *why = "parec records nothing: " + QString::fromLocal8Bit(m_parec.readAllStandardError());
        return false;
    }
    m_data = m_parec.readAllStandardOutput();
    return true;
}

int SinkRecorder::mark()
{
    m_data += m_parec.readAllStandardOutput();
    return m_data.size();
}

QByteArray SinkRecorder::stop()
{
    if (m_parec.state() != QProcess::NotRunning) {
        m_data += m_parec.readAllStandardOutput();
        m_parec.terminate();
        m_parec.waitForFinished(5000);
    }
    m_data += m_parec.readAllStandardOutput();
    return m_data;
}
