// The rows of the transport's state table that touch a real back end: Phonon with a real
// file, the engine with the demo song, each through its real sound path.
#include "ZPTestFiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <ZCtrlFile.h>
#include <ZPEngineBackend.h>
#include <ZPFormats.h>
#include <ZPPhononBackend.h>
#include <ZPTransport.h>

using State = ZPTransport::State;

class TestBackends : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

    QString file(const QString& kind)
    {
        if (kind == "multitrack") {
            const QString path = m_dir.filePath("demo.zabu");
            if (!QFile::exists(path) && !QFile::copy(ZABU_DEMO, path))
                return QString();
            return path;
        }
        const QString path = m_dir.filePath("tone.wav");
        QString error;
        // Long enough that a loaded machine's late ticks still find it playing, short enough
        // that it ends in time when a seek comes before the stream can take one.
        if (!QFile::exists(path) && !ZPTestFiles::ffmpegTone(path, 6.0, {}, &error))
            return QString();
        return path;
    }

    // A transport as the window makes it.
    static ZPTransport* transport(QObject* parent)
    {
        return new ZPTransport(new ZPPhononBackend(nullptr), new ZPEngineBackend(nullptr),
                               &ZPFormats::isMultitrackFile, parent);
    }

    // Waits until the position passes ms, as the time display would show it.
    static bool positionPasses(ZPTransport* t, qint64 ms)
    {
        QSignalSpy moves(t, &ZPTransport::positionChanged);
        for (int turn = 0; turn < 100; ++turn) {
            if (!moves.isEmpty() && moves.last().at(0).toLongLong() > ms)
                return true;
            if (!moves.wait(30000))
                return false;
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        // Real time, as a listener hears it: the suite's fake sink runs as fast as it can.
        qputenv("PHONON_GST_AUDIOSINK", "fake");
        qRegisterMetaType<ZCtrlFile*>("ZCtrlFile*");
    }

    void kinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("ordinary file through Phonon") << "ordinary";
        QTest::newRow("multitrack file through the engine") << "multitrack";
    }

    // Stopped, playing, paused, playing again, stopped; then the end of the file.
    void playPauseStopAndTheEnd_data() { kinds_data(); }

    void playPauseStopAndTheEnd()
    {
        QFETCH(QString, kind);
        const QString path = file(kind);
        QVERIFY(!path.isEmpty());
        QObject owner;
        ZPTransport* t = transport(&owner);
        QSignalSpy errors(t, &ZPTransport::error);
        QSignalSpy ends(t, &ZPTransport::finished);
        QSignalSpy files(t, &ZPTransport::multitrackFileChanged);
        QString why;
        QVERIFY2(t->load(path, &why), qPrintable(why));
        QCOMPARE(t->state(), State::Stopped);
        QCOMPARE(t->multitrackFile() != nullptr, kind == "multitrack");

        t->play();
        QCOMPARE(t->state(), State::Playing);
        QVERIFY(positionPasses(t, 100));
        QVERIFY(t->lengthMs() > 0);

        t->pause();
        QCOMPARE(t->state(), State::Paused);
        const qint64 pausedAt = t->positionMs();
        t->pause();
        QCOMPARE(t->state(), State::Playing);
        QVERIFY2(positionPasses(t, pausedAt + 100),
                 qPrintable(
                     QString("paused at %1 ms, now at %2 ms").arg(pausedAt).arg(t->positionMs())));

        t->stop();
        QCOMPARE(t->state(), State::Stopped);

        // Near the end, then to it: the playlist would go on.
        t->play();
        QVERIFY(positionPasses(t, 300));
        t->seek(0.9);
        QVERIFY(ends.wait(30000) || !ends.isEmpty());
        QCOMPARE(errors.size(), 0);

        // A multitrack file is let go, announced, when an ordinary one comes.
        if (kind == "multitrack") {
            files.clear();
            QVERIFY(t->load(file("ordinary"), &why));
            QCOMPARE(files.size(), 1);
            QCOMPARE(files.first().at(0).value<ZCtrlFile*>(), nullptr);
        }
    }

    // A file gone from the disk: the user is told which and why, and nothing plays.
    void aMissingFileIsTold_data() { kinds_data(); }

    void aMissingFileIsTold()
    {
        QFETCH(QString, kind);
        const QString path = m_dir.filePath(kind == "multitrack" ? "gone.zabu" : "gone.wav");
        QObject owner;
        ZPTransport* t = transport(&owner);
        QSignalSpy errors(t, &ZPTransport::error);
        QString why;
        if (!t->load(path, &why)) {
            // The engine opens the file at load: the loader tells.
            QCOMPARE(kind, QStringLiteral("multitrack"));
            QVERIFY(!why.isEmpty());
            return;
        }
        t->play();
        QTRY_COMPARE_WITH_TIMEOUT(errors.size(), 1, 30000);
        QCOMPARE(errors.first().at(1).toString(), QDir::toNativeSeparators(path));
        QVERIFY(!errors.first().at(2).toString().isEmpty());
        QCOMPARE(t->state(), State::Stopped);
    }
};

QTEST_MAIN(TestBackends)
#include "tst_backends.moc"
