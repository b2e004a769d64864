/*
 * Makes 440 Hz stereo tones by running sox and ffmpeg as child processes, and writes an ID3 tag
 * into a finished WAV file byte by byte. The three file makers report failure by returning false,
 * so a test can stop at the step that broke. appendId3v2 needs a WAV file that is already on disk,
 * such as one from ffmpegTone. isolateSettings changes state of the whole process and must run
 * before the settings objects it is meant to redirect are created.
 */
#include "ZPTestFiles.h"

#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QtEndian>

bool ZPTestFiles::tone(const QString& path, double seconds, const QStringList& tags)
{
    QStringList args{QStringLiteral("-n")};
    // The empty --comment replaces the comment sox puts in by default, so the file holds just the
    // given tags.
    if (!tags.isEmpty())
        args << QStringLiteral("--comment") << QString();
    for (const QString& tag : tags)
        args << QStringLiteral("--add-comment") << tag;
    args << QStringLiteral("-r") << QStringLiteral("44100") << QStringLiteral("-c")
         << QStringLiteral("2") << path << QStringLiteral("synth") << QString::number(seconds)
         << QStringLiteral("sine") << QStringLiteral("440");
    return QProcess::execute(QStringLiteral("sox"), args) == 0;
}

bool ZPTestFiles::ffmpegTone(const QString& path, double seconds, const QStringList& metadata,
                             QString* error)
{
    QStringList args{
        "-nostdin", "-hide_banner", "-loglevel",
        "error",    "-y",           "-f",
        "lavfi",    "-i",           QString("sine=frequency=440:duration=%1").arg(seconds)};
    for (const QString& entry : metadata)
        args << "-metadata" << entry;
    args << "-ac"
         << "2"
         << "-ar"
         << "44100" << path;
    QProcess ffmpeg;
    ffmpeg.setProcessChannelMode(QProcess::MergedChannels);
    ffmpeg.start("ffmpeg", args);
    // An empty reason means success and becomes the return value, so each failing branch has to
    // fill it.
    QString reason;
    if (!ffmpeg.waitForStarted())
        reason =
            "ffmpeg cannot be started (scripts/install-deps installs it): " + ffmpeg.errorString();
    else if (!ffmpeg.waitForFinished(60000) || ffmpeg.exitStatus() != QProcess::NormalExit ||
             ffmpeg.exitCode() != 0)
        reason = "ffmpeg failed on " + path + ": " + QString::fromLocal8Bit(ffmpeg.readAll());
    if (error)
        *error = reason;
    return reason.isEmpty();
}

bool ZPTestFiles::appendId3v2(const QString& wav, const QMap<QByteArray, QString>& frames)
{
    QByteArray body;
    for (auto frame = frames.begin(); frame != frames.end(); ++frame) {
        // The encoding byte counts in the frame size: "Tag title" has 9 characters and gives 10.
        const QByteArray text = '\0' + frame.value().toLatin1(); // ISO-8859-1 text
        char size[4];
        qToBigEndian(quint32(text.size()), size);
        body += frame.key() + QByteArray(size, 4) + QByteArray(2, '\0') + text;
    }
    QByteArray tag("ID3\x03\0\0", 6);
    // Seven bits go in each byte, highest first: a body of 200 bytes is written as 0, 0, 1, 72.
    // The frame sizes above are plain big-endian numbers.
    for (int shift = 21; shift >= 0; shift -= 7) // the tag size is synchsafe
        tag += char((body.size() >> shift) & 0x7f);
    tag += body;
    char chunkSize[4];
    qToLittleEndian(quint32(tag.size()), chunkSize);
    QByteArray chunk = "id3 " + QByteArray(chunkSize, 4) + tag;
    // RIFF chunks start at even offsets. The pad byte is left out of the chunk's own size but
    // counts in the RIFF size below.
    if (tag.size() % 2)
        chunk += '\0';

    QFile file(wav);
    if (!file.open(QIODevice::ReadWrite) || file.size() < 12)
        return false;
    // The RIFF size leaves out the first 8 bytes: a 1000-byte file given a 50-byte chunk gets
    // 1042.
    const qint64 riffSize = file.size() - 8 + chunk.size();
    char riff[4];
    qToLittleEndian(quint32(riffSize), riff);
    return file.seek(file.size()) && file.write(chunk) == chunk.size() && file.seek(4) &&
           file.write(riff, 4) == 4;
}

void ZPTestFiles::isolateSettings(const QString& home)
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home);
}
