#ifndef ZMIXSTATE_H
#define ZMIXSTATE_H

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// What a listener made of a multitrack file's mix: the mix chosen, every element's level and
// the elements switched off. Taken from one open of a file and given back to a later one.
struct ZMixState
{
    QString mix;
    QList<QPair<QString, int>> levels; // in the manifest's element order
    QStringList muted;

    bool operator==(const ZMixState& other) const
    {
        return mix == other.mix && levels == other.levels && muted == other.muted;
    }
    bool operator!=(const ZMixState& other) const { return !(*this == other); }
};

#endif
