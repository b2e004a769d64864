/*
 * Checks how ActionManager ties an integer id to a QAction and to a slot of a receiver object.
 * Each test creates a Receiver, registers actions with SLOT() strings, fetches them again by id
 * and triggers them. The receiver logs the name of each slot that ran, and the tests compare that
 * log. In each test the receiver is declared before the manager and so outlives it.
 */
#include "ActionManager.h"

#include <QAction>
#include <QSignalSpy>
#include <QtTest>

// Offers slots with and without the bool argument, since both kinds must be reachable from an
// action.
class Receiver : public QObject
{
    Q_OBJECT
public:
    QStringList calls;

public slots:
    void quit(bool) { calls << QStringLiteral("quit"); }
    void showTips() { calls << QStringLiteral("showTips"); }
    void helpFr(bool) { calls << QStringLiteral("helpFr"); }
};

class TstActionManager : public QObject
{
    Q_OBJECT
private slots:
    void triggerCallsTheSlotOfItsId_data();
    void triggerCallsTheSlotOfItsId();
    void getActionReturnsTheSameObject();
    void unknownIdIsNull();
    void missingSlotKeepsTheAction();
    void takenIdKeepsTheFirstAction();
    void actionsDieWithTheManager();
};

void TstActionManager::triggerCallsTheSlotOfItsId_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("slot");
    QTest::newRow("slot with bool") << 7 << "quit";
    QTest::newRow("slot without arguments") << 25 << "showTips";
    // Zero must work as an ordinary id and not be taken for "no action".
    QTest::newRow("id zero") << 0 << "helpFr";
}

void TstActionManager::triggerCallsTheSlotOfItsId()
{
    QFETCH(int, id);
    QFETCH(QString, slot);
    // Three actions are registered but one is triggered, so a mixed-up id shows as a wrong or
    // extra entry in the log.
    Receiver receiver;
    ActionManager manager(&receiver, nullptr);
    QVERIFY(manager.addAction(0, "French", SLOT(helpFr(bool))));
    QVERIFY(manager.addAction(7, "Quit Zabu Player", SLOT(quit(bool)), QIcon(),
                              QKeySequence(QStringLiteral("Ctrl+Q"))));
    QVERIFY(manager.addAction(25, "Show tips", SLOT(showTips())));

    QAction* action = manager.getAction(id);
    QVERIFY(action);
    action->trigger();
    QCOMPARE(receiver.calls, QStringList() << slot);
}

void TstActionManager::getActionReturnsTheSameObject()
{
    Receiver receiver;
    ActionManager manager(&receiver, nullptr);
    QVERIFY(manager.addAction(7, "Quit Zabu Player", SLOT(quit(bool)), QIcon(),
                              QKeySequence(QStringLiteral("Ctrl+Q"))));
    QAction* first = manager.getAction(7);
    QVERIFY(first);
    QCOMPARE(manager.getAction(7), first);
    QCOMPARE(first->text(), QStringLiteral("Quit Zabu Player"));
    QCOMPARE(first->shortcut(), QKeySequence(QStringLiteral("Ctrl+Q")));
}

void TstActionManager::unknownIdIsNull()
{
    Receiver receiver;
    ActionManager manager(&receiver, nullptr);
    // Asked once while the manager is empty and again when another id is present, as both lookups
    // must give null.
    QVERIFY(!manager.getAction(3));
    QVERIFY(manager.addAction(2, "French", SLOT(helpFr(bool))));
    QVERIFY(!manager.getAction(3));
    QVERIFY(!manager.getAction(-1));
}

void TstActionManager::missingSlotKeepsTheAction()
{
    Receiver receiver;
    ActionManager manager(&receiver, nullptr);
    // The expected warning has to be announced before the call that causes it, and the test fails
    // if it does not arrive. SLOT() is only text, so the wrong name compiles and is noticed at run
    // time.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No such slot.*noSuchSlot"));
    QVERIFY(!manager.addAction(4, "Online", SLOT(noSuchSlot(bool))));
    // addAction() returned false, yet the action is stored and can be triggered without effect.
    QAction* action = manager.getAction(4);
    QVERIFY(action);
    action->trigger();
    QVERIFY(receiver.calls.isEmpty());
}

void TstActionManager::takenIdKeepsTheFirstAction()
{
    Receiver receiver;
    ActionManager manager(&receiver, nullptr);
    QVERIFY(manager.addAction(1, "first", SLOT(quit(bool))));
    QAction* first = manager.getAction(1);
    QTest::ignoreMessage(QtWarningMsg, "ActionManager: action id 1 is already taken");
    QVERIFY(!manager.addAction(1, "second", SLOT(showTips())));
    QCOMPARE(manager.getAction(1), first);
    // Triggering shows that the refused call did not connect its slot to the first action either:
    // the log holds "quit" alone.
    first->trigger();
    QCOMPARE(receiver.calls, QStringList() << "quit");
}

void TstActionManager::actionsDieWithTheManager()
{
    Receiver receiver;
    auto* manager = new ActionManager(&receiver, nullptr);
    QVERIFY(manager->addAction(7, "Quit Zabu Player", SLOT(quit(bool))));
    // The count is read right after the delete with no event loop in between, so the action must
    // be destroyed during the manager's destruction, not later.
    QSignalSpy destroyed(manager->getAction(7), &QObject::destroyed);
    delete manager;
    QCOMPARE(destroyed.count(), 1);
}

QTEST_MAIN(TstActionManager)
#include "tst_actionmanager.moc"
