/*
 * Tests the prompt for a stream address by answering its dialog from code. ZInputUrl::open hands
 * the dialog to the ZModal answerer, which finds the combo box by its object name, records what it
 * offers, types if the data row asks for it and returns accept or reject. What open then returns
 * is compared with the expected address. The last test looks at the OK button in the same way
 * while the text changes.
 */
#include "ZInputUrl.h"
#include "ZModal.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

class TestZInputUrl : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { ZModal::clearAnswerer(); }

    void answerThroughTheSeam_data();
    void answerThroughTheSeam();
    void okNeedsText();
};

void TestZInputUrl::answerThroughTheSeam_data()
{
    QTest::addColumn<QStringList>("recent");
    // Tells rows that leave the preselected entry alone from rows that replace it, which an empty
    // typed text alone could not do.
    QTest::addColumn<bool>("typeText");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("expected");
    const QStringList recent{"http://radio.example/live", "http://music.example/a.ogg"};
    QTest::newRow("first recent preselected")
        << recent << false << QString() << int(QDialog::Accepted) << recent.first();
    QTest::newRow("typed, trimmed") << recent << true << "  http://new.example/b.mp3 \t"
                                    << int(QDialog::Accepted) << "http://new.example/b.mp3";
    // Text was typed, yet rejecting must give an empty string, so callers see no address after a
    // cancel.
    QTest::newRow("cancelled") << recent << true << "http://new.example/b.mp3"
                               << int(QDialog::Rejected) << QString();
    // Accepting bypasses the OK button here. The three spaces are trimmed away, so the result is
    // the same empty string as after a cancel.
    QTest::newRow("blank") << recent << true << "   " << int(QDialog::Accepted) << QString();
    QTest::newRow("no recent, typed") << QStringList() << true << "http://x.example/c.wav"
                                      << int(QDialog::Accepted) << "http://x.example/c.wav";
    QTest::newRow("no recent, nothing typed")
        << QStringList() << false << QString() << int(QDialog::Accepted) << QString();
}

void TestZInputUrl::answerThroughTheSeam()
{
    QFETCH(QStringList, recent);
    QFETCH(bool, typeText);
    QFETCH(QString, typed);
    QFETCH(int, answer);
    QFETCH(QString, expected);
    QWidget parent;
    int asked = 0;
    QStringList offered;
    QString preselected;
    // The values are captured by reference and read after open returns, so they must be declared
    // before the call and outlive it.
    ZModal::setAnswerer([&](const ZModal::Request& request) -> QVariant {
        ++asked;
        if (request.kind != ZModal::Kind::Dialog || request.parent != &parent)
            return int(QDialog::Rejected);
        auto* combo = request.dialog->findChild<QComboBox*>("urlEdit");
        if (!combo)
            return int(QDialog::Rejected);
        for (int i = 0; i < combo->count(); ++i)
            offered << combo->itemText(i);
        preselected = combo->currentText();
        if (typeText) {
            // Without clearing, the typed keys would be added to the preselected first address.
            combo->lineEdit()->clear();
            QTest::keyClicks(combo->lineEdit(), typed);
        }
        return answer;
    });

    QCOMPARE(ZInputUrl::open(&parent, recent), expected);
    QCOMPARE(asked, 1);
    QCOMPARE(offered, recent);
    // value(0) gives an empty string for an empty list, which also covers the rows without recent
    // addresses; first() would need an entry.
    QCOMPARE(preselected, recent.value(0));
}

void TestZInputUrl::okNeedsText()
{
    // Each flag starts at the opposite of what is expected, so an answerer that is never called
    // fails the test.
    bool okWithPreselected = false;
    bool okWhenBlank = true;
    bool okWithText = false;
    ZModal::setAnswerer([&](const ZModal::Request& request) -> QVariant {
        auto* combo = request.dialog->findChild<QComboBox*>("urlEdit");
        QPushButton* ok =
            request.dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
        okWithPreselected = ok->isEnabled();
        // Two blanks count as no text. The key typed next makes it "  u", which is enough to
        // enable OK again.
        combo->lineEdit()->setText("  ");
        okWhenBlank = ok->isEnabled();
        QTest::keyClicks(combo->lineEdit(), "u");
        okWithText = ok->isEnabled();
        return int(QDialog::Rejected);
    });
    ZInputUrl::open(nullptr, {"http://a.example"});
    QVERIFY(okWithPreselected);
    QVERIFY(!okWhenBlank);
    QVERIFY(okWithText);
}

QTEST_MAIN(TestZInputUrl)
#include "tst_ZInputUrl.moc"
