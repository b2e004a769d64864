#include "PlayerSession.h"

#include "XDisplay.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace PlayerSession {
QProcessEnvironment isolatedHome(const QString& home)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("HOME", home);
    env.insert("XDG_CONFIG_HOME", home + "/config");
    env.insert("XDG_DATA_HOME", home + "/data");
    env.insert("XDG_CACHE_HOME", home + "/cache");
    return env;
}

QProcessEnvironment onDisplay(const QString& home, const QString& display)
{
    QProcessEnvironment env = isolatedHome(home);
    env.insert("DISPLAY", display);
    env.insert("QT_QPA_PLATFORM", "xcb");
    return env;
}

QString playerctl(const QStringList& args, bool* ok)
{
    QProcess process;
    process.start("playerctl", QStringList{"--player=zabuplayer"} + args);
    const bool done = process.waitForFinished(20000) && process.exitCode() == 0;
    if (ok)
        *ok = done;
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}

void reportFailure(const XDisplay& display, const QString& shotName, const QString& logPath)
{
    const QString shot = QDir::current().filePath(shotName);
    if (display.savePng(QStringLiteral("root"), shot))
        qWarning("the screen at the failure: %s", qPrintable(shot));
    QFile log(logPath);
    if (log.open(QIODevice::ReadOnly))
        qWarning("player output:\n%s", log.readAll().constData());
}
} // namespace PlayerSession
