/*
 * Tests a text box of fixed initial width that scrolls a text too wide for it. The tests change
 * text, size, font and visibility and ask isScrolling after each step, since all of these decide
 * whether it scrolls. The movement itself is checked by comparing grabbed images, and the change
 * signal with a spy.
 */
#include "ZTextBox.h"

#include <QSignalSpy>
#include <QTest>

namespace {
const QString kShort = "Short";
const QString kLong = "A title far too long to fit into a box that is only sixty pixels wide";
} // namespace

class TestZTextBox : public QObject
{
    Q_OBJECT

private slots:
    void textChangedOnlyOnChange();
    void onlyWideTextScrolls();
    void scrollingMovesTheText();
    void scrollingFollowsSizeAndVisibility();
};

void TestZTextBox::textChangedOnlyOnChange()
{
    ZTextBox box(60, kShort, nullptr);
    QCOMPARE(box.text(), kShort);
    QSignalSpy changed(&box, &ZTextBox::textChanged);

    box.setText(kShort);
    QCOMPARE(changed.count(), 0);
    box.setText(kLong);
    box.setText(kLong);
    // An empty text is a change too. Of the four calls, the first and the repeated long text must
    // stay silent, which leaves two signals.
    box.setText(QString());
    QCOMPARE(changed.count(), 2);
    QCOMPARE(changed.at(0).at(0).toString(), kLong);
    QCOMPARE(changed.at(1).at(0).toString(), QString());

    // The old string-based connections of the callers reach the slot.
    ZTextBox mirror(60, QString(), nullptr);
    // String-based connections are resolved at run time, and connect returns false if the signal
    // or the slot is not found under this signature.
    QVERIFY(connect(&box, SIGNAL(textChanged(QString)), &mirror, SLOT(setText(QString))));
    // The box was left empty above, so this is a real change and the signal reaches the mirror.
    box.setText(kLong);
    QCOMPARE(mirror.text(), kLong);
}

void TestZTextBox::onlyWideTextScrolls()
{
    ZTextBox box(60, kShort, nullptr);
    QCOMPARE(box.width(), 60);
    QCOMPARE(box.sizeHint().width(), 60);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QVERIFY(!box.isScrolling());

    box.setText(kLong);
    QVERIFY(box.isScrolling());
    QCOMPARE(box.text(), kLong); // the whole text, not the part in view

    box.setText(kShort);
    QVERIFY(!box.isScrolling());
}

void TestZTextBox::scrollingMovesTheText()
{
    ZTextBox box(60, kLong, nullptr);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    const QImage start = box.grab().toImage();
    // The condition is retried with the event loop running, so the scrolling gets time to move the
    // text without a fixed wait.
    QTRY_VERIFY(box.grab().toImage() != start);
}

void TestZTextBox::scrollingFollowsSizeAndVisibility()
{
    ZTextBox box(60, kLong, nullptr);
    QVERIFY(!box.isScrolling()); // not shown yet
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QVERIFY(box.isScrolling());

    box.hide();
    QVERIFY(!box.isScrolling());
    box.show();
    QVERIFY(box.isScrolling());

    // The width is taken from the actual font, with 20 pixels to spare, so the text fits on
    // systems with different fonts.
    box.resize(box.fontMetrics().horizontalAdvance(kLong) + 20, box.height());
    QVERIFY(!box.isScrolling());
    box.resize(60, box.height());
    QVERIFY(box.isScrolling());

    box.setText(kShort);
    QVERIFY(!box.isScrolling());
    // At 40 pixels even the short text is wider than the 60 pixel box, so a font change alone must
    // start the scrolling.
    QFont big = box.font();
    big.setPixelSize(40);
    box.setFont(big); // the same text no longer fits
    QVERIFY(box.isScrolling());
}

QTEST_MAIN(TestZTextBox)
#include "tst_ZTextBox.moc"
