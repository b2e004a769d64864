/*
 * Builds ZWinTips windows on the stack, finds their inner widgets by object name and checks what
 * they show or do. The URL test takes its rows from a data function that first writes the local
 * pages into a temporary folder, which lives as long as the test object. The other tests use a
 * fixed web address and then send simulated mouse and key events or compare styles. Renaming one
 * of the looked-up child widgets breaks these tests even when the window itself still works.
 */
#include "ZButton.h"
#include "ZWinTips.h"

#include <QCheckBox>
#include <QFile>
#include <QProxyStyle>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>

namespace {
QString tipsText(ZWinTips& tips)
{
    return tips.findChild<QTextBrowser*>("tipsText")->toPlainText();
}

// Built on demand because a QPixmap needs the running application object, which does not exist yet
// while globals are constructed.
QPixmap picture()
{
    QPixmap pixmap(200, 100);
    pixmap.fill(Qt::darkGreen);
    return pixmap;
}
} // namespace

class TestZWinTips : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }

    void showsTheTipsOfTheUrl_data();
    void showsTheTipsOfTheUrl();
    void checkBoxReportsItsState();
    void closeButtonCloses();
    void scrollStyleReachesTheText();

private:
    QString writeFile(const QString& name, const QByteArray& content);

    // Removes the folder and its files when the test object is destroyed, so files written by the
    // data function are still there when the rows run.
    QTemporaryDir m_dir;
};

// Returns a null string on failure. On success the QFile destructor has closed and flushed the
// file before the caller uses the path.
QString TestZWinTips::writeFile(const QString& name, const QByteArray& content)
{
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return QString();
    return path;
}

void TestZWinTips::showsTheTipsOfTheUrl_data()
{
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<QString>("shown");
    // An empty value means that the row has nothing to check for absence.
    QTest::addColumn<QString>("notShown");
    // The expected sentence has no tags in it, so it matches only if the markup was interpreted.
    QTest::newRow("html file") << QUrl::fromLocalFile(
                                      writeFile("tips.html", "<html><body><p>Drag <b>files</b> in."
                                                             "</p></body></html>"))
                               << "Drag files in."
                               << "<b>";
    // Here the angle brackets and the line break must survive as text, and the two escaped bytes
    // must be read as UTF-8.
    QTest::newRow("plain file") << QUrl::fromLocalFile(writeFile(
                                       "tips.txt", "Use <Tab> to go\nto the next field \xc3\xa9"))
                                << QString::fromUtf8("Use <Tab> to go\nto the next field \xc3\xa9")
                                << QString();
    QTest::newRow("resource") << QUrl("qrc:/tests/tips.html") << "Resource tip: double-click a row"
                              << "<i>";
    QTest::newRow("remote address") << QUrl("https://example.org/help/tips.php?page=app")
                                    << "https://example.org/help/tips.php?page=app" << QString();
    // No file of this name is written; the text shown only has to mention the name.
    QTest::newRow("missing file") << QUrl::fromLocalFile(m_dir.filePath("none.html")) << "none.html"
                                  << QString();
}

void TestZWinTips::showsTheTipsOfTheUrl()
{
    QFETCH(QUrl, url);
    QFETCH(QString, shown);
    QFETCH(QString, notShown);
    ZWinTips tips(url, picture(), nullptr, Qt::FramelessWindowHint);
    QVERIFY2(tipsText(tips).contains(shown), qPrintable(tipsText(tips)));
    // Every string contains the empty string, so without this guard the rows with an empty value
    // would fail.
    if (!notShown.isEmpty())
        QVERIFY(!tipsText(tips).contains(notShown));
    QVERIFY(tips.windowFlags() & Qt::FramelessWindowHint);
    // Plain text cannot reveal a link, so the HTML is searched for its target.
    if (url.scheme() == "https") {
        const QString html = tips.findChild<QTextBrowser*>("tipsText")->toHtml();
        QVERIFY(html.contains("href=\"" + url.toString() + "\""));
    }
}

void TestZWinTips::checkBoxReportsItsState()
{
    ZWinTips tips(QUrl("https://example.org"), picture(), nullptr, Qt::WindowFlags());
    tips.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tips));
    auto* box = tips.findChild<QCheckBox*>("dontShowBox");
    QVERIFY(box);
    QSignalSpy state(&tips, &ZWinTips::stateChanged);

    QTest::mouseClick(box, Qt::LeftButton, Qt::NoModifier, box->rect().center());
    box->setFocus();
    // Space toggles the focused box back, so the two signals carry Checked and then Unchecked.
    QTest::keyClick(box, Qt::Key_Space);
    QCOMPARE(state.count(), 2);
    QCOMPARE(state.at(0).at(0).toInt(), int(Qt::Checked));
    QCOMPARE(state.at(1).at(0).toInt(), int(Qt::Unchecked));
}

void TestZWinTips::closeButtonCloses()
{
    ZWinTips tips(QUrl("https://example.org"), QPixmap(), nullptr, Qt::WindowFlags());
    // Two plain colours let a single pixel tell which icon was drawn; no pointer has entered the
    // button yet, so the first one is expected.
    QPixmap off(16, 16);
    off.fill(Qt::red);
    QPixmap over(16, 16);
    over.fill(Qt::green);
    tips.setCloseButtonIcons(QIcon(off), QIcon(over));
    tips.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tips));
    auto* close = tips.findChild<ZButton*>("closeButton");
    QVERIFY(close);
    const QImage drawn = close->grab().toImage();
    QCOMPARE(drawn.pixelColor(drawn.rect().center()), QColor(Qt::red));

    QTest::mouseClick(close, Qt::LeftButton, Qt::NoModifier, close->rect().center());
    QVERIFY(!tips.isVisible());
}

void TestZWinTips::scrollStyleReachesTheText()
{
    // Declared before the window so that it is destroyed after it; a widget does not take
    // ownership of its style.
    QProxyStyle style;
    ZWinTips tips(QUrl("https://example.org"), picture(), nullptr, Qt::WindowFlags());
    tips.setScrollStyle(&style);
    auto* text = tips.findChild<QTextBrowser*>("tipsText");
    QCOMPARE(text->verticalScrollBar()->style(), &style);
    QCOMPARE(text->horizontalScrollBar()->style(), &style);
}

QTEST_MAIN(TestZWinTips)
#include "tst_ZWinTips.moc"
