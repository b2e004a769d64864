#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

class XDisplay;

// The real program started as a desktop session starts it, and driven as its applets drive it.
namespace PlayerSession {
// The system's environment with HOME at home and the settings, data and cache folders below it,
// so that the user's own stay untouched.
QProcessEnvironment isolatedHome(const QString& home);
// The same for a program shown on the X display named display.
QProcessEnvironment onDisplay(const QString& home, const QString& display);
// playerctl's answer about the player, trimmed; ok says whether the command succeeded.
QString playerctl(const QStringList& args, bool* ok = nullptr);
// After a failed test function: the screen saved as shotName in the working folder and the
// program's output from logPath, both named in warnings.
void reportFailure(const XDisplay& display, const QString& shotName, const QString& logPath);
} // namespace PlayerSession
