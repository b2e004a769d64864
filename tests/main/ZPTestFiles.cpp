#include "ZPTestFiles.h"

#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

bool ZPTestFiles::tone(const QString& path, double seconds, const QStringList& tags)
{
    QStringList args{QStringLiteral("-n")};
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

void ZPTestFiles::isolateSettings(const QString& home)
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home);
}
