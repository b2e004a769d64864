#include "PlaylistFixture.h"

#include <QContextMenuEvent>
#include <QFileDialog>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QTreeView>
#include <QtTest>
#include <ZButton.h>
#include <ZPMainWindow.h>
#include <ZPWdgMix.h>
#include <ZPlayList.h>

namespace {
// The skin's button image as the scroll style shows it: stretched over the black fill.
QImage skinnedButton(const QString& name, const QSize& size)
{
    // QImage equality also depends on the format, so this must match the RGB32 that checkSkinned
    // converts its grab to.
    QImage expected(size, QImage::Format_RGB32);
    expected.fill(Qt::black);
    // The painter is a temporary: it ends with this statement, so the image is finished before it
    // is returned.
    QPainter(&expected).drawPixmap(expected.rect(), QPixmap(":/Design/Sliders/" + name));
    return expected;
}

// What of the widget, or of anything inside it, does not wear the desktop's style and
// palette; empty when all of it does.
QString foreignLook(QWidget* root)
{
    // This is the application's palette for the widget's class, so a class with its own desktop
    // colours is not reported as foreign.
    const QPalette desktop = QApplication::palette(root);
    for (QPalette::ColorRole role :
         {QPalette::Window, QPalette::Base, QPalette::Button, QPalette::WindowText, QPalette::Text})
        if (root->palette().color(role) != desktop.color(role))
            return QString("%1 colour %2 of %3")
                .arg(role)
                .arg(root->palette().color(role).name(), root->metaObject()->className());
    QList<QWidget*> widgets = root->findChildren<QWidget*>();
    // findChildren leaves out the root itself, so it is added to have its style checked too.
    widgets.prepend(root);
    // A widget with its own style or under a style sheet returns another style object than the
    // application's, so comparing pointers is enough.
    for (QWidget* widget : widgets)
        if (widget->style() != QApplication::style())
            return QString("style of ") + widget->metaObject()->className();
    return QString();
}

// A header as it shows: black sections are the skin's, not the desktop's.
QString blackHeaders(QWidget* root)
{
    for (QHeaderView* header : root->findChildren<QHeaderView*>()) {
        if (!header->isVisible())
            continue;
        const QImage image = header->grab().toImage();
        // Samples the middle of the first section two pixels from the top: a section 100 wide is
        // read at x 50, y 2. A label there could sit lower, so the pixel is meant to show
        // background.
        const QColor inSection(image.pixel(header->sectionSize(0) / 2, 2));
        // Lightness runs from 0 to 255, so anything under 60 counts as the skin's black.
        if (inSection.lightness() < 60)
            return "header section " + inSection.name();
    }
    return QString();
}
} // namespace

// The skinned window from outside: its views' scroll bars and its tree are the skin's, while
// what it opens (dialogs, message boxes, menus) looks like the rest of the desktop.
class TestSkinLook : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    QString m_tone;
    QString m_wide; // a multitrack file of more tracks than the views show at once

    ZPMainWindow* window() { return f.window(); }
    void click(QWidget* widget)
    {
        QVERIFY(widget && widget->isVisible());
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    }
    void showPlaylistFace()
    {
        if (!f.view()->isVisible())
            click(f.formButton("playListButton"));
        QVERIFY(f.view()->isVisible());
    }

    // The bar's backward button is the skin's image and the bar is as thick as the skin's.
    void checkSkinned(QScrollBar* bar, const char* backward)
    {
        // Views lay their scroll bars out when events next run.
        QTRY_VERIFY(bar->isVisible());
        const int thickness = bar->orientation() == Qt::Vertical ? bar->width() : bar->height();
        QCOMPARE(thickness, 18);
        const QImage image = bar->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // The backward button fills the square at the bar's start, top or left, so the same 18 by
        // 18 corner serves both orientations.
        QCOMPARE(image.copy(0, 0, 18, 18), skinnedButton(backward, QSize(18, 18)));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.setUp());
        m_tone = f.makeTone("tone.ogg", 1, "Tone", "Band");
        QVERIFY(!m_tone.isEmpty());
        QStringList tracks = {"--title", "Wide", "--author", "Band"};
        // All 16 tracks use the same one tone file, since only their number matters for making the
        // views scroll.
        for (int i = 1; i <= 16; ++i)
            tracks << "--track" << QString("Track %1=%2").arg(i).arg(m_tone);
        m_wide = f.pack("wide.zabu", tracks);
        QVERIFY(!m_wide.isEmpty());
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }
    void cleanupTestCase() { f.tearDown(); }
    void cleanup()
    {
        // The hook set by desktopLook captures that function's locals by reference, so it must be
        // gone before another test can trigger it. This slot also runs after a failed test and
        // after each data row.
        f.inspect = nullptr;
        closePopups();
    }

    // Only the two tabs head the pane: the strip after them, up to the pane's edge, is plain
    // panel, with no word painted there to pass for a third tab.
    void besideThePaneTabsIsPlainPanel()
    {
        showPlaylistFace();
        QWidget* lastTab = f.formButton("zabuButton");
        QVERIFY(lastTab);
        const QRect strip(lastTab->geometry().right() + 4, lastTab->y(), 100, lastTab->height());
        const QImage shown = window()->grab(strip).toImage();
        int darkest = 255;
        int lightest = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const int lightness = QColor(shown.pixel(x, y)).lightness();
                darkest = qMin(darkest, lightness);
                lightest = qMax(lightest, lightness);
            }
        QVERIFY2(lightest - darkest <= 16, qPrintable(QString("lightness from %1 to %2 in (%3,%4)")
                                                          .arg(darkest)
                                                          .arg(lightest)
                                                          .arg(strip.x())
                                                          .arg(strip.y())));
    }

    void playlistScrollBar()
    {
        QStringList many;
        for (int i = 0; i < 40; ++i)
            many << m_tone;
        f.setPlaylist(many);
        showPlaylistFace();
        checkSkinned(f.view()->verticalScrollBar(), "ScrollTop");
    }

    void trackTree()
    {
        QVERIFY(window()->load(m_wide, true, false));
        if (f.view()->isVisible())
            click(f.formButton("zabuButton"));
        QTreeView* tree = nullptr;
        for (QTreeView* candidate : window()->findChildren<QTreeView*>())
            if (candidate->isVisible() && candidate->window() == window())
                tree = candidate;
        QVERIFY(tree);
        checkSkinned(tree->verticalScrollBar(), "ScrollTop");

        // The header: white text from 20 pixels in, on black, no bevel.
        QHeaderView* header = tree->header();
        const QImage image = header->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QRect ink;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < header->sectionSize(0); ++x)
                if (image.pixel(x, y) != qRgb(0, 0, 0))
                    ink |= QRect(x, y, 1, 1);
        QVERIFY2(ink.left() >= 19 && ink.left() <= 23, qPrintable(QString::number(ink.left())));
        QVERIFY(ink.bottom() < image.height() - 1);
    }

    void mixWindowScrollBar()
    {
        QVERIFY(window()->load(m_wide, true, false));
        if (f.view()->isVisible())
            click(f.formButton("zabuButton"));
        click(f.formButton("mixVolumeButton"));
        ZPWdgMix* mix = window()->findChild<ZPWdgMix*>();
        QVERIFY(mix);
        QVERIFY(QTest::qWaitForWindowExposed(mix));
        checkSkinned(mix->horizontalScrollBar(), "ScrollLeft");
        click(f.formButton("mixVolumeButton"));
    }

    // Opened from the skinned playlist, they still take the desktop's look.
    void desktopLook_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::newRow("add files dialog") << "add files";
        QTest::newRow("tag editor") << "tag editor";
        QTest::newRow("playlist menu") << "playlist menu";
    }

    void desktopLook()
    {
        QFETCH(QString, opened);
        f.setPlaylist({m_tone, m_tone});
        showPlaylistFace();
        QString foreign = "nothing opened";
        f.inspect = [&](const ZModal::Request& request) {
            QDialog* dialog = request.dialog;
            if (!dialog)
                return;
            if (auto* files = qobject_cast<QFileDialog*>(dialog))
                files->setViewMode(QFileDialog::Detail);
            dialog->show();
            foreign = foreignLook(dialog);
            if (foreign.isEmpty())
                foreign = blackHeaders(dialog);
            dialog->hide();
        };
        ZPlayList* view = f.view();
        const QPoint onRow = view->visualRect(view->model()->index(0, 0)).center();
        const auto rightClick = [&] {
            QTest::mousePress(view->viewport(), Qt::RightButton, Qt::NoModifier, onRow);
            QContextMenuEvent event(QContextMenuEvent::Mouse, onRow,
                                    view->viewport()->mapToGlobal(onRow));
            QApplication::sendEvent(view->viewport(), &event);
        };
        QString problem;
        QTimer menuWatch;
        menuWatch.setSingleShot(true);
        if (opened == "add files") {
            problem = chooseFromButton(f.formButton("plusButton"), {"Add file(s)"});
        } else if (opened == "tag editor") {
            connect(&menuWatch, &QTimer::timeout, [&] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                problem = menu ? choose(menu, {"View file info"}) : "no menu";
            });
            menuWatch.start(0);
            rightClick();
        } else {
            connect(&menuWatch, &QTimer::timeout, [&] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                foreign = menu ? foreignLook(menu) : "no menu";
                closePopups();
            });
            menuWatch.start(0);
            rightClick();
        }
        QCOMPARE(problem, QString());
        QCOMPARE(foreign, QString());
    }
};

QTEST_MAIN(TestSkinLook)
#include "tst_skinlook.moc"
