#include "ZButtonAccessible.h"

#include "ZButton.h"

#include <QAction>

namespace {
QAccessibleInterface* buttonFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("ZButton") && object && object->isWidgetType())
        return new ZButtonAccessible(static_cast<ZButton*>(object));
    return nullptr;
}

// "&Open" is read as "Open"; "&&" stays one ampersand.
QString withoutMnemonic(QString text)
{
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&'))
            text.remove(i, 1);
    }
    return text;
}
} // namespace

ZButtonAccessible::ZButtonAccessible(ZButton* button)
    : QAccessibleWidget(button, QAccessible::Button)
{
}

void ZButtonAccessible::install()
{
    static const bool installed = [] {
        QAccessible::installFactory(buttonFactory);
        return true;
    }();
    Q_UNUSED(installed);
}

ZButton* ZButtonAccessible::button() const
{
    return static_cast<ZButton*>(widget());
}

QString ZButtonAccessible::text(QAccessible::Text t) const
{
    const ZButton* b = button();
    switch (t) {
    case QAccessible::Name:
        if (!b->accessibleName().isEmpty())
            return b->accessibleName();
        if (b->boundAction() && !b->boundAction()->text().isEmpty())
            return withoutMnemonic(b->boundAction()->text());
        if (!b->toolTip().isEmpty())
            return b->toolTip();
        return withoutMnemonic(b->text());
    case QAccessible::Description:
        // The tooltip once more after the name would only be read twice.
        if (!b->accessibleDescription().isEmpty())
            return b->accessibleDescription();
        return b->toolTip() != text(QAccessible::Name) ? b->toolTip() : QString();
    default:
        return QAccessibleWidget::text(t);
    }
}

QAccessible::Role ZButtonAccessible::role() const
{
    return button()->isCheckable() ? QAccessible::CheckBox : QAccessible::Button;
}

QAccessible::State ZButtonAccessible::state() const
{
    QAccessible::State s = QAccessibleWidget::state();
    const ZButton* b = button();
    s.pressed = b->isDown();
    s.checkable = b->isCheckable();
    s.checked = b->isChecked();
    return s;
}

QStringList ZButtonAccessible::actionNames() const
{
    QStringList names;
    if (widget()->isEnabled()) {
        names << pressAction();
        if (button()->isCheckable())
            names << toggleAction();
    }
    return names + QAccessibleWidget::actionNames();
}

void ZButtonAccessible::doAction(const QString& actionName)
{
    if (actionName != pressAction() && actionName != toggleAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // The click comes from the event loop: a menu or a dialog it opens must not hold up the
    // reply to the screen reader.
    if (widget()->isEnabled())
        button()->animateClick();
}

QStringList ZButtonAccessible::keyBindingsForAction(const QString& actionName) const
{
    if (actionName != pressAction())
        return QAccessibleWidget::keyBindingsForAction(actionName);
    const ZButton* b = button();
    QKeySequence key = b->shortcut();
    if (key.isEmpty() && b->boundAction())
        key = b->boundAction()->shortcut();
    if (key.isEmpty())
        return QStringList();
    return {key.toString(QKeySequence::NativeText)};
}
