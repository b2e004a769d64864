// The practice tools as a musician reaches them: the panel's controls, the keys, the time
// slider's menu and its marks, and "Export this mix…", each read back where the player and the
// export read them, in the open file's practice settings.
#include "PlaylistFixture.h"

#include <IZPAction.h>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QProgressDialog>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <ZAudioFilePlayer.h>
#include <ZButton.h>
#include <ZCtrlFile.h>
#include <ZPMainWindow.h>
#include <ZPMixExport.h>
#include <ZPPracticePanel.h>
#include <ZPTapTempo.h>
#include <ZPWdgMix.h>
#include <ZSliderTime.h>

namespace {
QString seconds(double s)
{
    return s >= 0.0 ? QString::number(s, 'f', 2) : QString();
}

// The settings by facet, as the rows name them.
QMap<QString, QString> facets(const ZPractice& p)
{
    return {{"tempo", QString::number(p.tempo)},
            {"pitch", QString::number(p.pitch)},
            {"A", seconds(p.loopFrom)},
            {"B", seconds(p.loopTo)},
            {"bpm", p.bpm > 0.0 ? QString::number(p.bpm) : QString()},
            {"beats per bar", QString::number(p.beatsPerBar)},
            {"click", p.click ? "on" : "off"},
            {"click level", QString::number(p.clickLevel)},
            {"count-in", p.countIn ? "on" : "off"}};
}
} // namespace

class TestPractice : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    QString m_song; // 6 s, the tracks Drums and Bass
    QString m_tone; // an ordinary file
    ZCtrlFile* m_file = nullptr;
    qint64 m_clock = 0; // the time the taps read

    ZPMainWindow* window() { return f.window(); }
    ZPPracticePanel* panel() { return window()->findChild<ZPPracticePanel*>(); }
    ZSliderTime* timeSlider() { return window()->findChild<ZSliderTime*>("timeSlider"); }
    QWidget* control(const QString& name)
    {
        return panel() ? panel()->findChild<QWidget*>(name) : nullptr;
    }
    QString shown(const char* label)
    {
        auto* text = qobject_cast<QLabel*>(control(label));
        return text ? text->text() : QString("no label %1").arg(label);
    }
    QMap<QString, QString> now() { return facets(m_file ? m_file->practice() : ZPractice()); }
    QList<ZPWdgMix*> mixWindows()
    {
        QList<ZPWdgMix*> shown;
        for (ZPWdgMix* mix : window()->findChildren<ZPWdgMix*>())
            if (mix->isVisible())
                shown << mix;
        return shown;
    }

    // A right click as the desktop delivers it: the press, then the request for a menu.
    static void rightClick(QWidget* w, const QPoint& at)
    {
        QTest::mouseClick(w, Qt::RightButton, Qt::NoModifier, at);
        QContextMenuEvent menu(QContextMenuEvent::Mouse, at, w->mapToGlobal(at));
        QApplication::sendEvent(w, &menu);
    }

    static void activate(QWidget* w)
    {
        w->activateWindow();
        // Not qWaitForWindowActive: a tool window counts as active with its parent there.
        QTRY_COMPARE(QApplication::activeWindow(), w);
    }

    // The song loaded and paused at 1 s, the main window active.
    void startPaused()
    {
        window()->showNormal();
        QVERIFY(window()->load(m_song, true, true));
        QTRY_COMPARE_WITH_TIMEOUT(window()->status(), ZPMainWindow::Status::Playing, 20000);
        window()->perform(ZPMainWindow::Control::Pause);
        QTRY_COMPARE_WITH_TIMEOUT(window()->status(), ZPMainWindow::Status::Paused, 20000);
        seek(1000);
        activate(window());
    }

    void seek(qint64 ms)
    {
        window()->seekTo(ms);
        QTRY_VERIFY_WITH_TIMEOUT(qAbs(window()->positionMs() - ms) < 5, 10000);
    }

    void openPanel()
    {
        if (!panel() || !panel()->isVisible())
            QTest::keySequence(QApplication::activeWindow(), QKeySequence("Ctrl+P"));
        QTRY_VERIFY(panel() && panel()->isVisible());
    }

    // Does one step of a row, as a user does it in the panel: "click NAME", "key NAME KEYS",
    // "type NAME TEXT", "press NAME FRACTION" (a click on a slider there), "tap MS" (the tap
    // button at that time), "at MS" (the song paused there). Empty when done.
    QString step(const QString& what)
    {
        const QStringList words = what.split(' ');
        const QString verb = words.value(0);
        if (verb == "at") {
            seek(words.value(1).toLongLong());
            return QString();
        }
        if (verb == "tap") {
            m_clock = words.value(1).toLongLong();
            return step("click tapButton");
        }
        QWidget* target = control(words.value(1));
        if (!target)
            return "no control " + words.value(1);
        if (!target->isEnabled())
            return words.value(1) + " is disabled";
        if (verb == "click") {
            // A check box takes a click on its box, a button anywhere.
            const QPoint at = qobject_cast<QCheckBox*>(target) ? QPoint(6, target->height() / 2)
                                                               : target->rect().center();
            QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
        } else if (verb == "key") {
            target->setFocus();
            QTest::keySequence(target, QKeySequence(words.value(2)));
        } else if (verb == "type") {
            target->setFocus();
            QTest::keySequence(target, QKeySequence::SelectAll);
            QTest::keyClicks(target, words.value(2));
        } else if (verb == "press") {
            auto* slider = qobject_cast<ZSliderTime*>(target);
            const QPoint at(slider->xOf(words.value(2).toDouble()), slider->height() / 2);
            QTest::mouseClick(slider, Qt::LeftButton, Qt::NoModifier, at);
        } else {
            return "no verb " + verb;
        }
        return QString();
    }

    // Right-clicks the time slider at fraction and chooses entry from the menu it opens; empty
    // when done.
    QString chooseOnTimeSlider(double fraction, const QString& entry)
    {
        QString problem = "no menu opened";
        QTimer watch;
        watch.setSingleShot(true);
        connect(&watch, &QTimer::timeout, this, [&] {
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                problem = choose(menu, {entry});
            closePopups();
        });
        watch.start(0);
        ZSliderTime* slider = timeSlider();
        const QPoint at(slider->xOf(fraction), slider->height() / 2);
        rightClick(slider, at);
        return problem;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.setUp());
        connect(window(), &ZPMainWindow::newZOFile, this,
                [this](ZCtrlFile* file) { m_file = file; });
        const QString drums = f.makeTone("drums.ogg", 6);
        const QString bass = f.makeTone("bass.ogg", 6);
        m_tone = f.makeTone("tone.ogg", 6);
        QVERIFY(!drums.isEmpty() && !bass.isEmpty() && !m_tone.isEmpty());
        m_song = f.pack("song.zabu", {"--title", "Etude", "--author", "Band", "--track",
                                      "Drums=" + drums, "--track", "Bass=" + bass});
        QVERIFY(!m_song.isEmpty());
        ZPTapTempo::setClock([this] { return m_clock; });
        window()->show();
    }

    void cleanupTestCase()
    {
        ZPTapTempo::setClock(nullptr);
        ZPMixExport::setWatcher(nullptr);
        window()->stop();
        f.tearDown();
    }

    void init()
    {
        if (panel())
            panel()->hide();
        QCOMPARE(f.reset(), QString());
        m_clock = 0;
    }

    // Each control of the panel sets what it says in the file, and only that.
    void panelControlsSetThePractice_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("expected");
        const auto row = [](const char* name, const QStringList& steps, const char* expected) {
            QTest::newRow(name) << steps << expected;
        };
        row("slower three times",
            {"click slowerButton", "click slowerButton", "click slowerButton"}, "tempo=0.97");
        row("faster", {"click fasterButton"}, "tempo=1.01");
        row("tempo slider by the arrows", {"key tempoSlider Left", "key tempoSlider Left"},
            "tempo=0.98");
        row("tempo slider clicked at its left end", {"press tempoSlider 0"}, "tempo=0.5");
        row("tempo slider clicked at a quarter", {"press tempoSlider 0.25"}, "tempo=0.75");
        row("faster stops at 150 %", {"key tempoSlider End", "click fasterButton"}, "tempo=1.5");
        row("slower stops at 50 %", {"key tempoSlider Home", "click slowerButton"}, "tempo=0.5");
        row("back to the song's tempo", {"click slowerButton", "click plainTempoButton"}, "");
        row("pitch down two semitones", {"click pitchDownButton", "click pitchDownButton"},
            "pitch=-2");
        row("semitones by the slider", {"key pitchSlider Right", "key pitchSlider Right"},
            "pitch=2");
        row("cents typed", {"type centsBox -25"}, "pitch=-0.25");
        row("semitones and cents", {"key pitchSlider Right", "type centsBox 30"}, "pitch=1.3");
        row("pitch stops at +12", {"key pitchSlider End", "click pitchUpButton"}, "pitch=12");
        row("A and B where the song stands",
            {"at 1500", "click setAButton", "at 4250", "click setBButton"}, "A=1.50; B=4.25");
        row("A later and B earlier by a hair",
            {"at 1500", "click setAButton", "at 4250", "click setBButton", "click aLaterButton",
             "click aLaterButton", "click bEarlierButton"},
            "A=1.52; B=4.24");
        row("A never passes B",
            {"at 2000", "click setBButton", "at 1900", "click setAButton", "click aLaterButton",
             "click aLaterButton", "click aLaterButton", "click aLaterButton", "click aLaterButton",
             "click aLaterButton"},
            "A=1.95; B=2.00");
        row("A set just before B lets B go",
            {"at 2000", "click setBButton", "at 1990", "click setAButton"}, "A=1.99");
        row("A earlier stops at the start",
            {"at 10", "click setAButton", "click aEarlierButton", "click aEarlierButton"},
            "A=0.00");
        row("B before A lets A go", {"at 3000", "click setAButton", "at 2000", "click setBButton"},
            "B=2.00");
        row("cleared",
            {"at 1500", "click setAButton", "at 3000", "click setBButton", "click clearLoopButton"},
            "");
        row("a nudge without a point does nothing", {"click bLaterButton", "click aEarlierButton"},
            "");
        row("click on, 2 dB softer",
            {"click clickBox", "key clickLevelSlider Left", "key clickLevelSlider Left"},
            "click=on; click level=-20");
        row("count-in", {"click countInBox"}, "count-in=on");
        row("beats per bar", {"type beatsPerBarBox 3"}, "beats per bar=3");
        row("four taps half a second apart", {"tap 1000", "tap 1500", "tap 2000", "tap 2500"},
            "bpm=120");
        row("a long pause starts the count anew", {"tap 1000", "tap 1500", "tap 6000", "tap 6600"},
            "bpm=100");
        row("one tap gives no beat", {"tap 1000"}, "");
    }

    void panelControlsSetThePractice()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, expected);
        startPaused();
        if (QTest::currentTestFailed())
            return;
        openPanel();
        const QMap<QString, QString> before = now();
        for (const QString& what : steps)
            QCOMPARE(step(what), QString());
        QCOMPARE(changes(before, now()), expected);
    }

    // The panel shows the settings whoever changed them, and a file opened anew plays plainly.
    void panelShowsTheSettings()
    {
        startPaused();
        openPanel();
        QCOMPARE(shown("tempoText"), QString("100 %"));
        QCOMPARE(shown("loopAText"), QString("A –"));
        activate(window());
        for (const char* key : {"-", "-", "Ctrl+Down", "["})
            QTest::keySequence(window(), QKeySequence(key));
        seek(2500);
        QTest::keySequence(window(), QKeySequence("]"));
        QCOMPARE(shown("tempoText"), QString("98 %"));
        QCOMPARE(shown("pitchText"), QString("−1 st"));
        QCOMPARE(shown("loopAText"), QString("A 0:01.00"));
        QCOMPARE(shown("loopBText"), QString("B 0:02.50"));
        QCOMPARE(qobject_cast<QSpinBox*>(control("centsBox"))->value(), 0);
        QCOMPARE(step("type centsBox -50"), QString());
        QCOMPARE(shown("pitchText"), QString("−1 st −50 ct"));
        QCOMPARE(panel()->windowTitle(), QString("Practice · Etude"));

        QVERIFY(window()->load(m_song, true, false));
        QCOMPARE(now(), facets(ZPractice()));
        QCOMPARE(shown("tempoText"), QString("100 %"));
        QCOMPARE(shown("loopBText"), QString("B –"));
        QCOMPARE(shown("pitchText"), QString("0 st"));
    }

    // The panel is there from the main window's menu, the mix window's menu, the time slider's
    // menu and the key; the key takes it away again.
    void panelIsWithinReach_data()
    {
        QTest::addColumn<QString>("from");
        for (const char* from : {"options menu", "mix window menu", "time slider menu",
                                 "key in the main window", "key in the mix window"})
            QTest::newRow(from) << from;
    }

    void panelIsWithinReach()
    {
        QFETCH(QString, from);
        startPaused();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(!panel() || !panel()->isVisible());
        QWidget* keysTo = window();
        if (from == "options menu") {
            QCOMPARE(chooseFromButton(f.formButton("optionButton"), {"Playback", "Practice panel"}),
                     QString());
        } else if (from == "time slider menu") {
            QCOMPARE(chooseOnTimeSlider(0.5, "Practice panel"), QString());
        } else if (from.contains("mix window")) {
            window()->switchMixWindow();
            QCOMPARE(mixWindows().size(), 1);
            keysTo = mixWindows().first();
            activate(keysTo);
            if (from == "mix window menu") {
                QString problem = "no menu opened";
                QTimer watch;
                watch.setSingleShot(true);
                connect(&watch, &QTimer::timeout, this, [&] {
                    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget()))
                        problem = choose(menu, {"Practice panel"});
                    closePopups();
                });
                watch.start(0);
                // On a strip's name, away from its fader.
                QWidget* name = keysTo->findChild<QWidget*>("mixName");
                rightClick(name, name->rect().center());
                QCOMPARE(problem, QString());
            }
        }
        if (from.startsWith("key"))
            QTest::keySequence(keysTo, QKeySequence("Ctrl+P"));
        QTRY_VERIFY(panel() && panel()->isVisible());
        QCOMPARE(panel()->windowTitle(), QString("Practice · Etude"));
        // Wholly on the screen, even below a main window that leaves too little room under it.
        const QRect screen = window()->screen()->availableGeometry();
        QVERIFY2(screen.contains(panel()->frameGeometry()),
                 qPrintable(QString("%1,%2 %3x%4")
                                .arg(panel()->x())
                                .arg(panel()->y())
                                .arg(panel()->width())
                                .arg(panel()->height())));
        QTRY_COMPARE(QApplication::activeWindow(), panel());
        // The panel's own keys are the player's: the same key closes it.
        QTest::keySequence(panel(), QKeySequence("Ctrl+P"));
        QTRY_VERIFY(!panel()->isVisible());
    }

    // What Phonon plays has no practice settings: the panel says so and its controls are off.
    void ordinaryFilesHaveNoPractice()
    {
        QVERIFY(window()->load(m_tone, true, false));
        activate(window());
        openPanel();
        QVERIFY(control("practiceNone")->isVisible());
        QVERIFY(!control("slowerButton")->isEnabled());
        QTest::keySequence(window(), QKeySequence("-"));
        QCOMPARE(window()->tempo(), 1.0);
        QCOMPARE(window()->tempoRange().minimum, 1.0);
        QCOMPARE(window()->tempoRange().maximum, 1.0);
        window()->setTempo(0.8);
        QCOMPARE(window()->tempo(), 1.0);

        QVERIFY(window()->load(m_song, true, false));
        QVERIFY(!control("practiceNone")->isVisible());
        QVERIFY(control("slowerButton")->isEnabled());
        QCOMPARE(window()->tempoRange().minimum, 0.5);
        QCOMPARE(window()->tempoRange().maximum, 1.5);
    }

    // Each practice key of the table does its command in each window it works in.
    void keysDoTheirCommands_data()
    {
        QTest::addColumn<int>("id");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("where");
        QTest::addColumn<QString>("expected");
        using A = IZPAction;
        const auto in = [](const QStringList& places, const char* name, int id, const char* key,
                           const char* expected) {
            for (const QString& where : places)
                QTest::addRow("%s, %s", name, qPrintable(where)) << id << key << where << expected;
        };
        const QStringList everywhere{"main", "mix", "panel"};
        in(everywhere, "slower", A::Slower, "-", "tempo=0.99");
        in(everywhere, "faster", A::Faster, "+", "tempo=1.01");
        in(everywhere, "loop from here", A::LoopSetA, "[", "A=1.00");
        in(everywhere, "loop to here", A::LoopSetB, "]", "B=1.00");
        in(everywhere, "click", A::ClickOnOff, "C", "click=on");
        in(everywhere, "count-in", A::CountInOnOff, "I", "count-in=on");
        // The second of two taps half a second apart.
        in(everywhere, "tap", A::TapTempo, "T", "bpm=120");
        in({"main"}, "pitch up", A::PitchUp, "Ctrl+Up", "pitch=1");
        in({"main"}, "pitch down", A::PitchDown, "Ctrl+Down", "pitch=-1");
    }

    void keysDoTheirCommands()
    {
        QFETCH(int, id);
        QFETCH(QString, key);
        QFETCH(QString, where);
        QFETCH(QString, expected);
        IZPAction actions(nullptr);
        QCOMPARE(actions.getAction(id)->shortcut(), QKeySequence(key));
        startPaused();
        if (QTest::currentTestFailed())
            return;
        QWidget* keysTo = window();
        if (where == "panel") {
            openPanel();
            keysTo = panel();
        } else if (where == "mix") {
            window()->switchMixWindow();
            QCOMPARE(mixWindows().size(), 1);
            keysTo = mixWindows().first();
        }
        activate(keysTo);
        if (id == IZPAction::TapTempo) {
            m_clock = 1000;
            window()->practise(ZPMainWindow::Practice::Tap);
            m_clock = 1500;
        }
        const QMap<QString, QString> before = now();
        QTest::keySequence(keysTo, QKeySequence(key));
        QCOMPARE(changes(before, now()), expected);
    }

    // The keys that work on a loop already set, and those that take it back.
    void loopKeys_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("expected");
        QTest::newRow("A later") << QStringList{"Ctrl+Right"} << "A=1.01";
        QTest::newRow("A earlier") << QStringList{"Ctrl+Left", "Ctrl+Left"} << "A=0.98";
        QTest::newRow("B later") << QStringList{"Ctrl+Shift+Right"} << "B=3.01";
        QTest::newRow("B earlier") << QStringList{"Ctrl+Shift+Left"} << "B=2.99";
        QTest::newRow("cleared") << QStringList{"\\"} << "A=; B=";
        QTest::newRow("plain tempo") << QStringList{"-", "-", "="} << "";
    }

    void loopKeys()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, expected);
        startPaused();
        if (QTest::currentTestFailed())
            return;
        QTest::keySequence(window(), QKeySequence("["));
        seek(3000);
        QTest::keySequence(window(), QKeySequence("]"));
        QCOMPARE(now().value("A"), QString("1.00"));
        QCOMPARE(now().value("B"), QString("3.00"));
        const QMap<QString, QString> before = now();
        for (const QString& key : keys)
            QTest::keySequence(window(), QKeySequence(key));
        QCOMPARE(changes(before, now()), expected);
    }

    // A and B chosen on the time slider's menu, where the user clicked; both are marked on the
    // slider, and the marks go with the loop.
    void timeSliderSetsAndMarksTheLoop()
    {
        startPaused();
        if (QTest::currentTestFailed())
            return;
        ZSliderTime* slider = timeSlider();
        const QImage plain = slider->grab().toImage();
        QCOMPARE(chooseOnTimeSlider(0.25, "Loop from here (A)"), QString());
        QCOMPARE(chooseOnTimeSlider(0.75, "Loop to here (B)"), QString());
        // Within one step of the slider, of a 6 s song.
        const double step = 6.0 / (slider->maximum() - slider->minimum());
        const double a = now().value("A").toDouble();
        const double b = now().value("B").toDouble();
        QVERIFY2(qAbs(a - 1.5) <= step, qPrintable(now().value("A")));
        QVERIFY2(qAbs(b - 4.5) <= step, qPrintable(now().value("B")));

        const QImage marked = slider->grab().toImage();
        const auto columnDiffers = [&](const QImage& one, const QImage& other, int x) {
            for (int y = 0; y < one.height(); ++y)
                if (one.pixel(x, y) != other.pixel(x, y))
                    return true;
            return false;
        };
        const int left = slider->xOf(a / 6.0);
        const int right = slider->xOf(b / 6.0);
        for (int x : {left, (left + right) / 2, right})
            QVERIFY2(columnDiffers(plain, marked, x), qPrintable(QString::number(x)));
        // Nothing is drawn outside the loop, where the handle is not.
        const int handle = slider->xOf(1.0 / 6.0);
        for (int x = right + 2; x < marked.width(); ++x)
            QVERIFY2(!columnDiffers(plain, marked, x), qPrintable(QString::number(x)));
        for (int x = 0; x < left - 1; ++x)
            if (qAbs(x - handle) > 8)
                QVERIFY2(!columnDiffers(plain, marked, x), qPrintable(QString::number(x)));

        QCOMPARE(chooseOnTimeSlider(0.5, "Clear the loop"), QString());
        QCOMPARE(now().value("A"), QString());
        QCOMPARE(slider->grab().toImage(), plain);
    }

    // "Export this mix…" hands the renderer the settings the file is practised with.
    void exportTakesThePractice_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << QStringList{} << "";
        QTest::newRow("slowed and lowered")
            << QStringList{"press tempoSlider 0.3", "click pitchDownButton",
                           "click pitchDownButton", "type centsBox -50"}
            << "pitch=-2.5; tempo=0.8";
        QTest::newRow("a loop") << QStringList{"at 2000", "click setAButton", "at 3500",
                                               "click setBButton"}
                                << "A=2.00; B=3.50";
    }

    void exportTakesThePractice()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, expected);
        startPaused();
        if (QTest::currentTestFailed())
            return;
        openPanel();
        for (const QString& what : steps)
            QCOMPARE(step(what), QString());
        QCOMPARE(changes(facets(ZPractice()), now()), expected);
        QList<ZRenderer::Options> renders;
        ZPMixExport::setWatcher(
            [&renders](const ZRenderer::Options& options) { renders << options; });
        QCOMPARE(f.exportThroughMenu(f.path("export.wav"), "WAV 16-bit (*.wav)"), QString());
        ZPMixExport::setWatcher(nullptr);
        QCOMPARE(renders.size(), 1);
        QCOMPARE(changes(facets(ZPractice()), facets(renders.first().practice)), expected);
        QVERIFY(renders.first().practice == m_file->practice());
        QFile::remove(f.path("export.wav"));
    }
};

QTEST_MAIN(TestPractice)
#include "tst_practice.moc"
