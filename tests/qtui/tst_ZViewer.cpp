/*
 * Tests a stack of image and link pages that are added, replaced, removed and stepped through by
 * index. Helpers find the image label or the link button of a page by object name, which also
 * tells the two kinds of page apart. A spy on currentChanged checks that replacing a page is
 * silent and that stepping reports each real move. For links, a catcher object takes the place of
 * the browser, and has to be registered and unregistered around the clicks.
 */
#include "ZViewer.h"

#include <QDesktopServices>
#include <QLabel>
#include <QProxyStyle>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

namespace {
QPixmap solid(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::darkCyan);
    return pixmap;
}

// An empty size means that the page has no image label, as on a link page. The index must name an
// existing page, because widget() returns null for others.
QSize imageSizeAt(ZViewer& viewer, int index)
{
    auto* label = viewer.widget(index)->findChild<QLabel*>("imageContent");
    return label ? label->pixmap(Qt::ReturnByValue).size() : QSize();
}

// Gives null for a page without a link button, so callers can use it to tell which kind of page is
// at an index.
QPushButton* urlButtonAt(ZViewer& viewer, int index)
{
    return viewer.widget(index)->findChild<QPushButton*>("openUrlButton");
}

// Stands in for the desktop's browser.
class UrlCatcher : public QObject
{
    Q_OBJECT

public:
    QList<QUrl> urls;

public slots:
    // Has to be a slot or otherwise invokable, since QDesktopServices finds it by the name
    // "openUrl" at run time.
    void openUrl(const QUrl& url) { urls << url; }
};
} // namespace

class TestZViewer : public QObject
{
    Q_OBJECT

private slots:
    void setImageAppendsOrReplaces();
    void urlPageOpensTheBrowser();
    void nextAndLastWrapAround_data();
    void nextAndLastWrapAround();
    void removeWidgetByIndex();
    void scrollStyleReachesEveryPage();
};

void TestZViewer::setImageAppendsOrReplaces()
{
    ZViewer viewer;
    QSignalSpy changed(&viewer, &QStackedWidget::currentChanged);
    // An index of -1 appends, and the return value is the index where the page ended up.
    QCOMPARE(viewer.setImage(solid(10, 10), -1), 0);
    QCOMPARE(viewer.setImage(solid(20, 20), -1), 1);
    QCOMPARE(viewer.setImage(solid(30, 30), 7), 2); // past the end appends
    QCOMPARE(viewer.count(), 3);
    viewer.setCurrentIndex(1);
    // Drops the signals caused by filling the viewer, so the zero below speaks for the replacement
    // alone.
    changed.clear();

    QWidget* page = viewer.widget(1);
    QCOMPARE(viewer.setImage(solid(40, 40), 1), 1);
    QCOMPARE(viewer.count(), 3);
    // Replacing an image by an image keeps the page widget, so the current index stays at 1 and no
    // page change is announced.
    QCOMPARE(viewer.widget(1), page);
    QCOMPARE(imageSizeAt(viewer, 1), QSize(40, 40));
    QCOMPARE(imageSizeAt(viewer, 0), QSize(10, 10));
    QCOMPARE(viewer.currentIndex(), 1);
    QCOMPARE(changed.count(), 0);

    // A page of another kind is replaced too.
    viewer.setUrl(QUrl("https://example.org/page"), 0, QSize());
    QCOMPARE(viewer.count(), 3);
    QVERIFY(urlButtonAt(viewer, 0));
    QVERIFY(imageSizeAt(viewer, 0).isEmpty());

    // A page put in through QStackedWidget itself can be replaced as well.
    viewer.insertWidget(0, new QLabel("foreign"));
    viewer.setCurrentIndex(0);
    QCOMPARE(viewer.setImage(solid(50, 50), 0), 0);
    QCOMPARE(viewer.count(), 4);
    QCOMPARE(viewer.currentIndex(), 0);
    QCOMPARE(imageSizeAt(viewer, 0), QSize(50, 50));
}

void TestZViewer::urlPageOpensTheBrowser()
{
    UrlCatcher catcher;
    // The handler applies to the whole process, so https links opened from here on go to the
    // catcher and no browser starts.
    QDesktopServices::setUrlHandler("https", &catcher, "openUrl");
    ZViewer viewer;
    viewer.setImage(solid(10, 10), -1);
    const QUrl url("https://example.org/view.php?user=band");
    QCOMPARE(viewer.setUrl(url, -1, QSize(300, 200)), 1);
    viewer.setCurrentIndex(1);
    // 100 pixels is less than the page width of 300, which forces a horizontal scroll range.
    viewer.resize(100, 100);
    viewer.show();
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));

    QPushButton* open = urlButtonAt(viewer, 1);
    QVERIFY(open);
    QVERIFY(open->toolTip().contains("example.org/view.php"));
    // The page keeps its size, so a small viewer scrolls it.
    auto* area = qobject_cast<QScrollArea*>(viewer.widget(1));
    QVERIFY(area);
    QCOMPARE(area->widget()->minimumSize(), QSize(300, 200));
    QVERIFY(area->horizontalScrollBar()->maximum() > 0);

    // The button may lie outside the visible 100 x 100 part, so it is scrolled into view before
    // the click.
    area->ensureWidgetVisible(open);
    QTest::mouseClick(open, Qt::LeftButton);
    // Pressing space on the button must open the link as well, so the same address is expected
    // twice.
    QTest::keyClick(open, Qt::Key_Space);
    // Done before the comparison, because a failing QCOMPARE leaves the function at once and the
    // catcher is destroyed with it.
    QDesktopServices::unsetUrlHandler("https");
    QCOMPARE(catcher.urls, QList<QUrl>({url, url}));
}

void TestZViewer::nextAndLastWrapAround_data()
{
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("moves");
    QTest::addColumn<QList<int>>("indexes");
    // Kept apart from the visited indexes, because a step that leads back to the same page must
    // not be announced.
    QTest::addColumn<QList<int>>("signalled");
    QTest::newRow("next wraps") << 3 << "nnn" << QList<int>{1, 2, 0} << QList<int>{1, 2, 0};
    QTest::newRow("last wraps") << 3 << "lll" << QList<int>{2, 1, 0} << QList<int>{2, 1, 0};
    // From page 0: n goes to 1, l back to 0, l wraps to 2 and n wraps to 0.
    QTest::newRow("mixed") << 3 << "nlln" << QList<int>{1, 0, 2, 0} << QList<int>{1, 0, 2, 0};
    QTest::newRow("one page stays") << 1 << "nl" << QList<int>{0, 0} << QList<int>{};
    // An empty stack has the current index -1; stepping must leave it there without a signal.
    QTest::newRow("no page") << 0 << "nl" << QList<int>{-1, -1} << QList<int>{};
}

void TestZViewer::nextAndLastWrapAround()
{
    QFETCH(int, pages);
    QFETCH(QString, moves);
    QFETCH(QList<int>, indexes);
    QFETCH(QList<int>, signalled);
    ZViewer viewer;
    for (int i = 0; i < pages; ++i)
        viewer.setImage(solid(5, 5), -1);
    // Created after the pages are added, since the first page becoming current would be recorded
    // too.
    QSignalSpy changed(&viewer, &QStackedWidget::currentChanged);

    QList<int> seen;
    for (const QChar move : moves) {
        if (move == 'n')
            viewer.nextView();
        else
            viewer.lastView();
        seen << viewer.currentIndex();
    }
    QCOMPARE(seen, indexes);
    QList<int> announced;
    for (const QList<QVariant>& arguments : changed)
        announced << arguments.at(0).toInt();
    QCOMPARE(announced, signalled);
}

void TestZViewer::removeWidgetByIndex()
{
    ZViewer viewer;
    viewer.setImage(solid(10, 10), -1);
    viewer.setImage(solid(20, 20), -1);
    viewer.setUrl(QUrl("https://example.org/band"), -1, QSize());
    // A QPointer becomes null when its widget is destroyed, so it can show that removing by index
    // deletes the page.
    QPointer<QWidget> middle = viewer.widget(1);

    viewer.removeWidget(1);
    QCOMPARE(viewer.count(), 2);
    QVERIFY(middle.isNull()); // deleted, not just taken out
    // The link page moved up from index 2 to 1 when the middle page went away.
    QVERIFY(urlButtonAt(viewer, 1));

    // Indexes past the end or below zero are ignored and the count stays as it is.
    viewer.removeWidget(5);
    viewer.removeWidget(-1);
    QCOMPARE(viewer.count(), 2);

    // The band page cycle: drop page 1, then a new page goes in at index 1 again.
    viewer.removeWidget(1);
    viewer.setCurrentIndex(1); // out of range: ignored
    // One page is left, so index 1 is just past the end and the new page is appended there.
    QCOMPARE(viewer.setUrl(QUrl("https://example.org/other"), 1, QSize()), 1);
    QCOMPARE(viewer.count(), 2);
    QVERIFY(urlButtonAt(viewer, 1)->toolTip().contains("other"));

    // The widget overload of QStackedWidget is still there.
    QWidget* first = viewer.widget(0);
    viewer.removeWidget(first);
    QCOMPARE(viewer.count(), 1);
    // QStackedWidget::removeWidget takes the widget out without deleting it, so unlike after
    // removal by index the test has to do that.
    delete first;
}

void TestZViewer::scrollStyleReachesEveryPage()
{
    // Declared before the viewer, so it is destroyed after the scroll bars that use it.
    QProxyStyle style;
    ZViewer viewer;
    viewer.setImage(solid(10, 10), -1);
    // Set between the two pages, so the loop covers a page that was already there and one added
    // later.
    viewer.setScrollStyle(&style);
    viewer.setUrl(QUrl("https://example.org"), -1, QSize());
    for (int i = 0; i < viewer.count(); ++i) {
        auto* area = qobject_cast<QScrollArea*>(viewer.widget(i));
        QVERIFY(area);
        QCOMPARE(area->horizontalScrollBar()->style(), &style);
        QCOMPARE(area->verticalScrollBar()->style(), &style);
    }
}

QTEST_MAIN(TestZViewer)
#include "tst_ZViewer.moc"
