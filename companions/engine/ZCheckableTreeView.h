#ifndef ZCHECKABLETREEVIEW_H
#define ZCHECKABLETREEVIEW_H

#include "SItemSkinOptions.h"

#include <QTreeView>

class ZCtrlFile;

// The element tree of the current multitrack file, a check box per element.
class ZCheckableTreeView : public QTreeView
{
    Q_OBJECT
public:
    ZCheckableTreeView(ZCtrlFile* file, QWidget* parent);
    ~ZCheckableTreeView() override;

    void setSkinOptions(const SItemSkinOptions& options);

public slots:
    void setZFile(ZCtrlFile* file);

private:
    ZCtrlFile* m_file = nullptr;
    SItemSkinOptions m_options;
};

#endif
