#ifndef PULSESINK_H
#define PULSESINK_H

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// A PulseAudio daemon of the test's own, in user mode, with one null sink ("out") or the sinks
// named, reached through its own socket: everything this process plays through PulseAudio
// (Phonon's GStreamer sink, SDL's pulseaudio driver) goes there once start() has set
// PULSE_SERVER, and nothing reaches the machine's own sound. Each sink's description, the name
// players list it by, is its name. The daemon is stopped by its pid with the object.
class PulseSink
{
public:
    explicit PulseSink(const QStringList& sinks = {"out"}) : m_sinks(sinks) {}
    ~PulseSink();
    PulseSink(const PulseSink&) = delete;
    PulseSink& operator=(const PulseSink&) = delete;

    // Starts the daemon and waits until it answers; false with the reason in why.
    bool start(QString* why);
    void stop();
    // For QProcess children that should play there too.
    QString server() const { return m_server; }

    static constexpr int Rate = 44100;
    static constexpr int Channels = 2;

private:
    QStringList m_sinks;
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_server;
};

// What a null sink plays, recorded from its monitor with parec as signed 16-bit stereo at
// PulseSink::Rate. start() returns once sound data is arriving, so nothing played after it is
// lost.
class SinkRecorder
{
public:
    explicit SinkRecorder(const PulseSink& sink, const QString& name = "out")
        : m_sink(sink), m_name(name)
    {
    }
    ~SinkRecorder();
    bool start(QString* why);
    // How many bytes have come so far: where what plays from now on begins in the recording.
    int mark();
    // Ends the recording and returns it, interleaved left/right.
    QByteArray stop();

private:
    const PulseSink& m_sink;
    QString m_name;
    QProcess m_parec;
    QByteArray m_data;
};

#endif
