#ifndef ZTABORDER_H
#define ZTABORDER_H

#include <QWidget>
#include <initializer_list>

// Tab and Shift+Tab visit the controls in the order given: a window lists its controls once,
// in the order a reader meets them (hidden ones are skipped as they come).
namespace ZTabOrder {
inline void set(std::initializer_list<QWidget*> order)
{
    QWidget* previous = nullptr;
    for (QWidget* widget : order) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    }
}
} // namespace ZTabOrder

#endif
