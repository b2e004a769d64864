#ifndef SKINFONTS_H
#define SKINFONTS_H

#include <QFont>

// Fonts of the painted labels. Labels are baked into the images, so only the machine that
// regenerates them needs these families (DejaVu ships with every Debian desktop).
namespace SkinFonts {

inline QFont label(int pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans Condensed"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

inline QFont brand(int pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(true);
    font.setLetterSpacing(QFont::PercentageSpacing, 104);
    return font;
}

inline QFont small(int pixelSize)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 1.0);
    return font;
}

} // namespace SkinFonts

#endif
