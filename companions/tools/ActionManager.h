#ifndef ACTIONMANAGER_H
#define ACTIONMANAGER_H

#include <QHash>
#include <QIcon>
#include <QKeySequence>
#include <QObject>
#include <QString>

class QAction;

// Holds a set of actions under integer ids; each action, when triggered, calls a slot of the
// receiver. The actions are children of the manager and live as long as it does. GUI thread.
class ActionManager : public QObject
{
    Q_OBJECT
public:
    ActionManager(QObject* receiver, QObject* parent);

    // Creates the action for id and connects its triggered(bool) to slot, a signature in moc
    // notation as SLOT() makes it ("1quit(bool)"; a slot without arguments also fits). False
    // when id is taken (the first action stays) or the slot does not exist on the receiver
    // (the action stays, unconnected; Qt prints why).
    bool addAction(int id, const QString& text, const char* slot, const QIcon& icon = QIcon(),
                   const QKeySequence& shortcut = QKeySequence());
    // The action added under id, the same object on every call; null for an unknown id.
    QAction* getAction(int id) const;

private:
    QObject* m_receiver;
    QHash<int, QAction*> m_actions;
};

#endif
