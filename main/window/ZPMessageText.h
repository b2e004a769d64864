#ifndef ZPMESSAGETEXT_H
#define ZPMESSAGETEXT_H

#include <QString>
#include <QStringList>

// A message's own text first, then the lines that say which file and why, so that the user
// learns what to mend. Empty details are left out.
inline QString messageLines(const QString& text, const QStringList& details)
{
    QStringList lines{text};
    for (const QString& detail : details)
        if (!detail.isEmpty())
            lines << detail;
    return lines.join(QLatin1Char('\n'));
}

#endif
