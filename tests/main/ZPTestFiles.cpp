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

void ZPTestFiles::isolateSettings(const QString& home)
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home);
}
