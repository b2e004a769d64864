#ifndef BENCHWINDOW_H
#define BENCHWINDOW_H

#include <PlayerParams.h>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QVector>
#include <algorithm>
#include <cstdio>

// What the benchmarks that drive the real window share.
namespace BenchWindow {
// Offscreen, unless the caller asked for a platform (xcb, to watch it run).
inline void offscreenUnlessSet()
{
    if (qgetenv("QT_QPA_PLATFORM").isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
}

// The window's settings under home and no playlist file yet: the user's stay untouched.
// Returns the playlist file's path.
inline QString isolateSettings(const QString& home)
{
    QStandardPaths::setTestModeEnabled(true);
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home);
    const QString playlist = PlayerParams(nullptr).getPLPath();
    QFile::remove(playlist);
    return playlist;
}

inline double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
}

inline void figure(const QString& name, double value, const char* unit)
{
    std::printf("%s: %.3f %s\n", qPrintable(name), value, unit);
    std::fflush(stdout);
}
} // namespace BenchWindow

#endif
