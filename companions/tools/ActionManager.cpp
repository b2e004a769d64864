/*
 * Creates actions, files them by id and connects them to one receiver by slot name.
 */
#include "ActionManager.h"

#include <QAction>

// The receiver is a plain pointer and must be alive at every addAction() call.
ActionManager::ActionManager(QObject* receiver, QObject* parent)
    : QObject(parent), m_receiver(receiver)
{
}

bool ActionManager::addAction(int id, const QString& text, const char* slot, const QIcon& icon,
                              const QKeySequence& shortcut)
{
    if (m_actions.contains(id)) {
        qWarning("ActionManager: action id %d is already taken", id);
        return false;
    }
    auto* action = new QAction(icon, text, this);
    action->setShortcut(shortcut);
    m_actions.insert(id, action);
    // The action is already stored, so getAction() finds it despite the false.
    if (!m_receiver || !slot)
        return false;
    return QObject::connect(action, SIGNAL(triggered(bool)), m_receiver, slot);
}

QAction* ActionManager::getAction(int id) const
{
    return m_actions.value(id, nullptr);
}
