#ifndef SKINCOLORS_H
#define SKINCOLORS_H

#include <QColor>

// One palette for every image of the skin, so the pieces drawn by different painters match
// where they meet (a button's corners against the well drawn under it in the background).
namespace SkinColors {

// The lit accent; equals the "on" text colour of the design description.
inline QColor accent()
{
    return QColor(0x99, 0xFF, 0x00);
}
inline QColor accent(int alpha)
{
    QColor c = accent();
    c.setAlpha(alpha);
    return c;
}
inline QColor accentDark()
{
    return QColor(0x3C, 0x66, 0x00);
}
// Holes in the body where keys sit; opaque button images use it for their corners.
inline QColor well()
{
    return QColor(0x07, 0x07, 0x08);
}
inline QColor bodyTop()
{
    return QColor(0x3A, 0x3D, 0x43);
}
inline QColor bodyBottom()
{
    return QColor(0x17, 0x18, 0x1B);
}
inline QColor panel()
{
    return QColor(0x16, 0x17, 0x1A);
}
inline QColor lcd()
{
    return QColor(0x0A, 0x10, 0x06);
}
// Lettering on the body and the panels: light enough to read at 4.5:1 on the body's lit top.
inline QColor engraving()
{
    return QColor(0xD0, 0xD4, 0xDA);
}
inline QColor glyphOff()
{
    return QColor(0xB4, 0xB9, 0xC1);
}
inline QColor glyphOver()
{
    return QColor(0xFF, 0xFF, 0xFF);
}
inline QColor danger()
{
    return QColor(0xFF, 0x5A, 0x3C);
}
inline QColor warning()
{
    return QColor(0xFF, 0xB4, 0x00);
}
// Backgrounds that opaque images of the track tree sit on.
inline QColor treeBase()
{
    return QColor(0x00, 0x00, 0x00);
}
inline QColor treeItem()
{
    return QColor(0x28, 0x28, 0x28);
}

} // namespace SkinColors

#endif
