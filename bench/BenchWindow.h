#ifndef BENCHWINDOW_H
#define BENCHWINDOW_H

#include <PlayerParams.h>
#include <QFile>
#include <QMessageBox>
#include <QSettings>
#include <QStandardPaths>
#include <QString>
#include <QVector>
#include <ZModal.h>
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

// Answers the open dialog with what chosen holds when it asks, and every other dialog with Ok,
// counted in messages: a message during a measure means the figure is not the normal path's.
template <typename Chosen> void answerDialogs(const Chosen& chosen, int& messages)
{
    ZModal::setAnswerer([&chosen, &messages](const ZModal::Request& request) {
        if (request.kind == ZModal::Kind::OpenFiles)
            return QVariant(chosen);
        ++messages;
        return QVariant(int(QMessageBox::Ok));
    });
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
