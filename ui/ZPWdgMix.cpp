#include "ZPWdgMix.h"

#include "ZMixPalette.h"
#include "ZPUiTableMix.h"

#include <QCloseEvent>
#include <QScrollBar>

ZPWdgMix::ZPWdgMix(ZPUiTableMix* table, QWidget* parent) : QScrollArea(parent), m_table(table)
{
    setPalette(ZMixPalette::blackWindow());
    setWindowFlags(Qt::Tool);
    setWidget(table);
    m_element = table->getElt();
    // A group's window names the group after the skin's title.
    setWindowTitle(QStringLiteral(" Mix-Volume : ") + m_element);

    const int minimumWidth = 100;
    resize(600, Height);
    setMinimumSize(minimumWidth, Height);
    setMaximumSize(qMax(minimumWidth, table->getEltNb() * StripRoom), Height);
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
