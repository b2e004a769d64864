#include "PlaylistFixture.h"

#include <QApplication>
#include <QtTest>
#include <ZButton.h>
#include <ZFocusRing.h>
#include <ZPMainWindow.h>
#include <ZPMiniWindow.h>
#include <ZPWdgMix.h>
#include <ZPlayList.h>
#include <cmath>

namespace {
// WCAG 2 relative luminance and contrast ratio.
double luminance(QRgb rgb)
{
    const auto linear = [](int channel) {
        const double c = channel / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

double contrast(QRgb a, QRgb b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

double median(QVector<double> values)
{
    if (values.isEmpty())
        return 0;
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

QString name(const QWidget* widget)
{
    return widget->objectName().isEmpty() ? widget->metaObject()->className()
                                          : widget->objectName();
}

QImage shot(QWidget* window)
{
    return window->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect areaIn(QWidget* window, const QWidget* control)
{
    return QRect(control->mapTo(window, QPoint(0, 0)), control->size());
}

// How the mark around control stands out from the skin: on each side of the control, the band
// of the ring (dark rims or light middle) that contrasts best with the same pixels unmarked, at
// its median; the weakest side is returned. 1 means nothing was drawn around the control.
double ringContrast(const QImage& marked, const QImage& unmarked, const QRect& control)
{
    const int margin = ZFocusRing::Margin;
    double weakest = 21;
    int sides = 0;
    for (int side = 0; side < 4; ++side) {
        QVector<double> dark;
        QVector<double> light;
        for (int depth = 0; depth < margin; ++depth) {
            // depth 0 touches the control, margin - 1 is the outer edge.
            const bool inLight = depth >= ZFocusRing::DarkBand &&
                                 depth < ZFocusRing::DarkBand + ZFocusRing::LightBand;
            for (int along = control.left() - margin; along <= control.right() + margin; ++along) {
                QPoint p;
                const int across = along - control.left() + control.top();
                switch (side) {
                case 0:
                    p = QPoint(along, control.top() - 1 - depth);
                    break;
                case 1:
                    p = QPoint(along, control.bottom() + 1 + depth);
                    break;
                case 2:
                    p = QPoint(control.left() - 1 - depth, across);
                    break;
                default:
                    p = QPoint(control.right() + 1 + depth, across);
                    break;
                }
                if (side >= 2 && (p.y() < control.top() || p.y() > control.bottom()))
                    continue;
                if (!marked.rect().contains(p))
                    continue; // where the window's edge cuts the ring, it runs inside

                (inLight ? light : dark) << contrast(marked.pixel(p), unmarked.pixel(p));
            }
        }
        if (light.isEmpty())
            continue; // a side at the window's edge
        ++sides;
        weakest = qMin(weakest, qMax(median(dark), median(light)));
    }
    return sides ? weakest : 1;
}

// The pixels around control that differ between the two shots.
int changedAround(const QImage& a, const QImage& b, const QRect& control)
{
    const QRect around = control.adjusted(-ZFocusRing::Margin, -ZFocusRing::Margin,
                                          ZFocusRing::Margin, ZFocusRing::Margin) &
                         a.rect();
    int changed = 0;
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x)
            if (!control.contains(x, y) && a.pixel(x, y) != b.pixel(x, y))
                ++changed;
    return changed;
}

// The controls a user reaches with Tab in window, as Qt would visit them.
QList<QWidget*> reachable(QWidget* window)
{
    QList<QWidget*> found;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (w->window() == window && w->isVisibleTo(window) && w->isEnabled() &&
            (w->focusPolicy() & Qt::TabFocus) && !w->focusProxy())
            found << w;
    return found;
}

void press(QWidget* window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    // Through the window, as the desktop delivers keys: Qt picks the receiver.
    QTest::keyClick(window->windowHandle(), key, modifiers);
}
} // namespace

// The keyboard focus as a user follows it: where it starts, where Tab takes it, and the ring
// that shows it in every skinned window.
class TestFocus : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    ZPMiniWindow* m_compact = nullptr;
    QString m_tone;
    QString m_song;

    ZPMainWindow* window() { return f.window(); }

    bool activate(QWidget* w)
    {
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            return false;
        // The offscreen desktop does not tell a window shown again that it is active again.
        if (QApplication::activeWindow() != w)
            QApplication::setActiveWindow(w);
        return QApplication::activeWindow() == w;
    }

    // As at a start: the window shown with nothing focused yet.
    bool showAfresh(QWidget* w)
    {
        w->hide();
        if (!QTest::qWaitFor([w] { return !w->isActiveWindow(); }, 5000))
            return false;
        if (QWidget* focused = w->focusWidget())
            focused->clearFocus();
        return activate(w);
    }

    // Tab from the focused control until the focus comes back to it; the controls met, in
    // order, each with its ring contrast (shot against the window with the focus elsewhere).
    QStringList walk(QWidget* w, const QImage& unmarked, QStringList* weakRings)
    {
        QStringList order;
        QWidget* first = QApplication::focusWidget();
        for (int i = 0; i < 100 && first; ++i) {
            press(w, Qt::Key_Tab);
            QWidget* now = QApplication::focusWidget();
            if (!now)
                return order << "nothing";
            order << name(now);
            if (weakRings) {
                const double ratio = ringContrast(shot(w), unmarked, areaIn(w, now));
                if (ratio < 3)
                    *weakRings << QString("%1 %2:1").arg(name(now)).arg(ratio, 0, 'f', 2);
            }
            if (now == first)
                break;
        }
        return order;
    }

    // Every control reachable is visited once, in order; the walk ends where it began.
    static QString checkWalk(QWidget* w, const QStringList& walked, const QStringList& expected)
    {
        QStringList names;
        for (QWidget* control : reachable(w))
            names << name(control);
        QStringList faults;
        for (const QString& n : names)
            if (walked.count(n) != 1)
                faults << QString("%1 visited %2 times").arg(n).arg(walked.count(n));
        if (walked != expected)
            faults << "order " + walked.join(", ");
        return faults.join("; ");
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.isolate());
        m_compact = new ZPMiniWindow;
        QVERIFY(window());
        m_tone = f.makeTone("tone.ogg", 20, "A Title", "An Artist");
        m_song = f.makeMultitrack("song.zabu", 20, "Song", "Band");
        QVERIFY(!m_tone.isEmpty() && !m_song.isEmpty());
        QVERIFY(activate(window()));
    }

    void cleanupTestCase()
    {
        window()->stop();
        delete m_compact;
        f.tearDown();
    }

    void init()
    {
        QCOMPARE(f.reset(), QString());
        QVERIFY(activate(window()));
    }

    void startingFocus_data()
    {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("focused");
        QTest::newRow("empty list") << 0 << "playButton";
        QTest::newRow("two rows") << 2 << "ZPlayList";
    }

    // The first key goes to play, or to the list when it has something to play; never to
    // the window's reduce button, which the first Space used to press.
    void startingFocus()
    {
        QFETCH(int, rows);
        QFETCH(QString, focused);
        f.setPlaylist(QStringList({m_tone, m_song}).mid(0, rows));
        QVERIFY(showAfresh(window()));
        press(window(), Qt::Key_Space);
        QVERIFY(!window()->isMinimized());
        QVERIFY(window()->isVisible());
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(name(QApplication::focusWidget()), focused);
    }

    void startingFocusInCompactWindow()
    {
        QVERIFY(showAfresh(m_compact));
        press(m_compact, Qt::Key_Space);
        QVERIFY(!m_compact->isMinimized());
        QVERIFY(m_compact->isVisible());
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(name(QApplication::focusWidget()), QString("playButton"));
        m_compact->hide();
    }

    // One Tab leaves the list, one Shift+Tab comes back; the arrows stay inside it.
    void tabLeavesThePlaylist()
    {
        f.setPlaylist({m_tone, m_song});
        ZPlayList* list = f.view();
        QVERIFY(list->isVisible());
        list->setFocus(Qt::TabFocusReason);
        press(window(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), list);
        press(window(), Qt::Key_Tab);
        QCOMPARE(name(QApplication::focusWidget()), QString("plusButton"));
        press(window(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), list);
        press(window(), Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(name(QApplication::focusWidget()), QString("playListButton"));
    }

    // Tab visits every control once, as the window reads: the picture pane, the time, the
    // transport panel row by row, the right-hand pane, the window's own buttons; and each shows
    // a ring that stands out from the skin by 3:1 at least.
    void tabOrderAndRings_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QStringList>("expected");
        // The picture pane: its buttons (the pages themselves take no focus: a screen reader
        // would meet a nameless filler there).
        const QStringList left = {"backButton",   "nextButton", "timeSlider",   "RWButton",
                                  "FWButton",     "playButton", "pauseButton",  "ZSliderVolume",
                                  "stopButton",   "muteButton", "repeatButton", "loadButton",
                                  "optionButton", "helpButton", "miniButton"};
        const QStringList edge = {"reduceButton", "quitButton"};
        // An ordinary file: the list's face, no multitrack tab.
        QTest::newRow("main window, playlist")
            << "main"
            << left + QStringList{"playListButton", "ZPlayList", "plusButton",    "moinsButton",
                                  "manageButton",   "rdmButton", "repeatPLButton"} +
                   edge;
        QTest::newRow("main window, track tree")
            << "tree"
            << left + QStringList{"playListButton", "zabuButton",      "ZCheckableTreeView",
                                  "mixButton",      "mixVolumeButton", "improviseButton"} +
                   edge;
        QTest::newRow("compact window")
            << "compact"
            << QStringList{"timeSlider", "RWButton",     "playButton",   "FWButton",  "pauseButton",
                           "stopButton", "switchButton", "reduceButton", "quitButton"};
    }

    void tabOrderAndRings()
    {
        QFETCH(QString, which);
        QFETCH(QStringList, expected);
        QVERIFY(window()->load(which == "main" ? m_tone : m_song, true, false));
        QWidget* w = window();
        if (which == "tree")
            QTest::mouseClick(f.formButton("zabuButton"), Qt::LeftButton);
        if (which == "compact") {
            QTest::mouseClick(f.formButton("miniButton"), Qt::LeftButton);
            w = m_compact;
        }
        QVERIFY(activate(w));
        // The last control first, so that the walk starts at the first.
        QWidget* last = w->findChild<QWidget*>(expected.last());
        QVERIFY(last);
        last->setFocus(Qt::OtherFocusReason);
        const QImage unmarked = shot(w);
        QStringList weak;
        const QStringList walked = walk(w, unmarked, &weak);
        if (which == "compact")
            QTest::mouseClick(m_compact->findChild<ZButton*>("switchButton"), Qt::LeftButton);
        const QString faults = checkWalk(w, walked, expected);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        QVERIFY2(weak.isEmpty(), qPrintable(weak.join("; ")));
    }

    // The strips of the mix window: their buttons and sliders show the ring too.
    void ringsInMixWindow()
    {
        QVERIFY(window()->load(m_song, true, false));
        QTest::mouseClick(f.formButton("mixVolumeButton"), Qt::LeftButton);
        auto* mix = window()->findChild<ZPWdgMix*>();
        QVERIFY(mix);
        QVERIFY(activate(mix));
        const QList<QWidget*> controls = reachable(mix);
        QVERIFY(!controls.isEmpty());
        controls.first()->setFocus(Qt::OtherFocusReason);
        const QImage unmarked = shot(mix);
        QStringList weak;
        const QStringList walked = walk(mix, unmarked, &weak);
        QTest::mouseClick(f.formButton("mixVolumeButton"), Qt::LeftButton);
        QVERIFY2(walked.contains("mixSlider"), qPrintable(walked.join(", ")));
        const QString faults = checkWalk(mix, walked, walked);
        QVERIFY2(faults.isEmpty(), qPrintable(faults));
        QVERIFY2(weak.isEmpty(), qPrintable(weak.join("; ")));
    }

    void noRingAfterAClick_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("a button") << "muteButton";
        QTest::newRow("the playlist") << "ZPlayList";
    }

    // The ring is for the keyboard: a click focuses without one; a key then shows it.
    void noRingAfterAClick()
    {
        QFETCH(QString, control);
        f.setPlaylist({m_tone, m_song});
        QWidget* target = control == "ZPlayList" ? static_cast<QWidget*>(f.view())
                                                 : f.formButton(qPrintable(control));
        QVERIFY(target && target->isVisible());
        f.formButton("playButton")->setFocus(Qt::OtherFocusReason);
        const QRect area = areaIn(window(), target);
        const QImage before = shot(window());
        QWidget* clicked = control == "ZPlayList" ? f.view()->viewport() : target;
        QTest::mouseClick(clicked, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        QCOMPARE(QApplication::focusWidget(), target);
        QCOMPARE(changedAround(shot(window()), before, area), 0);

        press(window(), Qt::Key_Shift);
        QVERIFY(ringContrast(shot(window()), before, area) >= 3);
    }
};

QTEST_MAIN(TestFocus)
#include "tst_focus.moc"
