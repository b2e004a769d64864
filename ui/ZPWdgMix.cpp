#include "ZPWdgMix.h"

#include "ZMixPalette.h"
#include "ZPUiTableMix.h"
#include "ZPWdgMixAccessible.h"

#include <QCloseEvent>
#include <QScrollBar>
#include <ZCtrlFile.h>
#include <ZFocusRing.h>
#include <ZSong.h>

ZPWdgMix::ZPWdgMix(ZPUiTableMix* table, QWidget* parent) : QScrollArea(parent), m_table(table)
{
    ZPWdgMixAccessible::install();
    setPalette(ZMixPalette::blackWindow());
    setWindowFlags(Qt::Tool);
    setWidget(table);
    // Tab goes from strip to strip; the frame itself is no stop.
    setFocusPolicy(Qt::NoFocus);
    new ZFocusRing(this);
    m_element = table->getElt();
    showTitle();
    if (ZCtrlFile* file = table->file()) {
        connect(file, &ZObjFile::levelChanged, this, &ZPWdgMix::showTitle);
        connect(file, &ZCtrlFile::muteChanged, this, &ZPWdgMix::showTitle);
    }

    const int minimumWidth = 100;
    resize(600, Height);
    setMinimumSize(minimumWidth, Height);
    setMaximumSize(qMax(minimumWidth, table->getEltNb() * StripRoom), Height);
}

void ZPWdgMix::setFileName(const QString& name)
{
    m_fileName = name;
    showTitle();
}

void ZPWdgMix::showTitle()
{
    QStringList parts{m_element.isEmpty() ? m_fileName : m_element};
    const ZCtrlFile* file = m_table->file();
    if (file && file->song() && file->song()->isStemFile())
        parts << (file->playsMaster() ? tr("the master plays") : tr("the stems play"));
    parts.removeAll(QString());
    setWindowTitle(QStringLiteral(" Mix-Volume : ") + parts.join(QStringLiteral(" · ")));
}

void ZPWdgMix::setScrollStyle(QStyle* style)
{
    horizontalScrollBar()->setStyle(style);
    verticalScrollBar()->setStyle(style);
}

void ZPWdgMix::closeEvent(QCloseEvent* event)
{
    emit isClose(m_element);
    event->accept();
}
