#ifndef ZTREEMENU_H
#define ZTREEMENU_H

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStandardItem>
#include <QTest>
#include <QTimer>
#include <ZCheckableTreeView.h>

namespace ZTreeMenu {
// Right-clicks the row of name (empty: below the rows) as a desktop does, the press and then
// the context menu request, and triggers the entry of the menu that opened. The entries the
// menu held; none when no menu opened.
inline QStringList chooseFromContextMenu(ZCheckableTreeView* tree, const QString& name,
                                         const QString& entry)
{
    QStringList seen;
    QTimer watch; // owned here: it cannot fire after this call when no menu came up
    watch.setSingleShot(true);
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* action : menu->actions()) {
            seen.append(action->text());
            if (action->text() == entry)
                action->trigger();
        }
        menu->close();
    });
    watch.start(0);
    const QPoint at = name.isEmpty() ? QPoint(5, tree->viewport()->height() - 2)
                                     : tree->visualRect(tree->itemOf(name)->index()).center();
    QTest::mousePress(tree->viewport(), Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree->viewport(), &event);
    return seen;
}
} // namespace ZTreeMenu

#endif
