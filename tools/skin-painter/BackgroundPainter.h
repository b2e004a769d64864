#ifndef BACKGROUNDPAINTER_H
#define BACKGROUNDPAINTER_H

#include <QImage>

// The surfaces the windows are drawn from: recessed panels and wells exactly under the widgets
// of each window (SkinLayout), transparent outside the body so a mask can shape the window.
class BackgroundPainter
{
public:
    static QImage mainWindow();
    static QImage miniWindow();
};

#endif
