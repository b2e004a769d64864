#ifndef ZPITEMDELEG_H
#define ZPITEMDELEG_H

#include <QColor>
#include <QItemDelegate>

// Draws a separating line under every item, rows of a fixed height of 20 and check boxes moved
// up and left into the skin's indent. Used by the track tree.
class ZPItemDeleg : public QItemDelegate
{
    Q_OBJECT
public:
    explicit ZPItemDeleg(QObject* parent = nullptr);
    ~ZPItemDeleg() override;

    void setLineColor(const QColor& color);

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

protected:
    void drawCheck(QPainter* painter, const QStyleOptionViewItem& option, const QRect& rect,
                   Qt::CheckState state) const override;

private:
    QColor lineColor;
};

#endif
