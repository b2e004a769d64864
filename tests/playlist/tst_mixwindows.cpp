// The mix windows of the main window, opened and closed with the real buttons on a multitrack
// file whose groups go three deep: Band > Rhythm > Drums.
#include "PlaylistFixture.h"

#include <QScreen>
#include <QSignalSpy>
#include <QStandardItem>
#include <QtTest>
#include <ZButton.h>
#include <ZCheckableTreeView.h>
#include <ZCtrlFile.h>
#include <ZLevelMeter.h>
#include <ZPMainWindow.h>
#include <ZPUiMix.h>
#include <ZPUiTableMix.h>
#include <ZPWdgMix.h>
#include <ZSliderMix.h>
#include <ZTextBox.h>

namespace {
// QIcon has no comparison of its own, so two icons are compared as pictures. The fixed size and
// the ARGB32 format matter because QImage's equality also looks at dimensions and format, not just
// at the colours.
QImage iconImage(const QIcon& icon)
{
    return icon.pixmap(34, 34).toImage().convertToFormat(QImage::Format_ARGB32);
}

void click(QAbstractButton* button)
{
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
}
} // namespace

class TestMixWindows : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    QString m_nested;
    QString m_titled; // the same tree, with a title
    QString m_blocked;
    QString m_tone;
    QString m_metered;           // a sounding track beside a silent one
    // Set by load() from the signal the window emits. Tests that call window()->load() themselves
    // do not update it, so read it only after load().
    ZCtrlFile* m_file = nullptr; // the window's open multitrack file

    ZPMainWindow* window() { return f.window(); }
    ZButton* mixVolumeButton() { return f.formButton("mixVolumeButton"); }
    QMap<QString, ZPWdgMix*> mixWindows()
    {
        QMap<QString, ZPWdgMix*> open;
        for (ZPWdgMix* w : window()->findChildren<ZPWdgMix*>())
            if (w->isVisible())
                open.insert(w->element(), w);
        return open;
    }
    // Every mix window, also those only waiting to be deleted.
    int windowObjects() { return window()->findChildren<ZPWdgMix*>().size(); }
    ZPUiMix* strip(ZPWdgMix* w, const QString& name)
    {
        for (ZPUiMix* s : w->table()->findChildren<ZPUiMix*>())
            if (s->findChild<ZTextBox*>("mixName")->text() == name)
                return s;
        return nullptr;
    }
    ZButton* groupButton(ZPWdgMix* w, const QString& name)
    {
        ZPUiMix* s = strip(w, name);
        return s ? s->findChild<ZButton*>() : nullptr;
    }
    bool load(const QString& path)
    {
        QSignalSpy files(window(), SIGNAL(newZOFile(ZCtrlFile*)));
        const bool loaded = window()->load(path, true, false);
        m_file = files.isEmpty() ? nullptr : files.last().at(0).value<ZCtrlFile*>();
        return loaded;
    }
    // The button as the listener sees it once no top window is open.
    bool buttonShowsOff()
    {
        return !mixVolumeButton()->isChecked() && iconImage(mixVolumeButton()->icon()) ==
                                                      iconImage(QIcon(":/Design/Buttons/MxVolOff"));
    }
    // Opens the top window and, from there, the window of each group along path.
    bool openDown(const QStringList& path)
    {
        click(mixVolumeButton());
        QString parent;
        for (const QString& group : path) {
            ZPWdgMix* w = mixWindows().value(parent);
            ZButton* button = w ? groupButton(w, group) : nullptr;
            if (!button)
                return false;
            click(button);
            parent = group;
        }
        return mixWindows().size() == path.size() + 1;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.setUp());
        qRegisterMetaType<ZCtrlFile*>("ZCtrlFile*");
        m_tone = f.makeTone("tone.flac", 3);
        QVERIFY(!m_tone.isEmpty());
        const QStringList tree = {"--group", "Band",
                                  "--group", "Rhythm:Band",
                                  "--group", "Drums:Rhythm",
                                  "--track", "Kick=" + m_tone + ":Drums",
                                  "--track", "Bass=" + m_tone + ":Rhythm",
                                  "--track", "Keys=" + m_tone + ":Band",
                                  "--track", "Vocal=" + m_tone};
        m_nested = f.pack("nested.zabu", tree);
        m_blocked = f.pack("blocked.zabu", tree + QStringList{"--no-mixing"});
        m_titled = f.pack("titled.zabu", tree + QStringList{"--title", "Harbour Lights"});
        QVERIFY(!m_titled.isEmpty());
        const QString silence = f.makeSilentWav("silence.wav", 3);
        QVERIFY(!silence.isEmpty());
        m_metered =
            f.pack("metered.zabu", {"--track", "Tone=" + m_tone, "--track", "Quiet=" + silence});
        QVERIFY(!m_metered.isEmpty());
        QVERIFY(!m_nested.isEmpty() && !m_blocked.isEmpty());
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }
    void cleanupTestCase() { f.tearDown(); }

    void init()
    {
        QCOMPARE(f.reset(), QString());
        QVERIFY(load(m_nested));
        QVERIFY(m_file);
        QVERIFY(mixVolumeButton()->isVisible());
        QVERIFY(mixVolumeButton()->isEnabled());
    }
    void cleanup()
    {
        window()->load(m_tone, false, false);
        QTRY_COMPARE(windowObjects(), 0);
    }

    void buttonOpensAndClosesTheTopWindow()
    {
        click(mixVolumeButton());
        QCOMPARE(mixWindows().keys(), QStringList{""});
        ZPWdgMix* top = mixWindows().value("");
        QVERIFY(mixVolumeButton()->isChecked());
        QCOMPARE(top->windowTitle(), QString(" Mix-Volume : nested"));
        QVERIFY(top->windowFlags().testFlag(Qt::Tool));

        // The strips are the open file's.
        ZSliderMix* vocal = strip(top, "Vocal")->findChild<ZSliderMix*>("mixSlider");
        QTest::keyClick(vocal, Qt::Key_PageDown);
        QCOMPARE(m_file->getElementLevel("Vocal"), -10);

        click(mixVolumeButton());
        QVERIFY(mixWindows().isEmpty());
        QTRY_COMPARE(windowObjects(), 0);
        QVERIFY(buttonShowsOff());
        QVERIFY(f.requests.isEmpty());
    }

    void closingAWindowClosesEveryWindowBelowIt_data()
    {
        QTest::addColumn<QString>("closed");
        QTest::addColumn<bool>("titleBar"); // else the button that opened it
        // Compared with the keys of mixWindows(), so the names must stand in alphabetical order.
        // Closing Rhythm also takes Drums with it and leaves the top window and Band.
        QTest::addColumn<QStringList>("left");
        QTest::newRow("top by the button") << "" << false << QStringList{};
        QTest::newRow("top by its title bar") << "" << true << QStringList{};
        QTest::newRow("group by its title bar") << "Band" << true << QStringList{""};
        QTest::newRow("inner group by its strip button")
            << "Rhythm" << false << QStringList{"", "Band"};
        QTest::newRow("innermost by its title bar")
            << "Drums" << true << QStringList{"", "Band", "Rhythm"};
    }
    void closingAWindowClosesEveryWindowBelowIt()
    {
        QFETCH(QString, closed);
        QFETCH(bool, titleBar);
        QFETCH(QStringList, left);
        QVERIFY(openDown({"Band", "Rhythm", "Drums"}));
        QCOMPARE(mixWindows().keys(), (QStringList{"", "Band", "Drums", "Rhythm"}));
        QVERIFY(groupButton(mixWindows().value("Band"), "Rhythm")->isChecked());

        // The window that holds each group's button, needed because a group is opened and closed
        // from its parent's strip and not from its own window.
        const QMap<QString, QString> parents = {
            {"Band", ""}, {"Rhythm", "Band"}, {"Drums", "Rhythm"}};
        if (titleBar)
            mixWindows().value(closed)->close();
        else if (closed.isEmpty())
            click(mixVolumeButton());
        else
            click(groupButton(mixWindows().value(parents.value(closed)), closed));

        QCOMPARE(mixWindows().keys(), left);
        // Hidden windows must really be destroyed too: after closing Drums, three objects may
        // remain out of four.
        QTRY_COMPARE(windowObjects(), left.size());
        QVERIFY(buttonShowsOff());
        // The strip that opened the closed window no longer shows it open.
        if (!closed.isEmpty())
            QVERIFY(!groupButton(mixWindows().value(parents.value(closed)), closed)->isChecked());

        // What is left still opens what was closed, fresh.
        if (!closed.isEmpty()) {
            // A second click would close a window that was still counted as open, so this also
            // shows that the strip and its window agree again.
            click(groupButton(mixWindows().value(parents.value(closed)), closed));
            QVERIFY(mixWindows().contains(closed));
        }
    }

    // The title names what the window mixes: the song, by its title or else its file name, or
    // the group.
    void titleNamesTheSongOrTheGroup_data()
    {
        QTest::addColumn<bool>("titled");
        QTest::addColumn<QStringList>("path"); // the groups opened down from the top
        QTest::addColumn<QString>("title");
        QTest::newRow("a song without a title") << false << QStringList{} << " Mix-Volume : nested";
        QTest::newRow("a song with a title")
            << true << QStringList{} << " Mix-Volume : Harbour Lights";
        QTest::newRow("a group") << true << QStringList{"Band"} << " Mix-Volume : Band";
        QTest::newRow("a group in a group")
            << false << QStringList{"Band", "Rhythm"} << " Mix-Volume : Rhythm";
    }
    void titleNamesTheSongOrTheGroup()
    {
        QFETCH(bool, titled);
        QFETCH(QStringList, path);
        QFETCH(QString, title);
        if (titled)
            QVERIFY(load(m_titled));
        QVERIFY(openDown(path));
        QCOMPARE(mixWindows().value(path.value(path.size() - 1))->windowTitle(), title);
    }

    // M and S press the focused strip's buttons: what they do shows on the strips and in the
    // tree, and a click on another window's strip adds to what the keys did.
    void stripKeysAgreeWithTheButtons()
    {
        QVERIFY(openDown({"Band"}));
        ZPWdgMix* top = mixWindows().value("");
        ZPWdgMix* band = mixWindows().value("Band");
        auto* tree = window()->findChild<ZCheckableTreeView*>();
        const QStringList all = {"Band", "Rhythm", "Drums", "Kick", "Bass", "Keys", "Vocal"};
        const QMap<QString, ZPWdgMix*> windowOf = {
            {"Band", top}, {"Vocal", top}, {"Rhythm", band}, {"Keys", band}};
        auto lit = [&](const char* button) {
            QStringList names;
            for (auto it = windowOf.cbegin(); it != windowOf.cend(); ++it)
                if (strip(it.value(), it.key())->findChild<ZButton*>(button)->isChecked())
                    names << it.key();
            return names;
        };
        auto unchecked = [&] {
            QStringList names;
            for (const QString& name : all)
                if (tree->itemOf(name)->checkState() != Qt::Checked)
                    names << name;
            return names;
        };
        auto keyOn = [&](const QString& element, Qt::Key key) {
            band->activateWindow();
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(band));
            band->table()->focusStrip(band->table()->elements().indexOf(element));
            QTest::keyClick(band, key);
        };

        keyOn("Keys", Qt::Key_S);
        QCOMPARE(lit("mixSoloButton"), QStringList{"Keys"});
        QCOMPARE(lit("mixMuteButton"), (QStringList{"Vocal"}));
        QCOMPARE(unchecked(), (QStringList{"Kick", "Bass", "Vocal"}));

        click(strip(top, "Vocal")->findChild<ZButton*>("mixSoloButton"));
        QCOMPARE(lit("mixSoloButton"), (QStringList{"Keys", "Vocal"}));
        QCOMPARE(unchecked(), (QStringList{"Kick", "Bass"}));

        keyOn("Keys", Qt::Key_S);
        QCOMPARE(lit("mixSoloButton"), QStringList{"Vocal"});
        QCOMPARE(unchecked(), (QStringList{"Kick", "Bass", "Keys"}));
        QCOMPARE(lit("mixMuteButton"), QStringList{"Keys"});

        keyOn("Keys", Qt::Key_M);
        QCOMPARE(lit("mixMuteButton"), QStringList{});
        QCOMPARE(unchecked(), (QStringList{"Kick", "Bass"}));
        QCOMPARE(m_file->playbackGainValues(), (QVector<float>{0.0f, 0.0f, 1.0f, 1.0f}));
    }

    // A window that opens over the one it came from hides the strips the listener was using.
    void windowsOpenBesideTheirOpenerOnTheScreen()
    {
        QVERIFY(openDown({"Band", "Rhythm"}));
        // The available area leaves out panels and docks, and frameGeometry() includes the title
        // bar, so a window whose frame is half hidden fails too.
        const QRect room = window()->screen()->availableGeometry();
        const QMap<QString, ZPWdgMix*> open = mixWindows();
        for (ZPWdgMix* w : open)
            QVERIFY2(room.contains(w->frameGeometry()),
                     qPrintable(QString("%1: %2,%3 %4x%5 on %6x%7")
                                    .arg(w->element())
                                    .arg(w->frameGeometry().x())
                                    .arg(w->frameGeometry().y())
                                    .arg(w->frameGeometry().width())
                                    .arg(w->frameGeometry().height())
                                    .arg(room.width())
                                    .arg(room.height())));
        // Only opener and opened are compared. The top window and Rhythm may overlap, as neither
        // opened the other.
        QVERIFY(!open.value("")->frameGeometry().intersects(open.value("Band")->frameGeometry()));
        QVERIFY(
            !open.value("Band")->frameGeometry().intersects(open.value("Rhythm")->frameGeometry()));
        const QRect main = window()->frameGeometry();
        QCOMPARE(open.value("")->x(), main.left());
        QVERIFY(open.value("")->y() > main.top());
    }

    // The meters of the open window follow the playing file: the full-scale tone near the top,
    // the silent track never lit.
    void metersShowWhatSounds()
    {
        f.setPlaylist({m_metered});
        f.playRow(0);
        click(mixVolumeButton());
        ZPWdgMix* top = mixWindows().value("");
        QVERIFY(top);
        ZLevelMeter* tone = strip(top, "Tone")->meter();
        ZLevelMeter* quiet = strip(top, "Quiet")->meter();
        // A mono track sounds in both channels at -3 dB.
        QTRY_VERIFY(tone->levelDb() > -6.0);
        QVERIFY(tone->levelDb() < 0.5);
        // Read after the tone's meter has risen, so the silence is a measured one and not that of
        // meters which have yet to receive anything.
        QCOMPARE(quiet->levelDb(), ZLevelMeter::MinDb);
        QCOMPARE(quiet->holdDb(), ZLevelMeter::MinDb);
    }

    void blockedMixingWarnsEachTimeAndOpensNothing()
    {
        // The blocked file itself loads; the refusal comes when the button is pressed.
        QVERIFY(load(m_blocked));
        // Requests are not cleared between the rounds, so their number must equal the round: a
        // warning shown only the first time would fail at 2.
        for (int time = 1; time <= 2; ++time) {
            click(mixVolumeButton());
            QCOMPARE(f.requests.size(), time);
            QCOMPARE(f.requests.last().title, QString("Track Mixing"));
            QCOMPARE(f.requests.last().text, QString("This action is blocked by artist."));
            QCOMPARE(windowObjects(), 0);
            QVERIFY(buttonShowsOff());
        }
    }

    void nothingOpensWithoutAMultitrackFile()
    {
        // With no file open the click is ignored silently, unlike the blocked file, which warns.
        window()->load("NoFile", false, false);
        click(mixVolumeButton());
        QCOMPARE(windowObjects(), 0);
        QVERIFY(f.requests.isEmpty());
    }

    // A window left on a file that is gone would move the levels of nothing.
    void openingAnotherFileClosesTheWindows_data()
    {
        QTest::addColumn<QString>("next");
        QTest::newRow("the same multitrack file again") << "nested";
        QTest::newRow("an ordinary file") << "tone";
        QTest::newRow("a multitrack file that fails") << "broken";
    }
    void openingAnotherFileClosesTheWindows()
    {
        QFETCH(QString, next);
        QVERIFY(openDown({"Band"}));
        const QString path = next == "nested" ? m_nested
                             : next == "tone" ? m_tone
                                              : f.makeBroken("broken.zabu");
        window()->load(path, false, false);
        // Compared at once, without waiting: the windows must already be destroyed when load()
        // returns, whether or not the new file could be opened.
        QCOMPARE(windowObjects(), 0);
        QVERIFY(buttonShowsOff());
        if (next == "nested") {
            click(mixVolumeButton());
            QCOMPARE(mixWindows().keys(), QStringList{""});
        }
    }
};

QTEST_MAIN(TestMixWindows)
#include "tst_mixwindows.moc"
