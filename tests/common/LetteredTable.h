#ifndef LETTEREDTABLE_H
#define LETTEREDTABLE_H

#include <QList>
#include <QStringList>

// Playlist tables whose rows are named by one letter each: title "title x", time "0:01",
// author "author x", path "x".
inline QList<QStringList> lettered(const QString& letters)
{
    QList<QStringList> table{{}, {}, {}, {}};
    for (const QChar& c : letters) {
        table[0] << QString("title ") + c;
        table[1] << "0:01";
        table[2] << QString("author ") + c;
        table[3] << QString(c);
    }
    return table;
}

// The Path column read back as letters, or which row did not stay whole.
inline QString letters(const QList<QStringList>& table)
{
    for (int r = 0; r < table[3].size(); ++r)
        if (table[0].value(r) != "title " + table[3][r] ||
            table[2].value(r) != "author " + table[3][r])
            return "broken row " + QString::number(r);
    return table[3].join("");
}

#endif
