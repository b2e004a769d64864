#ifndef ZMIXPALETTE_H
#define ZMIXPALETTE_H

#include <QPalette>

// The colours of the mixing windows, for the active and the inactive window alike.
namespace ZMixPalette {
inline QPalette blackWindow()
{
    QPalette palette;
    for (auto group : {QPalette::Active, QPalette::Inactive})
        palette.setBrush(group, QPalette::Window, QBrush(Qt::black, Qt::SolidPattern));
    return palette;
}

// White text on a transparent base, for the labels drawn over the skin's background.
inline QPalette whiteText()
{
    QPalette palette;
    for (auto group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::WindowText, QColor(255, 255, 255));
        palette.setColor(group, QPalette::Text, QColor(255, 255, 255));
        palette.setColor(group, QPalette::Base, QColor(255, 255, 255, 0));
    }
    return palette;
}
} // namespace ZMixPalette

#endif
