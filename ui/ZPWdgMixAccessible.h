#ifndef ZPWDGMIXACCESSIBLE_H
#define ZPWDGMIXACCESSIBLE_H

#include <QAccessibleWidget>

class ZPWdgMix;

// A mix window read as the window it is. Qt reads a scroll area as a plain pane even when it is
// a top-level window, and a screen reader then does not tell the listener that a window opened.
class ZPWdgMixAccessible : public QAccessibleWidget
{
public:
    explicit ZPWdgMixAccessible(ZPWdgMix* window);

    // Makes the mix windows use this interface; more calls add nothing.
    static void install();
};

#endif
