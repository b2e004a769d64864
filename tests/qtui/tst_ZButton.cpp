/*
 * Drives ZButton with real and synthetic input, counting its signals with QSignalSpy and reading
 * its look from grabbed pixels. The activity predicate is a plain function over the global
 * g_active, so a test can switch a button between active and inactive after handing the predicate
 * over. That global is shared by the test functions and has to be reset before each one. The image
 * tests paint solid colours, so a single pixel in the middle tells which icon is shown.
 */
#include "ZButton.h"

#include <QAction>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

namespace {
// Tests that need an inactive button leave this false, and init sets it back to true before the
// next function or data row.
bool g_active = true;
bool activeFunc()
{
    return g_active;
}

QIcon solidIcon(const QColor& color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

// Grabbing renders the widget anew, so the pixel reflects the present state. A 20 x 20 button is
// read at (10, 10), inside its 16 x 16 icon if that is centred.
QColor shownColor(ZButton& button)
{
    return button.grab().toImage().pixelColor(button.width() / 2, button.height() / 2);
}

// The event is sent straight to the widget, so the hover state does not depend on where the real
// mouse pointer is.
void sendEnter(QWidget& widget)
{
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(widget.mapToGlobal(QPoint(1, 1))));
    QCoreApplication::sendEvent(&widget, &enter);
}

void sendLeave(QWidget& widget)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&widget, &leave);
}
} // namespace

class TestZButton : public QObject
{
    Q_OBJECT

private slots:
    void init() { g_active = true; }

    void clickFollowsPredicate_data();
    void clickFollowsPredicate();
    void keyboardClicks_data();
    void keyboardClicks();
    void stateMirrorsCheckedState();
    void inactiveButtonIsFaded();
    void clickTriggersAction();
    void imageFollowsHoverAndCheck();
};

void TestZButton::clickFollowsPredicate_data()
{
    QTest::addColumn<bool>("withPredicate");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("reacts");
    // Here active is false but no predicate is installed, so the value must have no effect and the
    // click counts.
    QTest::newRow("no predicate") << false << false << true;
    QTest::newRow("predicate true") << true << true << true;
    QTest::newRow("predicate false") << true << false << false;
}

void TestZButton::clickFollowsPredicate()
{
    QFETCH(bool, withPredicate);
    QFETCH(bool, active);
    QFETCH(bool, reacts);
    ZButton button;
    button.resize(30, 30);
    button.setCheckable(true);
    if (withPredicate)
        button.setActiveFunc(activeFunc);
    g_active = active;
    // The spies are attached after the setup, so they count only what the clicks below cause.
    QSignalSpy clicked(&button, &ZButton::isClicked);
    QSignalSpy state(&button, &ZButton::stateChanged);

    QTest::mouseClick(&button, Qt::LeftButton, Qt::NoModifier, QPoint(15, 15));
    QCOMPARE(clicked.count(), reacts ? 1 : 0);
    // An inactive button does not toggle either, so its look keeps telling the truth.
    QCOMPARE(button.isChecked(), reacts);
    QCOMPARE(state.count(), reacts ? 1 : 0);

    // The predicate is asked at each click, not once.
    g_active = !active;
    button.click();
    // The second click sees the flipped value. For "predicate false" the first click gives 0 and
    // the second 1, for "predicate true" it is 1 and then 0, and without a predicate both count,
    // which makes 2.
    const bool reactsNow = !withPredicate || !active;
    QCOMPARE(clicked.count(), (reacts ? 1 : 0) + (reactsNow ? 1 : 0));
}

void TestZButton::keyboardClicks_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("space") << int(Qt::Key_Space);
    QTest::newRow("return") << int(Qt::Key_Return);
    QTest::newRow("enter") << int(Qt::Key_Enter);
}

void TestZButton::keyboardClicks()
{
    QFETCH(int, key);
    QWidget window;
    // The window is the parent and deletes the button when it goes out of scope.
    auto* button = new ZButton(&window);
    button->resize(30, 30);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    button->setFocus(Qt::TabFocusReason);
    QSignalSpy clicked(button, &ZButton::isClicked);

    QTest::keyClick(button, Qt::Key(key));
    QCOMPARE(clicked.count(), 1);

    // The same key is sent again with the predicate now refusing, so the total has to stay at 1.
    // This shows that keys obey the predicate as mouse clicks do.
    g_active = false;
    button->setActiveFunc(activeFunc);
    QTest::keyClick(button, Qt::Key(key));
    QCOMPARE(clicked.count(), 1);
}

void TestZButton::stateMirrorsCheckedState()
{
    ZButton main;
    ZButton mirror;
    main.setCheckable(true);
    mirror.setCheckable(true);
    // The two connections form a ring. It comes to rest because setting a state the button already
    // has must not emit stateChanged again.
    connect(&main, &ZButton::stateChanged, &mirror, &ZButton::setState);
    connect(&mirror, &ZButton::stateChanged, &main, &ZButton::setState); // both ways: no loop
    QSignalSpy mainState(&main, &ZButton::stateChanged);
    QSignalSpy mirrorClicked(&mirror, &ZButton::isClicked);

    // Three changes start at different places: a click on main sets true, setChecked on main sets
    // false, and setState on mirror sets true and travels back. So main reports exactly true,
    // false, true.
    main.click();
    QVERIFY(mirror.isChecked());
    main.setChecked(false); // programmatic changes mirror too
    QVERIFY(!mirror.isChecked());
    mirror.setState(true);
    QVERIFY(main.isChecked());

    QCOMPARE(mainState.count(), 3);
    QCOMPARE(mainState.at(0).at(0).toBool(), true);
    QCOMPARE(mainState.at(1).at(0).toBool(), false);
    QCOMPARE(mainState.at(2).at(0).toBool(), true);
    // Mirroring is not clicking.
    QCOMPARE(mirrorClicked.count(), 0);
}

void TestZButton::clickTriggersAction()
{
    ZButton button;
    // The action has no parent, so the test owns it and can delete it below while the button still
    // refers to it.
    auto* action = new QAction("load");
    button.setAction(action);
    QSignalSpy triggered(action, &QAction::triggered);

    button.click();
    QCOMPARE(triggered.count(), 1);

    // An inactive button must not pass the click on to its action either, so the count stays at 1.
    button.setActiveFunc(activeFunc);
    g_active = false;
    button.click();
    QCOMPARE(triggered.count(), 1);

    g_active = true;
    delete action;
    // A fresh spy counts just the click made after the action is gone: the button itself must
    // still report it.
    QSignalSpy clicked(&button, &ZButton::isClicked);
    button.click(); // the deleted action is forgotten, not triggered
    QCOMPARE(clicked.count(), 1);
}

void TestZButton::inactiveButtonIsFaded()
{
    // On a dark skin an inactive button must look dimmer, not lit.
    QWidget skin;
    skin.setAutoFillBackground(true);
    QPalette dark;
    dark.setColor(QPalette::Window, Qt::black);
    skin.setPalette(dark);
    skin.resize(40, 20);
    // Both buttons are children of the black skin, so one grab of the skin shows them blended with
    // the dark background.
    ZButton enabled(&skin);
    ZButton disabled(&skin);
    // Both get the same grey icon and no others, so the enabled state is the one difference that
    // can change their brightness.
    for (ZButton* button : {&enabled, &disabled}) {
        button->resize(20, 20);
        button->setIcons(solidIcon(QColor(200, 200, 200)), QIcon(), QIcon());
    }
    disabled.move(20, 0);
    disabled.setEnabled(false);
    skin.show();
    QVERIFY(QTest::qWaitForWindowExposed(&skin));
    const QImage shot = skin.grab().toImage();
    // The buttons are 20 wide and lie side by side, so x = 10 is the middle of the first and x =
    // 30 the middle of the second.
    const int lit = qGray(shot.pixel(10, 10));
    const int faded = qGray(shot.pixel(30, 10));
    QCOMPARE(lit, 200);
    // The icon's grey is 200, so the faded one has to come out below 100.
    QVERIFY2(faded < lit / 2, qPrintable(QString::number(faded)));
}

void TestZButton::imageFollowsHoverAndCheck()
{
    ZButton button;
    button.resize(20, 20);
    button.setCheckable(true);
    // The order is normal, hovered, checked, as the colours checked below show: red, then green,
    // then blue.
    button.setIcons(solidIcon(Qt::red), solidIcon(Qt::green), solidIcon(Qt::blue));
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QCOMPARE(shownColor(button), QColor(Qt::red));

    sendEnter(button);
    QCOMPARE(shownColor(button), QColor(Qt::green));
    sendLeave(button);
    QCOMPARE(shownColor(button), QColor(Qt::red));

    button.setChecked(true);
    QCOMPARE(shownColor(button), QColor(Qt::blue));
    // Checked wins over hovered, so entering a checked button must keep it blue instead of turning
    // it green.
    sendEnter(button);
    QCOMPARE(shownColor(button), QColor(Qt::blue));
    sendLeave(button);

    // A caller's own image wins until the state changes again.
    button.setIcon(solidIcon(Qt::yellow));
    button.setChecked(false);
    QCOMPARE(shownColor(button), QColor(Qt::red));
    button.setIcon(solidIcon(Qt::yellow));
    QCOMPARE(shownColor(button), QColor(Qt::yellow));

    // An inactive button does not light up.
    button.setActiveFunc(activeFunc);
    g_active = false;
    // The hover image is green, so staying yellow shows that entering an inactive button swaps no
    // image.
    sendEnter(button);
    QCOMPARE(shownColor(button), QColor(Qt::yellow));

    // Empty images leave the caller's image in place.
    ZButton plain;
    plain.resize(20, 20);
    plain.setIcon(solidIcon(Qt::magenta));
    plain.setIcons(QIcon(), QIcon(), QIcon());
    plain.setCheckable(true);
    // Both the checked and the hovered state are tried with empty icons; neither may blank out the
    // magenta image.
    plain.setChecked(true);
    sendEnter(plain);
    QCOMPARE(shownColor(plain), QColor(Qt::magenta));
}

QTEST_MAIN(TestZButton)
#include "tst_ZButton.moc"
