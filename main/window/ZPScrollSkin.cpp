#include "ZPScrollSkin.h"

#include <ZStyleScroll.h>

namespace {
QPixmap sliderImage(const QString& name)
{
    return QPixmap(QStringLiteral(":/Design/Sliders/") + name);
}

// The five handle pieces of one orientation ("Hor" or "Ver") in one look ("", "Press", "Over");
// the skin has one filler image for both sides of the centre.
struct HandlePieces
{
    QPixmap begin, part, center, end;
    HandlePieces(const QString& side, const QString& look)
        : begin(sliderImage("Scrollbar/" + side + "HandleBegin" + look)),
          part(sliderImage("Scrollbar/" + side + "HandlePart" + look)),
          center(sliderImage("Scrollbar/" + side + "HandleCenter" + look)),
          end(sliderImage("Scrollbar/" + side + "HandleEnd" + look))
    {
    }
};

struct ScrollImages
{
    Qt::Orientation orientation;
    const char* letter; // of the single-image handle
    const char* less;
    const char* more;
    const char* side; // of the five-piece handle
};

const ScrollImages scrollImages[] = {
    {Qt::Horizontal, "H", "Left", "Right", "Hor"},
    {Qt::Vertical, "V", "Top", "Bottom", "Ver"},
};
} // namespace

ZStyleScroll* ZPScrollSkin::newStyle()
{
    auto* style = new ZStyleScroll;
    for (const ScrollImages& set : scrollImages) {
        const QString letter = QString::fromLatin1(set.letter);
        const QString handle = QStringLiteral("Scroll") + letter + QStringLiteral("Handle");
        style->setHandlePixmaps(set.orientation, sliderImage(handle), sliderImage(handle + "Press"),
                                sliderImage(handle + "Over"));
        const QString less = QStringLiteral("Scroll") + QLatin1String(set.less);
        style->setLessButtonPixmaps(set.orientation, sliderImage(less), sliderImage(less + "Press"),
                                    sliderImage(less + "Over"));
        const QString more = QStringLiteral("Scroll") + QLatin1String(set.more);
        style->setMoreButtonPixmaps(set.orientation, sliderImage(more), sliderImage(more + "Press"),
                                    sliderImage(more + "Over"));
        style->setGroovePixmap(set.orientation, sliderImage(QStringLiteral("Scroll") + letter));
        const QString side = QString::fromLatin1(set.side);
        const HandlePieces normal(side, QString());
        const HandlePieces press(side, QStringLiteral("Press"));
        const HandlePieces over(side, QStringLiteral("Over"));
        style->setHandlePixmaps(set.orientation, normal.begin, normal.part, normal.center,
                                normal.part, normal.end);
        style->setHandlePressPixmaps(set.orientation, press.begin, press.part, press.center,
                                     press.part, press.end);
        style->setHandleOverPixmaps(set.orientation, over.begin, over.part, over.center, over.part,
                                    over.end);
    }
    return style;
}
