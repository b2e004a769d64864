#ifndef SITEMSKINOPTIONS_H
#define SITEMSKINOPTIONS_H

#include <QColor>
#include <QFont>
#include <QString>

// Colours and font of the track tree.
struct SItemSkinOptions
{
    QColor colorTextOn;
    QColor colorTextOff;
    QColor colorItemBG;
    QColor colorTVBG;
    QColor colorHeaderText;
    QColor colorBase;
    QColor colorGradientStep;
    QFont font;
    QString mixName;
};

#endif
