/*
 * Lets QItemDelegate do the drawing and adjusts its result: a line on top, a fixed height and
 * shifted check boxes.
 */
#include "ZPItemDeleg.h"

#include <QPainter>

ZPItemDeleg::ZPItemDeleg(QObject* parent) : QItemDelegate(parent) {}

ZPItemDeleg::~ZPItemDeleg() = default;

void ZPItemDeleg::setLineColor(const QColor& color)
{
    lineColor = color;
}

void ZPItemDeleg::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const
{
    QItemDelegate::paint(painter, option, index);
    // A default QColor is invalid, so no line is drawn until setLineColor supplies a valid colour.
    if (!lineColor.isValid())
        return;
    // bottom() is the last row inside the item: top 0 and height 20 put the line at 19.
    const QRect& r = option.rect;
    painter->setPen(lineColor);
    painter->drawLine(r.left(), r.bottom(), r.left() + r.width(), r.bottom());
}

QSize ZPItemDeleg::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    return QSize(QItemDelegate::sizeHint(option, index).width(), 20);
}

void ZPItemDeleg::drawCheck(QPainter* painter, const QStyleOptionViewItem& option,
                            const QRect& rect, Qt::CheckState state) const
{
    QItemDelegate::drawCheck(painter, option, rect.translated(-6, -4), state);
}
