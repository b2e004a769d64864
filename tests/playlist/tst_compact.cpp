#include "PlaylistFixture.h"

#include <PlayerParams.h>
#include <QBitmap>
#include <QLabel>
#include <QSettings>
#include <QtTest>
#include <ZAudioFilePlayer.h>
#include <ZButton.h>
#include <ZCtrlFile.h>
#include <ZPMainWindow.h>
#include <ZPMiniWindow.h>
#include <ZPWindowDrag.h>
#include <ZSliderTime.h>
#include <ZTextBox.h>
#include <phonon/MediaObject>

// The compact window as a user meets it: made by the host before anything else, shown by the
// main window's miniButton, its buttons clicked, dragged, switched back and quit.
class TestCompact : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    ZPMiniWindow* m_compact = nullptr;
    QStringList m_tones;         // a.ogg, b.ogg, c.ogg
    QString m_multitrack;        // "Song" by "Band"
    ZCtrlFile* m_file = nullptr; // the main window's open multitrack file

    ZPMainWindow* window() { return f.window(); }
    template <typename T> T* mainChild(const QString& name)
    {
        return window()->findChild<T*>(name);
    }
    template <typename T> T* compactChild(const QString& name)
    {
        return m_compact->findChild<T*>(name);
    }
    Phonon::MediaObject* media() { return mainChild<Phonon::MediaObject>("mediaObject"); }
    ZAudioFilePlayer* engine() { return window()->findChild<ZAudioFilePlayer*>(); }

    QString transport()
    {
        if (m_file) {
            const int state = engine()->getState();
            return state == ZAPPlaying ? "playing" : state == ZAPPaused ? "paused" : "stopped";
        }
        switch (media()->state()) {
        case Phonon::PlayingState:
            return "playing";
        case Phonon::PausedState:
            return "paused";
        case Phonon::ErrorState:
            return "error";
        default:
            return "stopped";
        }
    }

    static QString visibility(const QWidget* w)
    {
        return !w->isVisible() ? "hidden" : w->isMinimized() ? "minimized" : "shown";
    }

    // What the player shows and does, by facet. A checked state reads "compact/main".
    QMap<QString, QString> snapshot()
    {
        QMap<QString, QString> s;
        s["transport"] = transport();
        s["file"] = QFileInfo(f.params()->getLastFile()).fileName();
        for (const char* name : {"playButton", "pauseButton"}) {
            const auto on = [](ZButton* b) { return QString(b->isChecked() ? "on" : "off"); };
            s[name] = on(compactChild<ZButton>(name)) + "/" + on(mainChild<ZButton>(name));
        }
        s["windows"] = "main " + visibility(window()) + ", compact " + visibility(m_compact);
        return s;
    }

    void click(QWidget* widget)
    {
        QVERIFY2(widget && widget->isVisible() && widget->isEnabled(),
                 qPrintable((widget ? widget->objectName() : "a widget") + " cannot be clicked"));
        QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, widget->rect().center());
    }

    // The main window shown, playing what from names: "nothing", "ordinary" (b.ogg loaded, the
    // second of three) or "multitrack", each maybe "playing" or "paused".
    void start(const QString& from)
    {
        if (m_compact->isVisible())
            click(compactChild<ZButton>("switchButton"));
        window()->showNormal();
        window()->stop();
        if (from == "nothing") {
            f.setPlaylist({});
            window()->load("NoFile", false, false);
        } else if (from.startsWith("ordinary")) {
            f.setPlaylist(m_tones, 1);
            window()->load(m_tones.at(1), true, from != "ordinary");
        } else {
            f.setPlaylist({m_tones.at(0), m_multitrack, m_tones.at(2)}, 1);
            window()->load(m_multitrack, true, from != "multitrack");
        }
        if (from.endsWith("playing") || from.endsWith("paused"))
            QTRY_COMPARE_WITH_TIMEOUT(transport(), QString("playing"), 20000);
        if (from.endsWith("paused")) {
            QVERIFY(QMetaObject::invokeMethod(window(), "pause"));
            QTRY_COMPARE_WITH_TIMEOUT(transport(), QString("paused"), 20000);
        }
        f.requests.clear();
    }

    void showCompact()
    {
        click(mainChild<ZButton>("miniButton"));
        QVERIFY(m_compact->isVisible());
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.isolate());
        for (QWidget* widget : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<ZPMainWindow*>(widget));
        // As the host may: the compact window first, which makes the main window for itself.
        m_compact = new ZPMiniWindow;
        QWidget* made = nullptr;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<ZPMainWindow*>(widget))
                made = widget;
        QVERIFY(made);
        QCOMPARE(ZPMainWindow::getInstance(), made);
        QCOMPARE(m_compact->windowTitle(), window()->windowTitle());
        QVERIFY(m_compact->isHidden());

        connect(window(), &ZPMainWindow::newZOFile, this,
                [this](ZCtrlFile* file) { m_file = file; });
        for (const char* name : {"a.ogg", "b.ogg", "c.ogg"}) {
            m_tones << f.makeTone(name, 20);
            QVERIFY(!m_tones.last().isEmpty());
        }
        m_multitrack = f.makeMultitrack("song.zabu", 20, "Song", "Band");
        QVERIFY(!m_multitrack.isEmpty());
        window()->show();
    }

    void cleanupTestCase()
    {
        window()->stop();
        delete m_compact;
        f.tearDown();
    }

    // The window is the skin's compact background, cut to its outline.
    void shapeIsTheBackgroundImage()
    {
        start("nothing");
        showCompact();
        QCOMPARE(m_compact->size(), QSize(306, 114));
        const QImage background(":/Design/Windows/miniBackground");
        QVERIFY(!background.isNull());
        const QRegion shape = m_compact->mask();
        // The rounded corners are see-through and not part of the window.
        for (const QPoint corner : {QPoint(0, 0), QPoint(305, 0), QPoint(0, 113), QPoint(305, 113)})
            QVERIFY2(
                !shape.contains(corner),
                qPrintable(QString("%1,%2 belongs to the window").arg(corner.x()).arg(corner.y())));
        QVERIFY(shape.contains(QPoint(153, 57)));
        // Where no control sits the background shows: the logo and the grille.
        const QImage shown = m_compact->grab().toImage();
        for (const QPoint at : {QPoint(25, 20), QPoint(150, 75)})
            QCOMPARE(shown.pixelColor(at), background.pixelColor(at));
    }

    // Each transport button of the compact window does what its twin in the main window does
    // for the same click, and both windows then show the same button states.
    void buttonsActAsTheirTwins_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("expected");
        QTest::newRow("play") << "ordinary"
                              << "playButton"
                              << "playButton=on/on; transport=playing";
        QTest::newRow("pause") << "ordinary playing"
                               << "pauseButton"
                               << "pauseButton=on/on; playButton=off/off; transport=paused";
        QTest::newRow("pause again") << "ordinary paused"
                                     << "pauseButton"
                                     << "pauseButton=off/off; playButton=on/on; transport=playing";
        QTest::newRow("stop") << "ordinary playing"
                              << "stopButton"
                              << "playButton=off/off; transport=stopped";
        QTest::newRow("next") << "ordinary playing"
                              << "FWButton"
                              << "file=c.ogg";
        QTest::newRow("previous") << "ordinary playing"
                                  << "RWButton"
                                  << "file=a.ogg";
        QTest::newRow("play multitrack") << "multitrack"
                                         << "playButton"
                                         << "playButton=on/on; transport=playing";
        QTest::newRow("pause multitrack")
            << "multitrack playing"
            << "pauseButton"
            << "pauseButton=on/on; playButton=off/off; transport=paused";
        QTest::newRow("stop multitrack") << "multitrack playing"
                                         << "stopButton"
                                         << "playButton=off/off; transport=stopped";
        QTest::newRow("next after multitrack") << "multitrack playing"
                                               << "FWButton"
                                               << "file=c.ogg";
        // With nothing loaded the transport takes no click, in either window.
        QTest::newRow("play without a file") << "nothing"
                                             << "playButton"
                                             << "";
        QTest::newRow("pause without a file") << "nothing"
                                              << "pauseButton"
                                              << "";
    }

    void buttonsActAsTheirTwins()
    {
        QFETCH(QString, from);
        QFETCH(QString, button);
        QFETCH(QString, expected);
        for (const QString where : {"compact", "main"}) {
            start(from);
            if (where == "compact")
                showCompact();
            if (QTest::currentTestFailed())
                return;
            const QMap<QString, QString> before = snapshot();
            click(where == "compact" ? compactChild<ZButton>(button) : mainChild<ZButton>(button));
            // Phonon and the engine change state on their own threads.
            QTRY_COMPARE_WITH_TIMEOUT(changes(before, snapshot()), expected, 10000);
        }
    }

    // Stop puts the time back to the start in both windows, from either window's stop button.
    void stopPutsTheTimeBackToTheStart_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("where");
        for (const char* from : {"ordinary playing", "multitrack playing"})
            for (const char* where : {"compact", "main"})
                QTest::addRow("%s, %s stop", from, where) << from << where;
    }

    void stopPutsTheTimeBackToTheStart()
    {
        QFETCH(QString, from);
        QFETCH(QString, where);
        start(from);
        if (where == "compact")
            showCompact();
        auto* label = mainChild<QLabel>("timeLabel");
        auto* mainSlider = mainChild<ZSliderTime>("timeSlider");
        auto* slider = compactChild<ZSliderTime>("timeSlider");
        QVERIFY(label);
        // Halfway through, so that the start shows as a change.
        QVERIFY(QMetaObject::invokeMethod(window(), "newUserTime", Q_ARG(double, 0.5)));
        QTRY_VERIFY_WITH_TIMEOUT(mainSlider->value() > mainSlider->maximum() / 3, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(label->text() != "00:00", 10000);
        QCOMPARE(slider->value(), mainSlider->value());

        click(where == "compact" ? compactChild<ZButton>("stopButton")
                                 : mainChild<ZButton>("stopButton"));
        QTRY_COMPARE_WITH_TIMEOUT(transport(), QString("stopped"), 10000);
        QCOMPARE(label->text(), QString("00:00"));
        QCOMPARE(mainSlider->value(), 0);
        QCOMPARE(slider->value(), 0);
    }

    // The compact time slider seeks, and then moves along with the main window's.
    void timeSliderSeeksAndFollows_data()
    {
        QTest::addColumn<QString>("from");
        QTest::newRow("ordinary") << "ordinary playing";
        QTest::newRow("multitrack") << "multitrack playing";
    }

    void timeSliderSeeksAndFollows()
    {
        QFETCH(QString, from);
        start(from);
        showCompact();
        auto* slider = compactChild<ZSliderTime>("timeSlider");
        auto* mainSlider = mainChild<ZSliderTime>("timeSlider");
        QTRY_VERIFY_WITH_TIMEOUT(mainSlider->value() > 0, 10000);
        QCOMPARE(slider->value(), mainSlider->value());

        // Three quarters along the groove: 15 of the 20 seconds.
        QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier,
                          QPoint(slider->width() * 3 / 4, slider->height() / 2));
        const int seekedTo = mainSlider->maximum() * 7 / 10;
        QTRY_VERIFY_WITH_TIMEOUT(mainSlider->value() >= seekedTo, 10000);
        const double played =
            m_file ? engine()->getTime() : double(media()->currentTime()) / media()->totalTime();
        QVERIFY2(played >= 0.7, qPrintable(QString::number(played)));
        const int after = mainSlider->value();
        QTRY_VERIFY_WITH_TIMEOUT(mainSlider->value() > after, 10000);
        QCOMPARE(slider->value(), mainSlider->value());
    }

    // The title of what plays shows in the compact title box and as the compact window's title.
    void titleFollowsTheMainWindow()
    {
        start("nothing");
        auto* title = m_compact->findChild<ZTextBox*>();
        auto* mainTitle = window()->findChild<ZTextBox*>();
        QVERIFY(title && mainTitle);
        QCOMPARE(title->text(), QString("No file loaded"));
        for (const QString from : {"multitrack", "ordinary"}) {
            const QString shownBefore = mainTitle->text();
            start(from);
            QVERIFY(mainTitle->text() != shownBefore);
            QCOMPARE(title->text(), mainTitle->text());
            QCOMPARE(m_compact->windowTitle(), mainTitle->text());
        }
    }

    // The two windows take turns, and what plays goes on across the switches.
    void switchingShowsOneWindowAtATime()
    {
        start("ordinary playing");
        QCOMPARE(snapshot()["windows"], QString("main shown, compact hidden"));
        for (int round = 0; round < 2; ++round) {
            click(mainChild<ZButton>("miniButton"));
            QCOMPARE(snapshot()["windows"], QString("main hidden, compact shown"));
            click(compactChild<ZButton>("switchButton"));
            QCOMPARE(snapshot()["windows"], QString("main shown, compact hidden"));
        }
        QCOMPARE(transport(), QString("playing"));
    }

    // Files handed over (a second start, the file manager, the remote control) while the
    // compact window stands in bring that window forward, not the main window beside it.
    void handedFilesKeepTheCompactWindowAlone()
    {
        start("ordinary playing");
        showCompact();
        m_compact->showMinimized();
        window()->openPaths({m_tones.at(2)});
        QTRY_COMPARE_WITH_TIMEOUT(f.params()->getLastFile(), m_tones.at(2), 5000);
        QCOMPARE(snapshot()["windows"], QString("main hidden, compact shown"));
        click(compactChild<ZButton>("switchButton"));
        QCOMPARE(snapshot()["windows"], QString("main shown, compact hidden"));
    }

    void reduceMinimizesTheCompactWindowOnly()
    {
        start("ordinary playing");
        showCompact();
        click(compactChild<ZButton>("reduceButton"));
        QCOMPARE(snapshot()["windows"], QString("main hidden, compact minimized"));
        QCOMPARE(transport(), QString("playing"));
        m_compact->showNormal();
    }

    // Quit from the compact window, by its button or by the desktop, closes the player as the
    // main window's quit does: the transport stops and the states are saved.
    void quitClosesThePlayerAndSaves_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("quit button") << "quitButton";
        QTest::newRow("desktop") << "window close";
    }

    void quitClosesThePlayerAndSaves()
    {
        QFETCH(QString, how);
        start("ordinary playing");
        f.params()->setLastMute(false);
        click(mainChild<ZButton>("muteButton"));
        showCompact();
        if (how == "quitButton")
            click(compactChild<ZButton>("quitButton"));
        else
            QVERIFY(m_compact->windowHandle()->close());
        QCOMPARE(snapshot()["windows"], QString("main hidden, compact hidden"));
        QTRY_COMPARE_WITH_TIMEOUT(transport(), QString("stopped"), 10000);
        QSettings stored(QSettings::NativeFormat, QSettings::UserScope, "Zabu Media",
                         "Zabu Player");
        QCOMPARE(stored.value("PlayerParams/States/LastMute").toBool(), true);
        window()->showNormal();
        click(mainChild<ZButton>("muteButton"));
    }

    // Both frameless windows move with a press and a drag on their surface: the windowing
    // system moves them where it offers to (the stand-in below), else they follow the pointer
    // (the offscreen platform offers nothing).
    void dragMovesTheWindow_data()
    {
        QTest::addColumn<QString>("which");
        QTest::addColumn<QString>("system"); // "none", "takes it" or "refuses"
        QTest::addColumn<QPoint>("at");      // the press, on no control
        for (const char* system : {"none", "takes it", "refuses"}) {
            QTest::addRow("main, system move %s", system) << "main" << system << QPoint(20, 300);
            QTest::addRow("compact, system move %s", system)
                << "compact" << system << QPoint(25, 20);
        }
    }

    void dragMovesTheWindow()
    {
        QFETCH(QString, which);
        QFETCH(QString, system);
        QFETCH(QPoint, at);
        start("nothing");
        if (which == "compact")
            showCompact();
        QWidget* dragged = which == "compact" ? static_cast<QWidget*>(m_compact) : window();
        dragged->move(100, 100);
        QWindow* handle = dragged->windowHandle();
        QVERIFY(handle);
        QTRY_COMPARE_WITH_TIMEOUT(handle->position(), QPoint(100, 100), 5000);

        QList<QWindow*> asked;
        if (system != "none")
            ZPWindowDrag::setSystemMove([&asked, system](QWindow* w) {
                asked << w;
                return system == "takes it";
            });
        const QPoint origin = dragged->pos();
        QPoint pointer = handle->mapToGlobal(at);
        QTest::mousePress(handle, Qt::LeftButton, Qt::NoModifier, at);
        // Two steps of the pointer; events carry window coordinates as the window then stands.
        for (const QPoint step : {QPoint(30, 15), QPoint(10, 5)}) {
            pointer += step;
            QTest::mouseMove(handle, handle->mapFromGlobal(pointer));
        }
        QTest::mouseRelease(handle, Qt::LeftButton, Qt::NoModifier, handle->mapFromGlobal(pointer));
        ZPWindowDrag::setSystemMove({});

        if (system != "none")
            QCOMPARE(asked, QList<QWindow*>{handle});
        const QPoint moved = system == "takes it" ? QPoint(0, 0) : QPoint(40, 20);
        QCOMPARE(dragged->pos(), origin + moved);
        // A release ends the drag.
        QTest::mouseMove(handle, handle->mapFromGlobal(pointer + QPoint(7, 7)));
        QCOMPARE(dragged->pos(), origin + moved);
    }
};

QTEST_MAIN(TestCompact)
#include "tst_compact.moc"
