#ifndef LOGOPAINTER_H
#define LOGOPAINTER_H

#include <QRectF>

class QPainter;

// The player's mark: a lit "Z" in a ringed badge. Drawn at any size for
// the window icon, the logo, the tree icon and the badges on the backgrounds.
class LogoPainter
{
public:
    enum class Badge
    {
        Round,
        Square
    };
    static void paint(QPainter& painter, const QRectF& box, Badge badge);
};

#endif
