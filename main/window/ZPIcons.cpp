#include "ZPIcons.h"

#include <QHash>

QIcon ZPIcons::fromResource(const QString& path)
{
    static QHash<QString, QIcon> made;
    auto it = made.find(path);
    if (it == made.end())
        it = made.insert(path, QIcon(path));
    return it.value();
}
