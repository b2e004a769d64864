#include "ZPUiTableMix.h"

#include "ZMixPalette.h"
#include "ZPUiMix.h"

#include <QApplication>
#include <QHBoxLayout>
#include <ZCtrlFile.h>

ZPUiTableMix::ZPUiTableMix(QWidget* parent, Qt::WindowFlags f) : QWidget(parent, f)
{
    setPalette(ZMixPalette::blackWindow());
}

void ZPUiTableMix::associateElement(ZCtrlFile* file, const QString& element)
{
    if (m_file || !file)
        return;
    m_file = file;
    m_element = element;
    m_elements = element.isEmpty() ? file->getTopElement() : file->getSubElt(element);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    for (const QString& name : qAsConst(m_elements)) {
        auto* strip = new ZPUiMix(this);
        strip->setElementName(name);
        strip->setGroup(file->isGroup(name));
        layout->addWidget(strip);
        connect(strip, SIGNAL(buttonIsCliked(QString)), this, SIGNAL(newTableMix(QString)),
                Qt::DirectConnection);
        connect(strip, SIGNAL(sliderMoved(int, QString)), this,
                SLOT(sliderMoved_slot(int, QString)), Qt::DirectConnection);
        connect(strip, &ZPUiMix::levelResetAsked, this, [this](const QString& label) {
            m_file->setElementLevel(label, m_file->getMixLevel(label), 1);
        });
        connect(strip, &ZPUiMix::muteClicked, this, &ZPUiTableMix::switchMute);
        connect(strip, &ZPUiMix::soloClicked, this, &ZPUiTableMix::switchSolo);
        connect(strip, &ZPUiMix::neighbourAsked, this,
                [this, name](int step) { focusStrip(m_elements.indexOf(name) + step); });
        m_strips.insert(name, strip);
    }
    connect(file, SIGNAL(levelChanged(QStringList)), this, SLOT(updateLevel(QStringList)),
            Qt::DirectConnection);
    connect(file, &ZCtrlFile::muteChanged, this, &ZPUiTableMix::updateSwitches);
    connect(file, &ZCtrlFile::soloChanged, this, &ZPUiTableMix::updateSwitches);
    updateLevel(m_elements);
    updateSwitches(m_elements);
}

void ZPUiTableMix::updateSwitches(const QStringList& elements)
{
    for (const QString& name : elements) {
        if (ZPUiMix* strip = m_strips.value(name)) {
            strip->showMuted(m_file->isElementMuted(name));
            strip->showSoloed(m_file->isElementSoloed(name));
        }
    }
}

void ZPUiTableMix::switchMute(const QString& element)
{
    m_file->setElementMuted(element, !m_file->isElementMuted(element));
}

void ZPUiTableMix::switchSolo(const QString& element)
{
    m_file->setElementSoloed(element, !m_file->isElementSoloed(element));
}

void ZPUiTableMix::updateLevel(const QStringList& elements)
{
    for (const QString& name : elements) {
        // A name without a strip here yields null and is skipped.
        if (ZPUiMix* strip = m_strips.value(name))
            strip->setValue(m_file->getElementLevel(name));
    }
}

void ZPUiTableMix::setGroupShown(const QString& group, bool shown)
{
    if (ZPUiMix* strip = m_strips.value(group))
        strip->setGroupShown(shown);
}

void ZPUiTableMix::sliderMoved_slot(int value, const QString& element)
{
    m_file->setElementLevel(element, value, 1);
}

QString ZPUiTableMix::focusedElement() const
{
    for (auto it = m_strips.cbegin(); it != m_strips.cend(); ++it)
        if (it.value()->isAncestorOf(QApplication::focusWidget()))
            return it.key();
    return QString();
}

void ZPUiTableMix::focusStrip(int index)
{
    if (m_elements.isEmpty())
        return;
    m_strips.value(m_elements.at(qBound(0, index, m_elements.size() - 1)))->takeFocus();
}
