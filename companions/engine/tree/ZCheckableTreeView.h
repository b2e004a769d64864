#ifndef ZCHECKABLETREEVIEW_H
#define ZCHECKABLETREEVIEW_H

#include "SItemSkinOptions.h"

#include <QTreeView>

class QStandardItem;
class QStandardItemModel;
class ZCtrlFile;

// The element tree of the current multitrack file, a check box per element: unchecking mutes
// the element in the mix without touching its level, checking brings it back. The header shows
// the mix name of the skin record, and for a stem file whether its master or its stems sound. Space
// toggles the focused element. The context menu solos the element under the pointer or unmutes
// every element. GUI thread.
//
// The file is handed over before it is opened: the tree fills itself when the file is opened,
// and again at every later open of the same object.
class ZCheckableTreeView : public QTreeView
{
    Q_OBJECT
public:
    static constexpr int NameRole = Qt::UserRole + 1;

    ZCheckableTreeView(ZCtrlFile* file, QWidget* parent);
    ~ZCheckableTreeView() override;

    void setSkinOptions(const SItemSkinOptions& options);
    const SItemSkinOptions& skinOptions() const { return m_options; }
    // The item of an element, or null.
    QStandardItem* itemOf(const QString& name) const;

public slots:
    void setZFile(ZCtrlFile* file);

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void rebuild();
    void showHeader();
    void songChanged();
    void addElements(QStandardItem* parent, const QStringList& names, int depth);
    void levelsChanged(const QStringList& names);
    void mutesChanged(const QStringList& names);
    void itemChanged(QStandardItem* item);
    void paintItem(QStandardItem* item);
    void paintAll(QStandardItem* parent);
    QColor background(int depth) const;

    ZCtrlFile* m_file = nullptr;
    quint64 m_builtFor = 0; // the open of the file the items show
    QStandardItemModel* m_model = nullptr;
    SItemSkinOptions m_options;
    bool m_updating = false;
};

#endif
