// Saves one version of a file the user owns, for the test that kills it while it writes:
// savewriter KIND TARGET VERSION, KIND one of settings, playlist, m3u, mix. The settings go to
// $XDG_CONFIG_HOME, the playlist file to TARGET's folder. Exit status 0 when saved.
#include "PlayerParams.h"
#include "ZPM3u.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <ZMixFile.h>
#include <cstdio>

namespace {
// Large enough that writing takes many write calls, and different in every version.
constexpr int Rows = 20000;

QString row(int version, int i)
{
    return QStringLiteral("/music/version %1/track %2.flac").arg(version).arg(i);
}

bool save(const QString& kind, const QString& target, int version, QString* error)
{
    const QString folder = QFileInfo(target).absolutePath();
    if (kind == "settings" || kind == "playlist") {
        PlayerParams params({folder, folder}, nullptr);
        if (kind == "playlist") {
            QStringList titles, times, authors, paths;
            for (int i = 0; i < Rows; ++i) {
                titles << QString::number(i);
                times << QString::number(version);
                authors << QStringLiteral("author");
                paths << row(version, i);
            }
            const bool saved = params.setPL(titles, times, authors, paths);
            *error = params.writeError();
            return saved;
        }
        QString last;
        for (int i = 0; i < Rows; ++i)
            last += row(version, i);
        params.setLastFile(last);
        const bool saved = params.sync();
        *error = params.writeError();
        return saved;
    }
    if (kind == "m3u") {
        ZPM3u m3u(target);
        if (m3u.open()) {
            for (int i = 0; i < Rows; ++i)
                m3u.addEntry(row(version, i), i, QString::number(i));
            if (m3u.commit())
                return true;
        }
        *error = m3u.errorString();
        return false;
    }
    if (kind == "mix") {
        ZMixFile mix;
        mix.fileId = QStringLiteral("{id}");
        mix.name = QString::number(version);
        for (int i = 0; i < Rows; ++i)
            mix.levels.append({QStringLiteral("v%1 t%2").arg(version).arg(i), i % 240});
        return mix.write(target, error);
    }
    *error = QStringLiteral("no kind %1").arg(kind);
    return false;
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4) {
        std::fprintf(stderr, "usage: savewriter KIND TARGET VERSION\n");
        return 2;
    }
    QString error;
    if (!save(args.at(1), args.at(2), args.at(3).toInt(), &error)) {
        std::fprintf(stderr, "savewriter: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
