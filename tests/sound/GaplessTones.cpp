#include "GaplessTones.h"

#include <QDir>
#include <QProcess>

namespace {
bool run(const QString& program, const QStringList& arguments, QString* why)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
        process.exitCode() == 0)
        return true;
    *why = program + " " + arguments.join(' ') + ": " + process.errorString() + " " +
           QString::fromLocal8Bit(process.readAll());
    return false;
}

// Encodes the WAV file in to out, in the format its suffix names.
bool encode(const QString& in, const QString& out, const QString& format, QString* why)
{
    // LAME writes the header with the encoder delay and padding that GStreamer's parser
    // reads; FFmpeg's own version of that header names another encoder and is passed over.
    if (format == "mp3")
        return run("lame", {"--quiet", "-b", "192", in, out}, why);
    QStringList codec;
    if (format == "flac")
        codec = QStringList{"-c:a", "flac"};
    else if (format == "ogg")
        codec = QStringList{"-c:a", "libvorbis", "-q:a", "5"};
    else if (format == "opus")
        codec = QStringList{"-c:a", "libopus", "-b:a", "128k"};
    else {
        *why = "no encoder for " + format;
        return false;
    }
    return run("ffmpeg",
               QStringList{"-hide_banner", "-loglevel", "error", "-y", "-i", in} + codec << out,
               why);
}
} // namespace

QStringList GaplessTones::formats()
{
    return {"flac", "ogg", "opus", "mp3"};
}

QStringList GaplessTones::makeCutPair(const QString& dir, const QString& name,
                                      const QString& format, int firstSeconds, QString* why)
{
    const QDir folder(dir);
    const QString whole = folder.filePath(name + "-whole.wav");
    const QString half = QString::number(qint64(firstSeconds) * 44100) + "s";
    if (!run("sox",
             {"-q", "-n", "-r", "44100", "-c", "2", "-b", "16", whole, "synth",
              QString::number(firstSeconds + SecondSeconds), "sine", "440", "vol", "0.5"},
             why))
        return {};
    QStringList made;
    for (int part = 1; part <= 2; ++part) {
        const QString wav = folder.filePath(QString("%1-%2.wav").arg(name).arg(part));
        const QStringList trim =
            part == 1 ? QStringList{"trim", "0", half} : QStringList{"trim", half};
        const QString out = folder.filePath(QString("%1-%2.%3").arg(name).arg(part).arg(format));
        if (!run("sox", QStringList{whole, wav} + trim, why) || !encode(wav, out, format, why))
            return {};
        made << out;
    }
    return made;
}
