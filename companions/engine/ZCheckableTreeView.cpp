#include "ZCheckableTreeView.h"

ZCheckableTreeView::ZCheckableTreeView(ZCtrlFile* file, QWidget* parent)
    : QTreeView(parent), m_file(file)
{
}
ZCheckableTreeView::~ZCheckableTreeView() = default;

void ZCheckableTreeView::setSkinOptions(const SItemSkinOptions& options)
{
    m_options = options;
    viewport()->update();
}

void ZCheckableTreeView::setZFile(ZCtrlFile* file)
{
    m_file = file;
}
