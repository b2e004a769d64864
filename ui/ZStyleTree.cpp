/*
 * Paints tree marks and horizontal headers from four images and the option's palette. The
 * constructor fills the image slots through setPixmaps, which can be called again later to swap
 * them; the draw methods only read the slots and choose by the option's state flags.
 */
#include "ZStyleTree.h"

#include <QFileInfo>
#include <QPainter>
#include <QStyleOptionHeader>

namespace {
void replaceIfExists(QPixmap& image, const QString& path)
{
    // Without this test a missing path would load as a null pixmap and blank the slot.
    if (QFileInfo(path).exists())
        image = QPixmap(path);
}
} // namespace

ZStyleTree::ZStyleTree(ZCtrlFile* file) : m_zOFile(file)
{
    setPixmaps(QStringLiteral(":/Design/TreeView/TrackOver"),
               QStringLiteral(":/Design/TreeView/Track"), QStringLiteral(":/Design/TreeView/Open"),
               QStringLiteral(":/Design/TreeView/Close"));
}

void ZStyleTree::setPixmaps(const QString& checked, const QString& unchecked, const QString& open,
                            const QString& closed)
{
    replaceIfExists(m_checked, checked);
    replaceIfExists(m_unchecked, unchecked);
    replaceIfExists(m_open, open);
    replaceIfExists(m_closed, closed);
}

void ZStyleTree::setZFile(ZCtrlFile* file)
{
    m_zOFile = file;
}

void ZStyleTree::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                               QPainter* painter, const QWidget*) const
{
    const QPoint corner = option->rect.topLeft();
    switch (element) {
    case PE_IndicatorBranch:
        // Items without children get no mark.
        if (option->state & State_Children)
            // A branch scrolled partly out on the left keeps its mark in sight.
            painter->drawPixmap(QPoint(qMax(corner.x(), 0), corner.y()),
                                (option->state & State_Open) ? m_open : m_closed);
        break;
    case PE_IndicatorItemViewItemCheck:
    case PE_IndicatorCheckBox:
        // A partly checked box carries State_NoChange rather than State_On, so it shows the
        // unchecked image.
        painter->drawPixmap(corner, (option->state & State_On) ? m_checked : m_unchecked);
        break;
    default:
        break;
    }
}

void ZStyleTree::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                             const QWidget* widget) const
{
    const auto* header = qstyleoption_cast<const QStyleOptionHeader*>(option);
    // The cast gives null when the option is not a header's, so the orientation is read only after
    // that test.
    if (element != CE_Header || !header || header->orientation != Qt::Horizontal) {
        QCommonStyle::drawControl(element, option, painter, widget);
        return;
    }
    // Painting CE_Header whole here leaves out the bevel and sort arrow the base would add.
    painter->fillRect(option->rect, option->palette.base().color());
    painter->setPen(option->palette.windowText().color());
    painter->drawText(option->rect.adjusted(HeaderTextIndent, 0, 0, 0),
                      Qt::AlignLeft | Qt::AlignVCenter, header->text);
}
