#ifndef ZTABORDER_H
#define ZTABORDER_H

#include <QWidget>
#include <initializer_list>

// Tab and Shift+Tab visit the controls in the order given: a window lists its controls once,
// in the order a reader meets them (hidden ones are skipped as they come). A compound widget
// that takes no focus itself stands for the controls inside it, in their own order.
namespace ZTabOrder {
inline void set(std::initializer_list<QWidget*> order)
{
    QWidget* previous = nullptr;
    const auto link = [&previous](QWidget* widget) {
        if (previous)
            QWidget::setTabOrder(previous, widget);
        previous = widget;
    };
    for (QWidget* widget : order) {
        if (widget->focusPolicy() & Qt::TabFocus) {
            link(widget);
            continue;
        }
        for (QWidget* inner : widget->findChildren<QWidget*>())
            if (inner->focusPolicy() & Qt::TabFocus)
                link(inner);
    }
}
} // namespace ZTabOrder

#endif
