// A loop kept in a mix file, in the real window: loaded and chosen through the mix menu, it
// becomes what the file practises, and the song being played goes round it.
#include "PlaylistFixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>
#include <ZButton.h>
#include <ZCtrlFile.h>
#include <ZPMainWindow.h>
#include <ZPTransport.h>

class TestMixLoop : public QObject
{
    Q_OBJECT
    PlaylistFixture f;
    QString m_song;

    ZButton* mixButton() { return f.formButton("mixButton"); }

private slots:
    void initTestCase()
    {
        QVERIFY(f.setUp());
        qRegisterMetaType<ZCtrlFile*>("ZCtrlFile*");
        m_song = f.makeMultitrack("song.zabu", 4.0, "Song", "Band");
        QVERIFY(!m_song.isEmpty());
        f.window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(f.window()));
    }
    void cleanupTestCase() { f.tearDown(); }
    void init() { QCOMPARE(f.reset(), QString()); }

    void chosenMixLoopsThePlayingSong()
    {
        QSignalSpy files(f.window(), SIGNAL(newZOFile(ZCtrlFile*)));
        f.setPlaylist({m_song});
        f.playRow(0);
        QTRY_VERIFY_WITH_TIMEOUT(!files.isEmpty(), 10000);
        auto* file = files.last().at(0).value<ZCtrlFile*>();
        const QString mixPath = f.path("song_practice.zabumix");
        QFile mix(mixPath);
        QVERIFY(mix.open(QIODevice::WriteOnly));
        mix.write("<zabumix version=\"1.1\" file=\"" + file->getId().toUtf8() +
                  "\" name=\"Practice\"><level element=\"Tone\" value=\"-60\"/>"
                  "<loop from=\"0.5\" to=\"1.25\"/><beat tempo=\"96\" metre=\"3/4\"/></zabumix>");
        mix.close();

        f.answers << QStringList{mixPath};
        QCOMPARE(chooseFromButton(mixButton(), {"Load an Zabumix"}), QString());
        QCOMPARE(f.errorsShown(), QStringList());
        QCOMPARE(chooseFromButton(mixButton(), {"Practice"}), QString());
        QCOMPARE(file->currentMix(), QString("Practice"));
        QCOMPARE(file->practice().loopFrom, 0.5);
        QCOMPARE(file->practice().loopTo, 1.25);
        QCOMPARE(file->practice().bpm, 96.0);
        QCOMPARE(file->practice().beatsPerBar, 3);

        // The playing song goes round the loop: once past its start, the position stays in it.
        auto* transport = f.window()->findChild<ZPTransport*>();
        QVERIFY(transport);
        QList<qint64> positions;
        connect(transport, &ZPTransport::positionChanged, this,
                [&](qint64 ms, qint64) { positions << ms; });
        const auto wrap = [&] {
            for (int i = 1; i < positions.size(); ++i)
                if (positions.at(i) < positions.at(i - 1))
                    return i;
            return -1;
        };
        QTRY_VERIFY_WITH_TIMEOUT(wrap() > 0, 10000);
        const int wrapped = wrap();
        QTRY_VERIFY_WITH_TIMEOUT(positions.size() > wrapped + 10, 10000);
        for (int i = wrapped; i < positions.size(); ++i)
            QVERIFY2(positions.at(i) >= 500 && positions.at(i) <= 1250,
                     qPrintable(QString("at %1 ms").arg(positions.at(i))));
        QVERIFY(f.window()->isPlaying());
    }
};

QTEST_MAIN(TestMixLoop)
#include "tst_mixloop.moc"
