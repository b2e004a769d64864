#ifndef TREEART_H
#define TREEART_H

#include <QImage>

// Images of the track tree: check marks of tracks (an LED, lit when the track plays), the
// variants for multitrack files in the playlist, and the branch marks of groups.
class TreeArt
{
public:
    enum class Track
    {
        Plain,
        Multitrack
    };
    static QImage trackMark(Track kind, bool on);
    static QImage branchMark(bool open);
    static QImage zabuMark();
};

#endif
