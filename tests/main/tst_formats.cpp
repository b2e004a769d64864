#include "ZPTestFiles.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <ZPFormats.h>
#include <ZPTagReader.h>
#include <phonon/AudioOutput>
#include <phonon/MediaObject>

// Every ordinary format the dialogs offer really plays here: without its GStreamer element a
// file "plays" in silence, its time standing still, while the window says it is playing.
class TestFormats : public QObject
{
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        qRegisterMetaType<Phonon::State>();
        // Real time, so that the position is seen moving before the end.
        qputenv("PHONON_GST_AUDIOSINK", "fake");
    }

    void offeredFormatsPlay_data()
    {
        QTest::addColumn<QString>("suffix");
        for (const QString& suffix : ZPFormats::suffixes(ZPFormats::Kind::Audio))
            QTest::newRow(qPrintable(suffix)) << suffix;
    }

    void offeredFormatsPlay()
    {
        QFETCH(QString, suffix);
        const QString file = m_dir.filePath("tone." + suffix);
        QString error;
        QVERIFY2(ZPTestFiles::ffmpegTone(file, 1.0, {}, &error), qPrintable(error));

        Phonon::MediaObject media;
        Phonon::AudioOutput output(Phonon::MusicCategory);
        QVERIFY(Phonon::createPath(&media, &output).isValid());
        media.setTickInterval(20);
        QSignalSpy ticks(&media, &Phonon::MediaObject::tick);
        QSignalSpy states(&media, &Phonon::MediaObject::stateChanged);
        QSignalSpy finished(&media, &Phonon::MediaObject::finished);
        media.setCurrentSource(Phonon::MediaSource(QUrl::fromLocalFile(file)));
        media.play();

        // The time advances, and the file plays to its end.
        QTRY_VERIFY_WITH_TIMEOUT(media.state() == Phonon::ErrorState ||
                                     (!ticks.isEmpty() && ticks.last().at(0).toLongLong() > 0),
                                 30000);
        QVERIFY2(media.state() != Phonon::ErrorState, qPrintable(media.errorString()));
        if (finished.isEmpty())
            QVERIFY(finished.wait(30000));
        for (const QList<QVariant>& change : states)
            QVERIFY2(change.at(0).value<Phonon::State>() != Phonon::ErrorState,
                     qPrintable(media.errorString()));
    }

    // The playlist takes a file only when its duration can be read without playing it: every
    // offered format must be readable there too, with its length.
    void offeredFormatsAreRead_data() { offeredFormatsPlay_data(); }

    void offeredFormatsAreRead()
    {
        QFETCH(QString, suffix);
        const QString file = m_dir.filePath("three." + suffix);
        QString error;
        QVERIFY2(ZPTestFiles::ffmpegTone(file, 3.0, {}, &error), qPrintable(error));
        const ZPFileTags tags = ZPTagReader::read(file);
        QVERIFY(tags.readable);
        QCOMPARE(tags.seconds, 3);
    }
};

QTEST_MAIN(TestFormats)
#include "tst_formats.moc"
