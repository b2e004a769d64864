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

    // Every ordinary format offered, and every one a music collection commonly holds (Monkey's
    // Audio aside: nothing in Debian writes it), which must be offered.
    void offeredFormatsPlay_data()
    {
        QTest::addColumn<QString>("suffix");
        // An MP4 without stems is an ordinary file.
        QStringList suffixes = ZPFormats::suffixes(ZPFormats::Kind::Audio) +
                               ZPFormats::suffixes(ZPFormats::Kind::MaybeStems);
        for (const char* common :
             {"mp3", "ogg", "flac", "wav", "m4a", "opus", "oga", "aac", "wv", "mka", "mpc"})
            if (!suffixes.contains(common))
                suffixes << common;
        for (const QString& suffix : suffixes)
            QTest::newRow(qPrintable(suffix)) << suffix;
    }

    void offeredFormatsPlay()
    {
        QFETCH(QString, suffix);
        QVERIFY2(ZPFormats::isSupported(suffix), "the player does not take it");
        // A name a URL has to escape.
        const QString file = m_dir.filePath(QString::fromUtf8("tone \xc3\xbc #1.") + suffix);
        QString error;
        QVERIFY2(ZPTestFiles::audioTone(file, 1.0, {}, &error), qPrintable(error));

        Phonon::MediaObject media;
        Phonon::AudioOutput output(Phonon::MusicCategory);
        QVERIFY(Phonon::createPath(&media, &output).isValid());
        media.setTickInterval(20);
        QSignalSpy ticks(&media, &Phonon::MediaObject::tick);
        QSignalSpy states(&media, &Phonon::MediaObject::stateChanged);
        QSignalSpy finished(&media, &Phonon::MediaObject::finished);
        // The time advances, and the file plays to its end. A start takes tens of milliseconds
        // and the file a second: the bounds leave room for a loaded machine, and every row
        // reaching them stays inside the program's time limit.
        QEventLoop started;
        connect(&media, &Phonon::MediaObject::tick, &started, [&](qint64 time) {
            if (time > 0)
                started.quit();
        });
        connect(&media, &Phonon::MediaObject::stateChanged, &started, [&](Phonon::State state) {
            if (state == Phonon::ErrorState)
                started.quit();
        });
        QTimer::singleShot(10000, &started, &QEventLoop::quit);
        // From where the player plays it.
        media.setCurrentSource(Phonon::MediaSource(ZPFormats::playbackUrl(file)));
        media.play();
        if (media.state() != Phonon::ErrorState)
            started.exec();
        QVERIFY2(media.state() != Phonon::ErrorState, qPrintable(media.errorString()));
        QVERIFY2(!ticks.isEmpty() && ticks.last().at(0).toLongLong() > 0, "its time stood still");
        if (finished.isEmpty())
            QVERIFY(finished.wait(10000));
        for (const QList<QVariant>& change : states)
            QVERIFY2(change.at(0).value<Phonon::State>() != Phonon::ErrorState,
                     qPrintable(media.errorString()));
    }

    // The playlist takes a file only when its duration can be read without playing it: every
    // offered format must be readable there too, with its length, and its title and artist
    // where the format holds tags.
    void offeredFormatsAreRead_data() { offeredFormatsPlay_data(); }

    void offeredFormatsAreRead()
    {
        QFETCH(QString, suffix);
        QVERIFY2(ZPFormats::isSupported(suffix), "the player does not take it");
        const QString file = m_dir.filePath("three." + suffix);
        const bool tagged = suffix != "au"; // Sun audio has no tags
        const QString title = QString::fromUtf8("Ça commence (%1)").arg(suffix);
        const QString artist = QString::fromUtf8("Zèbre");
        QStringList metadata;
        if (tagged)
            metadata << "title=" + title << "artist=" + artist;
        QString error;
        QVERIFY2(ZPTestFiles::audioTone(file, 3.0, metadata, &error), qPrintable(error));
        const ZPFileTags tags = ZPTagReader::read(file);
        QVERIFY(tags.readable);
        QCOMPARE(tags.seconds, 3);
        if (tagged) {
            QCOMPARE(tags.title, title);
            QCOMPARE(tags.artist, artist);
        }
    }

    // Which files the engine opens: by suffix, and for MP4 files by a stem box or a stem name.
    void multitrackFiles_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // empty: an ordinary AAC file made by ffmpeg
        QTest::addColumn<bool>("multitrack");
        // ftyp, then moov holding udta holding a stem box of "{}".
        const QByteArray boxed = QByteArray::fromHex("0000000c667479704d344120"
                                                     "0000001a6d6f6f76"
                                                     "0000001275647461"
                                                     "0000000a7374656d7b7d");
        QTest::newRow("zabu") << "a.zabu" << QByteArray("PK") << true;
        QTest::newRow("zbx") << "a.zbx" << QByteArray("PK") << true;
        QTest::newRow("mp3") << "a.mp3" << QByteArray("ID3") << false;
        QTest::newRow("an ordinary mp4") << "plain.mp4" << QByteArray() << false;
        QTest::newRow("an ordinary m4a") << "plain.m4a" << QByteArray() << false;
        QTest::newRow("named .stem.mp4") << "named.stem.mp4" << QByteArray() << true;
        QTest::newRow("named .stem.m4a") << "named.stem.m4a" << QByteArray() << true;
        QTest::newRow("an mp4 holding stems") << "boxed.mp4" << boxed << true;
        QTest::newRow("an m4a holding stems") << "boxed.m4a" << boxed << true;
        QTest::newRow("stems in a file of another kind") << "boxed.mov" << boxed << false;
        QTest::newRow("a suffix the player does not take") << "a.txt" << QByteArray() << false;
        // Names in capitals, as cameras and old rippers write them.
        QTest::newRow("ZABU") << "A.ZABU" << QByteArray("PK") << true;
        QTest::newRow("named .STEM.MP4") << "NAMED.STEM.MP4" << QByteArray() << true;
        QTest::newRow("MP3") << "A.MP3" << QByteArray("ID3") << false;
    }

    void multitrackFiles()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, multitrack);
        const QString file = m_dir.filePath(name);
        QString error;
        if (content.isEmpty()) {
            QVERIFY2(ZPTestFiles::ffmpegTone(file + ".m4a", 0.2, {}, &error), qPrintable(error));
            QVERIFY(QFile::rename(file + ".m4a", file));
        } else {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(content) == content.size());
        }
        QCOMPARE(ZPFormats::isMultitrackFile(file), multitrack);
    }
};

QTEST_MAIN(TestFormats)
#include "tst_formats.moc"
