#include "ZPTestFiles.h"

#include <PlayerParams.h>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <ZAudioFilePlayer.h>
#include <ZButton.h>
#include <ZCheckableTreeView.h>
#include <ZManifest.h>
#include <ZModal.h>
#include <ZPMainWindow.h>
#include <ZPacker.h>
#include <ZPlayList.h>
#include <ZSliderVolume.h>
#include <phonon/MediaObject>

// The transport on both back ends and the time display.
class TestTransport : public QObject
{
    Q_OBJECT
    QTemporaryDir m_home;
    QString m_ogg;
    QString m_demo;

    // The first call comes from initTestCase(), after the settings, the audio sink and the dialog
    // answers are in place.
    ZPMainWindow* window() { return ZPMainWindow::getInstance(); }
    ZButton* button(const char* name) { return window()->findChild<ZButton*>(name); }
    QLabel* label(const char* name) { return window()->findChild<QLabel*>(name); }
    Phonon::MediaObject* media()
    {
        return window()->findChild<Phonon::MediaObject*>("mediaObject");
    }
    ZAudioFilePlayer* engine() { return window()->findChild<ZAudioFilePlayer*>(); }
    ZPlayList* playList() { return window()->findChild<ZPlayList*>(); }
    ZSliderVolume* volume() { return window()->findChild<ZSliderVolume*>(); }

    // A picture counts as shown when the label holds a non-null pixmap; whether the label itself
    // is visible is not looked at.
    bool shows(const char* name) { return !label(name)->pixmap(Qt::ReturnByValue).isNull(); }

    // Clicks a button of the window as a user does.
    void click(const char* name)
    {
        ZButton* b = button(name);
        // A failed check returns from click() only; the test is marked as failed, but its
        // remaining lines still run.
        QVERIFY2(b && b->isVisible() && b->isEnabled(), name);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->rect().center());
    }

    // Puts one entry in the playlist so that playing does not ask for files.
    void listOnly(const QString& path)
    {
        // The table is a list of columns, not rows: base name, two empty cells and the path, each
        // one entry long. Its first column then also serves as the list of names handed to the
        // parameters.
        QList<QStringList> table{{QFileInfo(path).baseName()}, {QString()}, {QString()}, {path}};
        playList()->setColumns(table);
        playList()->m_current = 0;
        window()->getParams()->setPlayListName(table[0]);
    }

    void printFileTime(const QTime& time)
    {
        // Calling by name through the meta-object reaches the slot whatever its access level, and
        // gives false if no slot matches the name and argument type.
        QVERIFY(QMetaObject::invokeMethod(window(), "printFileTime", Q_ARG(QTime, time)));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        ZPTestFiles::isolateSettings(m_home.path());
        qputenv("PHONON_GST_AUDIOSINK", "fake"); // real time, so that states can be watched
        ZModal::setAnswerer([](const ZModal::Request&) { return QVariant(int(QMessageBox::Ok)); });
        m_ogg = m_home.filePath("tone.ogg");
        QVERIFY(ZPTestFiles::tone(m_ogg, 3.0));
        m_demo = m_home.filePath("demo.zabu");
        // Tests use this copy, so the demo in the source tree is not the file being opened.
        QVERIFY(QFile::copy(ZABU_DEMO, m_demo));
        QVERIFY(window());
        window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(window()));
    }

    void cleanupTestCase()
    {
        window()->stop();
        ZModal::clearAnswerer();
    }

    void phononPlayPauseStop()
    {
        listOnly(m_ogg);
        QVERIFY(window()->load(m_ogg, true, true));
        // Phonon changes state asynchronously, hence the polling with a limit of 10 seconds; the
        // engine tests compare the state directly after the call.
        QTRY_COMPARE_WITH_TIMEOUT(media()->state(), Phonon::PlayingState, 10000);
        QVERIFY(button("playButton")->isChecked());
        QVERIFY(window()->isPlaying());

        click("pauseButton");
        QTRY_COMPARE_WITH_TIMEOUT(media()->state(), Phonon::PausedState, 10000);
        QVERIFY(button("pauseButton")->isChecked());
        QVERIFY(!button("playButton")->isChecked());
        QVERIFY(!window()->isPlaying());

        // A second click on pause resumes playing, and the checked mark goes back to the play
        // button.
        click("pauseButton");
        QTRY_COMPARE_WITH_TIMEOUT(media()->state(), Phonon::PlayingState, 10000);
        QVERIFY(button("playButton")->isChecked());
        QVERIFY(window()->isPlaying());

        window()->stop();
        QTRY_COMPARE_WITH_TIMEOUT(media()->state(), Phonon::StoppedState, 10000);
        QVERIFY(!button("playButton")->isChecked());
        QVERIFY(!button("pauseButton")->isChecked());
        QVERIFY(!window()->isPlaying());
    }

    // A click never leaves a button showing what the player is not doing: Play while playing
    // stays lit, Pause while stopped starts nothing and lights nothing.
    void buttonsShowWhatPlays_data()
    {
        QTest::addColumn<bool>("multitrack");
        QTest::newRow("ordinary file") << false;
        QTest::newRow("multitrack file") << true;
    }

    void buttonsShowWhatPlays()
    {
        QFETCH(bool, multitrack);
        const QString file = multitrack ? m_demo : m_ogg;
        listOnly(file);
        QVERIFY(window()->load(file, true, true));
        click("playButton");
        QVERIFY(button("playButton")->isChecked());
        QVERIFY(window()->isPlaying());

        click("stopButton");
        click("pauseButton");
        QVERIFY(!button("pauseButton")->isChecked());
        QVERIFY(!button("playButton")->isChecked());
        QVERIFY(!window()->isPlaying());
        if (multitrack)
            QCOMPARE(engine()->getState(), int(ZAPStopped));
        else
            QTRY_COMPARE_WITH_TIMEOUT(media()->state(), Phonon::StoppedState, 10000);
        window()->stop();
    }

    void engineTransport()
    {
        listOnly(m_demo);
        QVERIFY(window()->load(m_demo, true, true));
        QVERIFY(button("playButton")->isChecked());
        QVERIFY(window()->isPlaying());
        QCOMPARE(engine()->getState(), int(ZAPPlaying));

        click("pauseButton");
        QCOMPARE(engine()->getState(), int(ZAPPaused));
        QVERIFY(button("pauseButton")->isChecked());
        QVERIFY(!window()->isPlaying());

        click("pauseButton");
        QCOMPARE(engine()->getState(), int(ZAPPlaying));
        QVERIFY(!button("pauseButton")->isChecked());

        window()->stop();
        QCOMPARE(engine()->getState(), int(ZAPStopped));
        QVERIFY(!button("playButton")->isChecked());
    }

    // Each multitrack load makes a new engine file, whose song may lie where the last one was:
    // the next file must play with its own length and show its own tracks.
    void nextMultitrackFilePlaysItsOwnLength()
    {
        const QString wav = m_home.filePath("short-tone.wav");
        QVERIFY(ZPTestFiles::tone(wav, 1.0));
        ZManifest manifest;
        ZElement track;
        track.name = "Tone";
        track.entry = wav;
        // The packed song has a single one-second track, unlike the demo, so its length and its
        // track name both tell which file is in use.
        manifest.addElement(track, -1);
        const QString shortSong = m_home.filePath("short.zabu");
        ZPacker packer;
        QVERIFY2(packer.pack(manifest, shortSong), qPrintable(packer.errorString()));

        listOnly(m_demo);
        QVERIFY(window()->load(m_demo, true, true));
        QCOMPARE(engine()->getState(), int(ZAPPlaying));
        QSignalSpy refresh(engine(), &ZAudioFilePlayer::refreshDate);
        // Waiting for a time report makes sure the demo is really running before the next file
        // replaces it.
        QVERIFY(refresh.wait(10000));

        listOnly(shortSong);
        QVERIFY(window()->load(shortSong, true, true));
        QCOMPARE(engine()->getState(), int(ZAPPlaying));
        auto* tree = window()->findChild<ZCheckableTreeView*>();
        QVERIFY(tree->itemOf("Tone"));
        QVERIFY(!tree->itemOf("Kick"));
        engine()->changeTime(0.5);
        // Times recorded before the jump are dropped, so the value read below comes from a report
        // made after it.
        refresh.clear();
        QVERIFY(refresh.wait(10000));
        const double seconds = refresh.last().at(0).toDouble();
        // The position may lie up to 0.05 s before the requested 0.5 s, but must stay below the
        // 1.0 s length of the short song.
        QVERIFY2(seconds >= 0.45 && seconds < 1.0, qPrintable(QString("at %1 s").arg(seconds)));
        window()->stop();
    }

    void noAudioDeviceIsReported()
    {
        QList<ZModal::Request> requests;
        ZModal::setAnswerer([&](const ZModal::Request& request) {
            requests << request;
            return QVariant(int(QMessageBox::Ok));
        });
        listOnly(m_demo);
        qputenv("SDL_AUDIODRIVER", "no-such-driver");
        // The driver name is wrong only during this call. Loading still succeeds without a device;
        // the failure shows in the engine state and in one error dialog.
        QVERIFY(window()->load(m_demo, true, true));
        qputenv("SDL_AUDIODRIVER", "dummy");
        QCOMPARE(engine()->getState(), int(ZAPNoDevice));
        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].title, QString("Error"));
        QVERIFY(!engine()->errorString().isEmpty());
        QCOMPARE(requests[0].text,
                 "Cannot play this file !\n" + m_demo + "\n" + engine()->errorString());
        QVERIFY(!button("playButton")->isChecked());
        QVERIFY(!window()->isPlaying());
        ZModal::setAnswerer([](const ZModal::Request&) { return QVariant(int(QMessageBox::Ok)); });

        // With a device again the same file plays.
        window()->play();
        // The file is still loaded after the failure, so play() is enough and no second load() is
        // needed.
        QCOMPARE(engine()->getState(), int(ZAPPlaying));
        window()->stop();
    }

    void timeAreaFlipsOnlyWhilePlaying()
    {
        listOnly(m_demo);
        QVERIFY(window()->load(m_demo, true, false));
        // Nothing is playing yet, so this click in the time area must leave the display on elapsed
        // time: 10 seconds still read 00:10.
        QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));
        printFileTime(QTime(0, 0, 10));
        QCOMPARE(label("timeLabel")->text(), QString("00:10"));

        window()->play();
        QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));
        printFileTime(QTime(0, 0, 10));
        // The same click while playing changes the display to a text with a leading minus sign.
        QVERIFY2(label("timeLabel")->text().startsWith("- "),
                 qPrintable(label("timeLabel")->text()));
        // Flips the display back before stop(), because a click after stopping would have no
        // effect and the mode would carry over to later tests.
        QTest::mousePress(window(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));
        QTest::mouseRelease(window(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 250));
        window()->stop();
        printFileTime(QTime(0, 0, 10));
        QCOMPARE(label("timeLabel")->text(), QString("00:10"));
    }

    void ordinaryFileRepeatsWithoutAdvancing()
    {
        qputenv("PHONON_GST_AUDIOSINK", "fakesink");
        const QString shortTone = m_home.filePath("short.ogg");
        QVERIFY(ZPTestFiles::tone(shortTone, 0.5));
        listOnly(shortTone);
        // Loaded without starting, so that repeat is on and the spies are attached before the
        // half-second tone can end.
        QVERIFY(window()->load(shortTone, true, false));
        click("repeatButton");
        QVERIFY(shows("pictRepeatLabel"));
        QSignalSpy sources(media(), &Phonon::MediaObject::currentSourceChanged);
        QSignalSpy finished(media(), &Phonon::MediaObject::finished);
        window()->play();
        // At least two source changes are asked for rather than an exact number, since the tone
        // keeps repeating until stop().
        QTRY_VERIFY_WITH_TIMEOUT(sources.count() >= 2, 15000);
        QCOMPARE(playList()->m_current, 0);
        // The title is the base name of short.ogg, which listOnly() put in the list.
        QCOMPARE(window()->windowTitle(), QString("short"));
        window()->stop();
        // Repeat is a toggle in the shared window, so a second click leaves it off for the tests
        // that follow.
        click("repeatButton");
        QVERIFY(!shows("pictRepeatLabel"));
    }

    void muteRestoresTheSlider()
    {
        QVERIFY(window()->load(m_ogg, true, false));
        volume()->setValue(55);
        click("muteButton");
        QCOMPARE(volume()->value(), 0);
        QVERIFY(shows("pictMuteLabel"));
        click("muteButton");
        QCOMPARE(volume()->value(), 55);
        QVERIFY(!shows("pictMuteLabel"));

        // Moving the slider off 0 ends the muted state.
        click("muteButton");
        // The value set here replaces the remembered 55: the next mute and unmute must come back
        // to 30.
        volume()->setValue(30);
        QVERIFY(!shows("pictMuteLabel"));
        QVERIFY(!button("muteButton")->isChecked());
        click("muteButton");
        QCOMPARE(volume()->value(), 0);
        click("muteButton");
        QCOMPARE(volume()->value(), 30);
    }

    void estimatedDuration_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("expected");
        QTest::newRow("mp3") << "a.mp3" << qint64(1602800) << "1:40";
        QTest::newRow("wav") << "a.wav" << qint64(96024 * 65) << "1:05";
        QTest::newRow("ogg at a real rate") << "a.ogg" << qint64(20000 * 300) << "5:00";
        QTest::newRow("over an hour") << "a.wav" << qint64(96024) * 4500 << "1:15:00";
        QTest::newRow("over 2 GiB") << "b.wav" << qint64(96024) * 36000 << "10:00:00";
        QTest::newRow("aif is not estimated") << "a.aif" << qint64(1000) << "";
        QTest::newRow("capital suffix") << "a.MP3" << qint64(1602800) << "1:40";
        QTest::newRow("multitrack") << "a.zabu" << qint64(1000) << "";
    }

    void estimatedDuration()
    {
        QFETCH(QString, name);
        QFETCH(qint64, size);
        QFETCH(QString, expected);
        const QString path = m_home.filePath(name);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.resize(size)); // sparse: no real bytes written
        file.close();
        QString estimate;
        // The return value can be collected because the window lives in the calling thread, where
        // the slot runs directly.
        QVERIFY(QMetaObject::invokeMethod(window(), "setTime", Q_RETURN_ARG(QString, estimate),
                                          Q_ARG(QString, path)));
        QCOMPARE(estimate, expected);
        QFile::remove(path);
    }

    void timeLabelKeepsHours()
    {
        QVERIFY(window()->load(m_ogg, true, false));
        printFileTime(QTime(1, 15, 0));
        QCOMPARE(label("timeLabel")->text(), QString("1:15:00"));
        // The shorter time comes second, to show that the hour field disappears again and the
        // minutes regain their leading zero.
        printFileTime(QTime(0, 5, 0));
        QCOMPARE(label("timeLabel")->text(), QString("05:00"));
    }
};

// Widgets need an application object, which this macro creates before running the tests.
QTEST_MAIN(TestTransport)
#include "tst_transport.moc"
