#include "ZCheckableTreeView.h"

#include "ZCtrlFile.h"
#include "ZLevel.h"
#include "ZSong.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPixmap>
#include <QStandardItemModel>
#include <algorithm>

namespace {
constexpr int DepthRole = Qt::UserRole + 2;
constexpr int SwatchSize = 10;

QString levelText(int level)
{
    if (level <= ZLevel::Min)
        return QObject::tr("Level: silent");
    return QObject::tr("Level: %1 dB").arg(level / 10.0, 0, 'f', 1);
}
} // namespace

ZCheckableTreeView::ZCheckableTreeView(ZCtrlFile* file, QWidget* parent)
    : QTreeView(parent), m_model(new QStandardItemModel(this))
{
    setModel(m_model);
    setHeaderHidden(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAccessibleName(tr("Tracks"));
    connect(m_model, &QStandardItemModel::itemChanged, this, &ZCheckableTreeView::itemChanged);
    setZFile(file);
}

ZCheckableTreeView::~ZCheckableTreeView() = default;

void ZCheckableTreeView::setZFile(ZCtrlFile* file)
{
    if (m_file)
        disconnect(m_file, nullptr, this, nullptr);
    m_file = file;
    if (m_file) {
        connect(m_file, &ZObjFile::levelChanged, this, &ZCheckableTreeView::levelsChanged);
        connect(m_file, &ZCtrlFile::muteChanged, this, &ZCheckableTreeView::mutesChanged);
        connect(m_file, &ZObjFile::opened, this, &ZCheckableTreeView::songChanged);
        connect(m_file, &ZObjFile::closed, this, &ZCheckableTreeView::songChanged);
        connect(m_file, &QObject::destroyed, this, [this] {
            m_file = nullptr;
            rebuild();
        });
    }
    rebuild();
}

void ZCheckableTreeView::rebuild()
{
    m_updating = true;
    m_model->clear();
    m_builtFor = m_file ? m_file->openSerial() : 0;
    showHeader();
    if (m_builtFor != 0)
        addElements(m_model->invisibleRootItem(), m_file->getTopElement(), 0);
    m_updating = false;
    expandAll();
}

void ZCheckableTreeView::addElements(QStandardItem* parent, const QStringList& names, int depth)
{
    const bool mixable = m_file->canMixTracks();
    for (const QString& name : names) {
        auto* item = new QStandardItem(name);
        item->setData(name, NameRole);
        item->setData(depth, DepthRole);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable |
                       (mixable ? Qt::ItemIsUserCheckable : Qt::NoItemFlags));
        item->setCheckState(m_file->isElementMuted(name) ? Qt::Unchecked : Qt::Checked);
        const QColor color(m_file->getElementColor(name));
        if (color.isValid()) {
            QPixmap swatch(SwatchSize, SwatchSize);
            swatch.fill(color);
            item->setData(swatch, Qt::DecorationRole);
        }
        paintItem(item);
        parent->appendRow(item);
        if (m_file->isGroup(name))
            addElements(item, m_file->getSubElt(name), depth + 1);
    }
}

QStandardItem* ZCheckableTreeView::itemOf(const QString& name) const
{
    const QModelIndexList found = m_model->match(m_model->index(0, 0), NameRole, name, 1,
                                                 Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : m_model->itemFromIndex(found.first());
}

void ZCheckableTreeView::songChanged()
{
    if (!m_file || m_file->openSerial() != m_builtFor)
        rebuild();
}

void ZCheckableTreeView::levelsChanged(const QStringList& names)
{
    if (!m_file)
        return;
    if (m_file->openSerial() != m_builtFor) { // opened (again): show the new tree
        rebuild();
        return;
    }
    for (const QString& name : names) {
        if (QStandardItem* item = itemOf(name))
            paintItem(item);
    }
    showHeader();
}

void ZCheckableTreeView::mutesChanged(const QStringList& names)
{
    m_updating = true;
    for (const QString& name : names) {
        if (QStandardItem* item = itemOf(name)) {
            item->setCheckState(m_file->isElementMuted(name) ? Qt::Unchecked : Qt::Checked);
            paintItem(item);
        }
    }
    m_updating = false;
    showHeader();
}

void ZCheckableTreeView::itemChanged(QStandardItem* item)
{
    if (m_updating || !m_file)
        return;
    const QString name = item->data(NameRole).toString();
    m_file->setElementMuted(name, item->checkState() == Qt::Unchecked);
    // The file may refuse (mixing blocked): show what it holds.
    const Qt::CheckState held = m_file->isElementMuted(name) ? Qt::Unchecked : Qt::Checked;
    if (item->checkState() != held) {
        m_updating = true;
        item->setCheckState(held);
        m_updating = false;
    }
}

bool ZCheckableTreeView::event(QEvent* event)
{
    // Space is the tree's own while it has the focus, before any shortcut of the window.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
            event->accept();
            return true;
        }
    }
    return QTreeView::event(event);
}

void ZCheckableTreeView::keyPressEvent(QKeyEvent* event)
{
    QStandardItem* item = m_model->itemFromIndex(currentIndex());
    if (event->key() == Qt::Key_Space && item && (item->flags() & Qt::ItemIsUserCheckable)) {
        item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        event->accept();
        return;
    }
    QTreeView::keyPressEvent(event);
}

void ZCheckableTreeView::contextMenuEvent(QContextMenuEvent* event)
{
    if (!m_file || !m_file->canMixTracks() || m_builtFor == 0)
        return;
    const QString name = indexAt(event->pos()).data(NameRole).toString();
    QMenu menu(this);
    if (!name.isEmpty()) {
        connect(menu.addAction(tr("Solo")), &QAction::triggered, this,
                [this, name] { m_file->soloElement(name); });
    }
    connect(menu.addAction(tr("Unmute all")), &QAction::triggered, this,
            [this] { m_file->unmuteAll(); });
    menu.exec(event->globalPos());
}

QColor ZCheckableTreeView::background(int depth) const
{
    const QColor& base = m_options.colorItemBG;
    if (!base.isValid())
        return QColor();
    const QColor& step = m_options.colorGradientStep;
    if (!step.isValid())
        return base;
    auto channel = [depth](int from, int by) { return std::clamp(from + depth * by, 0, 255); };
    return QColor(channel(base.red(), step.red()), channel(base.green(), step.green()),
                  channel(base.blue(), step.blue()));
}

void ZCheckableTreeView::paintItem(QStandardItem* item)
{
    const bool old = m_updating;
    m_updating = true;
    const QString name = item->data(NameRole).toString();
    const int level = m_file ? m_file->getElementLevel(name) : ZLevel::Min;
    const bool on = item->checkState() == Qt::Checked && level > ZLevel::Min;
    const QColor text = on ? m_options.colorTextOn : m_options.colorTextOff;
    item->setData(text.isValid() ? QVariant(text) : QVariant(), Qt::ForegroundRole);
    const QColor back = background(item->data(DepthRole).toInt());
    item->setData(back.isValid() ? QVariant(back) : QVariant(), Qt::BackgroundRole);
    item->setData(m_options.font, Qt::FontRole);
    item->setToolTip(levelText(level));
    item->setData(levelText(level), Qt::AccessibleDescriptionRole);
    m_updating = old;
}

void ZCheckableTreeView::paintAll(QStandardItem* parent)
{
    for (int row = 0; row < parent->rowCount(); ++row) {
        QStandardItem* item = parent->child(row);
        paintItem(item);
        paintAll(item);
    }
}

void ZCheckableTreeView::showHeader()
{
    QString text = m_options.mixName;
    // A stem file sounds its master until a stem is changed: the listener sees which plays.
    if (m_file && m_builtFor != 0 && m_file->song() && m_file->song()->isStemFile())
        text += m_file->playsMaster() ? tr(" · master") : tr(" · stems");
    if (!m_model->horizontalHeaderItem(0) || m_model->horizontalHeaderItem(0)->text() != text)
        m_model->setHorizontalHeaderLabels({text});
}

void ZCheckableTreeView::setSkinOptions(const SItemSkinOptions& options)
{
    m_options = options;
    showHeader();
    setFont(m_options.font);
    header()->setFont(m_options.font);
    QPalette palette = this->palette();
    if (m_options.colorTVBG.isValid())
        palette.setColor(QPalette::Base, m_options.colorTVBG);
    setPalette(palette);
    QPalette headerPalette = header()->palette();
    if (m_options.colorBase.isValid())
        headerPalette.setColor(QPalette::Base, m_options.colorBase);
    // The header section is drawn by the style from the button colours: keep it in the skin.
    if (m_options.colorItemBG.isValid()) {
        headerPalette.setColor(QPalette::Button, m_options.colorItemBG);
        headerPalette.setColor(QPalette::Window, m_options.colorItemBG);
    }
    if (m_options.colorHeaderText.isValid()) {
        headerPalette.setColor(QPalette::WindowText, m_options.colorHeaderText);
        headerPalette.setColor(QPalette::ButtonText, m_options.colorHeaderText);
    }
    header()->setPalette(headerPalette);
    paintAll(m_model->invisibleRootItem());
    viewport()->update();
}
