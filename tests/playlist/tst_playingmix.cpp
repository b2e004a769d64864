// The mix that plays, named alike by the track tree's header, the mix menu's check mark and the
// engine, whatever the file's mixes are called and whatever was open before.
#include "../engine/ZTestStems.h"
#include "PlaylistFixture.h"

#include <QDialogButtonBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>
#include <ZAudioFilePlayer.h>
#include <ZButton.h>
#include <ZCheckableTreeView.h>
#include <ZCtrlFile.h>
#include <ZPMainWindow.h>

class TestPlayingMix : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    QMap<QString, QString> m_files; // by the name the steps give them
    ZCtrlFile* m_file = nullptr;    // the window's open multitrack file

    ZPMainWindow* window() { return f.window(); }
    ZButton* mixButton() { return f.formButton("mixButton"); }
    QString header()
    {
        return window()
            ->findChild<ZCheckableTreeView*>()
            ->model()
            ->headerData(0, Qt::Horizontal)
            .toString();
    }

    // Double-clicks the file's row, as the listener plays it.
    bool open(const QString& name)
    {
        QSignalSpy files(window(), SIGNAL(newZOFile(ZCtrlFile*)));
        f.setPlaylist({m_files.value(name)});
        f.playRow(0);
        m_file = files.isEmpty() ? nullptr : files.last().at(0).value<ZCtrlFile*>();
        return m_file != nullptr;
    }

    // Lets the file play to its end, then presses Play.
    bool replay()
    {
        auto* engine = window()->findChild<ZAudioFilePlayer*>();
        QSignalSpy ended(engine, &ZAudioFilePlayer::stopped);
        window()->play();
        if (!ended.wait(20000) ||
            !QTest::qWaitFor([this] { return window()->status() == ZPMainWindow::Status::Stopped; },
                             20000))
            return false;
        ZButton* play = f.formButton("playButton");
        QTest::mouseClick(play, Qt::LeftButton, Qt::NoModifier, play->rect().center());
        return QTest::qWaitFor([engine] { return engine->getState() == ZAPPlaying; }, 20000);
    }

    // Saves the current mix under this name through the mix menu's entry and its name dialog.
    QString saveAs(const QString& name)
    {
        f.inspect = [name](const ZModal::Request& request) {
            if (!request.dialog)
                return;
            request.dialog->findChild<QLineEdit*>("lineEdit")->setText(name);
            request.dialog->findChild<QDialogButtonBox*>("buttonBox")
                ->button(QDialogButtonBox::Ok)
                ->click();
        };
        f.answers << int(QDialog::Accepted);
        const QString problem = chooseFromButton(mixButton(), {"Save your Zabumix"});
        f.inspect = nullptr;
        return problem.isEmpty() && !f.messages().isEmpty() ? f.messages().join("; ") : problem;
    }

    // What the header, the menu and the engine say that differs; empty when they agree.
    QString disagreement()
    {
        const QString playing = m_file->currentMix();
        const QStringList checked = checkedEntriesOfButton(mixButton());
        // A stem file's header also tells whether its master or its stems sound.
        const QString named = header().section(QStringLiteral(" · "), 0, 0);
        if (named == playing && checked == QStringList{playing})
            return QString();
        return QString("the engine plays \"%1\", the header reads \"%2\", the menu checks \"%3\"")
            .arg(playing, header(), checked.join("\", \""));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(f.setUp());
        qRegisterMetaType<ZCtrlFile*>("ZCtrlFile*");
        // Followed also where the window opens the file again by itself.
        connect(window(), &ZPMainWindow::newZOFile, this,
                [this](ZCtrlFile* file) { m_file = file; });
        const QString tone = f.makeTone("tone.flac", 2);
        QVERIFY(!tone.isEmpty());
        const QStringList tracks = {"--track", "Vox=" + tone, "--track", "Band=" + tone};
        const QStringList demoMixes = {"--mix", "Default Mix:Vox=0", "--mix",
                                       "Guitare douce:Vox=-120"};
        // Mixed as the demo song is; "saved" has a mix file saved for it alone.
        m_files["demo"] = f.pack("demo.zabu", tracks + demoMixes);
        m_files["saved"] = f.pack("saved.zabu", tracks + demoMixes);
        m_files["karaoke"] =
            f.pack("karaoke.zabu",
                   tracks + QStringList{"--mix", "Karaoke:Vox=-240", "--mix", "Full:Vox=0"});
        m_files["plain"] = f.pack("plain.zabu", tracks + QStringList{"--mix", "Default Mix:Vox=-60",
                                                                     "--mix", "Studio:Vox=0"});
        m_files["unnamed"] = f.pack("unnamed.zabu", tracks + QStringList{"--level", "Vox=-30"});
        for (const QString& path : qAsConst(m_files))
            QVERIFY(!path.isEmpty());
        m_files["stems"] = f.path("song.stem.mp4");
        QVERIFY(ZTestStems::writeMp4(m_files["stems"], "aac", 2.0));
        QVERIFY(ZTestStems::addStemBox(m_files["stems"], ZTestStems::stemJson()));
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }
    void cleanupTestCase() { f.tearDown(); }

    void init()
    {
        QCOMPARE(f.reset(), QString());
        m_file = nullptr; // gone with the file
    }

    void headerMenuAndEngineNameTheSameMix_data()
    {
        // "open FILE", "choose MIX", "save NAME", "mute ELEMENT", "replay" (Play once it ended),
        // "keep off" (mixes not kept for the next opening)
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("mix");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("element"); // one element and its level in that mix
        QTest::addColumn<int>("level");
        QTest::newRow("a first mix that is not the default")
            << QStringList{"open karaoke"} << "Karaoke"
            << "Karaoke"
            << "Vox" << -240;
        QTest::newRow("a mix chosen in the menu")
            << QStringList{"open demo", "choose Guitare douce"} << "Guitare douce"
            << "Guitare douce"
            << "Vox" << -120;
        QTest::newRow("a mix just saved")
            << QStringList{"open saved", "choose Guitare douce", "save Mine"} << "Mine"
            << "Mine"
            << "Vox" << -120;
        QTest::newRow("a file reopened after a mix file was saved for it, mixes not kept")
            << QStringList{"keep off", "open saved", "choose Guitare douce", "save Mine",
                           "open saved"}
            << "Default Mix"
            << "Default Mix"
            << "Vox" << 0;
        QTest::newRow("a file reopened after a mix file was saved for it")
            << QStringList{"open saved", "choose Guitare douce", "save Mine", "open saved"}
            << "Mine"
            << "Mine"
            << "Vox" << -120;
        QTest::newRow("a file reopened after another, its mix chosen in the menu")
            << QStringList{"open demo", "choose Guitare douce", "open plain", "open demo"}
            << "Guitare douce"
            << "Guitare douce"
            << "Vox" << -120;
        QTest::newRow("a mix chosen, then Play after the end")
            << QStringList{"keep off", "open karaoke", "choose Full", "replay"} << "Full"
            << "Full"
            << "Vox" << 0;
        QTest::newRow("the next file after one with a chosen mix")
            << QStringList{"open demo", "choose Guitare douce", "open plain"} << "Default Mix"
            << "Default Mix"
            << "Vox" << -60;
        QTest::newRow("a file without named mixes after one with a chosen mix")
            << QStringList{"open demo", "choose Guitare douce", "open unnamed"} << "Default"
            << "Default"
            << "Vox" << -30;
        QTest::newRow("a stem file") << QStringList{"open stems"} << "Stems"
                                     << "Stems · master"
                                     << "Vocals" << 0;
        QTest::newRow("a stem file after one with a chosen mix")
            << QStringList{"open demo", "choose Guitare douce", "open stems"} << "Stems"
            << "Stems · master"
            << "Vocals" << 0;
        QTest::newRow("a stem file with a stem muted, then Play after the end")
            << QStringList{"keep off", "open stems", "mute Vocals", "replay"} << "Stems"
            << "Stems · stems"
            << "Vocals" << 0;
        QTest::newRow("a stem file reopened after a stem was muted")
            << QStringList{"open stems", "mute Vocals", "open demo", "open stems"} << "Stems"
            << "Stems · stems"
            << "Vocals" << 0;
    }
    void headerMenuAndEngineNameTheSameMix()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, mix);
        QFETCH(QString, header);
        QFETCH(QString, element);
        QFETCH(int, level);
        for (const QString& step : steps) {
            const QString verb = step.section(' ', 0, 0);
            const QString what = step.section(' ', 1);
            if (verb == "open")
                QVERIFY2(open(what), qPrintable(step));
            else if (verb == "choose")
                QCOMPARE(chooseFromButton(mixButton(), {what}), QString());
            else if (verb == "save")
                QCOMPARE(saveAs(what), QString());
            else if (verb == "mute")
                QCOMPARE(f.toggleInTree(what), QString());
            else if (verb == "keep")
                QCOMPARE(f.setPreference("keepMixes", what != "off"), QString());
            else
                QVERIFY2(replay(), qPrintable(step));
            if (m_file)
                QVERIFY2(disagreement().isEmpty(), qPrintable(step + ": " + disagreement()));
        }
        QCOMPARE(m_file->currentMix(), mix);
        QCOMPARE(this->header(), header);
        QCOMPARE(m_file->getElementLevel(element), level);
    }
};

QTEST_MAIN(TestPlayingMix)
#include "tst_playingmix.moc"
