#include "ZPCommandLine.h"

#include <QFileInfo>

QStringList ZPCommandLine::paths(const QStringList& args)
{
    QStringList list;
    bool options = true;
    for (const QString& arg : args) {
        if (options && arg == QLatin1String("--")) {
            options = false;
            continue;
        }
        if (arg.isEmpty() || (options && arg.startsWith(QLatin1Char('-'))))
            continue;
        list << QFileInfo(arg).absoluteFilePath();
    }
    return list;
}
