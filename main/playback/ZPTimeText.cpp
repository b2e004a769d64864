#include "ZPTimeText.h"

#include <QStringList>

QString ZPTimeText::fromSeconds(qint64 seconds, Minutes minutes)
{
    if (seconds < 0)
        seconds = 0;
    const qint64 hours = seconds / 3600;
    const int minute = int(seconds / 60 % 60);
    const int second = int(seconds % 60);
    const QString secondText = QStringLiteral("%1").arg(second, 2, 10, QLatin1Char('0'));
    if (hours > 0)
        return QStringLiteral("%1:%2:%3")
            .arg(hours)
            .arg(minute, 2, 10, QLatin1Char('0'))
            .arg(secondText);
    const int width = minutes == Minutes::Padded ? 2 : 1;
    return QStringLiteral("%1:%2").arg(minute, width, 10, QLatin1Char('0')).arg(secondText);
}

qint64 ZPTimeText::toSeconds(const QString& text)
{
    const QStringList fields = text.trimmed().split(QLatin1Char(':'));
    if (fields.size() < 2 || fields.size() > 3)
        return -1;
    qint64 total = 0;
    for (const QString& field : fields) {
        bool ok = false;
        const qint64 value = field.toLongLong(&ok);
        if (!ok || value < 0)
            return -1;
        total = total * 60 + value;
    }
    return total;
}
