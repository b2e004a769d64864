// What a listener makes of a multitrack file's mix stays with the file: through Play after its
// end, and (unless the preferences say otherwise) to its next opening.
#include "../engine/ZTestStems.h"
#include "PlaylistFixture.h"

#include <PlayerParams.h>
#include <QSignalSpy>
#include <QStandardItem>
#include <QtTest>
#include <ZAudioFilePlayer.h>
#include <ZButton.h>
#include <ZCheckableTreeView.h>
#include <ZCtrlFile.h>
#include <ZPMainWindow.h>
#include <ZPUiMix.h>
#include <ZPUiTableMix.h>
#include <ZPWdgMix.h>
#include <ZSliderMix.h>
#include <ZSong.h>
#include <ZTextBox.h>

namespace {
constexpr int PlayTimeout = 20000;
// A track this loud or louder is heard; a muted one peaks at 0.
constexpr float Audible = 0.01f;
} // namespace

class TestKeptMix : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    QMap<QString, QString> m_files; // by the name the rows give them
    ZCtrlFile* m_file = nullptr;    // the window's multitrack file, followed as it changes

    ZPMainWindow* window() { return f.window(); }
    ZAudioFilePlayer* engine() { return window()->findChild<ZAudioFilePlayer*>(); }
    ZCheckableTreeView* tree() { return window()->findChild<ZCheckableTreeView*>(); }
    ZButton* mixButton() { return f.formButton("mixButton"); }

    // Double-clicks the file's row, as the listener plays it, and waits for the sound.
    bool open(const QString& name)
    {
        f.setPlaylist({m_files.value(name)});
        f.playRow(0);
        return m_file &&
               QTest::qWaitFor([this] { return engine()->getState() == ZAPPlaying; }, PlayTimeout);
    }

    // One change made as the listener makes it: "mute ELEMENT" with its check box in the track
    // tree, "lower ELEMENT" by a page on its strip in the mix window, "choose MIX" in the menu.
    QString change(const QString& step)
    {
        const QString verb = step.section(' ', 0, 0);
        const QString element = step.section(' ', 1);
        if (verb == "choose")
            return chooseFromButton(mixButton(), {element});
        if (verb == "mute")
            return f.toggleInTree(element);
        QTest::mouseClick(f.formButton("mixVolumeButton"), Qt::LeftButton);
        auto* top = window()->findChild<ZPWdgMix*>();
        if (!top)
            return "no mix window";
        for (ZPUiMix* strip : top->table()->findChildren<ZPUiMix*>()) {
            if (strip->findChild<ZTextBox*>("mixName")->text() == element) {
                QTest::keyClick(strip->findChild<ZSliderMix*>("mixSlider"), Qt::Key_PageDown);
                top->close();
                return QString();
            }
        }
        return "no strip for " + element;
    }

    // What the listener sees of the mix: the tree's header, the menu's check mark, the boxes
    // left unchecked and every element's level.
    QString looks()
    {
        QStringList unchecked;
        QStringList levels;
        for (const ZElement& element : m_file->song()->manifest().elements) {
            if (tree()->itemOf(element.name)->checkState() == Qt::Unchecked)
                unchecked << element.name;
            levels << element.name + "=" + QString::number(m_file->getElementLevel(element.name));
        }
        return QString("header \"%1\", checked mix \"%2\", unchecked %3, levels %4")
            .arg(tree()->model()->headerData(0, Qt::Horizontal).toString(),
                 checkedEntriesOfButton(mixButton()).join(", "), unchecked.join(", "),
                 levels.join(", "));
    }

    QStringList trackNames()
    {
        QStringList names;
        const ZManifest& m = m_file->song()->manifest();
        for (int track : m.tracks)
            names << m.elements.at(track).name;
        return names;
    }

    // The tracks heard while the file plays, once each of those wanted was: any track beyond
    // them sounded too.
    QStringList heardOnceThese(const QStringList& wanted)
    {
        const QStringList names = trackNames();
        QVector<float> loudest(names.size(), 0.0f);
        QVector<float> peaks;
        engine()->takeTrackPeaks(&peaks); // from now on, the engine keeps them
        const auto heard = [&] {
            QStringList these;
            for (int t = 0; t < names.size(); ++t)
                if (loudest.at(t) >= Audible)
                    these << names.at(t);
            return these;
        };
        // On a timeout, what was heard tells what was missing.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                engine()->takeTrackPeaks(&peaks);
                for (int t = 0; t < peaks.size() && t < loudest.size(); ++t)
                    loudest[t] = qMax(loudest.at(t), peaks.at(t));
                const QStringList now = heard();
                return std::all_of(wanted.begin(), wanted.end(),
                                   [&](const QString& name) { return now.contains(name); });
            },
            PlayTimeout));
        return heard();
    }

    // The tracks that should sound: none of a stem file while its master plays.
    QStringList soundingTracks()
    {
        QStringList names;
        if (m_file->playsMaster())
            return names;
        for (const QString& name : trackNames())
            if (!m_file->isElementMuted(name))
                names << name;
        return names;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.setUp());
        connect(window(), &ZPMainWindow::newZOFile, this,
                [this](ZCtrlFile* file) { m_file = file; });
        const QString tone = f.makeTone("tone.flac", 2);
        QVERIFY(!tone.isEmpty());
        const QStringList tracks = {"--track", "Vox=" + tone, "--track", "Band=" + tone};
        const QStringList mixes = {"--mix", "Default Mix:Vox=0", "--mix", "Guitare douce:Vox=-120"};
        m_files["multitrack"] = f.pack("song.zabu", tracks + mixes);
        m_files["other"] = f.pack("other.zabu", tracks + mixes);
        for (const QString& path : qAsConst(m_files))
            QVERIFY(!path.isEmpty());
        m_files["stems"] = f.path("song.stem.mp4");
        QVERIFY(ZTestStems::writeMp4(m_files["stems"], "aac", 2.0));
        QVERIFY(ZTestStems::addStemBox(m_files["stems"], ZTestStems::stemJson()));
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }
    void cleanupTestCase() { f.tearDown(); }

    void init() { QCOMPARE(f.reset(), QString()); }

    // Kept within the session whatever the preference says about the next opening.
    void playAfterTheEndKeepsTheMix_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<bool>("repeatList"); // the list of this one file starts it again itself
        QTest::addColumn<bool>("keep");       // the mixes kept for the next opening
        QTest::newRow("stem file, Vocals muted")
            << "stems" << QStringList{"mute Vocals"} << false << false;
        QTest::newRow("stem file, Drums lowered")
            << "stems" << QStringList{"lower Drums"} << false << false;
        QTest::newRow("multitrack file, Vox muted, Band lowered")
            << "multitrack" << QStringList{"mute Vox", "lower Band"} << false << false;
        QTest::newRow("multitrack file, another mix")
            << "multitrack" << QStringList{"choose Guitare douce"} << false << false;
        QTest::newRow("stem file, Vocals muted, the list repeating")
            << "stems" << QStringList{"mute Vocals"} << true << false;
        QTest::newRow("multitrack file, Vox muted, the list repeating")
            << "multitrack" << QStringList{"mute Vox"} << true << false;
        QTest::newRow("stem file, Vocals muted, mixes kept")
            << "stems" << QStringList{"mute Vocals"} << false << true;
    }
    void playAfterTheEndKeepsTheMix()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, changes);
        QFETCH(bool, repeatList);
        QFETCH(bool, keep);
        QCOMPARE(f.setPreference("keepMixes", keep), QString());
        QCOMPARE(f.params()->getKeepMixes(), keep);
        QSignalSpy ended(engine(), &ZAudioFilePlayer::stopped);
        QVERIFY(open(file));
        if (repeatList)
            f.formButton("repeatPLButton")->click();
        for (const QString& step : changes)
            QCOMPARE(change(step), QString());
        const QString before = looks();
        const QStringList heard = soundingTracks();
        QVERIFY(!ended.isEmpty() || ended.wait(PlayTimeout));
        if (!repeatList) {
            QTRY_VERIFY_WITH_TIMEOUT(window()->status() == ZPMainWindow::Status::Stopped,
                                     PlayTimeout);
            ZButton* play = f.formButton("playButton");
            QTest::mouseClick(play, Qt::LeftButton, Qt::NoModifier, play->rect().center());
        }
        QTRY_COMPARE_WITH_TIMEOUT(engine()->getState(), int(ZAPPlaying), PlayTimeout);
        QCOMPARE(looks(), before);
        QCOMPARE(heardOnceThese(heard), heard);
        window()->stop();
    }

    // The previous-file button on the list's one row starts the same file again.
    void previousButtonKeepsTheMix_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("changes");
        QTest::newRow("stem file, Vocals muted") << "stems" << QStringList{"mute Vocals"};
        QTest::newRow("multitrack file, another mix, Vox muted")
            << "multitrack" << QStringList{"choose Guitare douce", "mute Vox"};
    }
    void previousButtonKeepsTheMix()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, changes);
        QCOMPARE(f.setPreference("keepMixes", false), QString());
        QVERIFY(open(file));
        for (const QString& step : changes)
            QCOMPARE(change(step), QString());
        const QString before = looks();
        const QStringList heard = soundingTracks();
        ZButton* previous = f.formButton("RWButton");
        QTest::mouseClick(previous, Qt::LeftButton, Qt::NoModifier, previous->rect().center());
        QTRY_COMPARE_WITH_TIMEOUT(engine()->getState(), int(ZAPPlaying), PlayTimeout);
        QCOMPARE(looks(), before);
        QCOMPARE(heardOnceThese(heard), heard);
        window()->stop();
    }

    // Another file in between; the preference as the listener left it in the preferences
    // window.
    void reopenedFileComesBackWithItsMix_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("changes");
        QTest::addColumn<bool>("keep");
        QTest::newRow("stem file, Vocals muted") << "stems" << QStringList{"mute Vocals"} << true;
        QTest::newRow("multitrack file, another mix, Vox muted, Band lowered")
            << "multitrack" << QStringList{"choose Guitare douce", "mute Vox", "lower Band"}
            << true;
        QTest::newRow("stem file, keeping turned off")
            << "stems" << QStringList{"mute Vocals"} << false;
        QTest::newRow("multitrack file, keeping turned off")
            << "multitrack" << QStringList{"choose Guitare douce", "mute Vox", "lower Band"}
            << false;
    }
    void reopenedFileComesBackWithItsMix()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, changes);
        QFETCH(bool, keep);
        QCOMPARE(f.setPreference("keepMixes", keep), QString());
        QCOMPARE(f.params()->getKeepMixes(), keep);
        QVERIFY(open(file));
        const QString fresh = looks();
        const QStringList freshHeard = soundingTracks();
        for (const QString& step : changes)
            QCOMPARE(change(step), QString());
        const QString left = looks();
        QVERIFY(left != fresh);
        const QStringList heard = soundingTracks();
        QVERIFY(open("other"));
        QVERIFY(open(file));
        QCOMPARE(looks(), keep ? left : fresh);
        QCOMPARE(heardOnceThese(keep ? heard : freshHeard), keep ? heard : freshHeard);
        window()->stop();
    }
};

QTEST_MAIN(TestKeptMix)
#include "tst_keptmix.moc"
