#include "ZEntryName.h"

#include <QStringList>

bool ZEntryName::isSafe(const QString& name)
{
    if (name.isEmpty() || name.size() > 512 || name.startsWith('/') || name.contains('\\'))
        return false;
    if (name.size() >= 2 && name.at(1) == ':')
        return false; // a drive letter
    for (const QChar c : name) {
        if (c.unicode() < 0x20)
            return false;
    }
    const QStringList parts = name.split('/');
    for (const QString& part : parts) {
        if (part.isEmpty() || part == "." || part == "..")
            return false;
    }
    return true;
}

QString ZEntryName::forTrack(int index, const QString& name, const QString& suffix)
{
    QString base;
    for (const QChar c : name)
        base += (c.isLetterOrNumber() && c.unicode() < 0x80) ? c.toLower() : QChar('-');
    if (base.size() > 40)
        base.truncate(40);
    QString entry = QString("tracks/%1-%2").arg(index + 1, 2, 10, QChar('0')).arg(base);
    if (!suffix.isEmpty())
        entry += '.' + suffix.toLower();
    return entry;
}
