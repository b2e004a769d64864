#ifndef SITEMSKINPL_H
#define SITEMSKINPL_H

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>
#include <array>

// The look of the playlist, filled from the design description by the main window. The
// model reads the three colours and the font; the rest travels with the record.
struct SItemSkinPL
{
    QColor colorTextOn;  // text of the current row
    QColor colorTextOff; // text of every other row
    QColor colorItem;    // background of every item
    QColor colorExtra1;
    QColor colorExtra2;
    QFont font;
    QString text;
    std::array<QIcon, 5> icons;
};

#endif
