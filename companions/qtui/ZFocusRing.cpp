#include "ZFocusRing.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>

namespace {
bool fromKeyboard(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
           reason == Qt::ShortcutFocusReason;
}

// The focus comes back to the same control after a menu or another window: it keeps its mark.
bool returning(Qt::FocusReason reason)
{
    return reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason;
}
} // namespace

ZFocusRing::ZFocusRing(QWidget* window) : QWidget(window)
{
    setObjectName(QStringLiteral("focusRing"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setFocusPolicy(Qt::NoFocus);
    hide();
    // Focus events go to the control itself: only the application sees all of them.
    qApp->installEventFilter(this);
}

QWidget* ZFocusRing::target() const
{
    return m_marked ? m_focused.data() : nullptr;
}

bool ZFocusRing::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || widget == this || widget->isWindow())
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        if (widget->window() == window()) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            follow(widget,
                   fromKeyboard(reason) || (returning(reason) && widget == m_focused && m_marked));
        }
        break;
    case QEvent::FocusOut:
        if (widget == m_focused && !returning(static_cast<QFocusEvent*>(event)->reason()))
            hide();
        break;
    case QEvent::KeyPress:
        // A key on a control focused some other way shows where the keys go.
        if (widget == m_focused && !m_marked && widget->hasFocus())
            follow(widget, true);
        break;
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
        if (m_focused && (widget == m_focused || widget->isAncestorOf(m_focused)))
            place();
        break;
    default:
        break;
    }
    return false;
}

void ZFocusRing::follow(QWidget* widget, bool marked)
{
    watchChain(false);
    m_focused = widget;
    m_marked = marked;
    watchChain(true);
    place();
}

// Moves of the control or of any parent between it and the window (a scrolled strip) move the
// ring with it.
void ZFocusRing::watchChain(bool on)
{
    for (QWidget* w = m_focused; w && w != window(); w = w->parentWidget())
        if (on)
            w->installEventFilter(this);
        else
            w->removeEventFilter(this);
}

void ZFocusRing::place()
{
    if (!m_marked || !m_focused || !m_focused->isVisible() || !m_focused->hasFocus()) {
        hide();
        return;
    }
    QRect area(m_focused->mapTo(window(), QPoint(0, 0)), m_focused->size());
    area.adjust(-Margin, -Margin, Margin, Margin);
    // Never over what a scroll area hides, nor outside the window.
    for (QWidget* w = m_focused->parentWidget(); w && w != window(); w = w->parentWidget())
        area &= QRect(w->mapTo(window(), QPoint(0, 0)), w->size())
                    .adjusted(-Margin, -Margin, Margin, Margin);
    area &= window()->rect();
    setGeometry(area);
    show();
    raise();
    update();
}

void ZFocusRing::paintEvent(QPaintEvent*)
{
    if (!m_focused)
        return;
    // Where the window's edge or a scroll area cuts the ring, it runs over the control's own
    // edge instead, so that it stays whole.
    const QRect ring = QRect(m_focused->mapTo(window(), QPoint(-Margin, -Margin)) - pos(),
                             m_focused->size() + QSize(2 * Margin, 2 * Margin)) &
                       rect();
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    const auto band = [&](const QRect& outer, int width, const QColor& colour) {
        QRegion region(outer);
        region -= outer.adjusted(width, width, -width, -width);
        painter.setClipRegion(region);
        painter.fillRect(outer, colour);
    };
    band(ring, DarkBand, Qt::black);
    band(ring.adjusted(DarkBand, DarkBand, -DarkBand, -DarkBand), LightBand, Qt::white);
    band(ring.adjusted(DarkBand + LightBand, DarkBand + LightBand, -DarkBand - LightBand,
                       -DarkBand - LightBand),
         DarkBand, Qt::black);
}
