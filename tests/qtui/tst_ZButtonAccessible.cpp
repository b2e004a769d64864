#include "ZButton.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAction>
#include <QSignalSpy>
#include <QTest>

namespace {
bool g_active = true;
bool activeFunc()
{
    return g_active;
}

QAccessibleInterface* readerOf(ZButton& button)
{
    return QAccessible::queryAccessibleInterface(&button);
}
} // namespace

// A skinned button as a screen reader meets it: named by its command, and pressed as a click.
class TestZButtonAccessible : public QObject
{
    Q_OBJECT

private slots:
    void init() { g_active = true; }

    void nameIsTheCommand_data()
    {
        QTest::addColumn<QString>("accessibleName");
        QTest::addColumn<QString>("actionText");
        QTest::addColumn<QString>("toolTip");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("description");
        QTest::newRow("tooltip alone") << ""
                                       << ""
                                       << "Play"
                                       << "Play"
                                       << "";
        QTest::newRow("bound action over tooltip") << ""
                                                   << "&Play file"
                                                   << "Load file(s)"
                                                   << "Play file"
                                                   << "Load file(s)";
        QTest::newRow("name set over all") << "Show the playlist"
                                           << "Play file"
                                           << "Playlist"
                                           << "Show the playlist"
                                           << "Playlist";
        QTest::newRow("a doubled ampersand is one") << ""
                                                    << "Rock && Roll"
                                                    << ""
                                                    << "Rock & Roll"
                                                    << "";
    }

    void nameIsTheCommand()
    {
        QFETCH(QString, accessibleName);
        QFETCH(QString, actionText);
        QFETCH(QString, toolTip);
        QFETCH(QString, name);
        QFETCH(QString, description);
        ZButton button;
        QAction action(actionText, nullptr);
        if (!actionText.isEmpty())
            button.setAction(&action);
        button.setAccessibleName(accessibleName);
        button.setToolTip(toolTip);
        QAccessibleInterface* reader = readerOf(button);
        QVERIFY(reader);
        QCOMPARE(reader->text(QAccessible::Name), name);
        QCOMPARE(reader->text(QAccessible::Description), description);
    }

    void roleAndStateFollowTheButton()
    {
        ZButton button;
        QAccessibleInterface* reader = readerOf(button);
        QCOMPARE(reader->role(), QAccessible::Button);
        QVERIFY(!reader->state().checkable);
        button.setCheckable(true);
        QCOMPARE(reader->role(), QAccessible::CheckBox);
        QVERIFY(reader->state().checkable);
        QVERIFY(!reader->state().checked);
        button.setChecked(true);
        QVERIFY(reader->state().checked);
    }

    // Press and Toggle both go through a click, as a mouse's does: the activity test decides,
    // isClicked() and the bound action follow, and a checkable button changes state only then.
    void pressIsAClick_data()
    {
        QTest::addColumn<bool>("checkable");
        QTest::addColumn<QString>("actionName");
        QTest::addColumn<bool>("active");
        const QString press = QAccessibleActionInterface::pressAction();
        const QString toggle = QAccessibleActionInterface::toggleAction();
        QTest::newRow("press") << false << press << true;
        QTest::newRow("press, inactive") << false << press << false;
        QTest::newRow("press a checkable") << true << press << true;
        QTest::newRow("toggle a checkable") << true << toggle << true;
        QTest::newRow("toggle, inactive") << true << toggle << false;
    }

    void pressIsAClick()
    {
        QFETCH(bool, checkable);
        QFETCH(QString, actionName);
        QFETCH(bool, active);
        ZButton button;
        button.setCheckable(checkable);
        button.setActiveFunc(activeFunc);
        QAction action(nullptr);
        button.setAction(&action);
        QSignalSpy clicked(&button, &ZButton::isClicked);
        QSignalSpy triggered(&action, &QAction::triggered);
        QSignalSpy mouseClicked(&button, &QAbstractButton::clicked);
        g_active = active;

        QAccessibleActionInterface* actions = readerOf(button)->actionInterface();
        QVERIFY(actions);
        QVERIFY2(actions->actionNames().contains(actionName),
                 qPrintable(actions->actionNames().join(' ')));
        actions->doAction(actionName);
        QVERIFY(button.isDown());
        // The click comes from the event loop, so the caller's reply is never held up.
        QTRY_COMPARE_WITH_TIMEOUT(mouseClicked.count(), 1, 5000);
        QCOMPARE(clicked.count(), active ? 1 : 0);
        QCOMPARE(triggered.count(), active ? 1 : 0);
        QCOMPARE(button.isChecked(), checkable && active);
    }

    void disabledButtonOffersNoPress()
    {
        ZButton button;
        button.setEnabled(false);
        QAccessibleActionInterface* actions = readerOf(button)->actionInterface();
        QVERIFY(!actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        // A press shows the button down at once until its click; a disabled one never goes down.
        actions->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!button.isDown());
    }

    void shortcutOfTheBoundActionIsItsKey()
    {
        ZButton button;
        QAction action(nullptr);
        action.setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
        button.setAction(&action);
        const QStringList keys = readerOf(button)->actionInterface()->keyBindingsForAction(
            QAccessibleActionInterface::pressAction());
        QCOMPARE(keys, QStringList{
                           QKeySequence(Qt::CTRL | Qt::Key_O).toString(QKeySequence::NativeText)});
    }
};

QTEST_MAIN(TestZButtonAccessible)
#include "tst_ZButtonAccessible.moc"
