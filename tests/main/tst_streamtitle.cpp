#include <QtTest>
#include <ZPStreamTitle.h>

// The title of a stream from the metadata Phonon's GStreamer back end makes of a station's
// headers and StreamTitle: its stand-ins for what the station did not say are no title.
class TestStreamTitle : public QObject
{
    Q_OBJECT

private slots:
    void titleOfAStation_data()
    {
        QTest::addColumn<QStringList>("metaData"); // key, value, key, value...
        QTest::addColumn<QString>("title");
        QTest::newRow("nothing said yet") << QStringList() << "";
        QTest::newRow("only the station's name, with Phonon's stand-ins")
            << QStringList{"ORGANIZATION", "Radio",          "TITLE", "Streaming Data",
                           "ARTIST",       "Streaming Data", "ALBUM", "Radio"}
            << "Radio";
        QTest::newRow("the genre stood in for the title")
            << QStringList{"ORGANIZATION", "Radio", "GENRE",  "Jazz",
                           "TITLE",        "Jazz",  "ARTIST", "Streaming Data"}
            << "Radio";
        QTest::newRow("artist and song, split by Phonon")
            << QStringList{"ORGANIZATION", "Radio", "TITLE", "Song", "ARTIST", "Band"}
            << "Band - Song";
        QTest::newRow("a song without an artist: the station's page stood in")
            << QStringList{"TITLE",    "Song",
                           "LOCATION", "http://radio.example",
                           "ARTIST",   "http://radio.example"}
            << "Song";
        QTest::newRow("a song, no station name") << QStringList{"TITLE", "Song"} << "Song";
    }

    void titleOfAStation()
    {
        QFETCH(QStringList, metaData);
        QFETCH(QString, title);
        QMultiMap<QString, QString> map;
        for (int i = 0; i + 1 < metaData.size(); i += 2)
            map.insert(metaData[i], metaData[i + 1]);
        QCOMPARE(ZPStreamTitle::fromMetaData(map), title);
    }
};

QTEST_APPLESS_MAIN(TestStreamTitle)
#include "tst_streamtitle.moc"
